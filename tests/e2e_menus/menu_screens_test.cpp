// What the menu screens do with the player's coins, the back key and the
// toast.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "darts/ui/screens/options_ui_scene.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/app_platform.h"
#include "platform/sdk_manager.h"
#include "tests/e2e_menus/menu_fixture.h"
#include "tests/e2e_menus/menu_host.h"
#include "support/shared_store_scratch.h"

namespace e2e_menus {
namespace {

using Ovrant::Common::AppPlatform;
using Ovrant::Common::RuntimePlatform;
using Ovrant::Common::SDKManager;
using Ovrant::Darts::GameLogic::Core::EDifficulty;
using Ovrant::Darts::GameLogic::Core::EGameMode;

constexpr const char* kNoCoins = "You don't have enough coins.";

class MenuScreensTest : public MenuTest {
 protected:
  void SetCoins(int coins) {
    auto* profile = Frame()->playerProfile();
    profile->ConsumeGold(profile->Gold());
    profile->GainGold(coins);
  }
  void OpenDifficultyFor301() {
    OpenByTap("StartButton", Window::LevelChooseUIScene);
    OpenByTap("Mode301", Window::DifficultyChooseUIScene);
  }
  engine::Text* Toast() const { return Frame()->messageText.get(); }
  float ToastY() const { return static_cast<engine::RectTransform*>(Toast()->transform())->anchoredPosition().y; }
};

TEST_F(MenuScreensTest, TheBackKeyClosesTheModeChoiceAndOnTheMainMenuAsksToQuit) {
  auto host = std::make_shared<MenuHost>();
  AppPlatform::Set(RuntimePlatform::Android);
  SDKManager::SetHost(host);
  StartAtMainMenu();
  OpenByTap("StartButton", Window::LevelChooseUIScene);

  PressBack();
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::MainUIScene) && IsReady(Window::MainUIScene); }));
  EXPECT_FALSE(WindowOf(Window::LevelChooseUIScene)->gameObject()->activeSelf());
  EXPECT_EQ(host->quitDialogs, 0);

  // Half a second later the next press counts: the menu stays, the host asks.
  StepSeconds(0.5f);
  const size_t stackDepth = Manager()->fullCoverWindows.size();
  PressBack();
  Step(10);
  EXPECT_EQ(host->quitDialogs, 1);
  EXPECT_TRUE(IsCurrent(Window::MainUIScene));
  EXPECT_TRUE(WindowOf(Window::MainUIScene)->gameObject()->activeSelf());
  EXPECT_EQ(Manager()->fullCoverWindows.size(), stackDepth);

  SDKManager::SetHost(nullptr);
  AppPlatform::Reset();
}

// Inside the options' help the back key goes back a panel at a time, as the
// panels' own back buttons do; on the options panel it closes the window.
TEST_F(MenuScreensTest, TheBackKeyStepsBackThroughTheHelpPanels) {
  StartAtMainMenu();
  OpenByTap("OptionButton", Window::OptionUIScene);
  auto* options = static_cast<Ovrant::Darts::GameLogic::UI::OptionUIScene*>(WindowOf(Window::OptionUIScene));
  TapButton("HelpButton");
  StepSeconds(Ovrant::Darts::GameLogic::UI::OptionUIScene::kPanelSettleSeconds);
  TapButton("X01Rules");
  ASSERT_TRUE(options->descriptionPanel->activeSelf());
  StepSeconds(0.5f);

  PressBack();
  EXPECT_TRUE(options->howToPlayPanel->activeSelf());
  EXPECT_FALSE(options->descriptionPanel->activeSelf());
  EXPECT_TRUE(IsCurrent(Window::OptionUIScene));
  StepSeconds(0.5f);
  PressBack();
  EXPECT_TRUE(options->optionPanel->activeSelf());
  EXPECT_FALSE(options->howToPlayPanel->activeSelf());
  EXPECT_TRUE(IsCurrent(Window::OptionUIScene));
  StepSeconds(0.5f);
  PressBack();
  EXPECT_TRUE(IsCurrent(Window::MainUIScene));
  EXPECT_TRUE(StepUntil([&] { return !options->gameObject()->activeSelf() && IsReady(Window::MainUIScene); }));
}

