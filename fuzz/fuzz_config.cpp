// The configuration asset: any text either loads or is refused with a
// GameConfigurationError; nothing else may escape, crash or hang.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "darts/core/game_configuration_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Ovrant::Darts::GameLogic::Core;
  try {
    const GameConfiguration config =
        ParseGameConfiguration(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    // What loaded must be usable by the flight.
    (void)config.EvaluateHeight(0.5f);
    (void)config.EvaluateHeightOffset(0.5f);
    (void)config.GetHorizonOffset(100.0f);
  } catch (const GameConfigurationError&) {
  }
  return 0;
}
