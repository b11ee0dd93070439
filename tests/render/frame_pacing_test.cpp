// The window's frame loop shows no more frames than the display does, even
// where the swap does not wait for it (Xvfb, a software GL): a frame loop
// spinning at hundreds of frames a second sees a moving mouse at rest in
// most frames, and a swipe reads as a finger that stopped.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/runtime.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

TEST(FramePacing, AWindowWithVsyncNeverRunsFasterThanItsDisplay)
{
    engine::sdl::SdlPlatform platform;
    engine::sdl::WindowOptions window;
    window.width = 64;
    window.height = 64;
    window.vsync = true;
    if (!platform.OpenWindow(window)) GTEST_SKIP() << "no GLES 3 window: run under xvfb-run (./test.sh)";
    ASSERT_GT(platform.framePeriod(), 0.0f);
    ASSERT_LE(platform.framePeriod(), 1.0f / 20.0f);

    engine::Runtime runtime;
    platform.Attach(runtime);
    engine::sdl::LoopOptions loop;
    loop.maxFrames = 30;
    const auto begin = std::chrono::steady_clock::now();
    engine::sdl::RunLoop(runtime, platform, loop);
    const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - begin).count();
    platform.Detach();
    // A lower bound only: a slow machine takes longer, never shorter.
    EXPECT_GE(seconds, 29.0f * 0.9f * platform.framePeriod());
}

}  // namespace
