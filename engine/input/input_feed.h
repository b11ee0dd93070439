#pragma once
// Turns input events into frames of InputState, the way a touch screen
// reports them: a touch is Began in its first frame, Moved in frames it moved,
// Stationary otherwise, Ended in the frame it lifted and gone after that. A
// touch (or button, or key) that goes down and up within one frame shows
// down in that frame and up in the next, so that nobody waiting for the
// press misses it. Used by the headless backend and by tests.

#include <array>
#include <bitset>

#include "engine/input/input.h"

namespace engine {

class InputFeed {
 public:
  // Events for the frame being gathered.
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId, Vec2 position);
  void TouchUp(int fingerId);
  // Ends the touch with phase Canceled, as the system does when it takes
  // the screen away.
  void CancelTouch(int fingerId);
  void CancelAllTouches();
  // Removes the touch without any end phase.
  void DropTouch(int fingerId);

  void MouseMove(Vec2 position);
  void MouseDown(int button);
  void MouseUp(int button);
  void Scroll(float delta);

  void KeyDown(int keyCode);
  void KeyUp(int keyCode);
  // Down in this frame, up in the next.
  void KeyPress(int keyCode);

  // What the frame being gathered will see.
  const InputState& state() const { return state_; }

  // After a frame has read the state: ended touches go, the others become
  // stationary, the one-frame flags clear and queued ends take effect.
  // `frameTime` ages the touches for their deltaTime.
  void EndFrame(float frameTime);

  // Whether the frames report a touch screen (kept by Clear).
  void set_touchSupported(bool supported) { state_.touchSupported = supported; }
  // Whether the window holds on to the mouse while a button is down.
  void set_mouseCaptured(bool captured) { state_.mouseCaptured = captured; }

  // Nothing down, nothing queued.
  void Clear();

 private:
  int IndexOf(int fingerId) const;

  InputState state_;
  std::array<bool, kMaxTouches> endQueued_{};
  std::array<float, kMaxTouches> sinceChange_{};
  std::array<bool, kMouseButtonCount> mouseUpQueued_{};
  std::bitset<KeyCode::Count> keyUpQueued_;
};

}  // namespace engine
