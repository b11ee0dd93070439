/*
 * Feeds scripted touches and mouse moves into a headless backend and checks which callbacks a
 * touch handler raises, in what order and with what state. Input is queued first and takes effect
 * on the next backend.Step, where HandlerDriver polls the handler and the handler calls the
 * Recorder. Fixture tests therefore begin with Use, which wires these together, and then alternate
 * input and steps. The two plain tests at the end of the device part cover the choice of handler
 * and the screen areas without a driver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/input/touch_handler.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/headless/touch_script.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

using namespace Ovrant::Common::Input;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Records each callback with what the handler shows at that moment.
struct Recorder {
  // A copy of the handler's state, taken because that state changes once the callback returns:
  // after an end callback the position, for one, reads zero again.
  struct Call {
    std::string what;
    TouchPhase phase;
    Vec2 position;
    bool inTouch;
    bool moved;
  };
  void Record(const char* what, TouchHandler& h) {
    calls.push_back({what, h.Phase(), h.Position(), h.InTouch(), h.Moved()});
  }
  void OnStart(TouchHandler& h) { Record("start", h); }
  void OnHold(TouchHandler& h) { Record("hold", h); }
  void OnEnd(TouchHandler& h) { Record("end", h); }
  void OnTap(TouchHandler& h) { Record("tap", h); }
  // A callback is named by its object and method, so a test can later remove one by building an
  // equal TouchCallback, as is done with OnHold.
  void SubscribeTo(TouchHandler& handler) {
    handler.AddOnTouchStart(TouchCallback(this, &Recorder::OnStart));
    handler.AddOnTouchHold(TouchCallback(this, &Recorder::OnHold));
    handler.AddOnTouchEnd(TouchCallback(this, &Recorder::OnEnd));
    handler.AddOnTap(TouchCallback(this, &Recorder::OnTap));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.what);
    return out;
  }
  std::vector<Call> calls;
};

// Polls the handler in its per-frame update, as the battle does.
class HandlerDriver : public engine::Behaviour {
 public:
  explicit HandlerDriver(TouchHandler* handler) : handler_(handler) {}
  void Update() override { handler_->Update(); }

 private:
  // Borrowed: the fixture's handler member owns the object, so it must stay in place for as long
  // as frames are stepped.
  TouchHandler* handler_;
};

using Names = std::vector<std::string>;

// Frames of 1/16 s, so that times of whole frames are exact.
class TouchHandlerTest : public ::testing::Test {
 protected:
  TouchHandlerTest() : backend(Options()) {}
  static engine::HeadlessOptions Options() {
    engine::HeadlessOptions o;
    o.frameTime = 0.0625f;
    return o;
  }
  // Takes ownership of the handler but returns its concrete type, so tests can read members such
  // as FingerID that the base pointer would hide. The recorder subscribes before any callback a
  // test adds itself.
  template <class Handler>
  Handler& Use(std::unique_ptr<Handler> h) {
    // Taken before the move, which leaves h empty; the object itself stays where it is.
    Handler& ref = *h;
    handler = std::move(h);
    recorder.SubscribeTo(ref);
    engine::GameObject::Create("driver")->AddComponent<HandlerDriver>(&ref);
    backend.Step();  // the driver starts
    return ref;
  }
  engine::InputFeed& input() { return backend.input(); }

  engine::HeadlessBackend backend;
  std::unique_ptr<TouchHandler> handler;
  Recorder recorder;
};

TEST_F(TouchHandlerTest, ATouchIsFollowedFromStartToEnd) {
  auto& h = Use(std::make_unique<DeviceTouchHandler>());
  EXPECT_FALSE(h.InTouch());
  // With no touch yet, the idle handler reports Ended rather than a phase of its own.
  EXPECT_EQ(h.Phase(), TouchPhase::Ended);
  input().TouchDown(4, {100, 200});
  backend.Step();
  backend.Step();  // stationary
  input().TouchMove(4, {130, 260});
  backend.Step();
  // The release point differs from the last move on purpose, so the check below can tell that the
  // end callback sees the release position and not the one from the frame before.
  input().TouchUp(4, {500, 900});
  backend.Step();
  EXPECT_EQ(recorder.Names(), (Names{"start", "hold", "hold", "end"}));
  const auto& c = recorder.calls;
  EXPECT_EQ(h.FingerID, 4);
  EXPECT_EQ(h.startPos, Vec2(100, 200));
  EXPECT_EQ(c[0].phase, TouchPhase::Began);
  EXPECT_EQ(c[0].position, Vec2(100, 200));
  EXPECT_EQ(c[1].phase, TouchPhase::Stationary);
  EXPECT_FALSE(c[1].moved);
  EXPECT_EQ(c[2].phase, TouchPhase::Moved);
  EXPECT_TRUE(c[2].moved);
  // During the end callback the release point is still readable.
  EXPECT_EQ(c[3].phase, TouchPhase::Ended);
  EXPECT_TRUE(c[3].inTouch);
  EXPECT_EQ(c[3].position, Vec2(500, 900));
  // After the end callback has returned, the touch state is cleared, while FingerID and startPos
  // keep their last values.
  EXPECT_FALSE(h.InTouch());
  EXPECT_FALSE(h.Moved());
  EXPECT_EQ(h.Position(), Vec2(0.0f));
}

// Finger 1 lands while finger 0 is tracked. It is not adopted when finger 0 lifts either, since a
// touch is picked up only in the frame it begins.
TEST_F(TouchHandlerTest, ASecondFingerIsNeverPickedUp) {
  Use(std::make_unique<DeviceTouchHandler>());
  input().TouchDown(0, {100, 100});
  backend.Step();
  input().TouchDown(1, {300, 300});
  backend.Step();
  input().TouchUp(0);
  backend.Step();
  // Drops the records of finger 0, so anything found at the end would come from finger 1.
  recorder.calls.clear();
  input().TouchMove(1, {320, 400});
  backend.Step(2);
  input().TouchUp(1);
  backend.Step();
  EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(TouchHandlerTest, ATouchBeganOutsideTheAreaIsNeverTracked) {
  auto& h = Use(std::make_unique<DeviceTouchHandler>(ScreenRect::RIGHT_SCREEN));
  input().TouchDown(0, {539, 500});  // left half
  backend.Step();
  // Moving into the right half does not help: the area is tested where the touch begins.
  input().TouchMove(0, {900, 500});
  backend.Step(2);
  EXPECT_TRUE(recorder.calls.empty());
  // Finger 0 lifts in the same frame as finger 1 lands, and the new touch is still picked up.
  input().TouchUp(0);
  input().TouchDown(1, {540, 500});  // the middle belongs to the right half
  backend.Step();
  EXPECT_EQ(recorder.Names(), (Names{"start"}));
  EXPECT_EQ(h.FingerID, 1);
}

// One release to try: the finger moves distance pixels along x and lifts after the given number of
// frames.
struct TapCase {
  float distance;
  int frames;  // of 1/16 s between touch and release
  bool tap;
};

TEST_F(TouchHandlerTest, AQuickShortReleaseIsATap) {
  Use(std::make_unique<DeviceTouchHandler>());
  const TapCase cases[] = {
      {9.0f, 3, true},    // 9 px after 0.1875 s
      {10.0f, 3, false},  // 10 px is too far
      {0.0f, 4, false},   // 0.25 s is too late
      {0.0f, 1, true},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " px, " << c.frames << " frames");
    recorder.calls.clear();
    input().TouchDown(0, {300, 300});
    backend.Step(c.frames);
    input().TouchUp(0, {300 + c.distance, 300});
    backend.Step();
    // A tap is reported before the end of the same touch, so a subscriber to both sees the tap
    // first.
    const Names expected = c.tap ? Names{"tap", "end"} : Names{"end"};
    const Names names = recorder.Names();
    // Must stop the test here: with fewer names than expected, the iterator arithmetic below would
    // start before the beginning of the list.
    ASSERT_GE(names.size(), expected.size());
    // Only the tail is compared, because the number of holds depends on the frames: three frames
    // give start, hold, hold, tap, end, and one frame gives start, tap, end.
    EXPECT_EQ(Names(names.end() - expected.size(), names.end()), expected);
    EXPECT_EQ(names.front(), "start");
  }
}

// Both touches stay inside the tap limits, at 0 px after 0.0625 s and 5 px after 0.125 s, so it is
// the cancelling that keeps the tap away.
TEST_F(TouchHandlerTest, CancelledOrVanishedTouchesEndWithCanceledAndNoTap) {
  auto& h = Use(std::make_unique<DeviceTouchHandler>());
  input().TouchDown(0, {300, 300});
  backend.Step();
  input().CancelTouch(0);
  backend.Step();
  input().TouchDown(1, {300, 300});
  backend.Step();
  input().TouchMove(1, {305, 300});
  backend.Step();
  // The touch disappears without a release or a cancel event, and the handler has to end it by
  // itself.
  input().DropTouch(1);
  backend.Step();
  EXPECT_EQ(recorder.Names(), (Names{"start", "end", "start", "hold", "end"}));
  EXPECT_EQ(recorder.calls[1].phase, TouchPhase::Canceled);
  EXPECT_EQ(recorder.calls[4].phase, TouchPhase::Canceled);
  EXPECT_EQ(h.DeltaPosition(), Vec2(0.0f));
  EXPECT_FALSE(h.InTouch());
}

TEST_F(TouchHandlerTest, ASubscriberMayLeaveInsideItsCallbackAndUpdateRunsOncePerFrame) {
  auto& h = Use(std::make_unique<DeviceTouchHandler>());
  struct Leaver {
    TouchHandler* handler;
    int holds = 0;
    void OnHold(TouchHandler&) {
      ++holds;
      // Changes the list of hold callbacks while the handler is calling it; the recorder's own
      // hold must still arrive in this frame and the next.
      handler->RemoveOnTouchHold(TouchCallback(this, &Leaver::OnHold));
    }
  } leaver{&h};
  h.AddOnTouchHold(TouchCallback(&leaver, &Leaver::OnHold));
  input().TouchDown(0, {300, 300});
  backend.Step(3);
  // The driver has already polled in this frame, so this call must add no third hold.
  h.Update();  // a second poll in the same frame
  EXPECT_EQ(leaver.holds, 1);
  EXPECT_EQ(recorder.Names(), (Names{"start", "hold", "hold"}));
  h.RemoveOnTouchHold(TouchCallback(&recorder, &Recorder::OnHold));
  backend.Step();
  EXPECT_EQ(recorder.calls.size(), 3u);
  // With no callbacks left the handler still follows the release: nothing more is recorded, yet
  // InTouch turns false.
  h.ClearCallbacks();
  input().TouchUp(0);
  backend.Step();
  EXPECT_EQ(recorder.calls.size(), 3u);
  EXPECT_FALSE(h.InTouch());
}

TEST_F(TouchHandlerTest, TheStartCallbackCanAskWhetherTheFingerIsOverTheUi) {
  engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* pause = engine::GameObject::CreateUI("pause", canvas->transform());
  static_cast<engine::RectTransform*>(pause->transform())->set_sizeDelta({100, 100});
  pause->AddComponent<engine::Image>();
  auto& h = Use(std::make_unique<DeviceTouchHandler>());
  std::vector<bool> overUi;
  h.AddOnTouchStart(TouchCallback(this, &overUi, [&overUi](TouchHandler& t) {
    // FingerID is already set when the start callback runs. The cast holds because this test uses
    // a DeviceTouchHandler.
    overUi.push_back(engine::EventSystem::IsPointerOverGameObject(static_cast<DeviceTouchHandler&>(t).FingerID));
  }));
  // The button is 100 px wide and high around the middle of a 1080 x 1920 screen; the second tap
  // lands 660 px away from its centre.
  engine::Tap(backend, {540, 960}, 2);  // on the button in the middle
  engine::Tap(backend, {540, 300}, 3);
  EXPECT_EQ(overUi, (std::vector<bool>{true, false}));
}

TEST(TouchHandlerCreateTest, FollowsFingersOnATouchScreenAndTheMouseElsewhere) {
  for (const bool touchScreen : {true, false}) {
    engine::HeadlessOptions options;
    // Touch support is part of the options given to the constructor, so each case needs a backend
    // of its own.
    options.touchSupported = touchScreen;
    engine::HeadlessBackend backend(options);
    backend.Step();
    const auto handler = TouchHandler::Create(ScreenRect::LEFT_SCREEN);
    EXPECT_EQ(dynamic_cast<DeviceTouchHandler*>(handler.get()) != nullptr, touchScreen);
    EXPECT_EQ(dynamic_cast<MouseTouchHandler*>(handler.get()) != nullptr, !touchScreen);
    if (auto* mouse = dynamic_cast<MouseTouchHandler*>(handler.get())) {
      EXPECT_EQ(mouse->MouseButtonIndex, 0);
      EXPECT_EQ(mouse->ScreenArea, ScreenRect::LEFT_SCREEN);
    }
  }
}

TEST(ValidScreenPosTest, TheHalvesSplitAtTheMiddle) {
  engine::HeadlessBackend backend;  // 1080 x 1920
  struct Case {
    Vec2 pos;
    bool left, right, whole;
  };
  // The left half takes x from 0 up to but not including 540, the right half from 540 up to but
  // not including 1080. The whole screen includes its far edges, so x = 1080 is valid there and in
  // neither half.
  const Case cases[] = {
      {{0, 0}, true, false, true},         {{539.9f, 100}, true, false, true},
      {{540, 100}, false, true, true},     {{1079.9f, 1920}, false, true, true},
      {{1080, 100}, false, false, true},   {{-0.1f, 100}, false, false, false},
      {{100, 1920.1f}, false, false, false}, {{100, -1}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.y);
    EXPECT_EQ(TouchHandler::ValidScreenPos(c.pos, ScreenRect::LEFT_SCREEN), c.left);
    EXPECT_EQ(TouchHandler::ValidScreenPos(c.pos, ScreenRect::RIGHT_SCREEN), c.right);
    EXPECT_EQ(TouchHandler::ValidScreenPos(c.pos, ScreenRect::WHOLE_SCREEN), c.whole);
    // A value outside the enum is treated as the whole screen.
    EXPECT_EQ(TouchHandler::ValidScreenPos(c.pos, static_cast<ScreenRect>(7)), c.whole);
  }
}

// Pressing, holding, moving and releasing button 0 gives the same sequence of callbacks and phases
// as a finger does.
TEST_F(TouchHandlerTest, TheMouseActsAsAFinger) {
  auto& h = Use(std::make_unique<MouseTouchHandler>(0));
  input().MouseMove({100, 100});
  input().MouseDown(0);
  backend.Step();
  backend.Step();  // held still
  input().MouseMove({100, 150});
  backend.Step();
  input().MouseUp(0);
  backend.Step();
  EXPECT_EQ(recorder.Names(), (Names{"start", "hold", "hold", "end"}));
  EXPECT_EQ(recorder.calls[1].phase, TouchPhase::Stationary);
  EXPECT_EQ(recorder.calls[2].phase, TouchPhase::Moved);
  EXPECT_TRUE(recorder.calls[2].moved);
  EXPECT_EQ(recorder.calls[3].phase, TouchPhase::Ended);
  EXPECT_FALSE(h.InTouch());

  recorder.calls.clear();
  engine::Click(backend, {400, 400});
  // A click has no hold between start and tap, as the release follows the press without a frame in
  // between.
  EXPECT_EQ(recorder.Names(), (Names{"start", "tap", "end"}));
}

TEST_F(TouchHandlerTest, DraggingTheMouseOffTheScreenEndsTheTouch) {
  auto& h = Use(std::make_unique<MouseTouchHandler>(0, ScreenRect::LEFT_SCREEN));
  input().MouseMove({800, 100});  // right half: not picked up
  input().MouseDown(0);
  backend.Step();
  input().MouseUp(0);
  backend.Step();
  EXPECT_TRUE(recorder.calls.empty());

  input().MouseMove({100, 100});
  input().MouseDown(0);
  backend.Step();
  input().MouseMove({120, 100});
  backend.Step();
  // Leaving the screen on the left ends the touch although the button is still down.
  input().MouseMove({-5, 100});
  backend.Step();
  EXPECT_EQ(recorder.Names(), (Names{"start", "hold", "end"}));
  // Unlike a cancelled finger, whose end callback already shows Canceled, the mouse shows its old
  // phase during the callback and Canceled only afterwards.
  EXPECT_EQ(recorder.calls[2].phase, TouchPhase::Moved);  // the previous frame's phase
  EXPECT_EQ(h.Phase(), TouchPhase::Canceled);
  EXPECT_FALSE(h.InTouch());
  input().MouseMove({100, 100});  // back on the screen, still held: not resumed
  backend.Step();
  input().MouseUp(0);
  backend.Step();
  // Still three calls: a held button does not start a touch again without a new press.
  EXPECT_EQ(recorder.calls.size(), 3u);
}

// A window that keeps the mouse while the button is held reports where a
// flick went past its edge: the drag is followed to its release there.
TEST_F(TouchHandlerTest, ACapturedMouseDragPastTheTopEdgeEndsWhereItIsReleased) {
  auto& h = Use(std::make_unique<MouseTouchHandler>(0));
  // While captured, a position outside the screen is followed instead of ending the touch, as y =
  // 2100 on a screen 1920 high shows.
  input().set_mouseCaptured(true);
  input().MouseMove({540, 1700});
  input().MouseDown(0);
  backend.Step();
  input().MouseMove({540, 1900});
  backend.Step();
  input().MouseMove({540, 2100});  // above the window
  backend.Step();
  input().MouseUp(0);
  // Capture ends in the same frame as the release, with the pointer still outside, and the touch
  // must still finish as Ended and not as Canceled.
  input().set_mouseCaptured(false);
  backend.Step();
  EXPECT_EQ(recorder.Names(), (Names{"start", "hold", "hold", "end"}));
  EXPECT_EQ(recorder.calls[2].phase, TouchPhase::Moved);
  EXPECT_EQ(recorder.calls[2].position, Vec2(540, 2100));
  EXPECT_EQ(recorder.calls[3].phase, TouchPhase::Ended);
  EXPECT_FALSE(h.InTouch());
}

}  // namespace
