/*
 * Follows UI windows from the request through loading, showing, stacking and closing. A request
 * for a window not yet loaded loads its scene, moves the window under the manager and unloads the
 * scene; later requests reuse the same window object. Full-cover windows sit in a stack whose top
 * is normally current, while pop-ups stay outside it and lock the window below. Many tests compare
 * a trace of hook calls, which fixes the order of the transitions as well as the end state;
 * TakeTrace is called before the part under test to drop earlier entries.
 */
#include <gtest/gtest.h>

#include "tests/common_framework/window_fixtures.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"

namespace {

using namespace fixtures;
using Strings = std::vector<std::string>;

class UIManagerTest : public WindowTest {};

TEST_F(UIManagerTest, FirstRequestLoadsTheSceneAdoptsTheWindowAndShowsIt) {
  std::vector<UIWindow*> announced;
  // The listener must hear of a load only, so the second visit below leaves its list at one entry.
  manager->onUIWindowLoaded.Append(UIManager::WindowLoadedEvent(
      this, nullptr, [&](UIWindow* window) { announced.push_back(window); }));
  manager->ShowUIWindow(Scene::MainUIScene, true);
  // The load takes frames, so right after the call there is no window to get.
  EXPECT_EQ(manager->GetUIWindow(Scene::MainUIScene), nullptr);
  // Taken in by the frame that builds its scene, before that frame is
  // drawn: no frame ends with the window still in a scene of its own.
  for (int frame = 1; frame <= 6; ++frame) {
    RunFrames(1);
    EXPECT_EQ(runtime.scenes().GetSceneByName("MainUIScene"), nullptr) << "frame " << frame;
  }
  RecordingWindow* main = Window(Scene::MainUIScene);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->sceneName, "_Scenes/UIScene/MainUIScene");
  EXPECT_EQ(main->transform()->parent(), manager->ManagerTransform());
  EXPECT_EQ(main->transform()->childCount(), 1);  // its own children came along
  EXPECT_TRUE(main->gameObject()->activeSelf());
  EXPECT_TRUE(main->interactable());
  // The scene and what stayed in it are gone.
  EXPECT_EQ(runtime.scenes().GetSceneByName("MainUIScene"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("MainUIScene Root"), nullptr);
  EXPECT_EQ(announced, std::vector<UIWindow*>{main});
  EXPECT_EQ(Stack(), Strings{"MainUIScene"});
  EXPECT_EQ(manager->CurFullWindow(), main);
  // OnAwake comes from loading and the rest from showing; the animation has to end before
  // AfterEnterWindow.
  EXPECT_EQ(TakeTrace(), (Strings{"MainUIScene.OnAwake", "MainUIScene.InitialzeData",
                                  "MainUIScene.BeforeEnterWindow", "MainUIScene.EnterAnimation",
                                  "MainUIScene.AfterEnterWindow"}));

  // Closed and asked for again: shown without a second load.
  manager->CloseUIWindow(Scene::MainUIScene);
  RunFrames(3);
  EXPECT_FALSE(main->gameObject()->activeSelf());
  manager->ShowUIWindow(Scene::MainUIScene, true);
  EXPECT_TRUE(main->gameObject()->activeSelf());
  RunFrames(6);
  EXPECT_EQ(g_builds["MainUIScene"], 1);
  EXPECT_EQ(manager->loadedUIWindows.size(), 1u);
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(UIManagerTest, ReplacingAWindowRunsLeaveAndEnterSideBySide) {
  RecordingWindow* main = Open(Scene::MainUIScene);
  TakeTrace();
  manager->ShowUIWindow(Scene::LevelChooseUIScene, true);
  RunFrames(6);
  RecordingWindow* level = Window(Scene::LevelChooseUIScene);
  ASSERT_NE(level, nullptr);
  // OnAwake of the new window comes first, because the old one stays up until its replacement is
  // loaded. Both animations then start before either window's After hook runs, which is what makes
  // them overlap.
  EXPECT_EQ(TakeTrace(),
            (Strings{"LevelChooseUIScene.OnAwake", "MainUIScene.BeforeLeaveWindow",
                     "MainUIScene.ExitAnimation", "LevelChooseUIScene.InitialzeData",
                     "LevelChooseUIScene.BeforeEnterWindow", "LevelChooseUIScene.EnterAnimation",
                     "MainUIScene.AfterLeaveWindow", "MainUIScene.ResetState",
                     "LevelChooseUIScene.AfterEnterWindow"}));
  // The leaving window sees who comes next while it is still current; the
  // entering one sees itself current and the one before it.
  EXPECT_EQ(main->seenOnLeave, "cur=MainUIScene last=- next=LevelChooseUIScene");
  // The next window stays set to the entering window itself and does not go back to empty.
  EXPECT_EQ(level->seenOnEnter, "cur=LevelChooseUIScene last=MainUIScene next=LevelChooseUIScene");
  EXPECT_FALSE(main->gameObject()->activeSelf());
  EXPECT_FALSE(main->interactable());
  EXPECT_EQ(Stack(), (Strings{"MainUIScene", "LevelChooseUIScene"}));
}

TEST_F(UIManagerTest, ShowingAWindowFromDeepInTheStackMovesItToTheTop) {
  RecordingWindow* a = Open(Scene::MainUIScene);
  Open(Scene::LevelChooseUIScene);
  RecordingWindow* c = Open(Scene::DifficultyChooseUIScene);
  TakeTrace();
  manager->ShowUIWindow(Scene::MainUIScene, true);
  // MainUIScene is moved from the bottom, not pushed a second time, so the stack keeps three
  // entries. Stack and pointers are already right before a frame runs, as the window is loaded and
  // needs no wait.
  EXPECT_EQ(Stack(), (Strings{"LevelChooseUIScene", "DifficultyChooseUIScene", "MainUIScene"}));
  EXPECT_EQ(manager->LastFullWindow(), c);
  EXPECT_EQ(manager->NextFullWindow(), a);
  EXPECT_EQ(manager->CurFullWindow(), a);
  RunFrames(2);
  // InitialzeData runs again on this visit, but OnAwake does not, since the window was never
  // destroyed.
  EXPECT_EQ(TakeTrace(),
            (Strings{"DifficultyChooseUIScene.BeforeLeaveWindow", "DifficultyChooseUIScene.ExitAnimation",
                     "MainUIScene.InitialzeData", "MainUIScene.BeforeEnterWindow",
                     "MainUIScene.EnterAnimation", "DifficultyChooseUIScene.AfterLeaveWindow",
                     "DifficultyChooseUIScene.ResetState", "MainUIScene.AfterEnterWindow"}));
}

TEST_F(UIManagerTest, ShowingTheTopWindowDoesNothing) {
  Open(Scene::MainUIScene);
  TakeTrace();
  manager->ShowUIWindow(Scene::MainUIScene, true);
  RunFrames(3);
  EXPECT_TRUE(TakeTrace().empty());
  EXPECT_EQ(Stack(), Strings{"MainUIScene"});
}

TEST_F(UIManagerTest, ClosingTheTopRevealsTheOneBelowWithItsRevertTransition) {
  RecordingWindow* a = Open(Scene::MainUIScene);
  RecordingWindow* b = Open(Scene::LevelChooseUIScene);
  TakeTrace();
  b->CloseWindow();
  // The close takes b off the stack in the call itself, while its exit animation still has frames
  // to run.
  EXPECT_EQ(Stack(), Strings{"MainUIScene"});
  EXPECT_EQ(manager->NextFullWindow(), a);
  EXPECT_EQ(manager->CurFullWindow(), a);
  EXPECT_EQ(manager->LastFullWindow(), b);
  RunFrames(2);
  // The revealed window plays RevertAnimation instead of EnterAnimation and skips InitialzeData,
  // unlike a window brought up with ShowUIWindow.
  EXPECT_EQ(TakeTrace(),
            (Strings{"LevelChooseUIScene.BeforeLeaveWindow", "LevelChooseUIScene.ExitAnimation",
                     "MainUIScene.BeforeEnterWindow", "MainUIScene.RevertAnimation",
                     "LevelChooseUIScene.AfterLeaveWindow", "LevelChooseUIScene.ResetState",
                     "MainUIScene.AfterEnterWindow"}));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_TRUE(a->interactable());
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, ClosingTheLastWindowKeepsItRecordedAsCurrent) {
  RecordingWindow* a = Open(Scene::MainUIScene);
  manager->CloseUIWindow(Scene::MainUIScene);
  RunFrames(2);
  EXPECT_TRUE(manager->fullCoverWindows.empty());
  // With nothing left to reveal, an empty stack does not mean a null current window; code that
  // reads CurFullWindow must not take it for a visible one.
  EXPECT_EQ(manager->CurFullWindow(), a);
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, AWindowBelowTheTopDoesNotClose) {
  Open(Scene::MainUIScene);
  RecordingWindow* b = Open(Scene::LevelChooseUIScene);
  TakeTrace();
  // Refused without a hook call: closing here would pull a window out from under the current one.
  manager->CloseUIWindow(Scene::MainUIScene);
  RunFrames(2);
  EXPECT_TRUE(TakeTrace().empty());
  EXPECT_EQ(Stack(), (Strings{"MainUIScene", "LevelChooseUIScene"}));
  EXPECT_EQ(manager->CurFullWindow(), b);
}

TEST_F(UIManagerTest, PopupLocksTheWindowBelowUntilItCloses) {
  RecordingWindow* a = Open(Scene::MainUIScene);
  RecordingWindow* pause = Open(Scene::PauseUIScene);
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(a->interactable());
  // Checked on a child, as the lock on the window must reach the controls inside it.
  EXPECT_FALSE(engine::CanvasGroup::GroupBlocksRaycasts(a->transform()->GetChild(0)->gameObject()));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_TRUE(pause->interactable());
  // The pop-up is tracked by OpenPopup and leaves the stack and the current window as they were.
  EXPECT_EQ(Stack(), Strings{"MainUIScene"});
  EXPECT_EQ(manager->CurFullWindow(), a);
  EXPECT_EQ(manager->OpenPopup(), pause);
  TakeTrace();
  pause->CloseWindow();
  EXPECT_EQ(manager->OpenPopup(), nullptr);
  // While the pop-up animates away touches pass through it; the window
  // below takes them once it has gone.
  EXPECT_FALSE(a->interactable());
  RunFrames(2);
  EXPECT_EQ(TakeTrace(), (Strings{"PauseUIScene.BeforeLeaveWindow", "PauseUIScene.ExitAnimation",
                                  "PauseUIScene.AfterLeaveWindow", "PauseUIScene.ResetState"}));
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_TRUE(a->interactable());
  EXPECT_TRUE(engine::CanvasGroup::GroupBlocksRaycasts(a->transform()->GetChild(0)->gameObject()));
  EXPECT_EQ(Stack(), Strings{"MainUIScene"});

  // Shown again before it has gone, it keeps the window below locked.
  Open(Scene::PauseUIScene);
  pause->CloseWindow();
  // Closed and shown within the same frame, so the leave is still under way. If its end still
  // released the lock, window a would take touches beneath an open pop-up.
  manager->ShowUIWindow(Scene::PauseUIScene, true);
  RunFrames(4);
  EXPECT_TRUE(pause->gameObject()->activeSelf());
  EXPECT_FALSE(a->interactable());
}

// A window asked for but still loading: no window takes touches from the
// call on (a second button released in the same frame finds the screen
// closed), and the screen opens again with the window it brought.
TEST_F(UIManagerTest, NoWindowTakesTouchesWhileAWindowAskedForLoads) {
  RecordingWindow* main = Open(Scene::MainUIScene);
  engine::GameObject* button = main->transform()->GetChild(0)->gameObject();
  ASSERT_TRUE(engine::CanvasGroup::GroupBlocksRaycasts(button));
  manager->ShowUIWindow(Scene::LevelChooseUIScene, true);
  ASSERT_EQ(Window(Scene::LevelChooseUIScene), nullptr) << "loads over frames";
  EXPECT_TRUE(manager->IsOpeningWindow());
  // Two locks are kept apart: the manager shuts out raycasts for the whole screen, while the
  // window's own interactable flag stays true. A failed load can then reopen the screen without
  // touching the window.
  EXPECT_FALSE(engine::CanvasGroup::GroupBlocksRaycasts(button));
  EXPECT_TRUE(main->interactable()) << "its own lock is left to its transitions";
  RunFrames(8);
  RecordingWindow* next = Window(Scene::LevelChooseUIScene);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(manager->IsOpeningWindow());
  EXPECT_TRUE(next->interactable());
  EXPECT_TRUE(engine::CanvasGroup::GroupBlocksRaycasts(next->transform()->GetChild(0)->gameObject()));
}

// Two pop-ups over a window: the first one going leaves it locked under the
// second, and the second one going unlocks it.
TEST_F(UIManagerTest, APopupGoneLeavesTheWindowBelowLockedWhileAnotherIsOpen) {
  RegisterWindowScene(Scene::CommentUIScene, Mode::Popup, 2);
  RecordingWindow* a = Open(Scene::MainUIScene);
  RecordingWindow* comment = Open(Scene::CommentUIScene);
  RecordingWindow* pause = Open(Scene::PauseUIScene);
  ASSERT_NE(comment, nullptr);
  ASSERT_NE(pause, nullptr);
  // The lower pop-up goes first here, so the lock can't simply be dropped when some pop-up ends.
  comment->CloseWindow();
  RunFrames(6);
  EXPECT_FALSE(comment->gameObject()->activeSelf());
  EXPECT_FALSE(a->interactable()) << "under the pause window still open";
  pause->CloseWindow();
  RunFrames(6);
  EXPECT_TRUE(a->interactable());

  // The same with the first pop-up already hidden when it is closed.
  Open(Scene::CommentUIScene);
  Open(Scene::PauseUIScene);
  comment->ShowUIWindow(false);
  comment->CloseWindow();
  // Read before a frame runs: a hidden pop-up's close must not release the lock on the spot.
  EXPECT_FALSE(a->interactable()) << "under the pause window still open";
  pause->CloseWindow();
  RunFrames(6);
  EXPECT_TRUE(a->interactable());
}

// A full-cover window whose entry ends under a pop-up opened meanwhile takes
// no touches until the pop-up has gone.
TEST_F(UIManagerTest, AWindowEnteringUnderAPopupOpenedMeanwhileStaysLocked) {
  RegisterWindowScene(Scene::StatsUIScene, Mode::FullCover, 4);
  Open(Scene::MainUIScene);
  // Opened and closed once so that it is loaded; the later request then shows it at once, while
  // the other window is still entering.
  Open(Scene::PauseUIScene)->CloseWindow();
  RunFrames(6);
  manager->ShowUIWindow(Scene::StatsUIScene, true);
  // Steps one frame at a time to stop on the frame the window arrives; a fixed number could
  // overshoot its entry. The limit of 10 keeps a failed load from looping forever.
  for (int frame = 0; frame < 10 && !Window(Scene::StatsUIScene); ++frame) RunFrames(1);
  RecordingWindow* stats = Window(Scene::StatsUIScene);
  ASSERT_NE(stats, nullptr);
  manager->ShowUIWindow(Scene::PauseUIScene, true);
  RunFrames(8);
  EXPECT_FALSE(stats->interactable()) << "its entry ended under the pause window";
  Window(Scene::PauseUIScene)->CloseWindow();
  RunFrames(6);
  EXPECT_TRUE(stats->interactable());

  // A window opened over a pop-up still open lies on top of it and takes
  // the touches when its entry ends.
  manager->CloseUIWindow(Scene::StatsUIScene);
  RunFrames(8);
  manager->ShowUIWindow(Scene::PauseUIScene, true);
  RunFrames(6);
  manager->ShowUIWindow(Scene::StatsUIScene, true);
  RunFrames(12);
  EXPECT_TRUE(stats->gameObject()->activeSelf());
  EXPECT_TRUE(stats->interactable()) << "drawn over the pause window";
}

// A window takes its first touches when its first enter animation ends, as
// on every later visit, pop-up or full-cover: the second tap of a double tap
// must not press what slides in under the finger.
TEST_F(UIManagerTest, AFreshWindowTakesNoTouchesUntilItsFirstEntryEnds) {
  RegisterWindowScene(Scene::StatsUIScene, Mode::FullCover, 4);
  RegisterWindowScene(Scene::CommentUIScene, Mode::Popup, 4);
  Open(Scene::MainUIScene);
  for (Scene scene : {Scene::StatsUIScene, Scene::CommentUIScene}) {
    SCOPED_TRACE(UIManager::EnumName(scene));
    manager->ShowUIWindow(scene, true);
    for (int frame = 0; frame < 10 && !Window(scene); ++frame) RunFrames(1);
    RecordingWindow* window = Window(scene);
    ASSERT_NE(window, nullptr);
    engine::GameObject* button = window->transform()->GetChild(0)->gameObject();
    // Visit 1 follows the load and visit 2 the ShowUIWindow call at the end of the pass, so a
    // fresh window and a known one go through the same checks.
    for (int visit = 1; visit <= 2; ++visit) {
      SCOPED_TRACE("visit " + std::to_string(visit));
      ASSERT_TRUE(window->gameObject()->activeSelf());
      // Checked after 0, 1 and 2 frames of the visit; with the three steps here and two more, the
      // entry must be over after 5.
      for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(window->interactable());
        EXPECT_FALSE(engine::CanvasGroup::GroupBlocksRaycasts(button));
        RunFrames(1);
      }
      RunFrames(2);
      EXPECT_TRUE(window->interactable());
      EXPECT_TRUE(engine::CanvasGroup::GroupBlocksRaycasts(button));
      window->CloseWindow();
      RunFrames(6);
      manager->ShowUIWindow(scene, true);
    }
    // The second pass showed the window once more, so it is put away before the next scene's turn.
    window->CloseWindow();
    RunFrames(6);
  }
}

// Windows draw in their order under the manager: whatever opens last, a
// pop-up loaded long before the window it opens over included, is on top.
TEST_F(UIManagerTest, TheWindowOpenedLastDrawsOverTheOthers) {
  // Loaded before the windows it must later cover, so load order alone would put it underneath.
  RecordingWindow* pause = Open(Scene::PauseUIScene);
  pause->CloseWindow();
  RunFrames(2);
  RecordingWindow* main = Open(Scene::MainUIScene);
  RecordingWindow* level = Open(Scene::LevelChooseUIScene);
  // Among siblings a higher index is drawn later, hence on top.
  EXPECT_GT(level->transform()->GetSiblingIndex(), main->transform()->GetSiblingIndex());
  Open(Scene::PauseUIScene);
  EXPECT_GT(pause->transform()->GetSiblingIndex(), level->transform()->GetSiblingIndex());
  pause->CloseWindow();
  RunFrames(2);
  // Main was opened before level; opening it again must raise it above.
  Open(Scene::MainUIScene);
  EXPECT_GT(main->transform()->GetSiblingIndex(), level->transform()->GetSiblingIndex());
}

TEST_F(UIManagerTest, PopupOverAnEmptyStackOnlyEntersAndLeaves) {
  RecordingWindow* pause = Open(Scene::PauseUIScene);
  EXPECT_TRUE(pause->gameObject()->activeSelf());
  // A pop-up does not become current, even with no full-cover window open.
  EXPECT_EQ(manager->CurFullWindow(), nullptr);
  manager->CloseUIWindow(Scene::PauseUIScene);
  RunFrames(2);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_TRUE(manager->fullCoverWindows.empty());
}

TEST_F(UIManagerTest, HiddenTopWindowStaysCurrentAndOnlyResetsWhenLeft) {
  Open(Scene::MainUIScene);
  RecordingWindow* loading = Open(Scene::LoadingUIScene);
  TakeTrace();
  // Hiding runs no hooks and leaves the stack alone, unlike closing, so the window still counts as
  // current.
  manager->HideCurrentFullCoverWindow();
  EXPECT_FALSE(loading->gameObject()->activeSelf());
  EXPECT_TRUE(TakeTrace().empty());
  EXPECT_EQ(manager->CurFullWindow(), loading);
  // Leaving the battle opens the main menu over the hidden loading window.
  Open(Scene::MainUIScene);
  Strings trace = TakeTrace();
  ASSERT_FALSE(trace.empty());
  // A window already hidden has no exit to play: when replaced it gets ResetState alone. The count
  // over its prefix shows that no other hook of it ran.
  EXPECT_EQ(trace.front(), "LoadingUIScene.ResetState");
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& line) { return line.starts_with("LoadingUIScene."); }),
            1);
  EXPECT_EQ(Stack(), (Strings{"LoadingUIScene", "MainUIScene"}));
}

