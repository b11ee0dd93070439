#pragma once
// A camera: what part of the world is drawn, from where, into what, and in
// which order. Screen positions are pixels from the bottom-left of the
// camera's target (the screen unless it renders into a texture).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

struct ViewportRect {
  float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;  // fractions of the target
};

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
 public:
  Camera() = default;
  ENGINE_CLONEABLE(Camera)

  bool orthographic = false;
  float fieldOfView = 60.0f;       // vertical, degrees
  // A perspective camera on a screen narrower than this (width / height)
  // widens its vertical view so that it still sees the width it sees at
  // this shape: what fits across a 9:16 screen fits across a 9:21 one.
  // 0 keeps the vertical view whatever the shape.
  float keepWidthAspect = 0.0f;
  float orthographicSize = 5.0f;   // half the visible height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: layer n is drawn
  float depth = 0.0f;                  // cameras draw from low to high depth
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  ViewportRect rect;
  RenderTexturePtr targetTexture;  // null: the screen

  // Size of the area this camera draws into, in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // The vertical view in degrees on the current screen (keepWidthAspect applied).
  float effectiveFieldOfView() const;

  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  // x, y in pixels from the bottom-left; z is the distance in front of the camera.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  // The point at distance screen.z in front of the camera under the pixel (x, y).
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Ray ScreenPointToRay(const Vec2& screen) const;

  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  // The first enabled camera tagged "MainCamera" in a loaded scene.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order.
  static void GetAllCameras(std::vector<Camera*>& out);

 private:
  Vec2 ScreenToViewport(const Vec2& screen) const;
  Vec3 ViewportToCameraSpace(const Vec3& viewport) const;
};

}  // namespace engine
