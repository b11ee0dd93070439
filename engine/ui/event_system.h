#pragma once
// Delivers touches and the left mouse button to the UI, once a frame at the
// runtime's update stage (after input was committed, before the per-frame
// updates): a press goes to the control under the pointer when the touch
// begins, a click to the same control when the touch ends over it. The
// element hit is the topmost one that receives touches: canvases in drawing
// order from the top, and within a canvas the element drawn last.
//
// The system attaches itself to the current runtime when a canvas is first
// enabled in it; tests may call Attach directly.

#include <array>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Component;
class Graphic;
class Runtime;

class EventSystem {
 public:
  // Whether the pointer with this id (a touch's finger id, or -1 for the
  // mouse) currently lies over an element that receives touches. False
  // when no such touch is down.
  static bool IsPointerOverGameObject(int pointerId);
  // The mouse.
  static bool IsPointerOverGameObject() { return IsPointerOverGameObject(kMousePointerLeft); }

  // The topmost graphic that takes touches at a screen point, or null.
  static Graphic* RaycastTopmost(Vec2 screenPoint);

  // Registers the UI's frame work (layout, pointer events) with the runtime.
  static void Attach(Runtime& runtime);
  static void EnsureAttached();

  // One frame of pointer events from the committed input (the runtime calls
  // it; tests may too).
  static void Process();
  // Forgets every press in progress (no events are sent).
  static void Reset();

 private:
  struct PointerState {
    int pointerId = 0;
    bool active = false;
    Ref<Component> press;  // the handler the pointer pressed
    bool inside = false;
    Vec2 pressPosition{0.0f};
  };
  static constexpr int kMaxPointers = 12;

  static PointerState* FindPointer(int pointerId);
  static PointerState* NewPointer(int pointerId);
  static void Press(int pointerId, Vec2 position);
  static void Drag(int pointerId, Vec2 position, Vec2 delta);
  static void Release(int pointerId, Vec2 position, bool cancelled);

  static std::array<PointerState, kMaxPointers>& Pointers();
};

}  // namespace engine
