/*
 * Keeps one committed InputState in a function-local static and answers the static queries from
 * it. Commit replaces the whole state by copy, so readers see the same values until the next
 * Commit or Reset. Button and key queries check the range before they index, so an invalid code
 * simply reads as not pressed.
 */
#include "engine/input/input.h"

namespace engine {

namespace {

InputState& Current() {
  static InputState state;
  return state;
}

bool ValidButton(int button) { return button >= 0 && button < kMouseButtonCount; }
// Rejects 0, which is KeyCode::None, although the bitsets have a bit for it.
bool ValidKey(int keyCode) { return keyCode > 0 && keyCode < KeyCode::Count; }

}  // namespace

const Touch* InputState::FindTouch(int fingerId) const {
  for (int i = 0; i < touchCount; ++i) {
    if (touches[i].fingerId == fingerId) return &touches[i];
  }
  return nullptr;
}

Touch* InputState::FindTouch(int fingerId) {
  // Shares the const search; casting const away is sound because this overload runs on a non-const
  // object.
  return const_cast<Touch*>(static_cast<const InputState*>(this)->FindTouch(fingerId));
}

bool InputState::AddTouch(const Touch& touch) {
  if (touchCount >= kMaxTouches) return false;
  touches[touchCount++] = touch;
  return true;
}

// Compacts in place, so the remaining touches keep the order they began in; an unknown id changes
// nothing.
void InputState::RemoveTouch(int fingerId) {
  int out = 0;
  for (int i = 0; i < touchCount; ++i) {
    if (touches[i].fingerId != fingerId) touches[out++] = touches[i];
  }
  touchCount = out;
}

int Input::touchCount() { return Current().touchCount; }

const Touch& Input::GetTouch(int index) {
  // Static, because the function returns a reference that must outlive the call.
  static const Touch kNoTouch{-1, TouchPhase::Ended, Vec2(0.0f), Vec2(0.0f), 0.0f};
  const InputState& s = Current();
  if (index < 0 || index >= s.touchCount) return kNoTouch;
  return s.touches[index];
}

const Touch* Input::FindTouch(int fingerId) { return Current().FindTouch(fingerId); }

Vec2 Input::mousePosition() { return Current().mousePosition; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && Current().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && Current().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && Current().mouseUp[button]; }
float Input::mouseScrollDelta() { return Current().scrollDelta; }

bool Input::GetKey(int keyCode) { return ValidKey(keyCode) && Current().keysHeld.test(keyCode); }
bool Input::GetKeyDown(int keyCode) { return ValidKey(keyCode) && Current().keysDown.test(keyCode); }
bool Input::GetKeyUp(int keyCode) { return ValidKey(keyCode) && Current().keysUp.test(keyCode); }
bool Input::anyKeyDown() { return Current().keysDown.any(); }
bool Input::touchSupported() { return Current().touchSupported; }
bool Input::mouseCaptured() { return Current().mouseCaptured; }

const InputState& Input::state() { return Current(); }
void Input::Commit(const InputState& next) { Current() = next; }
void Input::Reset() { Current() = InputState{}; }

}  // namespace engine
