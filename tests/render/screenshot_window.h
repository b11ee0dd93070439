#pragma once
// The fixed-size window the screenshot tests read their pixels from. A test
// skips (rather than fails) where no window can be opened at that size: the
// pictures only mean something on Xvfb or a large enough screen.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace screenshot_test {

// Opens a width x height window with a GLES 3 context, without vsync so the
// frames run as fast as the tests ask. Empty when the window is open;
// otherwise why not, for the test to skip with.
inline std::string OpenFixedWindow(engine::sdl::SdlPlatform& platform, int width, int height,
                                   bool firstFrameInMemory = false) {
  engine::sdl::WindowOptions window;
  window.width = width;
  window.height = height;
  window.vsync = false;
  window.resizable = false;
  window.firstFrameInMemory = firstFrameInMemory;
  if (!platform.OpenWindow(window)) return "no GLES 3 window: screenshot tests run under xvfb-run (./test.sh)";
  if (platform.drawableWidth() != width || platform.drawableHeight() != height) {
    return "the display cannot hold a " + std::to_string(width) + "x" + std::to_string(height) + " window";
  }
  return {};
}

// Opens the window as OpenFixedWindow does, then attaches `runtime` to it, so
// that its frames draw there. Empty when attached; otherwise why not.
inline std::string OpenAndAttach(engine::sdl::SdlPlatform& platform, engine::Runtime& runtime, int width, int height,
                                 bool firstFrameInMemory = false) {
  std::string why = OpenFixedWindow(platform, width, height, firstFrameInMemory);
  if (why.empty()) platform.Attach(runtime);
  return why;
}

// A test scene: a camera clearing to `background` and `texture` laid as an
// image of `size` pixels in the screen's bottom-left corner (the canvas in
// screen pixels), so that the picture's first rows show the texture.
inline void ShowTextureInTheCorner(engine::Runtime& runtime, const engine::TexturePtr& texture, engine::Vec2 size,
                                   const engine::Color& background) {
  runtime.scenes().CreateScene("Test");
  engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = background;
  engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>()->scaleWithScreenSize = false;  // canvas units are pixels
  engine::GameObject* picture = engine::GameObject::CreateUI("Picture", canvas->transform());
  auto* rect = static_cast<engine::RectTransform*>(picture->transform());
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->set_pivot({0.0f, 0.0f});
  rect->set_sizeDelta(size);
  picture->AddComponent<engine::Image>()->sprite = engine::Sprite::FromTexture(texture);
}

// Runs `frames` frames at 60 a second, then reads the picture and presents it.
inline std::vector<uint8_t> RenderAndRead(engine::Runtime& runtime, engine::sdl::SdlPlatform& platform,
                                          int frames) {
  for (int i = 0; i < frames; ++i) runtime.Frame(1.0f / 60.0f);
  std::vector<uint8_t> pixels = platform.ReadPixels();
  platform.Present();
  return pixels;
}

// Pixels of two RGBA pictures more than `tolerance` apart in red, green or blue.
inline int PixelsApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
  int apart = 0;
  for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    bool far = false;
    for (size_t c = 0; c < 3; ++c) far = far || std::abs(int(a[i + c]) - int(b[i + c])) > tolerance;
    apart += far ? 1 : 0;
  }
  return apart;
}

// Single channel values (alpha too) of two pictures more than `tolerance` apart.
inline int ChannelsApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
  int apart = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) apart += std::abs(int(a[i]) - int(b[i])) > tolerance ? 1 : 0;
  return apart;
}

// With DARTS_SHOT_DIR set, writes the picture a test last read there as
// <dir>/<name>.png, so a failed colour check can be looked at.
inline void KeepPicture(const std::string& name, int width, int height, const std::vector<uint8_t>& pixels) {
  const char* dir = std::getenv("DARTS_SHOT_DIR");
  if (dir == nullptr || pixels.empty()) return;
  engine::WritePng(std::string(dir) + "/" + name + ".png", width, height, pixels);
}

// The same under the running test's name.
inline void KeepPictureOfThisTest(int width, int height, const std::vector<uint8_t>& pixels) {
  KeepPicture(::testing::UnitTest::GetInstance()->current_test_info()->name(), width, height, pixels);
}

// A fixture over one Width x Height window with a runtime attached to it,
// skipped where the window does not open. A fixture that builds more in its
// SetUp calls this one's first and returns when IsSkipped(). With
// DARTS_SHOT_DIR set, the picture a test read last (RenderFrames) is kept
// there under the test's name.
template <int Width, int Height>
class FixedWindowTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = Width;
  static constexpr int kHeight = Height;

  void SetUp() override {
    if (const std::string why = OpenAndAttach(platform_, runtime_, kWidth, kHeight); !why.empty()) GTEST_SKIP() << why;
  }

  void TearDown() override {
    KeepPictureOfThisTest(kWidth, kHeight, pixels_);
    platform_.Detach();
    runtime_.scenes().Clear();
  }

  void RenderFrames(int n) { pixels_ = RenderAndRead(runtime_, platform_, n); }

  engine::Runtime runtime_;
  engine::sdl::SdlPlatform platform_;
  std::vector<uint8_t> pixels_;
};

}  // namespace screenshot_test
