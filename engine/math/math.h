#pragma once
// Vector, quaternion and angle helpers with the engine's conventions:
// y up, z from the viewer into the scene, x to the right (left-handed).
// Euler angles are degrees, applied z first, then x, then y: q = qy * qx * qz.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in [0, 1]

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kInfinity = 3.402823466e+38f;

inline Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
inline Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
inline Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
inline Quat Identity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation of `degrees` about `axis`; +degrees about +z turns up towards -x.
Quat AngleAxis(float degrees, const Vec3& axis);
// q = qy * qx * qz from angles in degrees.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Reads back the angles of Euler(); each lies in [0, 360).
Vec3 EulerAngles(const Quat& q);
// The rotation whose forward is `forward` and whose up lies in the plane of
// `forward` and `up`. A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
// Spherical interpolation with t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

float Clamp(float value, float lo, float hi);
float Clamp01(float value);
// Lerp with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec4 Lerp(const Vec4& a, const Vec4& b, float t);
// Wraps t into [0, length).
float Repeat(float t, float length);
// Shortest signed difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp between two angles the shortest way round, t clamped.
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Critically damped spring approximation; `velocity` carries between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
// SmoothDamp on the shortest way round, in degrees.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = kInfinity);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed = kInfinity);
bool Approximately(float a, float b);

// Translation * rotation * scale.
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace math
}  // namespace engine
