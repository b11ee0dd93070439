#pragma once
// The command line of the darts executable.

#include <string>
#include <vector>

namespace Ovrant::Darts::App {

inline constexpr const char* kUsage =
    "usage: darts [--window WxH] [--fullscreen] [--scene NAME]\n"
    "             [--screenshot FILE [--frames N]]\n"
    "  --window WxH      window size in pixels (default 540x960)\n"
    "  --fullscreen      fill the display\n"
    "  --scene NAME      scene to start in (default _Scenes/BoardViewer)\n"
    "  --screenshot FILE render N frames and write the last one as a PNG\n"
    "  --frames N        frames to render before the screenshot (default 30)\n";

struct AppOptions {
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  std::string scene = "_Scenes/BoardViewer";
  std::string screenshotPath;
  int frames = 30;
  bool help = false;
};

// False with a message in `error` for an unknown option or a bad value.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& options, std::string& error);

}  // namespace Ovrant::Darts::App
