#include "engine/platform/headless/touch_script.h"

#include <algorithm>

#include "engine/platform/headless/headless_backend.h"

namespace engine {

void Tap(HeadlessBackend& backend, Vec2 position, int fingerId, int holdFrames) {
  backend.input().TouchDown(fingerId, position);
  backend.Step(std::max(1, holdFrames));
  backend.input().TouchUp(fingerId, position);
  backend.Step();
}

void Swipe(HeadlessBackend& backend, Vec2 from, Vec2 to, int moveFrames, int fingerId) {
  const int steps = std::max(1, moveFrames);
  backend.input().TouchDown(fingerId, from);
  backend.Step();
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    backend.input().TouchMove(fingerId, from + (to - from) * t);
    backend.Step();
  }
  backend.input().TouchUp(fingerId, to);
  backend.Step();
}

void Click(HeadlessBackend& backend, Vec2 position, int holdFrames) {
  backend.input().MouseMove(position);
  backend.input().MouseDown(0);
  backend.Step(std::max(1, holdFrames));
  backend.input().MouseUp(0);
  backend.Step();
}

}  // namespace engine
