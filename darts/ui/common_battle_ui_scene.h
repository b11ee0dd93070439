#pragma once

#include "common/ui/ui_window.h"

namespace Ovrant::Darts::GameLogic::UI {

// The battle HUD's window, registered with the window manager under
// CommonBattleUIScene; a pause button wired to Pause opens the pause window.
class CommonBattleUIScene : public Common::UI::UIWindow {
public:
    CommonBattleUIScene() = default;
    CommonBattleUIScene(const CommonBattleUIScene&) = default;
    ENGINE_CLONEABLE(CommonBattleUIScene)

    // Opens PauseUIScene, loading its scene asynchronously the first time.
    void Pause();
};

}  // namespace Ovrant::Darts::GameLogic::UI
