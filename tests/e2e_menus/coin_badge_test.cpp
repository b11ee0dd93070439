// Every coin badge holds the largest balance a profile can have: the amount,
// as drawn, stays inside its badge, clear of the badge's coin and "+", and
// clear of the screen's title.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "common/util.h"
#include "engine/core/game_object.h"
#include "engine/render/font.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tests/e2e_menus/menu_fixture.h"

namespace e2e_menus {
namespace {

// A horizontal extent on the screen.
struct Span {
  float left = 0.0f, right = 0.0f;
  bool Overlaps(const Span& other) const { return left < other.right && other.left < right; }
  bool Inside(const Span& outer) const { return left >= outer.left - 0.5f && right <= outer.right + 0.5f; }
};

std::ostream& operator<<(std::ostream& out, const Span& s) { return out << '[' << s.left << ", " << s.right << ']'; }

Span SpanOf(const engine::Graphic& graphic) {
  engine::Vec3 corners[4];
  graphic.GetWorldCorners(corners);
  return {corners[0].x, corners[2].x};
}

// Where a one-line text is drawn inside its rectangle, from its width at
// its font size and its alignment.
Span DrawnSpan(const engine::Text& text) {
  const Span box = SpanOf(text);
  const float scale = (box.right - box.left) / text.rectTransform()->rect().width;
  const float width = engine::Font::Default()->MeasureLine(text.text(), static_cast<float>(text.fontSize)) * scale;
  switch (text.alignment) {
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight:
      return {box.right - width, box.right};
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft:
      return {box.left, box.left + width};
    default: {
      const float middle = (box.left + box.right) * 0.5f;
      return {middle - width * 0.5f, middle + width * 0.5f};
    }
  }
}

engine::Graphic* GraphicIn(engine::GameObject* under, const char* name) {
  engine::GameObject* object = Ovrant::Common::Utility::Util::FindChild(under, name);
  return object ? object->GetComponent<engine::Graphic>() : nullptr;
}

// A tap from the main menu on the way to the badge's screen.
struct Hop {
  const char* button;
  Window opens;
};

struct BadgeCase {
  const char* name;
  std::vector<Hop> hops;
  Window window;
  const char* badge;     // the badge's object
  const char* amount;    // the amount's text object inside it
  const char* title;     // the screen's title text, when it shares the top bar
};

std::ostream& operator<<(std::ostream& out, const BadgeCase& c) { return out << c.name; }

class CoinBadgeTest : public MenuTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(CoinBadgeTest, TheLargestBalanceFitsItsBadge) {
  engine::PreferenceStore::Shared().SetInt("player_gold", std::numeric_limits<int32_t>::max());
  StartAtMainMenu();
  ASSERT_NE(engine::Font::Default(), nullptr);
  const BadgeCase& c = GetParam();
  for (const Hop& hop : c.hops) OpenByTap(hop.button, hop.opens);
  ASSERT_TRUE(IsCurrent(c.window)) << c.name;
  Step(2);  // the amounts fit themselves at the end of a frame

  engine::GameObject* window = WindowOf(c.window)->gameObject();
  engine::GameObject* badgeObject = Ovrant::Common::Utility::Util::FindChild(window, c.badge);
  ASSERT_NE(badgeObject, nullptr) << c.badge;
  auto* amount = dynamic_cast<engine::Text*>(GraphicIn(badgeObject, c.amount));
  ASSERT_NE(amount, nullptr) << c.amount;
  EXPECT_EQ(amount->text(), "2,147,483,647");

  const Span drawn = DrawnSpan(*amount);
  const Span box = SpanOf(*amount);
  EXPECT_TRUE(drawn.Inside(box)) << "drawn " << drawn << " in its rectangle " << box;
  // A button's face is its target graphic; a plain plate draws itself.
  const engine::Button* button = badgeObject->GetComponent<engine::Button>();
  engine::Graphic* badge = button ? button->targetGraphic.get() : badgeObject->GetComponent<engine::Graphic>();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(drawn.Inside(SpanOf(*badge))) << "drawn " << drawn << " in the badge " << SpanOf(*badge);
  for (const char* neighbour : {"Coin", "Plus"}) {
    if (engine::Graphic* part = GraphicIn(badgeObject, neighbour)) {
      EXPECT_FALSE(drawn.Overlaps(SpanOf(*part))) << neighbour << " " << SpanOf(*part) << " under " << drawn;
    }
  }
  if (c.title[0] != '\0') {
    auto* title = dynamic_cast<engine::Text*>(GraphicIn(window, c.title));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(DrawnSpan(*title).Overlaps(SpanOf(*badge))) << "title " << DrawnSpan(*title);
  }
  EXPECT_GE(amount->fontSize, 20) << "still readable";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CoinBadgeTest,
    ::testing::Values(
        BadgeCase{"MainMenu", {}, Window::MainUIScene, "CoinBadge", "CoinText", ""},
        BadgeCase{"Difficulty",
                  {{"StartButton", Window::LevelChooseUIScene}, {"Mode501", Window::DifficultyChooseUIScene}},
                  Window::DifficultyChooseUIScene, "CoinBadge", "CoinText", ""},
        BadgeCase{"DartShop", {{"ShopButton", Window::ShopUIScene}}, Window::ShopUIScene, "OwnGold", "Text", "Title"},
        BadgeCase{"CoinShop", {{"CoinBadge", Window::CoinShopUIScene}}, Window::CoinShopUIScene, "Coins", "CoinText",
                  "Title"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e_menus
