// darts-tool's command lines: score, checkout, throw (with and without
// --fly) and short simulations answer or refuse with a usage error.

#include <cstdio>
#include <cstdlib>

#include "app/tool/tool_command.h"
#include "app/tool/tool_commands.h"
#include "darts/core/game_configuration_loader.h"
#include "fuzz/fuzz_args.h"

namespace {

// --config would let an input name any file (or a terminal); the asset has its own target.
std::vector<std::string> WithoutConfig(const std::vector<std::string>& args) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--config") {
      ++i;
      continue;
    }
    kept.push_back(args[i]);
  }
  return kept;
}

// Simulations run only when short: a fuzzer would soon ask for a million matches.
bool ShortSimulation(const std::vector<std::string>& args) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--matches") return args[i + 1] == "1" || args[i + 1] == "2";
  }
  return true;  // refused for want of --matches
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The answers are not what is under test.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the subcommand, the rest is its command line.
  const std::vector<std::string> args = WithoutConfig(fuzz::SplitArguments(data + 1, size - 1));
  try {
    switch (data[0] % 4) {
      case 0: DartsTool::RunScore(args); break;
      case 1: DartsTool::RunCheckout(args); break;
      case 2: DartsTool::RunThrow(args); break;
      case 3:
        if (ShortSimulation(args)) DartsTool::RunSimulate(args);
        break;
    }
  } catch (const DartsTool::UsageError&) {
  } catch (const Ovrant::Darts::GameLogic::Core::GameConfigurationError&) {
  }
  return 0;
}