TEST_F(UIManagerTest, TheGamesTypicalRunOfTheStack) {
  Open(Scene::LoadingUIScene);
  EXPECT_EQ(Stack(), Strings{"LoadingUIScene"});
  Open(Scene::MainUIScene);
  EXPECT_EQ(Stack(), (Strings{"LoadingUIScene", "MainUIScene"}));
  Open(Scene::LevelChooseUIScene);
  Open(Scene::DifficultyChooseUIScene);
  EXPECT_EQ(Stack(), (Strings{"LoadingUIScene", "MainUIScene", "LevelChooseUIScene",
                              "DifficultyChooseUIScene"}));
  // Opened a second time, LoadingUIScene moves from the bottom to the top; the other three keep
  // their order.
  Open(Scene::LoadingUIScene);
  EXPECT_EQ(Stack(), (Strings{"MainUIScene", "LevelChooseUIScene", "DifficultyChooseUIScene",
                              "LoadingUIScene"}));
  manager->HideCurrentFullCoverWindow();
  Open(Scene::MainUIScene);
  EXPECT_EQ(Stack(), (Strings{"LevelChooseUIScene", "DifficultyChooseUIScene", "LoadingUIScene",
                              "MainUIScene"}));
  // Only the main menu shows; each window was loaded once.
  for (Scene scene : {Scene::LoadingUIScene, Scene::LevelChooseUIScene, Scene::DifficultyChooseUIScene}) {
    EXPECT_FALSE(Window(scene)->gameObject()->activeSelf()) << UIManager::EnumName(scene);
  }
  EXPECT_TRUE(Window(Scene::MainUIScene)->gameObject()->activeSelf());
  for (const auto& [label, builds] : g_builds) EXPECT_EQ(builds, 1) << label;
}