// The rating prompt over the main menu is a dialog: back closes it, the menu
// takes touches again, and nobody is asked to quit.
TEST_F(MenuScreensTest, TheBackKeyClosesTheRatingPromptOverTheMainMenu) {
  auto host = std::make_shared<MenuHost>();
  AppPlatform::Set(RuntimePlatform::Android);
  SDKManager::SetHost(host);
  StartAtMainMenu();
  TapButton("RateButton");
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::CommentUIScene); }));
  UIWindow* prompt = WindowOf(Window::CommentUIScene);
  StepSeconds(0.5f);

  PressBack();
  EXPECT_EQ(host->quitDialogs, 0);
  ASSERT_TRUE(StepUntil([&] { return !prompt->gameObject()->activeSelf(); }));
  EXPECT_TRUE(IsReady(Window::MainUIScene));
  EXPECT_FALSE(Frame()->playerProfile()->Rated());

  // With the prompt gone the next press asks to quit, as before.
  StepSeconds(0.5f);
  PressBack();
  EXPECT_EQ(host->quitDialogs, 1);
  SDKManager::SetHost(nullptr);
  AppPlatform::Reset();
}

// LATER on the rating prompt sits over the main menu's PLAY. The second tap
// of a double tap on it falls while the prompt shrinks away, and presses
// nothing: the menu under it takes touches once the prompt is gone.
TEST_F(MenuScreensTest, TheSecondTapOfADoubleTapOnTheRatingPromptPressesNothingUnderIt) {
  StartAtMainMenu();
  TapButton("RateButton");
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::CommentUIScene); }));
  UIWindow* prompt = WindowOf(Window::CommentUIScene);
  engine::Vec2 finger;
  ASSERT_TRUE(engine::ScreenCentreOf(*engine::GameObject::Find("CloseButton"), finger));
  engine::Vec2 play;
  ASSERT_TRUE(engine::ScreenCentreOf(*engine::GameObject::Find("StartButton"), play));
  ASSERT_LT(std::abs(finger.y - play.y), 90.0f) << "LATER is over PLAY";
  int taps = 0;
  do {
    engine::Tap(backend, finger);
    ++taps;
  } while (prompt->gameObject()->activeSelf() && taps < 60);
  EXPECT_GT(taps, 2) << "the prompt shrinks away over several frames";
  Step(30);
  EXPECT_EQ(WindowOf(Window::LevelChooseUIScene), nullptr);
  EXPECT_TRUE(IsCurrent(Window::MainUIScene));
  EXPECT_TRUE(IsReady(Window::MainUIScene));
}

// At start-up the loading window waits for the showcases; the back key
// leaves it there, with the backdrop still behind it.
TEST_F(MenuScreensTest, TheBackKeyLeavesTheStartUpLoadingWindowInPlace) {
  runtime().scenes().LoadSceneNow(Ovrant::Darts::Content::kMainScenePath);
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::LoadingUIScene) && IsReady(Window::LoadingUIScene); }));
  StepSeconds(0.5f);
  ASSERT_FALSE(IsCurrent(Window::MainUIScene));
  PressBack();
  for (int frame = 0; frame < 60 * 3 && !IsCurrent(Window::MainUIScene); ++frame) {
    ASSERT_TRUE(WindowOf(Window::LoadingUIScene)->gameObject()->activeSelf()) << "frame " << frame;
    Step();
  }
  EXPECT_TRUE(IsCurrent(Window::MainUIScene));
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::MainUIScene); }));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MenuScreensTest, OnTheDesktopTheBackKeyOnTheMainMenuChangesNothing) {
  StartAtMainMenu();
  const size_t stackDepth = Manager()->fullCoverWindows.size();
  PressBack();
  Step(10);
  EXPECT_TRUE(IsReady(Window::MainUIScene));
  EXPECT_EQ(Manager()->fullCoverWindows.size(), stackDepth);
  EXPECT_EQ(runtime().quitRequested, false);
}

