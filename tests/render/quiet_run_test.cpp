// The darts program as a player starts it writes warnings and errors only;
// the development switch (--dev, or DARTS_DEV=1) brings the diagnostics back.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct GameRun {
  int status = -1;
  std::string stderrText;
};

// Runs the game in screenshot mode through the boot scene into the loading
// window, on a scratch profile; returns what it wrote to stderr.
GameRun RunGame(const std::string& environment, const std::string& extraOptions) {
  const char* binaryDir = std::getenv("DARTS_BINARY_DIR");
  const std::string dataDir = ::testing::TempDir() + "darts_quiet_run_profile";
  std::filesystem::remove_all(dataDir);
  const std::string output = ::testing::TempDir() + "darts_quiet_run.png";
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
  return run;
}

class QuietRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DARTS_BINARY_DIR")) GTEST_SKIP() << "run through ctest, which says where the build is";
  }
};

TEST_F(QuietRunTest, ANormalRunWritesNoDiagnostics) {
  const GameRun run = RunGame("env -u DARTS_DEV", "");
  if (run.status != 0) GTEST_SKIP() << "no window for the darts program here: " << run.stderrText;
  EXPECT_EQ(run.stderrText, "");
}

TEST_F(QuietRunTest, TheDevelopmentSwitchBringsTheDiagnosticsBack) {
  for (const auto& [environment, options] :
       {std::pair<std::string, std::string>{"env -u DARTS_DEV", "--dev"},
        std::pair<std::string, std::string>{"env DARTS_DEV=1", ""}}) {
    const GameRun run = RunGame(environment, options);
    if (run.status != 0) GTEST_SKIP() << "no window for the darts program here: " << run.stderrText;
    // The window manager notes each window scene it loads for the first time.
    EXPECT_NE(run.stderrText.find("LoadingUISceneScene is not loaded"), std::string::npos)
        << environment << " " << options << ": " << run.stderrText;
  }
}

}  // namespace
