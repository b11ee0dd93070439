// The pause and result windows over a real practice battle: rewards, the
// win and loss panels, the interstitial and video cadence, retry and home.

#include <gtest/gtest.h>

#include <limits>

#include <memory>
#include <string>

#include "common/input/back_listener.h"
#include "darts/battle/battle_base.h"
#include "darts/ui/screens/battle_windows.h"
#include "darts/ui/show_main_scene_control.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "platform/app_platform.h"
#include "platform/page_param.h"
#include "platform/sdk_manager.h"
#include "tests/e2e_menus/menu_fixture.h"
#include "tests/e2e_menus/menu_host.h"

namespace e2e_menus {
namespace {

using Ovrant::Common::AppPlatform;
using Ovrant::Common::EPageParam;
using Ovrant::Common::RuntimePlatform;
using Ovrant::Common::SDKManager;
using Ovrant::Darts::GameLogic::Battle::BattleBase;
using Ovrant::Darts::GameLogic::Core::EDifficulty;
using Ovrant::Darts::GameLogic::UI::ResultUIScene;

class BattleWindowsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    AppPlatform::Set(RuntimePlatform::Android);
    SDKManager::SetHost(host);
    StartAtMainMenu();
    OpenByTap("StartButton", Window::LevelChooseUIScene);
    TapButton("PracticeMode");
    ASSERT_TRUE(StepUntil([&] { return Battle() && Battle()->start; }));
    host->interstitialPages.clear();
  }
  void TearDown() override {
    SDKManager::SetHost(nullptr);
    AppPlatform::Reset();
    MenuTest::TearDown();
  }

  BattleBase* Battle() const { return Frame() ? Frame()->CurrentBattle() : nullptr; }
  ResultUIScene* Result() const { return static_cast<ResultUIScene*>(WindowOf(Window::ResultUIScene)); }

  // The match ends as the battle ends it: recorded with its coins owed, then
  // the closing cinematic opens the result window.
  void EndMatch(EDifficulty difficulty, bool won) {
    Battle()->Difficulty = difficulty;
    Battle()->PlayerWin = won;
    Frame()->playerProfile()->OweMatchReward(Frame()->Configuration().MatchReward(difficulty, won));
    Manager()->ShowUIWindow(Window::ResultUIScene);
    ASSERT_TRUE(StepUntil([&] { return IsReady(Window::ResultUIScene); }));
  }
  void Retry() {
    TapButton("RetryButton");
    Step(2);
    ASSERT_NE(Battle(), nullptr);
    ASSERT_FALSE(Result()->gameObject()->activeSelf());
  }
  int Results(EPageParam page) const {
    int count = 0;
    for (int shown : host->interstitialPages) count += shown == static_cast<int>(page) ? 1 : 0;
    return count;
  }
  int Coins() const { return Frame()->playerProfile()->Gold(); }
  // Presses closer together than this count once.
  static float BackListenerInterval() { return Ovrant::Common::Input::BackListener::ACCEPT_INTERVAL; }

  std::shared_ptr<MenuHost> host = std::make_shared<MenuHost>();
};