TEST_F(MenuScreensTest, PaidDifficultiesChargeTheirFeeOnlyWhenItIsCovered) {
  struct Case {
    const char* button;
    int coins;
    bool enters;
    EDifficulty difficulty;
    int coinsAfter;
  };
  // Fees of the shipped configuration: Normal 25, Hard 50; Easy is free.
  const Case cases[] = {
      {"NormalButton", 25, true, EDifficulty::Normal, 0},
      {"NormalButton", 24, false, EDifficulty::Easy, 24},
      {"HardButton", 80, true, EDifficulty::Hard, 30},
      {"HardButton", 49, false, EDifficulty::Easy, 49},
      {"EasyButton", 0, true, EDifficulty::Easy, 0},
  };
  StartAtMainMenu();
  ASSERT_EQ(Frame()->Configuration().normalPayGold, 25);
  ASSERT_EQ(Frame()->Configuration().hardPayGold, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins) + " coins");
    SetCoins(c.coins);
    Frame()->SetDifficulty(EDifficulty::Easy);
    OpenDifficultyFor301();
    TapButton(c.button);
    EXPECT_EQ(Frame()->playerProfile()->Gold(), c.coinsAfter);
    EXPECT_EQ(Frame()->GetCurDifficulty(), c.difficulty);
    if (c.enters) {
      EXPECT_TRUE(IsCurrent(Window::LoadingUIScene));
      ASSERT_TRUE(StepUntil([&] { return Frame()->CurrentBattle() != nullptr; }));
      EXPECT_EQ(Frame()->GetGameMode(), EGameMode::Battle_301);
      Frame()->ExitBattle();
      Manager()->ShowUIWindow(Window::MainUIScene);
    } else {
      EXPECT_TRUE(IsCurrent(Window::DifficultyChooseUIScene));
      EXPECT_TRUE(Toast()->gameObject()->activeSelf());
      EXPECT_EQ(Toast()->text(), kNoCoins);
      Manager()->ShowUIWindow(Window::MainUIScene);
    }
    ASSERT_TRUE(StepUntil([&] { return IsReady(Window::MainUIScene); }));
  }
}

// A double tap on a mode: the second tap lands where the difficulty window
// slides in, its Normal button passing under the finger. It buys nothing.
TEST_F(MenuScreensTest, TheSecondTapOfADoubleTapOnAModeBuysNoDifficulty) {
  StartAtMainMenu();
  const int coins = Frame()->playerProfile()->Gold();
  ASSERT_GE(coins, Frame()->Configuration().normalPayGold);
  OpenByTap("StartButton", Window::LevelChooseUIScene);
  engine::Vec2 finger;
  ASSERT_TRUE(engine::ScreenCentreOf(*engine::GameObject::Find("Mode501"), finger));
  engine::Tap(backend, finger);
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::DifficultyChooseUIScene); }));
  int taps = 0;
  while (!IsReady(Window::DifficultyChooseUIScene) && taps < 60) {
    engine::Tap(backend, finger);
    ++taps;
  }
  EXPECT_GT(taps, 3) << "the window slides in over several frames";
  EXPECT_EQ(Frame()->playerProfile()->Gold(), coins);
  EXPECT_FALSE(Frame()->IsLoadingBattle());
  EXPECT_TRUE(IsCurrent(Window::DifficultyChooseUIScene));
}

TEST_F(MenuScreensTest, ASecondToastReplacesTheFirstAndRestartsItsSlide) {
  StartAtMainMenu();
  GameFrame* frame = Frame();
  const float laidOut = frame->initPos.y;
  ASSERT_LT(laidOut, frame->yOffset);
  const float toastSeconds = frame->moveDuration + frame->stayDuration;

  frame->ShowMessage("first");
  EXPECT_TRUE(Toast()->gameObject()->activeSelf());
  StepSeconds(frame->moveDuration);
  EXPECT_NEAR(ToastY(), frame->yOffset, 1.0f);

  frame->ShowMessage("second");
  EXPECT_EQ(Toast()->text(), "second");
  EXPECT_FLOAT_EQ(ToastY(), laidOut) << "the slide starts again from the laid-out place";
  // The first toast's end passes without hiding the second.
  StepSeconds(toastSeconds - frame->moveDuration + 0.1f);
  EXPECT_TRUE(Toast()->gameObject()->activeSelf());
  StepSeconds(frame->moveDuration);
  EXPECT_FALSE(Toast()->gameObject()->activeSelf());
}

