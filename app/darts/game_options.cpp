/*
 * Fills a GameOptions in one pass over the arguments: options known here are consumed together
 * with their values, and whatever is left is collected in order and handed to the window's own
 * parser at the end. A mistake in an option handled here is therefore reported before one in a
 * window option. The development switch can also come from the environment, which is read only
 * when asked for, after parsing.
 */
#include "app/darts/game_options.h"

#include <charconv>
#include <cstdlib>

namespace darts_app {

bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error) {
  static const std::string kDataDir = "--data-dir";
  std::vector<std::string> windowArgs;
  bool dataDirGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--dev") {
      options.development = true;
      continue;
    }
    if (arg == "--first-frame-report") {
      // A descriptor the launcher opened for us: digits only, within an int.
      const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
      int fd = -1;
      const auto parsed = std::from_chars(value.data(), value.data() + value.size(), fd);
      // from_chars stops quietly at the first character it cannot use, so "3x" is caught by the
      // end pointer; "-1" parses and is caught by fd < 0, and 99999999999 by the range error in
      // ec.
      if (value.empty() || parsed.ec != std::errc() || parsed.ptr != value.data() + value.size() || fd < 0) {
        error = "--first-frame-report takes an open file descriptor number, not \"" + value + "\"";
        return false;
      }
      options.firstFrameReportFd = fd;
      ++i;
      continue;
    }
    if (arg == "--tour") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--tour needs a directory";
        return false;
      }
      options.tourDir = args[++i];
      continue;
    }
    // The "=" is part of the prefix, so "--data-directory" does not match and goes on to the
    // window's parser.
    const bool joined = arg.rfind(kDataDir + "=", 0) == 0;
    if (arg != kDataDir && !joined) {
      windowArgs.push_back(arg);
      continue;
    }
    if (!joined && i + 1 >= args.size()) {
      error = kDataDir + " needs a value";
      return false;
    }
    const std::string value = joined ? arg.substr(kDataDir.size() + 1) : args[++i];
    // An empty directory would quietly mean the default profile.
    if (value.empty()) {
      error = kDataDir + " needs a directory, not an empty one";
      return false;
    }
    if (dataDirGiven) {
      error = kDataDir + " given twice";
      return false;
    }
    dataDirGiven = true;
    options.dataDir = value;
  }
  return engine::sdl::ParseLaunchOptions(windowArgs, options.launch, error);
}

bool DevelopmentRequested(const GameOptions& options) {
  if (options.development) return true;
  const char* env = std::getenv("DARTS_DEV");
  // DARTS_DEV set to nothing counts as unset; only an exact "0" turns it off, so "00" or "no"
  // still turns it on.
  return env && *env && std::string(env) != "0";
}

}  // namespace darts_app