TEST_F(UIManagerTest, SceneNamesMapToIdentifiers) {
  EXPECT_EQ(manager->uiSceneDict.size(), 12u);
  // ShopUIScene is also the tail of CoinShopUIScene, so both must be told apart by the full path.
  // A bare name or an empty string gives None, which has no entry itself.
  EXPECT_EQ(manager->SceneNameToEnum("_Scenes/UIScene/ShopUIScene"), Scene::ShopUIScene);
  EXPECT_EQ(manager->SceneNameToEnum("_Scenes/UIScene/StatsUIScene"), Scene::StatsUIScene);
  EXPECT_EQ(manager->SceneNameToEnum("_Scenes/UIScene/CoinShopUIScene"), Scene::CoinShopUIScene);
  EXPECT_EQ(manager->SceneNameToEnum("ShopUIScene"), Scene::None);
  EXPECT_EQ(manager->SceneNameToEnum(""), Scene::None);
  EXPECT_EQ(manager->uiSceneDict.count(Scene::None), 0u);
}

// --- failures: a clear error and nothing changes ---------------------------------

class UIManagerFailureTest : public WindowTest {
 protected:
  // Expects MainUIScene to be the one loaded window, the trace to have been emptied before the
  // failing request, and enough frames to have run for its routines to end. It empties the trace
  // itself.
  void ExpectUnchanged(RecordingWindow* main) {
    EXPECT_EQ(Stack(), Strings{"MainUIScene"});
    EXPECT_EQ(manager->CurFullWindow(), main);
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_TRUE(main->interactable());
    EXPECT_TRUE(engine::CanvasGroup::GroupBlocksRaycasts(main->transform()->GetChild(0)->gameObject()))
        << "a failed load leaves the screen open";
    EXPECT_EQ(manager->loadedUIWindows.size(), 1u);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_EQ(runtime.routineCount(), 0);
  }
};

