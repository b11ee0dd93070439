/*
 * Turns polled finger or mouse state into start, hold, end and tap callbacks. Each Update runs at
 * most once per engine frame and moves one tracked touch through its phases. The new position is
 * stored before a callback is raised, and m_inTouch is cleared only after the end callback,
 * because Position reads as zero without it. Subscriber lists are replaced rather than edited, so
 * a callback can change them while they are being raised.
 */
#include "common/input/touch_handler.h"

#include <glm/geometric.hpp>

#include "engine/core/runtime.h"

namespace Ovrant::Common::Input {

using engine::TouchPhase;
using engine::Vec2;

// The halves meet without overlapping: on a screen 1000 wide, x = 500 belongs to the right half
// only. The far edge, x = 1000, counts for the whole screen but for neither half.
bool TouchHandler::ValidScreenPos(Vec2 pos, ScreenRect rect) {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  if (pos.y < 0.0f || pos.y > height) return false;
  switch (rect) {
    case ScreenRect::LEFT_SCREEN: return pos.x >= 0.0f && pos.x < width / 2.0f;
    case ScreenRect::RIGHT_SCREEN: return pos.x >= width / 2.0f && pos.x < width;
    default: return pos.x >= 0.0f && pos.x <= width;
  }
}

std::unique_ptr<TouchHandler> TouchHandler::Create(ScreenRect area) {
  if (engine::Input::touchSupported()) return std::make_unique<DeviceTouchHandler>(area);
  return std::make_unique<MouseTouchHandler>(0, area);
}

engine::Vec2 TouchHandler::GesturePosition() const { return Position() * engine::Screen::referenceScale(); }
engine::Vec2 TouchHandler::GestureDelta() const { return m_deltaPosition * engine::Screen::referenceScale(); }

float TouchHandler::Now() {
  return engine::Runtime::TryCurrent() ? engine::Time::realtimeSinceStartup() : 0.0f;
}

// Records the frame number as a side effect, so a second call in the same frame returns false.
// Without a runtime there is no frame to compare and every call counts as the first.
bool TouchHandler::FirstUpdateThisFrame() {
  const engine::Runtime* runtime = engine::Runtime::TryCurrent();
  if (!runtime) return true;
  const long long frame = runtime->time().frameCount;
  if (frame == m_lastUpdateFrame) return false;
  m_lastUpdateFrame = frame;
  return true;
}

// Builds a new list instead of appending in place, since Raise may be holding the old one. Adding
// the same callback twice makes two entries, and it is then called twice.
void TouchHandler::Add(Subscribers& list, const TouchCallback& callback) {
  if (callback.empty()) return;
  auto combined = list ? std::make_shared<TouchCallback>(*list) : std::make_shared<TouchCallback>();
  combined->Append(callback);
  list = std::move(combined);
}

// Takes out every matching entry, so one call undoes repeated adds. An emptied list goes back to
// null, which is what the tap check tests for.
void TouchHandler::Remove(Subscribers& list, const TouchCallback& callback) {
  if (!list || callback.empty()) return;
  auto remaining = std::make_shared<TouchCallback>(*list);
  remaining->RemoveAll(callback);
  if (remaining->empty()) {
    list.reset();
  } else {
    list = std::move(remaining);
  }
}

void TouchHandler::ClearCallbacks() {
  onTouchStart.reset();
  onTouchHold.reset();
  onTouchEnd.reset();
  onTap.reset();
}

void TouchHandler::Raise(const Subscribers& list) {
  // The list as it stood when the callback began: unsubscribing inside it
  // counts from the next callback on.
  const Subscribers subscribers = list;
  if (subscribers) (*subscribers)(*this);
}

// Both limits are exclusive and the distance is in raw screen pixels, not gesture units. A release
// 0.2 s after the press and (3, 4) away is 5 pixels off and counts as a tap; one (6, 8) away is
// exactly 10 and does not.
void TouchHandler::RaiseTapIfQualifies() {
  if (!onTap || m_phase != TouchPhase::Ended) return;
  if (glm::distance(startPos, m_position) >= TAP_DISTANCE_THRESHOLD) return;
  if (Now() - startTime >= TAP_TIME_THRESHOLD) return;
  Raise(onTap);
}

// --- touch screen ------------------------------------------------------------

void DeviceTouchHandler::Update() {
  if (!FirstUpdateThisFrame()) return;
  m_foundThisFrame = false;
  if (!m_inTouch) {
    // Only touches in their first frame are adopted.
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
      const engine::Touch& touch = engine::Input::GetTouch(i);
      // The area matters only here: once adopted, a finger is followed by its id wherever it
      // moves.
      if (touch.phase == TouchPhase::Began && ValidScreenPos(touch.position, ScreenArea)) {
        Adopt(touch);
        return;
      }
    }
    return;
  }
  const engine::Touch* touch = engine::Input::FindTouch(FingerID);
  if (!touch) {
    LoseTouch();
    return;
  }
  m_foundThisFrame = true;
  Follow(*touch);
}

