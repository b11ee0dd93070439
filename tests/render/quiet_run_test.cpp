// The darts program as a player starts it writes warnings and errors only;
// the development switch (--dev, or DARTS_DEV=1) brings the diagnostics back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

using GameRun = test_support::CommandRun;

// Runs the game in screenshot mode through the boot scene into the loading
// window, on a scratch profile; returns what it wrote to stderr.
GameRun RunGame(const std::string& environment, const std::string& extraOptions) {
  const test_support::ScratchDir scratch("darts-quiet-run");
  const std::string dataDir = (scratch.path() / "profile").string();
  const std::string output = (scratch.path() / "shot.png").string();
  return test_support::RunCommand(environment + " \"" + test_support::BuiltProgram("app/darts") + "\" " + extraOptions +
                                  " --data-dir \"" + dataDir + "\" --screenshot \"" + output +
                                  "\" --frames 300 --window 270x480 2>&1 >/dev/null");
}

// The lines of a text.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class QuietRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DARTS_BINARY_DIR")) GTEST_SKIP() << "run through ctest, which says where the build is";
  }
};

// A display driver or sound library may write lines of its own; those show
// in both runs. Everything the normal run writes must also be written by the
// development run, and none of the development run's own notes may show.
TEST_F(QuietRunTest, ANormalRunWritesNoDiagnosticsAndTheSwitchBringsThemBack) {
  const GameRun normal = RunGame("env -u DARTS_DEV", "");
  if (normal.exitCode != 0) GTEST_SKIP() << "no window for the darts program here: " << normal.output;
  for (const auto& [environment, options] :
       {std::pair<std::string, std::string>{"env -u DARTS_DEV", "--dev"},
        std::pair<std::string, std::string>{"env DARTS_DEV=1", ""}}) {
    const GameRun development = RunGame(environment, options);
    ASSERT_EQ(development.exitCode, 0) << development.output;
    // The platform notes the window it opened and what draws it.
    const std::string note = "Window of 270 x 480 pixels, drawn by ";
    EXPECT_NE(development.output.find(note), std::string::npos)
        << environment << " " << options << ": " << development.output;
    EXPECT_EQ(normal.output.find(note), std::string::npos) << normal.output;
    const std::vector<std::string> developmentLines = LinesOf(development.output);
    for (const std::string& line : LinesOf(normal.output)) {
      EXPECT_NE(std::find(developmentLines.begin(), developmentLines.end(), line), developmentLines.end())
          << "only the normal run wrote: " << line;
    }
    EXPECT_LT(LinesOf(normal.output).size(), developmentLines.size());
  }
}

}  // namespace
