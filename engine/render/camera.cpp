/*
 * Maps points between world space, a camera's viewport and target pixels, and gathers the cameras
 * that draw. Going out, a point passes through the view and projection matrices to fractions of
 * the camera's area, then to pixels of the whole target. Coming back, the code inverts no
 * projection: it rebuilds the point from the view's half height at the given distance. Both ways
 * therefore rely on the same aspect and effective field of view, and nothing is cached between
 * calls.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

int Camera::pixelWidth() const {
  const int full = targetTexture ? targetTexture->width() : Screen::width();
  // At least 1, so an empty rect or target cannot make aspect() divide by zero.
  return std::max(1, static_cast<int>(std::lround(full * rect.width)));
}

int Camera::pixelHeight() const {
  const int full = targetTexture ? targetTexture->height() : Screen::height();
  return std::max(1, static_cast<int>(std::lround(full * rect.height)));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::effectiveFieldOfView() const {
  const float shape = aspect();
  if (keepWidthAspect <= 0.0f || shape >= keepWidthAspect) return fieldOfView;
  // Half the width seen at distance 1 is held fixed and divided by the actual shape. With 60
  // degrees kept at 9:16, a 9:21 screen gives 0.577 * 0.5625 / 0.4286 = 0.758, about 74.3 degrees.
  const float halfHeight = std::tan(fieldOfView * 0.5f * math::kDeg2Rad) * keepWidthAspect / shape;
  return 2.0f * std::atan(halfHeight) * math::kRad2Deg;
}

Mat4 Camera::worldToCameraMatrix() const {
  // Cameras look along their forward (+z), so the camera frame is left-handed like the world.
  return glm::inverse(math::TRS(transform()->position(), transform()->rotation(), Vec3(1.0f)));
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float halfWidth = orthographicSize * aspect();
    return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClipPlane,
                           farClipPlane);
  }
  return glm::perspectiveLH_NO(effectiveFieldOfView() * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec4 local = worldToCameraMatrix() * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix() * local;
  // In perspective w is the distance ahead, so it nears zero in the camera's own plane. Points
  // behind keep a negative w and come out mirrored; callers tell them by z.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, local.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 v = WorldToViewportPoint(world);
  const int fullWidth = targetTexture ? targetTexture->width() : Screen::width();
  const int fullHeight = targetTexture ? targetTexture->height() : Screen::height();
  // The rect's offset is a share of the full target, v of the camera's area: with x and width 0.5
  // on 1920 pixels, v.x 0.5 lands at 960 + 480 = 1440.
  return Vec3(rect.x * fullWidth + v.x * pixelWidth(), rect.y * fullHeight + v.y * pixelHeight(), v.z);
}

Vec2 Camera::ScreenToViewport(const Vec2& screen) const {
  const int fullWidth = targetTexture ? targetTexture->width() : Screen::width();
  const int fullHeight = targetTexture ? targetTexture->height() : Screen::height();
  return Vec2((screen.x - rect.x * fullWidth) / pixelWidth(), (screen.y - rect.y * fullHeight) / pixelHeight());
}

Vec3 Camera::ViewportToCameraSpace(const Vec3& viewport) const {
  const Vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
  if (orthographic) return Vec3(ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, viewport.z);
  const float halfHeight = std::tan(effectiveFieldOfView() * 0.5f * math::kDeg2Rad) * viewport.z;
  return Vec3(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, viewport.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  return transform()->TransformPoint(ViewportToCameraSpace(viewport));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  const Vec2 v = ScreenToViewport(Vec2(screen));
  return ViewportToWorldPoint(Vec3(v, screen.z));
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Vec2 v = ScreenToViewport(screen);
  // A perspective ray takes its direction from this point, so nearClipPlane must not be 0 there.
  const Vec3 nearPoint = ViewportToWorldPoint(Vec3(v, nearClipPlane));
  if (orthographic) return Ray{nearPoint, transform()->forward()};
  return Ray{transform()->position(), glm::normalize(nearPoint - transform()->position())};
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
  out.clear();
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime) return;
  SceneSystem& scenes = runtime->scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    Scene* scene = scenes.GetSceneAt(i);
    if (!scene->IsValid() || scene->isTemplateStore()) continue;
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      if (Camera* camera = object->GetComponent<Camera>(); camera && camera->enabled()) out.push_back(camera);
    }
  }
  // Stable, so cameras of equal depth keep scene and object order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Camera* Camera::main() {
  static thread_local std::vector<Camera*> cameras;
  GetAllCameras(cameras);
  for (Camera* camera : cameras) {
    // The list is sorted, so among several tagged cameras the lowest depth wins.
    if (camera->gameObject()->tag() == "MainCamera") return camera;
  }
  return nullptr;
}

}  // namespace engine