// Another copy of the game owns the profile: this one shows the saved coins,
// not the defaults, and says in its window that it saves nothing.
TEST_F(MenuScreensTest, ASecondCopyShowsTheSavedCoinsAndSaysItWillNotSave) {
  const test_support::SharedStoreScratch scratch("darts-second-copy");
  const std::string dir = scratch.string();
  // A holder of its own rather than test_support::ProfileHolder: with the
  // shared one, LeakSanitizer's tracer crashed at this program's exit in
  // loaded sanitizer runs.
  int ready[2], hold[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(hold), 0);
  const pid_t firstCopy = fork();
  ASSERT_GE(firstCopy, 0);
  if (firstCopy == 0) {
    close(ready[0]);
    close(hold[1]);
    engine::PreferenceStore owner;
    if (!owner.Open(dir)) _exit(2);
    owner.SetInt("player_gold", 4321);
    if (!owner.Save()) _exit(3);
    const char yes = 'r';
    if (write(ready[1], &yes, 1) != 1) _exit(4);
    char ignored;
    while (read(hold[0], &ignored, 1) > 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(hold[0]);
  char reply = 0;
  ASSERT_EQ(read(ready[0], &reply, 1), 1);

  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  store.Open(dir);
  EXPECT_TRUE(store.isHeldElsewhere());
  StartAtMainMenu();
  EXPECT_EQ(Frame()->playerProfile()->Gold(), 4321);
  EXPECT_TRUE(Toast()->gameObject()->activeSelf());
  EXPECT_EQ(Toast()->text(), GameFrame::kProfileHeldElsewhereMessage);

  // Earning is shown, and so is the warning again, since it is not kept.
  StepSeconds(Frame()->moveDuration + Frame()->stayDuration + 0.5f);
  EXPECT_FALSE(Toast()->gameObject()->activeSelf());
  Frame()->playerProfile()->GainGold(25);
  EXPECT_EQ(Frame()->playerProfile()->Gold(), 4346);
  EXPECT_TRUE(Toast()->gameObject()->activeSelf());
  EXPECT_EQ(Toast()->text(), GameFrame::kProfileHeldElsewhereMessage);

  store.Close();
  close(hold[1]);
  close(ready[0]);
  int status = 0;
  waitpid(firstCopy, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  engine::PreferenceStore next;
  ASSERT_TRUE(next.Open(dir));
  EXPECT_EQ(next.GetInt("player_gold"), 4321);
  next.Close();
}

// A profile the game cannot write (no usable file at the main menu, a save
// refused later) is said in the window: the error line alone would let the
// player earn coins that are gone at the next start.
TEST_F(MenuScreensTest, AProfileThatCannotBeSavedIsSaidAtTheMainMenuAndAtCoinChanges) {
  const test_support::SharedStoreScratch scratch("darts-not-saving");
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();

  // No file can be made where the profile would be.
  const std::filesystem::path unusable = scratch.path() / "unusable";
  std::filesystem::create_directories(unusable / engine::PreferenceStore::kFileName);
  EXPECT_FALSE(store.Open(unusable));
  StartAtMainMenu();
  EXPECT_TRUE(Toast()->gameObject()->activeSelf());
  EXPECT_EQ(Toast()->text(), GameFrame::kProfileNotSavedMessage);
  StepSeconds(Frame()->moveDuration + Frame()->stayDuration + 0.5f);
  EXPECT_FALSE(Toast()->gameObject()->activeSelf());
  Frame()->playerProfile()->GainGold(25);
  EXPECT_TRUE(Toast()->gameObject()->activeSelf());
  EXPECT_EQ(Toast()->text(), GameFrame::kProfileNotSavedMessage);
  store.Close();
}

// A damaged profile is kept aside and the game starts afresh: the player is
// told why the coins are back at the start.
TEST_F(MenuScreensTest, ADamagedProfileKeptAsideIsSaidAtTheMainMenu) {
  const test_support::SharedStoreScratch scratch("darts-damaged");
  {
    std::ofstream damaged(scratch.path() / engine::PreferenceStore::kFileName, std::ios::binary);
    damaged << std::string(4096, '\x5a');
  }
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  ASSERT_TRUE(store.Open(scratch.path()));
  ASSERT_FALSE(store.movedAsidePath().empty());
  StartAtMainMenu();
  EXPECT_TRUE(Toast()->gameObject()->activeSelf());
  EXPECT_EQ(Toast()->text(), GameFrame::kProfileMovedAsideMessage);
  store.Close();
}

TEST_F(MenuScreensTest, ASaveRefusedMidGameIsSaidAndTheCoinsReachTheFileLater) {
  const test_support::SharedStoreScratch scratch("darts-save-refused");
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  ASSERT_TRUE(store.Open(scratch.path()));
  StartAtMainMenu();
  EXPECT_FALSE(Toast()->gameObject()->activeSelf()) << "a store that saves says nothing";
  const int start = Frame()->playerProfile()->Gold();

  // Another program holds the file while the coins change.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((scratch.path() / engine::PreferenceStore::kFileName).c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Frame()->playerProfile()->GainGold(25);
  EXPECT_TRUE(Toast()->gameObject()->activeSelf());
  EXPECT_EQ(Toast()->text(), GameFrame::kProfileNotSavedMessage);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  StepSeconds(Frame()->moveDuration + Frame()->stayDuration + 0.5f);
  Frame()->playerProfile()->GainGold(5);
  EXPECT_FALSE(Toast()->gameObject()->activeSelf()) << "saved again: nothing to say";
  store.Close();
  engine::PreferenceStore next;
  ASSERT_TRUE(next.Open(scratch.path()));
  EXPECT_EQ(next.GetInt("player_gold"), start + 30);
  next.Close();
}

}  // namespace
}  // namespace e2e_menus
