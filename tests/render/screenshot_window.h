#pragma once
// The fixed-size window the screenshot tests read their pixels from. A test
// skips (rather than fails) where no window can be opened at that size: the
// pictures only mean something on Xvfb or a large enough screen.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/image_file.h"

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

}  // namespace screenshot_test
