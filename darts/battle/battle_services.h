#pragma once

#include <string_view>

#include "common/ui/ui_manager.h"
#include "darts/battle/checkout_search.h"
#include "darts/core/game_configuration.h"
#include "darts/core/game_enums.h"
#include "platform/page_param.h"

namespace Ovrant::Darts::GameLogic::Battle::Player {
class PlayerProfile;
}

namespace Ovrant::Darts::GameLogic::Battle {

// What a battle asks of the application around it, in one place: the game
// frame's choices and records, the window manager, the native host's ads.
// Every function answers sensibly when the game frame is absent (a default
// configuration, Practice, Easy, no profile).
class BattleServices {
public:
    BattleServices() = delete;

    static Core::GameConfiguration& Configuration();
    static Core::EGameMode GameMode();
    static Core::EDifficulty Difficulty();
    static bool LowScene();
    static Player::PlayerProfile* Profile();
    static const DartScoreTable& DartAllScores();
    static void HideRedDot();

    using EUISceneEnum = Common::UI::UIManager::EUISceneEnum;
    // Loaded asynchronously the first time.
    static void ShowWindow(EUISceneEnum window);
    static void CloseWindow(EUISceneEnum window);
    static void ShowInterstitial(Common::EPageParam page);
};

}  // namespace Ovrant::Darts::GameLogic::Battle
