#pragma once
// The main scene, "MainScene": the game frame with its scene-set values (the
// configuration, the audio manager and both music loops, the toast and the
// aim dot), the window manager on its canvas, the overlay canvas with the
// toast, and a camera that clears the screen under everything.
//
// RegisterGameScenes registers every scene the game loads by path: the boot
// scene, this one, the showcases, the battle scene and every window.

#include <memory>

#include "darts/core/game_configuration.h"

namespace Ovrant::Darts::Content {

inline constexpr const char* kMainScenePath = "MainScene";

// The configuration the main scene hands to its game frame. Without one the
// scene loads the shipped asset when it is built.
void SetMainSceneConfiguration(std::shared_ptr<GameLogic::Core::GameConfiguration> configuration);
// Loads the shipped asset and hands it to the main scene. The game does not
// start on a broken asset: false, with the reason on stderr.
bool LoadMainSceneConfiguration();

void RegisterMainScene();
void RegisterGameScenes();

}  // namespace Ovrant::Darts::Content