TEST_F(UIManagerFailureTest, IdentifiersWithoutAPathAreReportedByName) {
  RecordingWindow* main = Open(Scene::MainUIScene);
  TakeTrace();
  manager->ShowUIWindow(Scene::None, true);
  // Matches no named identifier, so the log shows the plain number.
  manager->ShowUIWindow(static_cast<Scene>(42), true);
  // Goes round ShowUIWindow's lookup straight into the loader, which has its own check and its own
  // message.
  manager->StartCoroutine(manager->LoadUISceneAsync(Scene::None));
  RunFrames(6);
  EXPECT_TRUE(log.Contains("Noneis not add to the dictionary."));
  EXPECT_TRUE(log.Contains("42is not add to the dictionary."));
  EXPECT_TRUE(log.Contains("Noneis not defined."));
  ExpectUnchanged(main);
}

TEST_F(UIManagerFailureTest, LoadingALoadedWindowAgainIsRefused) {
  RecordingWindow* main = Open(Scene::MainUIScene);
  TakeTrace();
  // One request by identifier and one by path; each must log its own error and load nothing.
  manager->StartCoroutine(manager->LoadUISceneAsync(Scene::MainUIScene));
  manager->StartCoroutine(manager->LoadUISceneAsync(std::string("_Scenes/UIScene/MainUIScene")));
  RunFrames(6);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("_Scenes/UIScene/MainUIScene" "is loaded already."));
  EXPECT_EQ(g_builds["MainUIScene"], 1);
  ExpectUnchanged(main);
}

