// Runs one of the built programs (or any shell command) and collects what it
// printed, for tests of the executables themselves.

#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace test_support {

// The path of a built program, e.g. BuiltProgram("app/darts"). ctest says
// where the build is; a suite run by hand from the build folder finds it too.
inline std::string BuiltProgram(const std::string& relative) {
  const char* binaryDir = std::getenv("DARTS_BINARY_DIR");
  return std::string(binaryDir != nullptr ? binaryDir : ".") + "/" + relative;
}

struct CommandRun {
  int exitCode = -1;  // -1 when it could not start or was killed by a signal
  std::string output;  // its standard output, all of it
};

// Runs `command` through the shell; redirections inside it choose which
// stream ends up in `output`.
inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.output.append(buffer, read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace test_support
