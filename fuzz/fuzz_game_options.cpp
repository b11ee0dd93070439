// The game's command line: every argument list is either taken or refused
// with a reason, and what is taken is within the game's limits.

#include <cstdlib>

#include "app/darts/game_options.h"
#include "fuzz/fuzz_args.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  darts_app::GameOptions options;
  std::string error;
  if (darts_app::ParseGameOptions(fuzz::SplitArguments(data, size), options, error)) {
    const engine::sdl::LaunchOptions& launch = options.launch;
    if (launch.windowWidth < 16 || launch.windowWidth > 16384 || launch.windowHeight < 16 ||
        launch.windowHeight > 16384 || launch.frames < 1 || launch.frames > 100000)
      std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal must say why
  }
  return 0;
}
