// From the boot logos to the main menu, and from the menu into a battle and
// back, driven by taps and the back key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/util.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_practice.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/core/game_const_define.h"
#include "darts/ui/shop_show_scene_control.h"
#include "darts/ui/show_main_scene_control.h"
#include "engine/ui/text.h"
#include "tests/e2e_menus/menu_fixture.h"

namespace e2e_menus {
namespace {

using Ovrant::Darts::GameLogic::Battle::BattlePractice;
using Ovrant::Darts::GameLogic::Core::EDifficulty;
using Ovrant::Darts::GameLogic::Core::EGameMode;

constexpr const char* kBattleSceneName = "BattleScene_new";

// Windows active in a scene of their own, not yet taken in by the manager:
// drawn that frame as they were built (unplaced, their texts unset).
std::vector<std::string> WindowsOutsideTheManager(engine::Runtime& runtime, const UIManager& manager) {
  std::vector<std::string> found;
  engine::SceneSystem& scenes = runtime.scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    for (engine::GameObject* root : scenes.GetSceneAt(i)->rootObjects()) {
      UIWindow* window = root->activeInHierarchy() ? root->GetComponentInChildren<UIWindow>(false) : nullptr;
      if (window && window->transform()->parent() != manager.transform()) found.push_back(window->gameObject()->name());
    }
  }
  return found;
}

TEST_F(MenuTest, BootShowsTheLogosThenTheLoadingWindowThenTheMainMenu) {
  runtime().scenes().LoadSceneNow(Ovrant::Darts::Content::kBootScenePath);
  // Two logos: 3.5 s of fades before the main scene is asked for.
  StepSeconds(3.3f);
  EXPECT_FALSE(GameFrame::HasInstance());
  ASSERT_TRUE(StepUntil([&] { return Frame() != nullptr; }, 60));
  EXPECT_EQ(runtime().scenes().GetSceneByPath(Ovrant::Darts::Content::kBootScenePath), nullptr)
      << "the main scene replaces the boot scene";

  // The loading window comes first and stays while the showcases load.
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::LoadingUIScene); }, 30));
  int frames = 0;
  while (!IsCurrent(Window::MainUIScene) && frames < kPatience) {
    EXPECT_TRUE(IsCurrent(Window::LoadingUIScene));
    Step();
    ++frames;
  }
  ASSERT_TRUE(IsCurrent(Window::MainUIScene));
  // Both showcases were in long before: the 2 s minimum decides.
  const float waited = static_cast<float>(frames) * kFrame;
  EXPECT_GE(waited, GameFrame::kMinimumLoadingSeconds - 2.0f * kFrame);
  EXPECT_LE(waited, GameFrame::kMinimumLoadingSeconds + 10.0f * kFrame);
  ASSERT_NE(Frame()->ShowMainSceneControl(), nullptr);
  ASSERT_NE(Frame()->ShopShowControl(), nullptr);
  EXPECT_TRUE(Frame()->ShowMainSceneControl()->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Frame()->ShopShowControl()->gameObject()->activeSelf()) << "the shop preview waits for the shop";
  EXPECT_EQ(PlayingMusic(), Frame()->gameBgm.get());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(MenuTest, PracticeFromTheMenuReachesABattleThroughTheLoadingWindow) {
  StartAtMainMenu();
  const int coins = Frame()->playerProfile()->Gold();
  OpenByTap("StartButton", Window::LevelChooseUIScene);
  TapButton("PracticeMode");
  EXPECT_TRUE(IsCurrent(Window::LoadingUIScene));
  EXPECT_FALSE(Frame()->ShowMainSceneControl()->gameObject()->activeSelf()) << "the backdrop hides at once";

  // The battle scene is asked for after a second, and the battle starts no
  // sooner than two seconds after that.
  StepSeconds(0.9f);
  EXPECT_EQ(runtime().scenes().GetSceneByName(kBattleSceneName), nullptr);
  int frames = 0;
  while (Frame()->CurrentBattle() == nullptr && frames < kPatience) {
    Step();
    ++frames;
  }
  ASSERT_NE(Frame()->CurrentBattle(), nullptr);
  EXPECT_GE(0.9f + static_cast<float>(frames) * kFrame, 3.0f - kFrame);
  EXPECT_NE(dynamic_cast<BattlePractice*>(Frame()->CurrentBattle()), nullptr);
  EXPECT_EQ(Frame()->GetGameMode(), EGameMode::Practice);
  EXPECT_EQ(Frame()->GetCurDifficulty(), EDifficulty::Easy);
  EXPECT_NE(runtime().scenes().GetSceneByName(kBattleSceneName), nullptr);
  EXPECT_FALSE(WindowOf(Window::LoadingUIScene)->gameObject()->activeSelf()) << "hidden at once, no slide";
  EXPECT_TRUE(IsCurrent(Window::LoadingUIScene)) << "it stays on the stack";
  EXPECT_EQ(PlayingMusic(), Frame()->battleBgm.get());
  EXPECT_EQ(Frame()->playerProfile()->Gold(), coins) << "practice is free";

  ASSERT_TRUE(StepUntil([&] { return Frame()->CurrentBattle()->start; }));
}

