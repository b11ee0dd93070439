#pragma once
// The coin shop's window scene ("_Scenes/UIScene/CoinShopUIScene").

namespace Ovrant::Darts::Content::Windows {

void RegisterCoinShopWindowScene();

}  // namespace Ovrant::Darts::Content::Windows
