// Every screen at every shape the game takes, from 9:21 to 3:4 portrait and
// boxed in square and landscape windows, with and without a notch: the
// controls a player can press lie inside the screen's safe area, no two
// controls of one window overlap, and no line of text is wider than its box.

#include <string>
#include <vector>

#include "content/windows/screen_tour.h"
#include "engine/render/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/core/viewport.h"
#include "engine/ui/interactable_rects.h"
#include "menu_fixture.h"

namespace e2e_menus {
namespace {

using Ovrant::Darts::Content::Windows::ScreenTour;

struct Shape {
  const char* name;
  int width, height;
  engine::Insets notch;
};

class LayoutTest : public MenuTest, public ::testing::WithParamInterface<Shape> {};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  // Touching edges do not count; a pixel of shared area does.
  const float x = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float y = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return x > 1.0f && y > 1.0f;
}

// Single-line texts on screen now that are wider than their box: they spill
// over what lies beside them.
std::vector<std::string> OverflowingTexts() {
  std::vector<std::string> found;
  const engine::FontPtr font = engine::Font::Default();
  if (!font) return found;
  for (engine::Graphic* graphic : engine::Graphic::enabledGraphics()) {
    const auto* text = dynamic_cast<const engine::Text*>(graphic);
    if (!text || text->wrap || text->text().empty() || !text->gameObject()->activeInHierarchy()) continue;
    if (text->drawColor().a < 0.05f || text->text().find('\n') != std::string::npos) continue;
    const engine::RectTransform* rect = text->rectTransform();
    if (!rect) continue;
    const float width = (text->font ? *text->font : *font).MeasureLine(text->text(), static_cast<float>(text->fontSize));
    if (width > rect->rect().width * 1.02f + 2.0f) {
      found.push_back("\"" + text->text() + "\" (" + text->gameObject()->name() + ") is " +
                      std::to_string(static_cast<int>(width)) + " wide in a box of " +
                      std::to_string(static_cast<int>(rect->rect().width)));
    }
  }
  return found;
}

std::string Describe(const engine::InteractableRect& c) {
  return c.group + "/" + c.name + " at (" + std::to_string(static_cast<int>(c.rect.x)) + ", " +
         std::to_string(static_cast<int>(c.rect.y)) + ") " + std::to_string(static_cast<int>(c.rect.width)) + "x" +
         std::to_string(static_cast<int>(c.rect.height));
}

TEST_P(LayoutTest, EveryScreenFitsItsShape) {
  const Shape& shape = GetParam();
  const engine::GameViewport viewport = engine::FitGameViewport(shape.width, shape.height, shape.notch);
  runtime().SetViewport(viewport);
  const engine::Insets& safe = viewport.safeArea;
  const engine::Rect safeRect{safe.left, safe.bottom, viewport.width - safe.left - safe.right,
                              viewport.height - safe.top - safe.bottom};

  ScreenTour tour([this] { Step(); });
  bool going = tour.Begin();
  int stops = 0;
  std::vector<engine::InteractableRect> controls;
  while (going) {
    ++stops;
    engine::FindVisibleInteractables(controls);
    // Only the loading window has nothing to press.
    EXPECT_EQ(controls.empty(), tour.current() == "loading") << tour.current() << ": " << controls.size() << " controls";
    for (size_t i = 0; i < controls.size(); ++i) {
      const engine::Rect& r = controls[i].rect;
      EXPECT_TRUE(r.x >= safeRect.x - 1.0f && r.y >= safeRect.y - 1.0f &&
                  r.x + r.width <= safeRect.x + safeRect.width + 1.0f &&
                  r.y + r.height <= safeRect.y + safeRect.height + 1.0f)
          << tour.current() << ": " << Describe(controls[i]) << " leaves the safe area";
      for (size_t j = i + 1; j < controls.size(); ++j) {
        if (controls[i].group != controls[j].group) continue;
        EXPECT_FALSE(Overlap(r, controls[j].rect))
            << tour.current() << ": " << Describe(controls[i]) << " overlaps " << Describe(controls[j]);
      }
    }
    for (const std::string& overflow : OverflowingTexts()) ADD_FAILURE() << tour.current() << ": " << overflow;
    going = tour.Next();
  }
  EXPECT_EQ(tour.lastError(), "");
  EXPECT_EQ(stops, static_cast<int>(ScreenTour::StopNames().size()));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LayoutTest,
    ::testing::Values(Shape{"Phone9x16", 1080, 1920, {}}, Shape{"Phone9x20", 450, 1000, {}},
                      Shape{"Phone9x21", 1080, 2520, {}}, Shape{"Tablet3x4", 1200, 1600, {}},
                      Shape{"SquareWindow", 900, 900, {}}, Shape{"Landscape", 960, 540, {}},
                      Shape{"NotchedPhone9x20", 1080, 2400, {0.0f, 140.0f, 0.0f, 70.0f}},
                      Shape{"NotchedPhoneOnItsSide", 2400, 1080, {140.0f, 0.0f, 0.0f, 60.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e_menus
