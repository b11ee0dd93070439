// Text layout over the baked atlas, UTF-8 reading, and the shapes of filled images.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/font.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/image.h"

namespace {

using engine::Vec2;

// Checks font glyphs, text meshes, UTF-8 decoding and fill polygons as plain data, with no window
// or device. The text tests take the default font, stop if it is null, let AppendText fill a mesh
// and judge that mesh by its bounds and triangle count. The fill cases pass one polygon through
// two helpers: PolygonArea gives the share covered, and Contains tells whether the right side was
// covered, since a fill from the wrong edge has the same area.
float PolygonArea(const std::vector<Vec2>& p) {
  float twice = 0.0f;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& a = p[i];
    // The index wraps so that the last point joins the first; without that edge the sum would
    // depend on where the origin lies.
    const Vec2& b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  // The sum is negative for a clockwise polygon, so the sign is dropped. A 30 x 100 strip sums to
  // 6000 and gives 3000.
  return std::abs(twice) * 0.5f;
}

// The middle of the bounding box, not the mean of the vertices, so many small glyphs at one end do
// not pull it over.
Vec2 MeshCentre(const engine::Mesh& mesh) {
  const engine::Bounds b = mesh.ComputeBounds();
  return Vec2(b.center());
}

TEST(Font, TheDefaultFontIsBakedFromTheBuildsCopy) {
  const engine::FontPtr font = engine::Font::Default();
  ASSERT_NE(font, nullptr) << "expected the font at " << engine::Font::DefaultPath();
  EXPECT_GT(font->ascent(), 0.0f);
  EXPECT_LT(font->descent(), 0.0f);
  EXPECT_GT(font->Find('W').advance, font->Find('i').advance);
  // A codepoint that was not baked draws as the replacement glyph.
  EXPECT_EQ(font->Find(0x4E2D).codepoint, static_cast<uint32_t>('?'));
}

// The atlas keeps only the rows the glyphs fill: every glyph's box lies in
// it and still holds the glyph's ink.
TEST(Font, EveryGlyphsInkIsInTheAtlas) {
  const engine::FontPtr font = engine::Font::Default();
  ASSERT_NE(font, nullptr);
  const engine::Texture& atlas = *font->atlas();
  for (const uint32_t c : {uint32_t('A'), uint32_t('g'), uint32_t('|'), uint32_t(0xE9), uint32_t(0x2605), uint32_t(0xFFFD)}) {
    const engine::Font::Glyph& g = font->Find(c);
    // Find answers with the '?' glyph for a codepoint that was not baked, so without this check
    // the ink counted below could be that of '?'.
    ASSERT_EQ(g.codepoint, c);
    ASSERT_GE(g.uvMin.x, 0.0f);
    ASSERT_GE(g.uvMin.y, 0.0f);
    ASSERT_LE(g.uvMax.x, 1.0f);
    ASSERT_LE(g.uvMax.y, 1.0f);
    int ink = 0;
    // The uv range is turned into texels with the upper end left out. The asserts above keep it
    // within 0 to 1, which keeps the pixel index inside the atlas.
    for (int y = static_cast<int>(g.uvMin.y * atlas.height()); y < static_cast<int>(g.uvMax.y * atlas.height()); ++y) {
      for (int x = static_cast<int>(g.uvMin.x * atlas.width()); x < static_cast<int>(g.uvMax.x * atlas.width()); ++x) {
        // Four bytes to a texel, the fourth being alpha; a texel counts as ink when it is more
        // than about half covered.
        ink += atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3] > 128;
      }
    }
    EXPECT_GT(ink, 20) << "glyph " << c;
  }
}

TEST(Font, MissingFontFileIsAnErrorNotACrash) {
  // A failed load is reported by a null pointer, so a caller has to test it before use.
  EXPECT_EQ(engine::Font::Load("/nonexistent/font.ttf"), nullptr);
}

TEST(TextLayout, AnchorsPlaceTheTextInItsBox) {
  const engine::FontPtr font = engine::Font::Default();
  ASSERT_NE(font, nullptr);
  engine::TextLayout layout;
  layout.fontSize = 40.0f;
  layout.rectMin = Vec2(0.0f);
  layout.rectMax = Vec2(400.0f, 200.0f);
  layout.anchor = engine::TextAnchor::MiddleCenter;
  engine::Mesh centred;
  engine::AppendText(centred, *font, "Triple 20", layout);
  EXPECT_EQ(centred.triangleCount(), 16u);  // eight glyphs with ink, two triangles each
  // The bounds are those of the ink, which need not fill the advances or the line height, hence
  // the few units of slack.
  EXPECT_NEAR(MeshCentre(centred).x, 200.0f, 4.0f);
  EXPECT_NEAR(MeshCentre(centred).y, 100.0f, 8.0f);

  layout.anchor = engine::TextAnchor::UpperLeft;
  engine::Mesh upperLeft;
  engine::AppendText(upperLeft, *font, "Triple 20", layout);
  const engine::Bounds b = upperLeft.ComputeBounds();
  EXPECT_NEAR(b.min.x, 0.0f, 4.0f);
  // y grows upwards, so the top of the box is at 200 and the first line hangs down from there.
  EXPECT_LE(b.max.y, 200.0f + 0.5f);
  EXPECT_GT(b.max.y, 200.0f - 12.0f);
}

