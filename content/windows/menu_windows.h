#pragma once
// The window scenes of the menu flow, each registered under
// "_Scenes/UIScene/<identifier>": the loading window, the main menu, the
// mode and difficulty choices, and the pause and result windows.

namespace Ovrant::Darts::Content::Windows {

void RegisterLoadingWindowScene();
void RegisterMainMenuWindowScene();
void RegisterLevelChooseWindowScene();
void RegisterDifficultyWindowScene();
void RegisterPauseWindowScene();
void RegisterResultWindowScene();

// All of the above.
void RegisterMenuWindowScenes();

}  // namespace Ovrant::Darts::Content::Windows
