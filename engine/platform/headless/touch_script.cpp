/*
 * Plays scripted touches and clicks into a headless backend. Each gesture puts its input in the
 * backend's feed and then steps frames itself, so the game sees the press, the movement and the
 * release in separate frames. Element taps first turn a UI rectangle into a screen point, then go
 * through the same tap.
 */
#include "engine/platform/headless/touch_script.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/headless/headless_backend.h"

namespace engine {

void Tap(HeadlessBackend& backend, Vec2 position, int fingerId, int holdFrames) {
  backend.input().TouchDown(fingerId, position);
  // At least one frame must run between down and up, so a hold of 0 or less counts as 1.
  backend.Step(std::max(1, holdFrames));
  backend.input().TouchUp(fingerId, position);
  backend.Step();
}

void Swipe(HeadlessBackend& backend, Vec2 from, Vec2 to, int moveFrames, int fingerId) {
  const int steps = std::max(1, moveFrames);
  backend.input().TouchDown(fingerId, from);
  backend.Step();
  for (int i = 1; i <= steps; ++i) {
    // Counting from 1 makes the first move leave `from` and the last reach `to`: 4 steps from x
    // 100 to 500 give 200, 300, 400, 500.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    backend.input().TouchMove(fingerId, from + (to - from) * t);
    backend.Step();
  }
  backend.input().TouchUp(fingerId, to);
  backend.Step();
}

bool ScreenCentreOf(const GameObject& element, Vec2& point) {
  const Transform* transform = element.transform();
  if (!transform || !transform->IsRect()) {
    Log::Error("'" + element.name() + "' is not a UI element: there is nothing to tap");
    return false;
  }
  const auto* rect = static_cast<const RectTransform*>(transform);
  const Vec2 centre = rect->rect().center();
  // The centre is in the element's own space; its world x and y serve directly as the screen
  // point.
  const Vec3 world = rect->TransformPoint(Vec3(centre, 0.0f));
  point = Vec2(world.x, world.y);
  return true;
}

bool TapOn(HeadlessBackend& backend, const GameObject& element, int fingerId) {
  Vec2 point;
  if (!ScreenCentreOf(element, point)) return false;
  Tap(backend, point, fingerId);
  return true;
}

void Click(HeadlessBackend& backend, Vec2 position, int holdFrames) {
  backend.input().MouseMove(position);
  backend.input().MouseDown(0);
  backend.Step(std::max(1, holdFrames));
  backend.input().MouseUp(0);
  backend.Step();
}

}  // namespace engine
