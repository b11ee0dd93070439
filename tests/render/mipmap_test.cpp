// Textures filtered through mip levels, drawn much smaller than their texels
// in a real window: every level is there (a missing one leaves the texture
// incomplete, which samples black) and each is the average of the texels
// it stands for.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/core/runtime.h"
#include "screenshot_window.h"

namespace {

struct MipCase {
  const char* name;
  int width, height;
  engine::FilterMode filter;
};

void PrintTo(const MipCase& c, std::ostream* out) { *out << c.name; }

class MipmapTest : public screenshot_test::FixedWindowTest<270, 480>, public ::testing::WithParamInterface<MipCase> {};

TEST_P(MipmapTest, ACheckerDrawnSmallShowsItsAverageColour) {
  const MipCase& c = GetParam();
  // Red and blue texels in a checker: every level below the first is purple.
  auto texture = std::make_shared<engine::Texture>("Checker", c.width, c.height);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      texture->SetPixel(x, y, (x + y) % 2 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 1));
    }
  }
  texture->filterMode = c.filter;
  texture->MarkChanged();
  // On green: a missing picture reads green, an incomplete texture black.
  screenshot_test::ShowTextureInTheCorner(runtime_, texture, {8.0f, 8.0f}, engine::Color(0, 1, 0, 1));

  RenderFrames(2);
  const std::vector<uint8_t>& pixels = pixels_;
  for (const int at : {2, 4, 5}) {
    const size_t i = (static_cast<size_t>(at) * kWidth + at) * 4;
    EXPECT_NEAR(pixels[i], 128, 24) << c.name << " red at " << at;
    EXPECT_LT(pixels[i + 1], 12) << c.name << " green at " << at;
    EXPECT_NEAR(pixels[i + 2], 128, 24) << c.name << " blue at " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MipmapTest,
                         ::testing::Values(MipCase{"square, nearest level", 64, 64, engine::FilterMode::Mipmapped},
                                           MipCase{"odd sides, two levels blended", 63, 33,
                                                   engine::FilterMode::Trilinear},
                                           MipCase{"one texel high", 128, 1, engine::FilterMode::Mipmapped}),
                         [](const ::testing::TestParamInfo<MipCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
