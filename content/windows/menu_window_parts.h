#pragma once
// Pieces the menu windows share: the scene path of a window, the screen's
// title line, the coin badge of the top bar.

#include <string>

#include "common/ui/ui_manager.h"
#include "content/windows/popup_kit.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Ovrant::Darts::Content::Windows {

std::string WindowScenePath(Common::UI::UIManager::EUISceneEnum window);

// A title across the top of a screen, with a thin gold rule under it.
engine::Text* MakeTitle(engine::Transform* parent, const std::string& text, float y);

// The player's coins at the top right: a dark pill with a coin and the
// amount. The returned button is the pill (opens the coin shop).
struct CoinBadge {
  engine::Button* button = nullptr;
  engine::Text* amount = nullptr;
};
CoinBadge MakeCoinBadge(engine::Transform* parent);

}  // namespace Ovrant::Darts::Content::Windows
