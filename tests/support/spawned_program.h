// Starts a built program as its own process (the darts executable, mostly)
// and waits for it, for the tests and benchmarks that watch the whole
// program start, draw and exit. Header-only so that bench/ can use it too.

#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace test_support {

// The monotonic clock in nanoseconds: the clock the game stamps its
// first-frame report with.
inline int64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// This process's environment with some variables replaced or removed
// (an empty value removes).
inline std::vector<std::string> EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool changed = false;
    for (const auto& change : changes) changed = changed || text.rfind(change.first + "=", 0) == 0;
    if (!changed) result.push_back(text);
  }
  for (const auto& change : changes) {
    if (!change.second.empty()) result.push_back(change.first + "=" + change.second);
  }
  return result;
}

// Starts `args[0]` with `args` and `environment`; its standard output and
// error go to the file `log`, and its descriptor 3 is `reportFd` when that is
// given (whatever number it has here). 0 when it could not start.
inline pid_t SpawnWithLog(std::vector<std::string> args, std::vector<std::string> environment, const std::string& log,
                          int reportFd = -1) {
  std::vector<char*> argv, envp;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  if (reportFd >= 0) posix_spawn_file_actions_adddup2(&actions, reportFd, 3);
  pid_t child = 0;
  const int failed = posix_spawn(&child, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? 0 : child;
}

// Waits for `child` to end by itself, killing it once `limit` has passed.
// Its exit status; -1 when a signal ended it or it had to be killed.
inline int FinishChild(pid_t child, std::chrono::milliseconds limit) {
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

}  // namespace test_support
