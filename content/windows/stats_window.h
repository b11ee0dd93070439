#pragma once
// The statistics screen's window scene ("_Scenes/UIScene/StatsUIScene").

namespace Ovrant::Darts::Content::Windows {

void RegisterStatsWindowScene();

}  // namespace Ovrant::Darts::Content::Windows
