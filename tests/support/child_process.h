// Runs a piece of a test in a child process that ends without any shutdown
// (no destructors, no atexit), as a game killed mid-session would.

#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace test_support {

// Runs `body` in a forked child, which exits with the status `body` returns
// (straight away, through _exit). Returns that status, or -1 when the child
// could not be made or did not exit normally.
template <typename Body>
int RunInDyingChild(Body&& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(std::forward<Body>(body)());
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test_support