TEST_F(MenuTest, LeavingABattleUnloadsItAndASecondBattleFindsItsNewSetup) {
  StartAtMainMenu();
  OpenByTap("StartButton", Window::LevelChooseUIScene);
  TapButton("PracticeMode");
  ASSERT_TRUE(StepUntil([&] { return Frame()->CurrentBattle() && Frame()->CurrentBattle()->start; }));
  ASSERT_NE(Frame()->currentBattleScene, nullptr);
  const int firstScene = Frame()->currentBattleScene->handle();

  // The back key pauses; the pause window's home button leaves.
  PressBack();
  ASSERT_TRUE(Frame()->CurrentBattle()->Paused);
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::PauseUIScene); }));
  log.Clear();
  TapButton("ExitButton");
  EXPECT_EQ(Frame()->CurrentBattle(), nullptr);
  EXPECT_EQ(runtime().scenes().GetSceneByName(kBattleSceneName), nullptr);
  EXPECT_TRUE(log.Contains("Garbage collection"));
  EXPECT_EQ(Frame()->generateBattleControl.get(), nullptr) << "the setup went with its scene";
  EXPECT_TRUE(Frame()->ShowMainSceneControl()->gameObject()->activeSelf());
  EXPECT_EQ(PlayingMusic(), Frame()->gameBgm.get());
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::MainUIScene) && IsReady(Window::MainUIScene); }));
  EXPECT_FALSE(WindowOf(Window::PauseUIScene)->gameObject()->activeSelf());

  OpenByTap("StartButton", Window::LevelChooseUIScene);
  TapButton("PracticeMode");
  ASSERT_TRUE(StepUntil([&] { return Frame()->CurrentBattle() && Frame()->CurrentBattle()->start; }));
  ASSERT_NE(Frame()->generateBattleControl.get(), nullptr);
  EXPECT_NE(Frame()->currentBattleScene->handle(), firstScene);
  EXPECT_EQ(Frame()->generateBattleControl->gameObject()->scene(), Frame()->currentBattleScene);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The menus' windows load the first time they are asked for. The frame that
// builds one already shows it placed and filled in: no frame of the window
// as built, with a coin badge reading 0.
TEST_F(MenuTest, AWindowLoadedOnDemandIsPlacedAndFilledInFromItsFirstFrame) {
  engine::PreferenceStore::Shared().SetInt("player_gold", 200);
  StartAtMainMenu();
  struct Hop {
    const char* button;
    Window opens;
    bool hasBadge;
  };
  for (const Hop& hop : {Hop{"StartButton", Window::LevelChooseUIScene, false},
                         Hop{"Mode501", Window::DifficultyChooseUIScene, true}}) {
    ASSERT_EQ(WindowOf(hop.opens), nullptr) << "loaded before its first tap";
    TapButton(hop.button);
    bool sawBadge = false;
    ASSERT_TRUE(StepUntil([&] {
      EXPECT_EQ(WindowsOutsideTheManager(runtime(), *Manager()), std::vector<std::string>{});
      // The window's own badge, where it has one, from its first frame on screen.
      UIWindow* opening = WindowOf(hop.opens);
      engine::GameObject* amount =
          opening ? Ovrant::Common::Utility::Util::FindChild(opening->gameObject(), "CoinText") : nullptr;
      if (amount && amount->activeInHierarchy()) {
        sawBadge = true;
        EXPECT_EQ(amount->GetComponent<engine::Text>()->text(), "200");
      }
      return IsCurrent(hop.opens) && IsReady(hop.opens);
    })) << hop.button;
    EXPECT_EQ(sawBadge, hop.hasBadge) << hop.button;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace e2e_menus
