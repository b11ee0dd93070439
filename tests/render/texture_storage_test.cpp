// A texture the GPU keeps in 16 bits (5, 6 and 5 bits of red, green and
// blue), drawn texel for texel in a real window: each colour comes out at
// its nearest step, never cut down to the step below.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/runtime.h"
#include "screenshot_window.h"

namespace {

// What an 8-bit value reads after rounding to `top` + 1 steps and back.
int NearestStep(int value, int top) {
  const int step = (value * top + 127) / 255;
  return (step * 255 + top / 2) / top;
}

class TextureStorage : public screenshot_test::FixedWindowTest<270, 480> {};

TEST_F(TextureStorage, ASixteenBitTextureShowsEachColourAtItsNearestStep) {
  constexpr int kTexels = 256;
  // Every 8-bit value once in red, falling in green, scattered in blue.
  auto texture = std::make_shared<engine::Texture>("Ramp", kTexels, 1);
  const auto source = [](int x, int channel) { return channel == 0 ? x : channel == 1 ? 255 - x : (x * 7) % 256; };
  for (int x = 0; x < kTexels; ++x) {
    for (int c = 0; c < 3; ++c) texture->pixels()[static_cast<size_t>(x) * 4 + c] = static_cast<uint8_t>(source(x, c));
    texture->pixels()[static_cast<size_t>(x) * 4 + 3] = 255;
  }
  texture->filterMode = engine::FilterMode::Point;
  texture->storage = engine::TextureStorage::Rgb565;
  texture->MarkChanged();
  screenshot_test::ShowTextureInTheCorner(runtime_, texture, {static_cast<float>(kTexels), 8.0f},
                                          engine::Color(0, 0, 0, 1));

  RenderFrames(2);
  const std::vector<uint8_t>& pixels = pixels_;
  int rounded = 0;
  for (int x = 0; x < kTexels; ++x) {
    const size_t i = (static_cast<size_t>(4) * kWidth + static_cast<size_t>(x)) * 4;
    for (int c = 0; c < 3; ++c) {
      const int top = c == 1 ? 63 : 31;
      EXPECT_NEAR(pixels[i + c], NearestStep(source(x, c), top), 1) << "channel " << c << " of texel " << x;
      rounded += std::abs(pixels[i + c] - source(x, c)) > 1 ? 1 : 0;
    }
  }
  EXPECT_GT(rounded, kTexels) << "the texture was drawn from 8-bit texels";
}

}  // namespace
