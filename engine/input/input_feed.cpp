/*
 * Gathers events into the InputState of the current frame, which EndFrame then rolls over into the
 * next one. Each press or lift is checked against what is already held, so repeated or unmatched
 * events have no effect. A release in the same frame as its press goes into a queue, and EndFrame
 * turns it into the visible release of the following frame. The queue and age arrays for touches
 * are indexed by slot, not finger id, so they must be moved whenever touches are.
 */
#include "engine/input/input_feed.h"

namespace engine {

int InputFeed::IndexOf(int fingerId) const {
  for (int i = 0; i < state_.touchCount; ++i) {
    if (state_.touches[i].fingerId == fingerId) return i;
  }
  return -1;
}

void InputFeed::TouchDown(int fingerId, Vec2 position) {
  int index = IndexOf(fingerId);
  // A second landing on an id still listed restarts that touch in its slot instead of adding
  // another; with the list full, a new finger is dropped.
  if (index < 0) {
    if (!state_.AddTouch(Touch{})) return;
    index = state_.touchCount - 1;
  }
  state_.touches[index] = Touch{fingerId, TouchPhase::Began, position, Vec2(0.0f), 0.0f};
  // The slot may still carry values from a touch that held it earlier.
  endQueued_[index] = false;
  sinceChange_[index] = 0.0f;
}

void InputFeed::TouchMove(int fingerId, Vec2 position) {
  const int index = IndexOf(fingerId);
  if (index < 0) return;
  Touch& touch = state_.touches[index];
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled || endQueued_[index]) return;
  if (position == touch.position) return;  // a finger that stays put is stationary
  // Adds up over the frame: moves from 10 to 13 and then to 18 leave a delta of 8.
  touch.deltaPosition += position - touch.position;
  touch.position = position;
  touch.deltaTime = sinceChange_[index];
  // A touch keeps Began for its first frame even when it already moved.
  if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void InputFeed::TouchUp(int fingerId, Vec2 position) {
  // Moves first, because TouchMove ignores a touch that has ended or has its end queued.
  TouchMove(fingerId, position);
  TouchUp(fingerId);
}

void InputFeed::TouchUp(int fingerId) {
  const int index = IndexOf(fingerId);
  if (index < 0) return;
  Touch& touch = state_.touches[index];
  if (touch.phase == TouchPhase::Began) {
    // The phase stays Began so that this frame still shows the landing; EndFrame makes it Ended.
    endQueued_[index] = true;
  } else if (touch.phase != TouchPhase::Canceled) {
    touch.phase = TouchPhase::Ended;
  }
}

void InputFeed::CancelTouch(int fingerId) {
  const int index = IndexOf(fingerId);
  if (index < 0) return;
  state_.touches[index].phase = TouchPhase::Canceled;
  endQueued_[index] = false;
}

void InputFeed::CancelAllTouches() {
  for (int i = 0; i < state_.touchCount; ++i) {
    // A finger that has already lifted keeps its Ended phase.
    if (state_.touches[i].phase != TouchPhase::Ended) state_.touches[i].phase = TouchPhase::Canceled;
    endQueued_[i] = false;
  }
}

void InputFeed::DropTouch(int fingerId) {
  const int index = IndexOf(fingerId);
  if (index < 0) return;
  // Closes the gap in the slot arrays before RemoveTouch shortens the list, since the loop needs
  // the old count.
  for (int i = index; i + 1 < state_.touchCount; ++i) {
    endQueued_[i] = endQueued_[i + 1];
    sinceChange_[i] = sinceChange_[i + 1];
  }
  state_.RemoveTouch(fingerId);
}

void InputFeed::MouseMove(Vec2 position) { state_.mousePosition = position; }

void InputFeed::MouseDown(int button) {
  if (button < 0 || button >= kMouseButtonCount || state_.mouseHeld[button]) return;
  state_.mouseDown[button] = true;
  state_.mouseHeld[button] = true;
}

void InputFeed::MouseUp(int button) {
  if (button < 0 || button >= kMouseButtonCount || !state_.mouseHeld[button]) return;
  // Pressed in this same frame: held stays true until EndFrame applies the queued release.
  if (state_.mouseDown[button]) {
    mouseUpQueued_[button] = true;
    return;
  }
  state_.mouseUp[button] = true;
  state_.mouseHeld[button] = false;
}

void InputFeed::Scroll(float delta) { state_.scrollDelta += delta; }

void InputFeed::KeyDown(int keyCode) {
  // A key that is already held is ignored, so repeated down events give no second keysDown.
  if (keyCode <= 0 || keyCode >= KeyCode::Count || state_.keysHeld.test(keyCode)) return;
  state_.keysHeld.set(keyCode);
  state_.keysDown.set(keyCode);
}

void InputFeed::KeyUp(int keyCode) {
  if (keyCode <= 0 || keyCode >= KeyCode::Count || !state_.keysHeld.test(keyCode)) return;
  if (state_.keysDown.test(keyCode)) {
    keyUpQueued_.set(keyCode);
    return;
  }
  state_.keysHeld.reset(keyCode);
  state_.keysUp.set(keyCode);
}

void InputFeed::KeyPress(int keyCode) {
  KeyDown(keyCode);
  KeyUp(keyCode);
}

void InputFeed::EndFrame(float frameTime) {
  // Touches that ended this frame go; the rest move on one frame.
  int out = 0;
  for (int i = 0; i < state_.touchCount; ++i) {
    const Touch& touch = state_.touches[i];
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
    // Copying forward within the array is fine because out never passes i, so no unread touch is
    // overwritten.
    state_.touches[out] = touch;
    endQueued_[out] = endQueued_[i];
    sinceChange_[out] = sinceChange_[i] + frameTime;
    ++out;
  }
  state_.touchCount = out;
  for (int i = 0; i < state_.touchCount; ++i) {
    Touch& touch = state_.touches[i];
    // A touch that becomes Ended here is shown for one frame and removed by the next EndFrame.
    touch.phase = endQueued_[i] ? TouchPhase::Ended : TouchPhase::Stationary;
    touch.deltaPosition = Vec2(0.0f);
    endQueued_[i] = false;
  }
  for (int b = 0; b < kMouseButtonCount; ++b) {
    state_.mouseDown[b] = false;
    state_.mouseUp[b] = mouseUpQueued_[b];
    if (mouseUpQueued_[b]) state_.mouseHeld[b] = false;
    mouseUpQueued_[b] = false;
  }
  state_.scrollDelta = 0.0f;
  state_.keysDown.reset();
  state_.keysUp = keyUpQueued_;
  // Held and up change together, so a queued key reads as released in the frame that reports its
  // up.
  state_.keysHeld &= ~keyUpQueued_;
  keyUpQueued_.reset();
}

void InputFeed::Clear() {
  // Describes the device rather than an event, so it survives the reset; mouseCaptured does not.
  const bool touchSupported = state_.touchSupported;
  state_ = InputState{};
  state_.touchSupported = touchSupported;
  endQueued_.fill(false);
  sinceChange_.fill(0.0f);
  mouseUpQueued_.fill(false);
  keyUpQueued_.reset();
}

}  // namespace engine
