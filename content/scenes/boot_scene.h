#pragma once
// The boot scene: the studio and game logos on a black screen, faded one
// after the other by BootScript, which then loads the main scene.

namespace Ovrant::Darts::Content {

inline constexpr const char* kBootScenePath = "_Scenes/BootScene";

void RegisterBootScene();

}  // namespace Ovrant::Darts::Content
