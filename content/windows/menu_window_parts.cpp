/*
 * Builds the top-of-screen pieces out of the popup kit's elements and turns a window's enum value
 * into its scene path. The builders create objects under the given parent and return pointers to
 * the parts a window has to bind or update; the caller does the binding.
 */
#include "content/windows/menu_window_parts.h"

#include "content/windows/coin_amount.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace Ovrant::Darts::Content::Windows {

using engine::GameObject;

namespace {

engine::Image* AddDisc(GameObject* object, const engine::Color& color)
{
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = DiscSprite();
    image->set_color(color);
    image->raycastTarget = false;
    return image;
}

}  // namespace

// Joins the UI manager's own folder and enum name, so registered paths follow its naming.
std::string WindowScenePath(Common::UI::UIManager::EUISceneEnum window)
{
    return std::string(Common::UI::UIManager::kUISceneFolder) + Common::UI::UIManager::EnumName(window);
}

engine::Text* MakeTitle(engine::Transform* parent, const std::string& text, float y)
{
    GameObject* title = Element("Title", parent, {0.5f, 1.0f}, {900.0f, 120.0f}, {0.0f, y});
    engine::Text* label = AddText(title, text, 76, Palette::kText);
    label->fontStyle = engine::FontStyle::Bold;
    GameObject* rule = Element("TitleRule", parent, {0.5f, 1.0f}, {220.0f, 8.0f}, {0.0f, y - 72.0f});
    AddPlate(rule, Palette::kGold);
    return label;
}

// The right edge is 240 - 210 = 30 inside the parent. Measured from the pill's left, the coin ends
// at 91, the amount covers 102 to 346 and the plus starts at 356, so a wider amount would run into
// its neighbours.
CoinBadge MakeCoinBadge(engine::Transform* parent)
{
    // Wide enough that the largest balance stays readable between the coin
    // and the "+"; the right edge stays where the screens expect it.
    LabelledButton pill = MakeButton("CoinBadge", parent, {1.0f, 1.0f}, {420.0f, 104.0f}, {-240.0f, -82.0f},
                                     Palette::kInset, "", 10);
    MakeCoinIcon("Coin", pill.object->transform(), {0.0f, 0.5f}, 78.0f, {52.0f, 0.0f});
    GameObject* amount = Element("CoinText", pill.object->transform(), {0.5f, 0.5f}, {244.0f, 80.0f}, {14.0f, 0.0f});
    CoinBadge badge;
    badge.button = pill.button;
    badge.amount = AddCoinAmount(amount, 50, Palette::kGold, engine::TextAnchor::MiddleCenter);
    GameObject* plus = Element("Plus", pill.object->transform(), {1.0f, 0.5f}, {56.0f, 56.0f}, {-36.0f, 0.0f});
    AddDisc(plus, Palette::kGreen);
    AddText(Stretched("Text", plus->transform()), "+", 46, Palette::kText);
    return badge;
}

}  // namespace Ovrant::Darts::Content::Windows
