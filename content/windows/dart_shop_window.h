#pragma once
// The dart shop's window scene ("_Scenes/UIScene/ShopUIScene").

namespace Ovrant::Darts::Content::Windows {

void RegisterShopWindowScene();

}  // namespace Ovrant::Darts::Content::Windows
