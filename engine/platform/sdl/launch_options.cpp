/*
 * Turns the command line into launch options in one pass from left to right, so a repeated option
 * keeps its last value. The environment's safe area is read first, which lets the command line
 * overwrite it. Parsing stops at the first bad argument with a message, and options read before it
 * stay written. The safe area is checked against the window only after the pass, when both are
 * final.
 */
#include "engine/platform/sdl/launch_options.h"

#include <cstdlib>
#include <string>

#include "engine/platform/sdl/sdl_platform.h"

namespace engine::sdl {

// `args` must not include the program's name: its first entry is already read as an option.
bool ParseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options, std::string& error) {
  // A variable set to nothing counts as unset.
  if (const char* fromEnvironment = std::getenv("DARTS_SAFE_AREA"); fromEnvironment && *fromEnvironment) {
    if (!ParseInsets(fromEnvironment, options.safeArea)) {
      error = std::string("DARTS_SAFE_AREA takes TOP,BOTTOM or LEFT,TOP,RIGHT,BOTTOM pixels, not \"") +
              fromEnvironment + "\"";
      return false;
    }
  }
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the current one and moves `i` onto it, so the loop's own step then
    // goes past the value. On failure `error` is already filled in and the caller only has to
    // return.
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      // An empty value would quietly mean the default (no screenshot, the boot scene).
      if (args[i + 1].empty()) {
        error = arg + " needs a value, not an empty one";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--window") {
      if (!value(text)) return false;
      if (!ParseWindowSize(text, options.windowWidth, options.windowHeight)) {
        error = "--window takes WIDTHxHEIGHT, e.g. 540x960, not \"" + text + "\"";
        return false;
      }
    } else if (arg == "--msaa") {
      if (!value(text)) return false;
      char* end = nullptr;
      const long samples = std::strtol(text.c_str(), &end, 10);
      // Refuses text without a number and text with anything after it, such as "4x". A number too
      // large for long comes back clamped to its limit, so the range test catches it too.
      if (end == text.c_str() || *end != '\0' || samples < 0 || samples > 8) {
        error = "--msaa takes a sample count from 0 to 8, not \"" + text + "\"";
        return false;
      }
      options.msaaSamples = static_cast<int>(samples);
    } else if (arg == "--scene-scale") {
      if (!value(text)) return false;
      char* end = nullptr;
      const float scale = std::strtof(text.c_str(), &end);
      // Written as a negated range so that "nan", which strtof accepts, is refused: each
      // comparison with it is false.
      if (end == text.c_str() || *end != '\0' || !(scale >= 0.25f && scale <= 1.0f)) {
        error = "--scene-scale takes a fraction from 0.25 to 1, not \"" + text + "\"";
        return false;
      }
      options.sceneScale = scale;
    } else if (arg == "--safe-area") {
      if (!value(text)) return false;
      if (!ParseInsets(text.c_str(), options.safeArea)) {
        error = "--safe-area takes TOP,BOTTOM or LEFT,TOP,RIGHT,BOTTOM pixels, e.g. 96,48, not \"" + text + "\"";
        return false;
      }
    } else if (arg == "--scene") {
      if (!value(options.scene)) return false;
    } else if (arg == "--screenshot") {
      if (!value(options.screenshotPath)) return false;
    } else if (arg == "--frames") {
      if (!value(text)) return false;
      char* end = nullptr;
      const long frames = std::strtol(text.c_str(), &end, 10);
      if (end == text.c_str() || *end != '\0' || frames < 1 || frames > 100000) {
        error = "--frames takes a whole number from 1 to 100000, not \"" + text + "\"";
        return false;
      }
      options.frames = static_cast<int>(frames);
    } else {
      error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  // Edges that meet in the middle leave the layout no room: its top and bottom
  // rows trade places. Half of each side is far beyond any phone's notch and bar.
  const Insets& edges = options.safeArea;
  // In a 540x960 window top and bottom may add up to 480 and left and right to 270, so 96,48
  // passes with 144. Fullscreen skips the test because the window then takes the display's size,
  // not this one.
  if (!options.fullscreen && (edges.top + edges.bottom > options.windowHeight / 2.0f ||
                              edges.left + edges.right > options.windowWidth / 2.0f)) {
    error = "the safe area may take at most half of each side of the " + std::to_string(options.windowWidth) + "x" +
            std::to_string(options.windowHeight) + " window";
    return false;
  }
  return true;
}

}  // namespace engine::sdl
