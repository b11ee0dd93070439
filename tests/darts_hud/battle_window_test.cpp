/*
 * Checks that pausing the battle window builds the pause scene once and leaves its window active
 * and known to the UI manager. A small builder, registered under the scene's path, serves as the
 * scene and counts its runs.
 */
#include <gtest/gtest.h>

#include "common/ui/ui_manager.h"
#include "common/ui/ui_window.h"
#include "darts/ui/common_battle_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "hud_fixture.h"

using Ovrant::Common::UI::UIManager;
using Ovrant::Common::UI::UIWindow;
using Ovrant::Darts::GameLogic::UI::CommonBattleUIScene;

namespace {

class BattleWindowTest : public HudTest {};

TEST_F(BattleWindowTest, PauseOpensThePauseWindowOverTheBattle)
{
    int builds = 0;
    // Registration has to come before Pause, because this builder serves the request that Pause
    // starts.
    engine::SceneRegistry::Register("_Scenes/UIScene/PauseUIScene", [&builds](engine::Scene&) {
        ++builds;
        engine::GameObject::Create("PauseUIScene")->AddComponent<UIWindow>();
    });
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
    auto* hudWindow = engine::GameObject::Create("CommonBattleUIScene")->AddComponent<CommonBattleUIScene>();

    hudWindow->Pause();
    // The frames give the request time to finish before the lookup.
    Frames(10);
    EXPECT_EQ(builds, 1);
    UIWindow* pause = manager->GetUIWindow(UIManager::EUISceneEnum::PauseUIScene);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->gameObject()->activeInHierarchy());
}

}  // namespace
