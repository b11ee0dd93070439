/*
 * Asks the window manager to show the pause window, and does nothing when no manager instance
 * exists.
 */
#include "darts/ui/common_battle_ui_scene.h"

#include "common/ui/ui_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

void CommonBattleUIScene::Pause()
{
    using Common::UI::UIManager;
    if (UIManager* manager = UIManager::Instance())
        manager->ShowUIWindow(UIManager::EUISceneEnum::PauseUIScene, true);
}

}  // namespace Ovrant::Darts::GameLogic::UI