TEST_F(UIManagerFailureTest, SceneWithoutAWindowIsReportedAndUnloaded) {
  RecordingWindow* main = Open(Scene::MainUIScene);
  TakeTrace();
  manager->ShowUIWindow(Scene::ShopUIScene, true);
  RunFrames(6);
  EXPECT_TRUE(log.Contains("Scene is not assign UIWindow component!"));
  // The scene did load, so it has to be unloaded again or its objects would stay on.
  EXPECT_EQ(runtime.scenes().GetSceneByName("ShopUIScene"), nullptr);
  ExpectUnchanged(main);
}

TEST_F(UIManagerFailureTest, SceneThatFailsToLoadIsReportedOnce) {
  RecordingWindow* main = Open(Scene::MainUIScene);
  TakeTrace();
  // Points the identifier at a path with no scene behind it, so the lookup succeeds and the
  // failure comes from the load.
  manager->uiSceneDict[Scene::OptionUIScene] = "_Scenes/UIScene/Missing/OptionUIScene";
  manager->ShowUIWindow(Scene::OptionUIScene, true);
  RunFrames(10);
  EXPECT_TRUE(log.Contains("Scene _Scenes/UIScene/Missing/OptionUIScene could not be loaded."));
  ExpectUnchanged(main);
  // It can be asked for again once it exists.
  RegisterWindowScene(Scene::OptionUIScene, Mode::Popup);
  manager->uiSceneDict[Scene::OptionUIScene] = PathOf(Scene::OptionUIScene);
  // A mark left over from the failed load would make this request look like one still loading, and
  // it would be ignored.
  EXPECT_NE(Open(Scene::OptionUIScene), nullptr);
}

