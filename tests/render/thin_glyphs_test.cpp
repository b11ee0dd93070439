// Small text keeps its thin glyphs: an 'l' or an 'i' a few pixels high is
// narrower than a pixel, and a glyph whose quad covers no pixel centre is
// not drawn at all (the mode cards' lines in a landscape window read
// "The c assic race").

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "screenshot_window.h"

namespace {

using engine::Color;
using engine::GameObject;

class ThinGlyphsTest : public screenshot_test::FixedWindowTest<240, 320>, public ::testing::WithParamInterface<int> {};

// Columns with ink, counted as runs: one run per glyph when the glyphs are
// apart.
int InkRuns(const std::vector<uint8_t>& pixels, int width, int height) {
  int runs = 0;
  bool inRun = false;
  for (int x = 0; x < width; ++x) {
    int brightest = 0;
    for (int y = 0; y < height; ++y) brightest = std::max<int>(brightest, pixels[(static_cast<size_t>(y) * width + x) * 4]);
    const bool ink = brightest > 48;
    if (ink && !inRun) ++runs;
    inRun = ink;
  }
  return runs;
}

TEST_P(ThinGlyphsTest, EveryThinGlyphOfASmallTextIsDrawn) {
  runtime_.scenes().CreateScene("Test");
  GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>()->scaleWithScreenSize = false;  // canvas units are pixels
  GameObject* label = GameObject::CreateUI("Label", canvas->transform());
  auto* rect = static_cast<engine::RectTransform*>(label->transform());
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->set_pivot({0.0f, 0.0f});
  rect->set_sizeDelta({static_cast<float>(kWidth) - 8.0f, 40.0f});
  // A left edge between pixels, so that the glyphs fall at every phase.
  rect->set_anchoredPosition({4.3f, 0.0f});
  auto* text = label->AddComponent<engine::Text>();
  const std::string glyphs = "l  i  l  i  l  i  l  i  l  i  l  i  l  i  l  i";
  text->set_text(glyphs);
  text->fontSize = GetParam();
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->wrap = false;
  text->set_color(Color(1.0f, 1.0f, 1.0f, 1.0f));
  RenderFrames(2);
  const int expected = static_cast<int>(std::count_if(glyphs.begin(), glyphs.end(), [](char c) { return c != ' '; }));
  EXPECT_EQ(InkRuns(pixels_, kWidth, kHeight), expected) << "at " << GetParam() << " pixels";
}

// The smallest texts of a landscape window and of a small phone.
INSTANTIATE_TEST_SUITE_P(Sizes, ThinGlyphsTest, ::testing::Values(7, 9, 11));

}  // namespace
