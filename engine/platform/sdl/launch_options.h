#pragma once
// The command line a desktop build starts with: window, starting scene,
// and the screenshot mode.

#include <string>
#include <vector>

#include "engine/core/viewport.h"

namespace engine::sdl {

inline constexpr const char* kLaunchUsage =
    "usage: darts [--window WxH] [--fullscreen] [--scene NAME]\n"
    "             [--screenshot FILE [--frames N]]\n"
    "  --window WxH      window size in pixels (default 540x960)\n"
    "  --fullscreen      fill the display\n"
    "  --msaa N          multisample anti-aliasing samples, 0 to 8\n"
    "                    (default 4, none on a software renderer)\n"
    "  --scene-scale F   3D drawn at F (0.25 to 1) of the window, the UI at full size\n"
    "                    (default 1)\n"
    "  --safe-area T,B   pixels at the top and bottom kept clear of controls, as\n"
    "                    under a phone's notch; L,T,R,B for all four sides\n"
    "                    (default $DARTS_SAFE_AREA, else none)\n"
    "  --scene NAME      scene to start in\n"
    "  --screenshot FILE render N frames and write the last one as a PNG\n"
    "  --frames N        frames to render before the screenshot (default 30)\n";

struct LaunchOptions {
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  int msaaSamples = -1;  // -1: the window's choice (4, or none on a software renderer)
  float sceneScale = 1.0f;
  Insets safeArea;
  std::string scene;  // empty: the game's own first scene
  std::string screenshotPath;
  int frames = 30;
  bool help = false;
};

// False with a message in `error` for an unknown option or a bad value.
// $DARTS_SAFE_AREA gives the safe area when the command line does not.
bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options, std::string& error);

}  // namespace engine::sdl