TEST(TextLayout, WrappingBreaksAtSpacesToFitTheWidth) {
  const engine::FontPtr font = engine::Font::Default();
  ASSERT_NE(font, nullptr);
  engine::TextLayout layout;
  layout.fontSize = 30.0f;
  // Room for one word and 2 units to spare: a second "Double" on the same line cannot fit.
  layout.rectMax = Vec2(font->MeasureLine("Double", 30.0f) + 2.0f, 500.0f);
  layout.wrap = true;
  engine::Mesh mesh;
  engine::AppendText(mesh, *font, "Double Double Double", layout);
  const engine::Bounds b = mesh.ComputeBounds();
  EXPECT_LE(b.max.x, layout.rectMax.x + 1.0f);
  // Three lines stacked down from the top.
  const float lineStep = font->lineHeight() * 30.0f / font->bakeSize();
  // Three lines put two steps between the first and last baselines, and the letters' height comes
  // on top; two lines would give only one step and that height.
  EXPECT_GT(b.max.y - b.min.y, 2.0f * lineStep);

  // The next text laid out gets only its own line.
  engine::Mesh single;
  engine::AppendText(single, *font, "Bull", layout);
  // Four letters at two triangles each; lines left over from the text before would raise the
  // count.
  EXPECT_EQ(single.triangleCount(), 8u);
  EXPECT_LT(single.ComputeBounds().max.y - single.ComputeBounds().min.y, lineStep);
}

TEST(Utf8, ReadsMultiByteCharactersAndRejectsBrokenOnes) {
  // The literal is split because 'a' is a hex digit and would be read as part of the escape before
  // it. The characters take 2, 1 and 3 bytes, so the position ends at 6.
  const std::string text = "\xC3\xA9" "a\xE2\x80\xA6";  // é a …
  size_t pos = 0;
  EXPECT_EQ(engine::NextCodepoint(text, pos), 0xE9u);
  EXPECT_EQ(engine::NextCodepoint(text, pos), static_cast<uint32_t>('a'));
  EXPECT_EQ(engine::NextCodepoint(text, pos), 0x2026u);
  EXPECT_EQ(pos, text.size());
  const std::string truncated = "\xE2\x80";
  pos = 0;
  EXPECT_EQ(engine::NextCodepoint(truncated, pos), 0xFFFDu);
  // Both bytes of the broken character are used up by one call, so a loop that reads until the end
  // of the text finishes.
  EXPECT_EQ(pos, truncated.size());
}

struct FillCase {
  engine::Image::FillMethod method;
  // The meaning depends on the method: for Horizontal 0 is the left edge and 1 the right, while
  // for Radial360 0 is the bottom and 2 the top.
  int origin;
  bool clockwise;
  float amount;
  float areaFraction;
  Vec2 insidePoint;  // a point of the 100 x 100 rect that the fill covers
};

class FilledImageTest : public ::testing::TestWithParam<FillCase> {};

// Tests the triangles (0, i, i + 1) of the fan in turn. A point is outside a triangle when its
// three cross products have mixed signs, so either winding works and a point on an edge counts as
// inside. Fewer than three points contain nothing.
bool Contains(const std::vector<Vec2>& fan, const Vec2& p) {
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    const Vec2 a = fan[0], b = fan[i], c = fan[i + 1];
    const auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST_P(FilledImageTest, CoversTheRightShare) {
  const FillCase& c = GetParam();
  std::vector<Vec2> fan;
  engine::FilledImagePolygon(Vec2(0), Vec2(100), static_cast<int>(c.method), c.origin, c.clockwise, c.amount, fan);
  // The slack is needed because a share of the turn is not quite the same share of a square: 0.6
  // of a turn is half the square and 36 degrees more, which covers about 0.591.
  EXPECT_NEAR(PolygonArea(fan) / 10000.0f, c.areaFraction, 0.01f);
  EXPECT_TRUE(Contains(fan, c.insidePoint));
}

using Fill = engine::Image::FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Shapes, FilledImageTest,
    ::testing::Values(FillCase{Fill::Horizontal, 0, true, 0.3f, 0.3f, {10, 50}},
                      FillCase{Fill::Horizontal, 1, true, 0.3f, 0.3f, {90, 50}},
                      FillCase{Fill::Vertical, 0, true, 0.5f, 0.5f, {50, 20}},
                      // From the top, clockwise: the first quarter is the top-right.
                      FillCase{Fill::Radial360, 2, true, 0.25f, 0.25f, {80, 80}},
                      FillCase{Fill::Radial360, 2, false, 0.25f, 0.25f, {20, 80}},
                      FillCase{Fill::Radial360, 0, true, 0.6f, 0.6f, {10, 90}},
                      FillCase{Fill::Radial360, 0, true, 1.0f, 1.0f, {99, 1}},
                      FillCase{Fill::Radial180, 0, true, 0.5f, 0.5f, {10, 60}},
                      FillCase{Fill::Radial90, 0, true, 0.5f, 0.5f, {10, 80}}));

TEST(FilledImage, NothingShowsAtZero) {
  std::vector<Vec2> fan;
  engine::FilledImagePolygon(Vec2(0), Vec2(100), static_cast<int>(Fill::Radial360), 0, true, 0.0f, fan);
  // An empty fill gives no points at all, not a polygon of zero area.
  EXPECT_TRUE(fan.empty());
}

}  // namespace
