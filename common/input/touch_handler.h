#pragma once
// One tracked touch with four callbacks (start, hold, end, tap), fed by the
// touch screen (DeviceTouchHandler) or a mouse button (MouseTouchHandler).
// The owner calls Update once a frame; callbacks run inside it, each at most
// once a frame, and a subscriber may unsubscribe from within a callback.

#include <memory>
#include <string>

#include "common/signal/funsig.h"
#include "engine/input/input.h"
#include "engine/math/math.h"

namespace Ovrant::Common::Input {

enum class ScreenRect : int32_t { LEFT_SCREEN = 0, RIGHT_SCREEN = 1, WHOLE_SCREEN = 2 };

class TouchHandler;

// A subscriber list taking the handler; entries compare by receiver and
// method, so TouchCallback(this, &Battle::OnTouchStart) names the same
// subscriber for adding and removing. A lambda needs a receiver and a tag
// of its own: TouchCallback(this, &kTag, [this](TouchHandler& t) { ... }).
using TouchCallback = Signal::funsig<TouchHandler&>;

class ITouchEvent {
 public:
  virtual ~ITouchEvent() = default;
  virtual void AddOnTouchStart(const TouchCallback& callback) = 0;
  virtual void RemoveOnTouchStart(const TouchCallback& callback) = 0;
  virtual void AddOnTouchHold(const TouchCallback& callback) = 0;
  virtual void RemoveOnTouchHold(const TouchCallback& callback) = 0;
  virtual void AddOnTouchEnd(const TouchCallback& callback) = 0;
  virtual void RemoveOnTouchEnd(const TouchCallback& callback) = 0;
  virtual void AddOnTap(const TouchCallback& callback) = 0;
  virtual void RemoveOnTap(const TouchCallback& callback) = 0;
};

class TouchHandler : public ITouchEvent {
 public:
  static constexpr float TAP_TIME_THRESHOLD = 0.25f;
  static constexpr float TAP_DISTANCE_THRESHOLD = 10.0f;

  TouchHandler() = default;
  ~TouchHandler() override = default;

  void AddOnTouchStart(const TouchCallback& callback) override { Add(onTouchStart, callback); }
  void RemoveOnTouchStart(const TouchCallback& callback) override { Remove(onTouchStart, callback); }
  void AddOnTouchHold(const TouchCallback& callback) override { Add(onTouchHold, callback); }
  void RemoveOnTouchHold(const TouchCallback& callback) override { Remove(onTouchHold, callback); }
  void AddOnTouchEnd(const TouchCallback& callback) override { Add(onTouchEnd, callback); }
  void RemoveOnTouchEnd(const TouchCallback& callback) override { Remove(onTouchEnd, callback); }
  void AddOnTap(const TouchCallback& callback) override { Add(onTap, callback); }
  void RemoveOnTap(const TouchCallback& callback) override { Remove(onTap, callback); }
  // Drops every subscriber of all four callbacks.
  void ClearCallbacks();

  // Polls the input and raises the callbacks; the base does nothing.
  virtual void Update() {}

  // The handler for this device: one following a finger on a touch screen,
  // otherwise one following the left mouse button.
  static std::unique_ptr<TouchHandler> Create(ScreenRect area = ScreenRect::WHOLE_SCREEN);

  // Whether a screen position lies in the given part of the screen.
  static bool ValidScreenPos(engine::Vec2 pos, ScreenRect rect);

  std::string debugString;
  engine::Vec2 startPos{0.0f};
  float startTime = 0.0f;  // real time when the touch began

  bool InTouch() const { return m_inTouch; }
  engine::TouchPhase Phase() const { return m_phase; }
  // (0, 0) while no touch is tracked.
  engine::Vec2 Position() const { return m_inTouch ? m_position : engine::Vec2(0.0f); }
  engine::Vec2 DeltaPosition() const { return m_deltaPosition; }
  bool Moved() const { return m_moved; }
  // Position and DeltaPosition in pixels of a 1920-high screen: gestures
  // are measured in these, so that a swipe over the same part of any
  // screen measures the same.
  engine::Vec2 GesturePosition() const;
  engine::Vec2 GestureDelta() const;

 protected:
  using Subscribers = std::shared_ptr<const TouchCallback>;

  void RaiseTouchStart() { Raise(onTouchStart); }
  void RaiseTouchHold() { Raise(onTouchHold); }
  void RaiseTouchEnd() { Raise(onTouchEnd); }
  // Raises tap when the release qualifies: subscribers, phase Ended, close
  // to the start and soon after it.
  void RaiseTapIfQualifies();
  // False when Update already ran in this frame.
  bool FirstUpdateThisFrame();
  static float Now();

  bool m_inTouch = false;
  engine::TouchPhase m_phase = engine::TouchPhase::Ended;
  engine::Vec2 m_position{0.0f};
  engine::Vec2 m_deltaPosition{0.0f};
  bool m_moved = false;

 private:
  static void Add(Subscribers& list, const TouchCallback& callback);
  static void Remove(Subscribers& list, const TouchCallback& callback);
  void Raise(const Subscribers& list);

  Subscribers onTouchStart;
  Subscribers onTouchHold;
  Subscribers onTouchEnd;
  Subscribers onTap;
  long long m_lastUpdateFrame = -1;
};

// Follows one finger of the touch screen from a touch that begins in its area.
class DeviceTouchHandler : public TouchHandler {
 public:
  DeviceTouchHandler() = default;
  explicit DeviceTouchHandler(ScreenRect area) : ScreenArea(area) {}

  void Update() override;

  ScreenRect ScreenArea = ScreenRect::WHOLE_SCREEN;
  int FingerID = -1;

 private:
  void Adopt(const engine::Touch& touch);
  void Follow(const engine::Touch& touch);
  void LoseTouch();

  engine::Touch m_touch{};
  bool m_foundThisFrame = false;
};

// Follows one mouse button as if it were a finger.
class MouseTouchHandler : public TouchHandler {
 public:
  explicit MouseTouchHandler(int buttonIndex) : MouseButtonIndex(buttonIndex) {}
  MouseTouchHandler(int buttonIndex, ScreenRect area) : ScreenArea(area), MouseButtonIndex(buttonIndex) {}

  void Update() override;

  engine::Vec2 lastMousePos{0.0f};
  ScreenRect ScreenArea = ScreenRect::WHOLE_SCREEN;
  int MouseButtonIndex = 0;

 private:
  void Press(engine::Vec2 mouse);
  void Hold(engine::Vec2 mouse);
  void Release(engine::Vec2 mouse);
};

}  // namespace Ovrant::Common::Input