void DeviceTouchHandler::Adopt(const engine::Touch& touch) {
  m_touch = touch;
  FingerID = touch.fingerId;
  m_position = touch.position;
  startPos = touch.position;
  startTime = Now();
  m_inTouch = true;
  m_phase = TouchPhase::Began;
  RaiseTouchStart();
}

void DeviceTouchHandler::Follow(const engine::Touch& touch) {
  m_touch = touch;
  m_position = touch.position;
  m_deltaPosition = touch.deltaPosition;
  m_phase = touch.phase;
  switch (touch.phase) {
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // Tap comes before end, and both run while the touch still counts as held, so Position gives
      // the release point. A canceled touch reaches this call too but fails the phase check inside
      // it.
      RaiseTapIfQualifies();
      RaiseTouchEnd();
      m_inTouch = false;
      m_moved = false;
      break;
    case TouchPhase::Moved:
      m_moved = true;
      RaiseTouchHold();
      break;
    case TouchPhase::Stationary:
      RaiseTouchHold();
      break;
    case TouchPhase::Began:  // a repeated began on the same finger
      break;
  }
}

void DeviceTouchHandler::LoseTouch() {
  // The finger vanished without an end.
  m_phase = TouchPhase::Canceled;
  // Raised before the state is cleared, so subscribers still read the last known position. No tap
  // is tried for a lost finger.
  RaiseTouchEnd();
  m_inTouch = false;
  m_deltaPosition = Vec2(0.0f);
  m_moved = false;
}

// --- mouse -----------------------------------------------------------------------

void MouseTouchHandler::Update() {
  if (!FirstUpdateThisFrame()) return;
  const Vec2 mouse = engine::Input::mousePosition();
  // The press test must come first, because the button also reads as held in the frame it goes
  // down. A press outside the area falls through to Hold, which raises nothing while no touch is
  // tracked.
  if (engine::Input::GetMouseButtonDown(MouseButtonIndex) && ValidScreenPos(mouse, ScreenArea)) {
    Press(mouse);
  } else if (engine::Input::GetMouseButton(MouseButtonIndex)) {
    Hold(mouse);
  } else if (engine::Input::GetMouseButtonUp(MouseButtonIndex)) {
    Release(mouse);
  }
}

void MouseTouchHandler::Press(Vec2 mouse) {
  startPos = mouse;
  lastMousePos = mouse;
  m_position = mouse;
  startTime = Now();
  m_phase = TouchPhase::Began;
  m_moved = false;
  m_inTouch = true;
  m_deltaPosition = Vec2(0.0f);
  RaiseTouchStart();
}

void MouseTouchHandler::Hold(Vec2 mouse) {
  m_position = mouse;
  // A window that keeps the mouse while the button is held reports real
  // positions beyond its edges: the drag goes on to its release.
  if (!ValidScreenPos(m_position, ScreenRect::WHOLE_SCREEN) && !engine::Input::mouseCaptured()) {
    // Off the screen: the touch ends with the phase it last had.
    if (m_inTouch) RaiseTouchEnd();
    // Coming back onto the screen with the button still down does not resume the touch; a new
    // press is needed.
    m_inTouch = false;
    m_phase = TouchPhase::Canceled;
    lastMousePos = m_position;
    return;
  }
  if (!m_inTouch) return;
  if (m_position == lastMousePos) {
    m_phase = TouchPhase::Stationary;
    m_deltaPosition = Vec2(0.0f);
  } else {
    m_phase = TouchPhase::Moved;
    m_deltaPosition = m_position - lastMousePos;
    m_moved = true;
  }
  RaiseTouchHold();
  // Moved on only after the callback, so the next delta is measured from here: going from x = 100
  // to 130 gives 30.
  lastMousePos = m_position;
}

void MouseTouchHandler::Release(Vec2 mouse) {
  m_moved = false;
  m_position = mouse;
  if (!m_inTouch) return;
  m_phase = TouchPhase::Ended;
  m_deltaPosition = m_position - lastMousePos;
  RaiseTapIfQualifies();
  RaiseTouchEnd();
  m_inTouch = false;
}

}  // namespace Ovrant::Common::Input
