/*
 * Checks how a window moves between hidden, entering, shown and leaving, by running frames by hand
 * and reading the hook names and alpha it leaves behind. All but the last test build one bare
 * window with MakeWindow and call it directly; the last opens scenes through the manager.
 * Initialize, RevertUIWindow or ExitUIWindow starts a transition and runtime.Frame lets its
 * routine advance. TakeTrace returns the hooks recorded since the previous call and empties the
 * list, so the order of the reads matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/common_framework/window_fixtures.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace {

using namespace fixtures;
using Strings = std::vector<std::string>;

// Fades in and out over a quarter of a second, as the screens slide and fade.
class FadingWindow : public RecordingWindow {
 public:
  static constexpr float kDuration = 0.25f;
  engine::Routine EnterAnimation() override {
    // Set before the tween is awaited, so alpha already reads 0 right after Initialize, and a new
    // entry starts from transparent whatever the last one left.
    set_alpha(0.0f);
    co_await engine::TweenFade(canvasGroup(), 1.0f, kDuration).SetEase(engine::Ease::Linear);
  }
  engine::Routine ExitAnimation() override {
    co_await engine::TweenFade(canvasGroup(), 0.0f, kDuration).SetEase(engine::Ease::Linear);
  }
};

class UIWindowTest : public WindowTest {
 protected:
  // Builds a window outside the manager, hidden and with an emptied trace, so a test sees only the
  // hooks it causes itself. Each call points child at the new window's button.
  template <class W = RecordingWindow>
  W* MakeWindow(const std::string& label, int animationFrames = 0) {
    engine::GameObject* body = engine::GameObject::CreateUI(label);
    child = engine::GameObject::CreateUI("Button", body->transform());
    W* window = body->AddComponent<W>();
    window->label = label;
    window->animationFrames = animationFrames;
    body->SetActive(false);
    TakeTrace();
    return window;
  }
  bool Has(const Strings& trace, const std::string& line) {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
  }
  engine::GameObject* child = nullptr;
};

TEST_F(UIWindowTest, BaseAnimationsTakeOneFrame) {
  RecordingWindow* w = MakeWindow("W");
  w->Initialize();
  EXPECT_TRUE(w->gameObject()->activeSelf());
  EXPECT_FALSE(w->interactable());
  // No frame has run yet: Initialize itself goes through the data hook, the before hook and the
  // start of the animation.
  EXPECT_EQ(TakeTrace(), (Strings{"W.InitialzeData", "W.BeforeEnterWindow", "W.EnterAnimation"}));
  runtime.Frame(kFrame);
  EXPECT_TRUE(w->interactable());
  EXPECT_EQ(TakeTrace(), Strings{"W.AfterEnterWindow"});

  w->ExitUIWindow();
  EXPECT_FALSE(w->interactable());
  EXPECT_TRUE(w->gameObject()->activeSelf());
  EXPECT_EQ(TakeTrace(), (Strings{"W.BeforeLeaveWindow", "W.ExitAnimation"}));
  runtime.Frame(kFrame);
  EXPECT_FALSE(w->gameObject()->activeSelf());
  EXPECT_EQ(TakeTrace(), (Strings{"W.AfterLeaveWindow", "W.ResetState"}));
}

// MakeWindow leaves the window inactive, so ResetState comes alone, and three frames pass to show
// that no later hook follows.
TEST_F(UIWindowTest, LeavingWhileHiddenOnlyResets) {
  RecordingWindow* w = MakeWindow("W");
  w->ExitUIWindow();
  runtime.Frames(3, kFrame);
  EXPECT_EQ(TakeTrace(), Strings{"W.ResetState"});
  EXPECT_FALSE(w->gameObject()->activeSelf());
}

// Besides the different animation hook, a revert differs from Initialize in that InitialzeData is
// absent from the trace.
TEST_F(UIWindowTest, RevertPlaysItsOwnAnimationWithoutReinitialising) {
  RecordingWindow* w = MakeWindow("W");
  w->RevertUIWindow();
  runtime.Frame(kFrame);
  EXPECT_EQ(TakeTrace(), (Strings{"W.BeforeEnterWindow", "W.RevertAnimation", "W.AfterEnterWindow"}));
  EXPECT_TRUE(w->interactable());
}

TEST_F(UIWindowTest, InteractableSwitchesTouchesForTheWholeWindow) {
  RecordingWindow* w = MakeWindow("W");
  w->ShowUIWindow(true);
  w->set_interactable(false);
  // Asks about the button below the window, not the window itself, to cover the effect on its
  // children.
  EXPECT_FALSE(engine::CanvasGroup::GroupBlocksRaycasts(child));
  w->set_interactable(true);
  EXPECT_TRUE(engine::CanvasGroup::GroupBlocksRaycasts(child));
  EXPECT_TRUE(w->interactable());
}

// The entry needs five frames and is cut after two. Showing the window again does not resume it:
// ten more frames exceed the three that were left, yet the window stays locked and no routine
// remains.
TEST_F(UIWindowTest, DeactivatedDuringItsEnterItNeverFinishesThatEntry) {
  RecordingWindow* w = MakeWindow("W", 5);
  w->Initialize();
  runtime.Frames(2, kFrame);
  w->ShowUIWindow(false);
  w->ShowUIWindow(true);
  runtime.Frames(10, kFrame);
  EXPECT_FALSE(Has(TakeTrace(), "W.AfterEnterWindow"));
  EXPECT_FALSE(w->interactable());
  EXPECT_EQ(runtime.routineCount(), 0);
}

TEST_F(UIWindowTest, ALeftWindowStaysLockedUntilItsNextEnterAnimationEnds) {
  RecordingWindow* w = MakeWindow("W", 3);
  w->Initialize();
  // Four frames are enough for a three-frame animation to end. On the second entry below, the
  // window is still locked after two frames and unlocks on the third.
  runtime.Frames(4, kFrame);
  w->ExitUIWindow();
  runtime.Frames(4, kFrame);
  w->Initialize();
  runtime.Frames(2, kFrame);
  EXPECT_FALSE(w->interactable());
  runtime.Frame(kFrame);
  EXPECT_TRUE(w->interactable());
}

TEST_F(UIWindowTest, TweenedEnterAndExitRunOverTheirDuration) {
  auto* w = MakeWindow<FadingWindow>("Fade");
  w->Initialize();
  EXPECT_FLOAT_EQ(w->alpha(), 0.0f);
  runtime.Frames(6, kFrame);  // a tenth of a second: part way
  // At 0.1 s of 0.25 s a linear fade is near 0.4; the bounds leave about three frames of room
  // either way.
  EXPECT_GT(w->alpha(), 0.2f);
  EXPECT_LT(w->alpha(), 0.6f);
  EXPECT_FALSE(w->interactable());
  runtime.Frames(12, kFrame);  // past the quarter second
  EXPECT_FLOAT_EQ(w->alpha(), 1.0f);
  EXPECT_TRUE(w->interactable());
  EXPECT_EQ(TakeTrace().back(), "Fade.AfterEnterWindow");

  w->ExitUIWindow();
  runtime.Frames(6, kFrame);
  EXPECT_TRUE(w->gameObject()->activeSelf());
  // Fading down from 1 for 0.1 s gives about 0.6.
  EXPECT_LT(w->alpha(), 0.8f);
  runtime.Frames(12, kFrame);
  EXPECT_FALSE(w->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(w->alpha(), 0.0f);
  EXPECT_EQ(TakeTrace().back(), "Fade.ResetState");
}

// A window shown again while its leave still runs must end up on screen: the
// new transition replaces the leave, whose last steps would hide it.
TEST_F(UIWindowTest, ShowingAgainDuringTheLeaveKeepsTheWindowOnScreen) {
  Open(Scene::MainUIScene);
  Open(Scene::LevelChooseUIScene);
  RecordingWindow* main = Window(Scene::MainUIScene);
  RecordingWindow* level = Window(Scene::LevelChooseUIScene);
  // Set only after both scenes have opened, so just the transitions below take four frames.
  main->animationFrames = 4;
  level->animationFrames = 4;
  level->CloseWindow();  // main reverts, level leaves
  // Half of the four frames, so both animations are still running when the level is shown again.
  runtime.Frames(2, kFrame);
  TakeTrace();
  manager->ShowUIWindow(Scene::LevelChooseUIScene, true);  // level again, over main
  runtime.Frames(10, kFrame);
  const Strings trace = TakeTrace();
  EXPECT_FALSE(Has(trace, "LevelChooseUIScene.AfterLeaveWindow"));
  EXPECT_TRUE(Has(trace, "LevelChooseUIScene.AfterEnterWindow"));
  EXPECT_TRUE(level->gameObject()->activeSelf());
  EXPECT_TRUE(level->interactable());
  EXPECT_FALSE(main->gameObject()->activeSelf());
  EXPECT_EQ(manager->CurFullWindow(), level);
  // Zero shows that the replaced leave did not stay behind as a running routine.
  EXPECT_EQ(runtime.routineCount(), 0);
}

}  // namespace
