// A landscape window shows the portrait game in its middle: black bars at
// the sides, the cameras' picture and the UI inside the game's screen, whose
// bottom-left corner is where the UI's bottom-left corner lands.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/gl/gl_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "screenshot_window.h"
#include "test_quads.h"

namespace {

using engine::GameObject;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

// A 960 x 540 window (a landscape one, which boxes the portrait game), a
// camera with a blue background and a UI square in the game's bottom-left
// corner; skipped where no window opens.
class BoxedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = screenshot_test::OpenAndAttach(platform, runtime, 960, 540); !why.empty()) {
      GTEST_SKIP() << why;
    }
    runtime.scenes().CreateScene("Test");
    camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    GameObject* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* cornerObject = GameObject::CreateUI("Corner", canvas->transform());
    auto* rect = static_cast<engine::RectTransform*>(cornerObject->transform());
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->set_pivot({0.0f, 0.0f});
    rect->set_sizeDelta({100.0f, 100.0f});
    corner = cornerObject->AddComponent<engine::Image>();
    corner->set_color(engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  }
  void TearDown() override { platform.Detach(); }

  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
  engine::Camera* camera = nullptr;
  engine::Image* corner = nullptr;
};

TEST_F(BoxedWindowTest, TheGameIsDrawnInTheMiddleWithBlackBars) {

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
}

// Kept pictures (the still scenery, the unchanged UI) are copied back to
// the game's screen, not to the window's corner: a boxed window shows the
// same frame kept as drawn in full.
TEST_F(BoxedWindowTest, KeptPicturesLandInTheGamesScreen) {
  camera->transform()->set_position(engine::Vec3(0.0f, 0.0f, -5.0f));
  const auto quad = [](const char* name, float z, float size, const engine::Color& color, bool isStatic) {
    engine::Material* material = render_test::AddQuad(name, z, size, isStatic)->material();
    material->lit = false;
    material->color = color;
  };
  quad("Wall", 1.0f, 1.5f, engine::Color(1.0f, 0.0f, 0.0f, 1.0f), true);
  quad("Dart", 0.8f, 0.3f, engine::Color(0.0f, 1.0f, 0.0f, 1.0f), false);
  // Moving too, and behind the wall: the wall's depth laid again must hide it.
  quad("Behind", 1.2f, 0.6f, engine::Color(1.0f, 0.0f, 1.0f, 1.0f), false);
  corner->set_color(engine::Color(1.0f, 1.0f, 0.0f, 1.0f));

  engine::gl::GlDevice& device = *platform.device();
  // One small square is cheaper drawn than laid from a picture: kept anyway.
  platform.sceneRenderer().set_weighsUiPicture(false);
  device.SetKeepStill(false);
  platform.sceneRenderer().set_keepsUiPicture(false);
  const std::vector<uint8_t> full = screenshot_test::RenderAndRead(runtime, platform, 3);
  device.SetKeepStill(true);
  platform.sceneRenderer().set_keepsUiPicture(true);
  const std::vector<uint8_t> kept = screenshot_test::RenderAndRead(runtime, platform, 4);
  ASSERT_GT(platform.sceneRenderer().stats().stillItems, 0) << "the scenery's picture was not kept";
  ASSERT_TRUE(platform.sceneRenderer().stats().uiInStill) << "the UI's picture was not kept with it";
  screenshot_test::KeepPicture("boxed_kept", 960, 540, kept);
  // The UI square's top edge falls between two rows of pixels; drawn into
  // the kept picture, that row may come out the other way (one row of 37).
  EXPECT_LT(screenshot_test::ChannelsApart(full, kept, 2), 3 * 40) << "of " << full.size() << " channel values";
  const Rgb bar = PixelAt(kept, 960, 100, 270);
  EXPECT_LT(bar.r + bar.g + bar.b, 10) << "something was copied into the bar";
  const Rgb wall = PixelAt(kept, 960, 480 + 40, 270);
  EXPECT_GT(wall.r, 200);
  EXPECT_LT(wall.b, 40) << "what lies behind the wall shows through it";
}

}  // namespace
