// The help texts on screen: every sign they use is in the game's font, and
// each kind of line break they use starts a new line.

#include <gtest/gtest.h>

#include <string>

#include "darts/ui/screens/rules_text.h"
#include "engine/render/font.h"
#include "engine/render/mesh.h"

namespace screens_test {
namespace {

using Ovrant::Darts::GameLogic::UI::HelpTopics;

TEST(HelpTexts, EverySignIsInTheGamesFont) {
  const engine::FontPtr font = engine::Font::Default();
  ASSERT_NE(font, nullptr);
  for (const auto& topic : HelpTopics()) {
    for (const std::string_view text : {topic.title, topic.text}) {
      for (size_t pos = 0; pos < text.size();) {
        const uint32_t c = engine::NextCodepoint(text, pos);
        if (c == '\n' || c == '\r') continue;
        EXPECT_EQ(font->Find(c).codepoint, c) << "U+" << std::hex << c << " in \"" << topic.title << "\"";
      }
    }
  }
}

// How far the text reaches down, in lines of the layout.
float LinesTall(const engine::Font& font, std::string_view text) {
  engine::TextLayout layout;
  layout.fontSize = 40.0f;
  layout.rectMin = engine::Vec2(0.0f, 0.0f);
  layout.rectMax = engine::Vec2(4000.0f, 1000.0f);
  engine::Mesh mesh;
  engine::AppendText(mesh, font, text, layout);
  const engine::Bounds bounds = mesh.ComputeBounds();
  return (layout.rectMax.y - bounds.min.y) / (font.lineHeight() * layout.fontSize / font.bakeSize());
}

TEST(HelpTexts, CarriageReturnsBreakLinesLikeLineFeeds) {
  const engine::FontPtr font = engine::Font::Default();
  ASSERT_NE(font, nullptr);
  const float one = LinesTall(*font, "Bull");
  for (const char* text : {"Bull\nBull", "Bull\rBull", "Bull\r\nBull"}) {
    EXPECT_NEAR(LinesTall(*font, text) - one, 1.0f, 0.05f) << "one break in " << std::string(text).size() << " bytes";
  }
  EXPECT_NEAR(LinesTall(*font, "Bull\r\rBull") - one, 2.0f, 0.05f);
  EXPECT_NEAR(font->MeasureLine("Bull\rBull", 40.0f), font->MeasureLine("Bull", 40.0f), 0.01f);
}

}  // namespace
}  // namespace screens_test
