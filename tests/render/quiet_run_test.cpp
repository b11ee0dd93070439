// The darts program as a player starts it writes warnings and errors only;
// the development switch (--dev, or DARTS_DEV=1) brings the diagnostics back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct GameRun {
  int status = -1;
  std::string stderrText;
};

// Runs the game in screenshot mode through the boot scene into the loading
// window, on a scratch profile; returns what it wrote to stderr.
GameRun RunGame(const std::string& environment, const std::string& extraOptions) {
  const char* binaryDir = std::getenv("DARTS_BINARY_DIR");
  // Own names per process: two test programs may run at once.
  const std::string scratch = ::testing::TempDir() + "darts_quiet_run_" + std::to_string(getpid());
  const std::string dataDir = scratch + "_profile";
  std::filesystem::remove_all(dataDir);
  const std::string output = scratch + ".png";
  const std::string command = environment + " \"" + std::string(binaryDir) + "/app/darts\" " + extraOptions +
                              " --data-dir \"" + dataDir + "\" --screenshot \"" + output +
                              "\" --frames 300 --window 270x480 2>&1 >/dev/null";
  GameRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> chunk{};
  while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) run.stderrText += chunk.data();
  run.status = pclose(pipe);
  std::filesystem::remove_all(dataDir);
  std::filesystem::remove(output);
  return run;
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
  if (normal.status != 0) GTEST_SKIP() << "no window for the darts program here: " << normal.stderrText;
  for (const auto& [environment, options] :
       {std::pair<std::string, std::string>{"env -u DARTS_DEV", "--dev"},
        std::pair<std::string, std::string>{"env DARTS_DEV=1", ""}}) {
    const GameRun development = RunGame(environment, options);
    ASSERT_EQ(development.status, 0) << development.stderrText;
    // The window manager notes each window scene it loads for the first time.
    const std::string note = "LoadingUISceneScene is not loaded";
    EXPECT_NE(development.stderrText.find(note), std::string::npos)
        << environment << " " << options << ": " << development.stderrText;
    EXPECT_EQ(normal.stderrText.find(note), std::string::npos) << normal.stderrText;
    const std::vector<std::string> developmentLines = LinesOf(development.stderrText);
    for (const std::string& line : LinesOf(normal.stderrText)) {
      EXPECT_NE(std::find(developmentLines.begin(), developmentLines.end(), line), developmentLines.end())
          << "only the normal run wrote: " << line;
    }
    EXPECT_LT(LinesOf(normal.stderrText).size(), developmentLines.size());
  }
}

}  // namespace
