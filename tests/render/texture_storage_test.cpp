// A texture the GPU keeps in 16 bits (5, 6 and 5 bits of red, green and
// blue), drawn texel for texel in a real window: each colour comes out at
// its nearest step, never cut down to the step below.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "screenshot_window.h"

namespace {

using engine::GameObject;

// What an 8-bit value reads after rounding to `top` + 1 steps and back.
int NearestStep(int value, int top) {
  const int step = (value * top + 127) / 255;
  return (step * 255 + top / 2) / top;
}

TEST(TextureStorage, ASixteenBitTextureShowsEachColourAtItsNearestStep) {
  constexpr int kWidth = 270, kHeight = 480, kTexels = 256;
  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
  if (const std::string why = screenshot_test::OpenAndAttach(platform, runtime, kWidth, kHeight); !why.empty()) {
    GTEST_SKIP() << why;
  }
  runtime.scenes().CreateScene("Test");
  GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0, 0, 0, 1);
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>()->scaleWithScreenSize = false;  // canvas units are pixels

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
  GameObject* picture = GameObject::CreateUI("Picture", canvas->transform());
  auto* rect = static_cast<engine::RectTransform*>(picture->transform());
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->set_pivot({0.0f, 0.0f});
  rect->set_sizeDelta({static_cast<float>(kTexels), 8.0f});
  picture->AddComponent<engine::Image>()->sprite = engine::Sprite::FromTexture(texture);

  const std::vector<uint8_t> pixels = screenshot_test::RenderAndRead(runtime, platform, 2);
  screenshot_test::KeepPictureOfThisTest(kWidth, kHeight, pixels);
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
  platform.Detach();
}

}  // namespace
