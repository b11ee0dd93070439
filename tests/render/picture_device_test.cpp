// Frames drawn in memory: a flat UI frame comes out as the GPU draws it
// (text through the atlas's mip levels, fills, a faded group, black bars
// around a boxed screen), and whatever the picture cannot draw is left to
// the GPU rather than shown wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picture_device.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screenshot_window.h"

namespace {

using engine::Color;
using engine::GameObject;

engine::RectTransform* Place(GameObject* object, engine::Vec2 centre, engine::Vec2 size) {
  auto* rect = static_cast<engine::RectTransform*>(object->transform());
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(centre);
  return rect;
}

// A screen like the boot logos' and the menus': a coloured background,
// panels, a faded group and texts of several sizes.
void BuildFlatScreen() {
  GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = Color(0.05f, 0.1f, 0.3f, 1.0f);
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
  Place(panel, {0.0f, 300.0f}, {800.0f, 500.0f});
  panel->AddComponent<engine::Image>()->set_color(Color(0.9f, 0.2f, 0.1f, 0.6f));
  GameObject* faded = GameObject::CreateUI("Faded", canvas->transform());
  Place(faded, {0.0f, -400.0f}, {900.0f, 300.0f});
  faded->AddComponent<engine::CanvasGroup>()->set_alpha(0.5f);
  faded->AddComponent<engine::Image>()->set_color(Color(0.2f, 0.9f, 0.3f, 1.0f));
  int line = 0;
  for (const int size : {150, 60, 30}) {
    GameObject* text = GameObject::CreateUI("Text", canvas->transform());
    Place(text, {0.0f, 300.0f - 220.0f * static_cast<float>(line++)}, {1000.0f, 200.0f});
    auto* label = text->AddComponent<engine::Text>();
    label->set_text("OVRANT 180 games");
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->set_color(Color(1.0f, 0.95f, 0.8f, 1.0f));
  }
}

// The memory picture as the window shows it: RGBA, the bottom row first,
// the background around its region.
std::vector<uint8_t> Upright(const engine::PictureDevice& memory) {
  std::vector<uint8_t> out(static_cast<size_t>(memory.width()) * memory.height() * 4);
  const engine::Color& back = memory.background();
  const engine::PixelRect& region = memory.region();
  for (int y = 0; y < memory.height(); ++y) {
    for (int x = 0; x < memory.width(); ++x) {
      uint8_t* o = &out[(static_cast<size_t>(y) * memory.width() + x) * 4];
      const bool inside = x >= region.x && x < region.x + region.width && y >= region.y && y < region.y + region.height;
      if (!inside) {
        for (int c = 0; c < 4; ++c) o[c] = engine::ToByte(back[c]);
        continue;
      }
      const int row = region.y + region.height - 1 - y;
      std::copy_n(&memory.pixels()[(static_cast<size_t>(row) * region.width + (x - region.x)) * 4], 4, o);
    }
  }
  return out;
}

class PictureDeviceTest : public ::testing::TestWithParam<int> {};

// At 270 x 480 and 540 x 960 the texts are drawn from the atlas's smaller
// levels, at 1080 x 1920 from its first.
TEST_P(PictureDeviceTest, AFlatUiFrameComesOutAsTheGpuDrawsIt) {
  const int width = GetParam();
  const int height = width * 16 / 9;
  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
  if (const std::string why = screenshot_test::OpenAndAttach(platform, runtime, width, height); !why.empty()) {
    GTEST_SKIP() << why;
  }
  runtime.scenes().CreateScene("Test");
  BuildFlatScreen();
  const std::vector<uint8_t> gpu = screenshot_test::RenderAndRead(runtime, platform, 2);
  engine::PictureDevice memory(false);
  engine::SceneRenderer renderer;
  renderer.Render(memory, width, height);
  ASSERT_TRUE(memory.complete());
  // Only what the texts and panels cover is copied; the rest is cleared.
  EXPECT_LT(memory.region().width * memory.region().height, width * height);
  const std::vector<uint8_t> upright = Upright(memory);
  screenshot_test::KeepPicture("picture_device_gpu_" + std::to_string(width), width, height, gpu);
  screenshot_test::KeepPicture("picture_device_memory_" + std::to_string(width), width, height, upright);
  // Edges of glyphs and fills may round a step or two apart; nothing more.
  EXPECT_EQ(screenshot_test::PixelsApart(upright, gpu, 13), 0);
  EXPECT_LT(screenshot_test::PixelsApart(upright, gpu, 3), width * height / 100);
  platform.Detach();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureDeviceTest, ::testing::Values(270, 540, 1080));

// A window whose platform draws its first frame in memory where it can.
class PictureFirstFrame : public ::testing::Test {
 protected:
  // Empty when the window is open; otherwise why not.
  std::string Open(int width, int height) {
    std::string why = screenshot_test::OpenAndAttach(platform, runtime, width, height, true);
    if (!why.empty()) return why;
    runtime.scenes().CreateScene("Test");
    return {};
  }
  void TearDown() override { platform.Detach(); }

  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
};

// The platform's first frame in memory, in a window wider than the game:
// the bars stay black and the picture sits where the GPU draws the screen.
TEST_F(PictureFirstFrame, TheFirstFrameInMemoryIsTheSecondAsTheGpuDrawsIt) {
  if (const std::string why = Open(480, 270); !why.empty()) GTEST_SKIP() << why;
  BuildFlatScreen();
  const std::vector<uint8_t> first = screenshot_test::RenderAndRead(runtime, platform, 1);
  ASSERT_TRUE(platform.lastFrameInMemory());
  const std::vector<uint8_t> second = screenshot_test::RenderAndRead(runtime, platform, 1);
  ASSERT_FALSE(platform.lastFrameInMemory());
  screenshot_test::KeepPicture("picture_first_frame", 480, 270, first);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(screenshot_test::PixelsApart(first, second, 13), 0);
  // A bar, left of the game's screen, and the background inside it.
  EXPECT_LT(first[(135 * 480 + 10) * 4 + 2], 10);
  EXPECT_GT(first[(135 * 480 + 240) * 4 + 2], 60);
}

// A first frame with lighting in it is drawn by the GPU.
TEST_F(PictureFirstFrame, AFirstFrameWithLightIsTheGpus) {
  if (const std::string why = Open(270, 480); !why.empty()) GTEST_SKIP() << why;
  GameObject::Create("Camera")->AddComponent<engine::Camera>();
  GameObject* card = GameObject::Create("Card");
  card->transform()->set_position(engine::Vec3(0.0f, 0.0f, 5.0f));
  card->AddComponent<engine::MeshRenderer>(engine::shapes::Quad(1.0f, 1.0f), std::make_shared<engine::Material>("Lit"));
  const std::vector<uint8_t> first = screenshot_test::RenderAndRead(runtime, platform, 1);
  EXPECT_FALSE(platform.lastFrameInMemory());
  const size_t middle = (240 * 270 + 135) * 4;
  EXPECT_GT(first[middle] + first[middle + 1] + first[middle + 2], 30) << "the lit card is missing";
}

// What a flat picture cannot show is left to the GPU: complete() is false.
TEST(PictureDevice, LeavesLightDepthRenderTargetsAndSixteenBitTexturesToTheGpu) {
  const auto lit = [] {
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    GameObject* cube = GameObject::Create("Cube");
    cube->transform()->set_position(engine::Vec3(0.0f, 0.0f, 5.0f));
    cube->AddComponent<engine::MeshRenderer>(engine::shapes::Quad(1.0f, 1.0f),
                                             std::make_shared<engine::Material>("Lit"));
  };
  const auto target = [] {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* view = GameObject::CreateUI("View", canvas->transform());
    Place(view, {0.0f, 0.0f}, {200.0f, 200.0f});
    view->AddComponent<engine::RawImage>()->renderTexture = std::make_shared<engine::RenderTexture>("Shown", 64, 64);
  };
  // A texture the GPU keeps in 16 bits: the picture would show it finer than the GPU does.
  const auto packed = [] {
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* image = GameObject::CreateUI("Image", canvas->transform());
    Place(image, {0.0f, 0.0f}, {200.0f, 200.0f});
    auto texture = std::make_shared<engine::Texture>("Packed", 4, 4);
    texture->storage = engine::TextureStorage::Rgb565;
    image->AddComponent<engine::Image>()->sprite = engine::Sprite::FromTexture(texture);
  };
  for (const auto& build :
       {std::function<void()>(lit), std::function<void()>(target), std::function<void()>(packed)}) {
    engine::Runtime runtime;
    runtime.scenes().CreateScene("Test");
    build();
    engine::PictureDevice memory(true);
    engine::SceneRenderer renderer;
    renderer.Render(memory, 270, 480);
    EXPECT_FALSE(memory.complete());
  }
}

}  // namespace
