#pragma once
// The game's command line: the window's options plus where the profile lives.
// Parsed apart from starting anything, so that bad input is refused before a
// window opens (and so that it can be exercised on its own).

#include <string>
#include <vector>

#include "engine/platform/sdl/launch_options.h"

namespace darts_app {

inline constexpr const char* kGameUsage =
    "  --data-dir DIR    where the player's profile is kept\n"
    "                    (default $DARTS_DATA_DIR, else $XDG_DATA_HOME/darts)\n"
    "  --tour DIR        visit every screen and write DIR/<screen>.png of each\n"
    "  --dev             development diagnostics on stderr (also DARTS_DEV=1)\n"
    "  --first-frame-report FD\n"
    "                    once the first frame is on screen, write \"first-frame NS\"\n"
    "                    (NS: CLOCK_MONOTONIC nanoseconds) to the open file descriptor FD\n";

struct GameOptions {
  engine::sdl::LaunchOptions launch;
  std::string dataDir;  // empty: the default place
  std::string tourDir;  // empty: no tour, the game itself
  bool development = false;  // --dev: the information diagnostics too
  int firstFrameReportFd = -1;  // -1: no report
};

// A development run: --dev, or DARTS_DEV set to anything but 0.
bool DevelopmentRequested(const GameOptions& options);

// args without the program name. False with the reason in `error` for an
// unknown option, a missing or empty value, or a value out of range.
bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error);

}  // namespace darts_app
