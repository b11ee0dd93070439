// Opening the window may lean on the environment for its set-up, but leaves
// it as it found it: a compose file the player names is kept, and none is
// left named where there was none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/sdl/sdl_platform.h"
#include "screenshot_window.h"

namespace {

TEST(WindowEnvironment, TheComposeFileSettingIsLeftAsItWas) {
  for (const char* named : {static_cast<const char*>(nullptr), "/tmp/players-own-compose"}) {
    if (named) {
      setenv("XCOMPOSEFILE", named, 1);
    } else {
      unsetenv("XCOMPOSEFILE");
    }
    {
      engine::sdl::SdlPlatform platform;
      if (const std::string why = screenshot_test::OpenFixedWindow(platform, 64, 64); !why.empty()) {
        unsetenv("XCOMPOSEFILE");
        GTEST_SKIP() << why;
      }
      const char* after = std::getenv("XCOMPOSEFILE");
      if (named) {
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(std::string(after), named);
      } else {
        EXPECT_EQ(after, nullptr) << after;
      }
    }
  }
  unsetenv("XCOMPOSEFILE");
}

}  // namespace
