#pragma once
// The battle scene: the board in its room with its two camera poses and a
// pool of shadow markers, the four cameras, the dart parent, the HUD (score
// panels, round banner, pause button, Cricket panel, zone highlights), the
// score popup, the result camera rig and the first-throw guide, all held by
// the setup object that creates the battle of the chosen mode.

#include "darts/core/game_const_define.h"

namespace Ovrant::Darts::Content {

inline constexpr const char* kBattleScenePath = GameLogic::Core::GameConstDefine::BATTLE_SCENE_PATH;

// Where the board hangs and where the play cameras stand in front of it.
inline constexpr float kBattleBoardHeight = 0.0f;
inline constexpr float kBattleCameraDistance = 2.0f;
inline constexpr float kBattleCameraDrop = 0.075f;
inline constexpr float kBattleOrthographicSize = 0.475f;

// Registers the scene and the dart templates it loads (once per process).
void RegisterBattleScene();

}  // namespace Ovrant::Darts::Content
