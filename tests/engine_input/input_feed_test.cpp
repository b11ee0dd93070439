/*
 * Checks how raw touch, mouse and key events become per-frame input state, first on a bare
 * InputFeed and then through the headless backend as game code sees it. Events reported to the
 * feed show in state() at once and belong to the frame being gathered; EndFrame closes that frame,
 * ages the phases and clears the one-frame flags. The tests therefore report events, read the
 * state and only then end the frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/headless/touch_script.h"

using namespace engine;

namespace {

// What one frame showed of the first touch in the list, copied out so that it outlasts the frame.
struct Frame {
  int touchCount;
  TouchPhase phase;
  Vec2 position;
  Vec2 delta;
};

class TouchPhasesTest : public ::testing::Test {
 protected:
  // Reads the frame as the game would, then lets the feed move on.
  Frame Next() {
    const InputState& s = feed.state();
    // Copied before EndFrame, since s refers to the feed's live state. With no touch the other
    // fields are mere fillers, Ended among them, so touchCount has to be checked to know whether a
    // touch was there.
    Frame f{s.touchCount, s.touchCount ? s.touches[0].phase : TouchPhase::Ended,
            s.touchCount ? s.touches[0].position : Vec2(-1.0f), s.touchCount ? s.touches[0].deltaPosition : Vec2(0.0f)};
    feed.EndFrame(0.016f);
    return f;
  }
  InputFeed feed;
};

TEST_F(TouchPhasesTest, ATouchGoesThroughItsPhasesFrameByFrame) {
  // Finger 3 is found in slot 0: the place in the list is independent of the finger id.
  feed.TouchDown(3, {100, 200});
  Frame f = Next();
  EXPECT_EQ(f.touchCount, 1);
  EXPECT_EQ(f.phase, TouchPhase::Began);
  EXPECT_EQ(f.position, Vec2(100, 200));

  feed.TouchMove(3, {100, 200});  // reported, but not moved
  f = Next();
  EXPECT_EQ(f.phase, TouchPhase::Stationary);
  EXPECT_EQ(f.delta, Vec2(0.0f));

  feed.TouchMove(3, {110, 230});
  feed.TouchMove(3, {120, 260});
  f = Next();
  EXPECT_EQ(f.phase, TouchPhase::Moved);
  EXPECT_EQ(f.delta, Vec2(20, 60));  // both moves of the frame add up
  EXPECT_EQ(f.position, Vec2(120, 260));

  feed.TouchUp(3, {125, 270});
  f = Next();
  EXPECT_EQ(f.phase, TouchPhase::Ended);
  EXPECT_EQ(f.position, Vec2(125, 270));

  // Ended is shown for a single frame, after which the touch leaves the list.
  EXPECT_EQ(Next().touchCount, 0);
}

TEST_F(TouchPhasesTest, ATouchLiftedInItsFirstFrameStillShowsBegan) {
  feed.TouchDown(0, {10, 10});
  // The lift is held back for a frame. Were it applied now, Began would be overwritten and the
  // game would miss the tap's start.
  feed.TouchUp(0, {10, 40});
  EXPECT_EQ(Next().phase, TouchPhase::Began);
  const Frame f = Next();
  EXPECT_EQ(f.phase, TouchPhase::Ended);
  EXPECT_EQ(f.touchCount, 1);
  EXPECT_EQ(Next().touchCount, 0);
}

TEST_F(TouchPhasesTest, CancelledAndDroppedTouches) {
  feed.TouchDown(0, {1, 1});
  feed.TouchDown(1, {2, 2});
  Next();
  feed.CancelTouch(0);
  // A dropped touch vanishes at once with no last phase, while a cancelled one is shown for one
  // more frame as Canceled.
  feed.DropTouch(1);
  const Frame f = Next();
  EXPECT_EQ(f.touchCount, 1);
  EXPECT_EQ(f.phase, TouchPhase::Canceled);
  EXPECT_EQ(Next().touchCount, 0);
}

TEST_F(TouchPhasesTest, TouchesKeepTheirOrderAndFingerIds) {
  feed.TouchDown(5, {1, 1});
  feed.TouchDown(2, {2, 2});
  Next();
  feed.TouchUp(5);
  Next();
  feed.TouchDown(7, {3, 3});
  const InputState& s = feed.state();
  ASSERT_EQ(s.touchCount, 2);
  // Finger 2 moved up into the slot that finger 5 left, and the newcomer was added at the end.
  // Code that follows a finger must go by its id, not its index.
  EXPECT_EQ(s.touches[0].fingerId, 2);
  // No event was reported for this finger, and it became Stationary by the end of the frame alone.
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(s.touches[1].fingerId, 7);
  EXPECT_EQ(s.FindTouch(7)->phase, TouchPhase::Began);
  EXPECT_EQ(s.FindTouch(5), nullptr);
}

TEST_F(TouchPhasesTest, NoMoreThanTheMaximumTouchesAreTracked) {
  for (int id = 0; id < kMaxTouches + 2; ++id) feed.TouchDown(id, {1, 1});
  EXPECT_EQ(feed.state().touchCount, kMaxTouches);
  // Ids run from 0, so kMaxTouches is the first one too many. It is ignored and does not push out
  // an earlier touch.
  EXPECT_EQ(feed.state().FindTouch(kMaxTouches), nullptr);
}

TEST(InputFeedTest, MouseButtonsAndKeysReportDownHeldUp) {
  InputFeed feed;
  feed.MouseDown(0);
  feed.KeyDown(KeyCode::Escape);
  EXPECT_TRUE(feed.state().mouseDown[0]);
  EXPECT_TRUE(feed.state().mouseHeld[0]);
  EXPECT_TRUE(feed.state().keysDown.test(KeyCode::Escape));
  feed.EndFrame(0.016f);
  // Down and up last for one frame only; held stays set from the press to the release.
  EXPECT_FALSE(feed.state().mouseDown[0]);
  EXPECT_TRUE(feed.state().mouseHeld[0]);
  EXPECT_FALSE(feed.state().keysDown.test(KeyCode::Escape));
  EXPECT_TRUE(feed.state().keysHeld.test(KeyCode::Escape));
  feed.MouseUp(0);
  feed.KeyUp(KeyCode::Escape);
  EXPECT_TRUE(feed.state().mouseUp[0]);
  EXPECT_FALSE(feed.state().mouseHeld[0]);
  EXPECT_TRUE(feed.state().keysUp.test(KeyCode::Escape));
  feed.EndFrame(0.016f);
  EXPECT_FALSE(feed.state().mouseUp[0]);
  EXPECT_FALSE(feed.state().keysUp.test(KeyCode::Escape));
}

TEST(InputFeedTest, APressWithinOneFrameIsDownThenUpNextFrame) {
  InputFeed feed;
  feed.MouseDown(1);
  feed.MouseUp(1);
  feed.KeyPress(KeyCode::Home);
  EXPECT_TRUE(feed.state().mouseDown[1]);
  // Press and release came in the same frame, so the release is put off to the next. Otherwise
  // both would fall into one frame and code watching for them in turn could miss one.
  EXPECT_FALSE(feed.state().mouseUp[1]);
  EXPECT_TRUE(feed.state().keysDown.test(KeyCode::Home));
  EXPECT_FALSE(feed.state().keysUp.test(KeyCode::Home));
  feed.EndFrame(0.016f);
  EXPECT_TRUE(feed.state().mouseUp[1]);
  EXPECT_FALSE(feed.state().mouseHeld[1]);
  EXPECT_TRUE(feed.state().keysUp.test(KeyCode::Home));
  EXPECT_FALSE(feed.state().keysHeld.test(KeyCode::Home));
}

// Records what game code sees through the facade in its per-frame update.
class InputReader : public Behaviour {
 public:
  void Update() override {
    // Canceled stands for "no touch" here, which works because the swipe below does not cancel its
    // touch.
    seen.push_back(Input::touchCount() ? Input::GetTouch(0).phase : TouchPhase::Canceled);
    if (Input::GetKeyDown(KeyCode::Escape)) ++escapes;
  }
  std::vector<TouchPhase> seen;
  int escapes = 0;
};

TEST(HeadlessInputTest, GameCodeSeesInjectedInputInTheNextFrame) {
  HeadlessBackend backend;
  auto* reader = GameObject::Create("reader")->AddComponent<InputReader>();
  // Uses up the frame in which the reader starts; its entry is then cleared so that the list
  // begins with the swipe.
  backend.Step();  // start
  reader->seen.clear();
  Swipe(backend, {100, 100}, {100, 400}, 3);
  backend.input().KeyPress(KeyCode::Escape);
  // Swipe has already stepped five frames: Began, three moves and Ended. These two add the entries
  // without a touch, and Escape counts once though two frames run.
  backend.Step(2);
  EXPECT_EQ(reader->seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                                   TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Canceled,
                                                   TouchPhase::Canceled}));
  EXPECT_EQ(reader->escapes, 1);
  // An index past the end gives a touch with finger id -1.
  EXPECT_EQ(Input::GetTouch(5).fingerId, -1);
}

TEST(HeadlessBackendTest, StepsFixedFramesAndStopsAtAConditionOrTheLimit) {
  HeadlessOptions options;
  options.frameTime = 0.05f;
  options.screenWidth = 540;
  options.screenHeight = 960;
  HeadlessBackend backend(options);
  EXPECT_EQ(Screen::width(), 540);
  backend.Step(4);
  EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-5f);
  // Four frames have run, so six more meet the condition, well below the limit of 100.
  EXPECT_TRUE(backend.StepUntil([] { return Time::frameCount() >= 10; }, 100));
  EXPECT_EQ(Time::frameCount(), 10);
  // The limit is a count of frames: all five are run before false is returned.
  EXPECT_FALSE(backend.StepUntil([] { return false; }, 5));
  EXPECT_EQ(Time::frameCount(), 15);
  // 0.5 s at 0.05 s a frame is 10 more frames, from 15 to 25.
  backend.StepSeconds(0.5f);
  EXPECT_EQ(Time::frameCount(), 25);
}

}  // namespace
