/*
 * Implements the rotation, interpolation and easing helpers on top of glm, taking and returning
 * degrees while glm works in radians. The angle functions build on one another: Repeat bounds the
 * difference, DeltaAngle makes it the shortest turn, and the angle versions of lerp, move and damp
 * follow that turn. EulerAngles reads matrix entries that depend on the multiplication order in
 * Euler, so the two must change together. No state is kept here; SmoothDamp carries its motion in
 * the caller's velocity.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

namespace {

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input, so -30 arrives here as -30 and becomes 330.
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
  const float length = glm::length(axis);
  // A zero axis has no direction, and dividing by its length would give NaN.
  if (length <= 0.0f) return Identity();
  return glm::angleAxis(degrees * kDeg2Rad, axis / length);
}

Quat Euler(const Vec3& degrees) {
  const Quat qx = AngleAxis(degrees.x, Right());
  const Quat qy = AngleAxis(degrees.y, Up());
  const Quat qz = AngleAxis(degrees.z, Forward());
  return qy * qx * qz;
}

Vec3 EulerAngles(const Quat& q) {
  // glm matrices are column-major: m[col][row]. R[row][col] below is m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&m](int row, int col) { return m[col][row]; };
  // With q = qy * qx * qz this entry is -sin(x). Rounding can push it just past 1, where asin
  // gives NaN.
  const float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
  // asin stays within 90 degrees of zero, so other angles may come back for the same rotation:
  // Euler(100, 0, 0) reads as (80, 180, 180).
  const float x = std::asin(sx);
  float y;
  float z;
  // Both atan2 calls use entries scaled by cos(x), which vanish near 90 degrees and leave y and z
  // undetermined.
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // Gimbal lock: fold the whole turn into y.
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0.0f;
  }
  return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return Identity();
  const Vec3 z = forward / length;
  // In this order the cross product yields the engine's right: up (0, 1, 0) and z (0, 0, 1) give
  // (1, 0, 0).
  Vec3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Up parallel to forward: pick any perpendicular right.
    x = glm::cross(std::fabs(z.y) < 0.999f ? Up() : Right(), z);
  }
  x = glm::normalize(x);
  const Vec3 y = glm::cross(z, x);
  glm::mat3 basis(x, y, z);  // columns
  return glm::normalize(glm::quat_cast(basis));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // The dot product is the cosine of half the angle, hence the doubling; min keeps rounding out of
  // acos.
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp(float value, float lo, float hi) { return std::max(lo, std::min(hi, value)); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec4 Lerp(const Vec4& a, const Vec4& b, float t) { return a + (b - a) * Clamp01(t); }

float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // Floor rounds down for negatives too: -30 with length 360 gives -30 + 360 = 330. The clamp
  // absorbs rounding at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The result is not wrapped: 350 towards 10 by at most 15 gives 365.
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x without calling exp: at x = 1 it gives 1 / 2.715, about 0.368.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits the speed by pulling the working target closer to current, which is why the real one
  // was saved above.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // The output now equals the target, so the velocity becomes 0 and the motion stops there.
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
  // Moves the target to the nearest equivalent angle: from 350, a target of 10 becomes 370.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed) {
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    // Each axis is damped separately, so maxSpeed limits each component and not the length of the
    // motion.
    out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
  }
  return out;
}

bool Approximately(float a, float b) {
  // The tolerance is 1e-6 up to magnitude 1 and grows with the values beyond that, to about 0.001
  // at 1000.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns equals multiplying by the scale on the right, so scale applies before
  // rotation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.0f);
  return m;
}

}  // namespace engine::math
