#pragma once
// What the event system tells the control under a finger or the mouse.
// Components that take touches derive from PointerHandler; the event system
// sends a press to the first active, enabled handler on the touched element
// or above it, and the click to the same handler when the release is over it.

#include "engine/math/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  // Touch finger id (0 and up), or a mouse button: -1 left, -2 right, -3 middle.
  int pointerId = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};
  Vec2 pressPosition{0.0f};
  // The element that was hit (the graphic's object), may be null on release.
  GameObject* hitObject = nullptr;
};

constexpr int kMousePointerLeft = -1;
constexpr int kMousePointerRight = -2;
constexpr int kMousePointerMiddle = -3;

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) {}
  // The pointer that pressed this handler lifted (or was cancelled).
  virtual void OnPointerUp(const PointerEventData& event) {}
  // Released over the handler it pressed.
  virtual void OnPointerClick(const PointerEventData& event) {}
  // A pressing pointer moved onto or off the handler it pressed.
  virtual void OnPointerEnter(const PointerEventData& event) {}
  virtual void OnPointerExit(const PointerEventData& event) {}
};

}  // namespace engine
