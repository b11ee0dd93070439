#pragma once

#include <string>
#include <vector>

// The subcommands of darts-tool, one file each. Each returns the exit status
// and throws UsageError for a bad command line.
namespace DartsTool {

int RunScore(const std::vector<std::string>& args);
int RunThrow(const std::vector<std::string>& args);
int RunCheckout(const std::vector<std::string>& args);
int RunSimulate(const std::vector<std::string>& args);

}  // namespace DartsTool