TEST_F(BattleWindowsTest, TheResultPaysByDifficultyAndOutcomeAndRetryChargesNothing) {
  struct Case {
    EDifficulty difficulty;
    bool won;
    int reward;
    const char* text;
  };
  const Case cases[] = {
      {EDifficulty::Easy, true, 10, "+10"},
      {EDifficulty::Hard, false, 20, "+20"},
      {EDifficulty::Normal, true, 50, "+50"},
      {EDifficulty::Easy, false, 5, "+5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int before = Coins();
    EndMatch(c.difficulty, c.won);
    EXPECT_EQ(Coins(), before + c.reward);
    for (const auto& text : Result()->coinText) EXPECT_EQ(text->text(), c.text);
    EXPECT_EQ(Result()->playerWinPanel->activeSelf(), c.won);
    EXPECT_EQ(Result()->playerLosePanel->activeSelf(), !c.won);
    EXPECT_FALSE(Result()->playerWinPanelNative->activeSelf());
    EXPECT_FALSE(Result()->playerLosePanelNative->activeSelf());
    Result()->BeforeEnterWindow();
    EXPECT_EQ(Coins(), before + c.reward) << "entering again for the same match pays nothing more";
    for (const auto& text : Result()->coinText) EXPECT_EQ(text->text(), c.text);
    Retry();
    EXPECT_EQ(Coins(), before + c.reward) << "a retry is free";
    EXPECT_FALSE(WindowOf(Window::LoadingUIScene)->gameObject()->activeSelf()) << "nothing covers the battle";
  }
}

TEST_F(BattleWindowsTest, EveryThirdResultPlaysAVideoWhenOneIsReady) {
  host->videoReady = true;
  auto* profile = Frame()->playerProfile();
  ASSERT_EQ(profile->FullScreenWatchCnt(), 0);
  ASSERT_EQ(Frame()->Configuration().fullScreenCountToVideo, 2);
  // interstitial, interstitial, video, interstitial, interstitial, video
  const int videosAfter[] = {0, 0, 1, 1, 1, 2};
  const int countAfter[] = {1, 2, 0, 1, 2, 0};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("result " + std::to_string(i + 1));
    EndMatch(EDifficulty::Easy, i % 2 == 0);
    EXPECT_EQ(host->videosPlayed, videosAfter[i]);
    EXPECT_EQ(profile->FullScreenWatchCnt(), countAfter[i]);
    Retry();
  }
  EXPECT_EQ(Results(EPageParam::success) + Results(EPageParam::fail), 4);

  // Without a video the interstitial comes and the count goes on.
  host->videoReady = false;
  profile->FullScreenWatchCnt(2);
  EndMatch(EDifficulty::Easy, false);
  EXPECT_EQ(host->videosPlayed, 2);
  EXPECT_EQ(Results(EPageParam::fail), 3);
  EXPECT_EQ(profile->FullScreenWatchCnt(), 3);
  Retry();

  // With ads removed the reward is paid and nothing is requested.
  SDKManager::OnRemoveAD();
  host->interstitialPages.clear();
  const int before = Coins();
  EndMatch(EDifficulty::Easy, true);
  EXPECT_EQ(Coins(), before + 10);
  EXPECT_TRUE(host->interstitialPages.empty());
  EXPECT_EQ(host->videosPlayed, 2);
  EXPECT_EQ(profile->FullScreenWatchCnt(), 3);
}

// A count read from the store may stand at the top: it stays there rather
// than wrapping round to a negative one.
TEST_F(BattleWindowsTest, AnAdCountStoredAtTheTopStaysThere) {
  auto* profile = Frame()->playerProfile();
  profile->FullScreenWatchCnt(std::numeric_limits<int32_t>::max());
  EndMatch(EDifficulty::Easy, false);
  EXPECT_EQ(Results(EPageParam::fail), 1);
  EXPECT_EQ(profile->FullScreenWatchCnt(), std::numeric_limits<int32_t>::max());
}

TEST_F(BattleWindowsTest, TheClosingCinematicOpensTheResultWindowOverTheBattle) {
  const int before = Coins();
  Battle()->PlayerWin = true;
  Battle()->PlayResultCinematic();
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::ResultUIScene); }));
  EXPECT_TRUE(IsCurrent(Window::ResultUIScene)) << "a full-cover window over the hidden loading window";
  EXPECT_EQ(Coins(), before + Frame()->Configuration().easyWinGold);
  EXPECT_EQ(Frame()->playerProfile()->PlayRound(), 1);
  Retry();
  EXPECT_FALSE(Battle()->isBattleOver) << "the battle starts again in its scene";
}

