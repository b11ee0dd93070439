// A landscape window shows the portrait game in its middle: black bars at
// the sides, the cameras' picture and the UI inside the game's screen, whose
// bottom-left corner is where the UI's bottom-left corner lands.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "screenshot_window.h"

namespace {

using engine::GameObject;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

TEST(BoxedWindowTest, TheGameIsDrawnInTheMiddleWithBlackBars) {
  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
  if (const std::string why = screenshot_test::OpenFixedWindow(platform, 960, 540); !why.empty()) GTEST_SKIP() << why;
  platform.Attach(runtime);
  runtime.scenes().CreateScene("Test");
  auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->backgroundColor = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
  GameObject* canvas = GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  GameObject* corner = GameObject::CreateUI("Corner", canvas->transform());
  auto* rect = static_cast<engine::RectTransform*>(corner->transform());
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->set_pivot({0.0f, 0.0f});
  rect->set_sizeDelta({100.0f, 100.0f});
  corner->AddComponent<engine::Image>()->set_color(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));

  const std::vector<uint8_t> pixels = screenshot_test::RenderAndRead(runtime, platform, 2);
  screenshot_test::KeepPictureOfThisTest(960, 540, pixels);
  const engine::GameViewport& viewport = platform.viewport();
  ASSERT_EQ(viewport.x, 277);
  ASSERT_EQ(viewport.width, 405);
  EXPECT_EQ(engine::Screen::width(), 405);
  const Rgb bar = PixelAt(pixels, 960, 100, 270);
  EXPECT_LT(bar.r + bar.g + bar.b, 10);
  const Rgb rightBar = PixelAt(pixels, 960, 900, 270);
  EXPECT_LT(rightBar.r + rightBar.g + rightBar.b, 10);
  const Rgb middle = PixelAt(pixels, 960, 480, 270);
  EXPECT_GT(middle.b, 200);
  EXPECT_LT(middle.r, 40);
  // The UI's corner square: at the game's bottom-left, not the window's.
  const Rgb square = PixelAt(pixels, 960, viewport.x + 5, 5);
  EXPECT_GT(square.r, 200);
  EXPECT_LT(square.b, 40);
  const Rgb left = PixelAt(pixels, 960, viewport.x - 5, 5);
  EXPECT_LT(left.r + left.g + left.b, 10);
  platform.Detach();
}

}  // namespace
