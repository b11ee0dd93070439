#pragma once
// The options window's scene ("_Scenes/UIScene/OptionUIScene").

namespace Ovrant::Darts::Content::Windows {

void RegisterOptionWindowScene();

}  // namespace Ovrant::Darts::Content::Windows
