// A battle loads once from the first tap to its start: the back key and any
// later request on the way charge nothing, change nothing and start nothing.

#include <gtest/gtest.h>

#include <vector>

#include "darts/battle/battle_base.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/core/player_profile.h"
#include "darts/ui/screens/difficulty_choose_ui_scene.h"
#include "darts/ui/screens/level_choose_ui_scene.h"
#include "tests/e2e_menus/menu_fixture.h"

namespace e2e_menus {
namespace {

using Ovrant::Darts::GameLogic::Battle::BattleBase;
using Ovrant::Darts::GameLogic::Core::EDifficulty;
using Ovrant::Darts::GameLogic::Core::EGameMode;
using Ovrant::Darts::GameLogic::UI::DifficultyChooseUIScene;
using Ovrant::Darts::GameLogic::UI::LevelChooseUIScene;

class BattleLoadingTest : public MenuTest {
 protected:
  int Coins() const { return Frame()->playerProfile()->Gold(); }
  BattleBase* Battle() const { return Frame()->CurrentBattle(); }
  size_t BattlesOnTheSetup() const {
    std::vector<BattleBase*> battles;
    Frame()->generateBattleControl->gameObject()->GetComponents(battles);
    return battles.size();
  }
};

TEST_F(BattleLoadingTest, BackKeyAndSecondRequestsWhileLoadingChargeOnceAndStartOneBattle) {
  StartAtMainMenu();
  Frame()->playerProfile()->GainGold(200);
  const int coins = Coins();
  const int fee = Frame()->Configuration().normalPayGold;
  OpenByTap("StartButton", Window::LevelChooseUIScene);
  OpenByTap("Mode501", Window::DifficultyChooseUIScene);
  engine::Vec2 normalButton{0.0f};
  ASSERT_TRUE(engine::ScreenCentreOf(*engine::GameObject::Find("NormalButton"), normalButton));
  engine::Tap(backend, normalButton);
  ASSERT_TRUE(Frame()->IsLoadingBattle());
  EXPECT_EQ(Coins(), coins - fee);

  // The back key leaves the loading window where it is.
  Step(10);
  PressBack();
  StepSeconds(0.5f);
  EXPECT_TRUE(IsCurrent(Window::LoadingUIScene));
  EXPECT_FALSE(IsReady(Window::DifficultyChooseUIScene));

  // Taps and requests that still arrive: another paid difficulty, the free
  // one, a video entry and another mode.
  auto* difficulty = static_cast<DifficultyChooseUIScene*>(WindowOf(Window::DifficultyChooseUIScene));
  auto* modes = static_cast<LevelChooseUIScene*>(WindowOf(Window::LevelChooseUIScene));
  engine::Tap(backend, normalButton);
  difficulty->ChooseHard();
  difficulty->ChooseEasy();
  difficulty->OnWatchNormal();
  modes->ChoosePractice();
  Frame()->LoadBattle();
  EXPECT_EQ(Coins(), coins - fee);

  ASSERT_TRUE(StepUntil([&] { return Battle() && Battle()->start; }));
  EXPECT_FALSE(Frame()->IsLoadingBattle());
  EXPECT_EQ(BattlesOnTheSetup(), 1u);
  EXPECT_EQ(Coins(), coins - fee);
  EXPECT_EQ(Battle()->Difficulty, EDifficulty::Normal);
  EXPECT_EQ(Frame()->GetGameMode(), EGameMode::Battle_501);
  StepSeconds(5.0f);
  EXPECT_EQ(BattlesOnTheSetup(), 1u) << "no second load finished later";
  EXPECT_FALSE(WindowOf(Window::LoadingUIScene)->gameObject()->activeSelf());

  // Once the battle runs the back key pauses it as before.
  PressBack();
  EXPECT_TRUE(Battle()->Paused);
}

}  // namespace
}  // namespace e2e_menus