TEST_F(BattleWindowsTest, PauseAsksForItsInterstitialAndItsButtonsResumeRestartAndLeave) {
  PressBack();
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::PauseUIScene); }));
  EXPECT_EQ(Results(EPageParam::pause), 1);
  TapButton("ResumeButton");
  Step(5);
  EXPECT_FALSE(Battle()->Paused);
  EXPECT_FALSE(WindowOf(Window::PauseUIScene)->gameObject()->activeSelf());

  const int coins = Coins();
  StepSeconds(BackListenerInterval());
  PressBack();
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::PauseUIScene); }));
  EXPECT_EQ(Results(EPageParam::pause), 2);
  TapButton("NewGameButton");
  Step(5);
  ASSERT_NE(Battle(), nullptr);
  EXPECT_FALSE(Battle()->Paused);
  EXPECT_EQ(Coins(), coins);

  // Home from the result: the battle is left and the menu comes back over the backdrop.
  EndMatch(EDifficulty::Easy, true);
  TapButton("HomeButton");
  EXPECT_EQ(Battle(), nullptr);
  EXPECT_TRUE(log.Contains("Garbage collection"));
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::MainUIScene) && IsReady(Window::MainUIScene); }));
  EXPECT_FALSE(Result()->gameObject()->activeSelf());
  EXPECT_TRUE(Frame()->ShowMainSceneControl()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace e2e_menus

namespace e2e_menus {
namespace {

// Once the match is decided the back key belongs to nobody: it opens no
// pause window behind the result (whose RETRY would then reach the hidden
// window's HOME), during the closing cinematic or on the result window.
TEST_F(BattleWindowsTest, TheBackKeyDoesNothingOnceTheMatchIsDecided) {
  const auto pauseShown = [&] {
    UIWindow* pause = WindowOf(Window::PauseUIScene);
    return Battle()->Paused || (pause != nullptr && pause->gameObject()->activeSelf());
  };
  Battle()->PlayerWin = true;
  Battle()->PlayResultCinematic();
  Step();
  PressBack();
  EXPECT_FALSE(pauseShown()) << "during the closing cinematic";
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::ResultUIScene); }));
  EXPECT_FALSE(pauseShown());
  StepSeconds(BackListenerInterval());
  PressBack();
  Step(30);
  EXPECT_FALSE(pauseShown()) << "on the result window";
  EXPECT_TRUE(IsReady(Window::ResultUIScene));

  Retry();
  EXPECT_FALSE(Battle()->isBattleOver) << "the battle starts again in its scene";
  EXPECT_FALSE(IsCurrent(Window::MainUIScene));
}

// A native advertisement that became ready while the result was on screen:
// retrying reveals the loading window for a moment, which must not take the
// banner away from the match played again.
TEST_F(BattleWindowsTest, ARetryKeepsTheBannerWhenANativeAdTurnsReadyOnTheResult) {
  ASSERT_TRUE(host->bannerShown);
  EndMatch(EDifficulty::Easy, true);
  EXPECT_TRUE(Result()->playerWinPanel->activeSelf()) << "no native ad when the result opened";
  host->nativeReady = true;
  Retry();
  Step(10);
  EXPECT_TRUE(host->bannerShown);
  EXPECT_FALSE(host->nativeShown);
  EXPECT_FALSE(WindowOf(Window::LoadingUIScene)->gameObject()->activeSelf());
}

// The pause window's shade takes the touches that miss its buttons, so a
// swipe over it reaches no dart.
TEST_F(BattleWindowsTest, ThePauseWindowTakesTheTouchesThatMissItsButtons) {
  PressBack();
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::PauseUIScene); }));
  engine::InputFeed& input = backend.input();
  input.TouchDown(5, {540.0f, 250.0f});
  Step();
  EXPECT_TRUE(engine::EventSystem::IsPointerOverGameObject(5));
  for (int i = 1; i <= 6; ++i) {
    input.TouchMove(5, {540.0f, 250.0f + 40.0f * i});
    Step();
  }
  input.TouchUp(5);
  StepSeconds(2.0f);
  EXPECT_TRUE(Battle()->playerUsedDartList.empty());
  EXPECT_EQ(Battle()->playerDartList.size(), 3u);
  EXPECT_TRUE(IsReady(Window::PauseUIScene));
}

}  // namespace
}  // namespace e2e_menus