TEST_F(UIManagerFailureTest, SecondRequestWhileLoadingLoadsOnce) {
  manager->ShowUIWindow(Scene::MainUIScene, true);
  // Puts the second request into a later frame than the first. A repeated request is dropped
  // silently, unlike a direct load of a loaded window, which logs an error.
  runtime.Frame(kFrame);
  manager->ShowUIWindow(Scene::MainUIScene, true);
  RunFrames(6);
  EXPECT_EQ(g_builds["MainUIScene"], 1);
  EXPECT_EQ(manager->loadedUIWindows.size(), 1u);
  EXPECT_EQ(Stack(), Strings{"MainUIScene"});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UIManagerFailureTest, SynchronousLoadRegistersAndShowsAtOnce) {
  // Passing false loads within the call, so the window is there before a frame runs; its enter
  // animation still needs frames.
  manager->ShowUIWindow(Scene::MainUIScene, false);
  RecordingWindow* main = Window(Scene::MainUIScene);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->gameObject()->activeSelf());
  EXPECT_EQ(runtime.scenes().GetSceneByName("MainUIScene"), nullptr);
  RunFrames(2);
  // Also empties the trace, which ExpectUnchanged requires.
  EXPECT_EQ(TakeTrace().back(), "MainUIScene.AfterEnterWindow");
  ExpectUnchanged(main);
}

}  // namespace

namespace {

TEST(UIManagerCamera, TakesTheMainCameraWhenNoneIsSet) {
  engine::Runtime runtime;
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->set_tag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The tagged camera exists before the manager is added, and uiCam is set when AddComponent
  // returns, with no frame in between.
  auto* manager = engine::GameObject::CreateUI("UI")->AddComponent<UIManager>();
  EXPECT_EQ(manager->uiCam.get(), camera);
  EXPECT_EQ(manager->ManagerTransform(), manager->transform());
  EXPECT_EQ(UIManager::Instance(), manager);
}

}  // namespace
