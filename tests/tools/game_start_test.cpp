// The darts program's start as a player meets it: the first frame is the
// studio logo whole, the moment it shows can be reported to whoever started
// the game, and what the start puts off until after that frame (the sound)
// still comes. Each needs a display and skips without one.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "support/run_program.h"
#include "support/scratch_dir.h"
#include "support/spawned_program.h"

namespace {

using test_support::MonotonicNanoseconds;

class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display: the game's start is seen in a window (./test.sh)";
        if (!std::filesystem::exists(game_))
            GTEST_SKIP() << "the darts program is not built at " << game_;
    }

    // Starts the game on a scratch profile with `args` and the variables in
    // `environment` changed; its output goes to a log file; its fd 3 is
    // `reportFd` when given.
    pid_t Start(std::vector<std::string> args, const std::vector<std::pair<std::string, std::string>>& environment,
                int reportFd = -1)
    {
        args.insert(args.begin(), {game_, "--data-dir", dir_ + "/profile", "--window", "270x480"});
        return test_support::SpawnWithLog(args, test_support::EnvironmentWith(environment), dir_ + "/game.log",
                                          reportFd);
    }

    // The exit status of a game left to end by itself (killed after 30 s: -1).
    int Finish(pid_t child) { return test_support::FinishChild(child, std::chrono::seconds(30)); }

    std::string Log() const
    {
        std::ifstream in(dir_ + "/game.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const std::string game_ = test_support::BuiltProgram("app/darts");
    const test_support::ScratchDir scratch_{"darts-start"};
    const std::string dir_ = scratch_.string();
};

// The picture of the very first frame (the screenshot is read before it is
// shown): the studio's name in white in the middle, black around it; not a
// black screen, nor one without the text; and the same as the next frame.
TEST_F(GameStartTest, TheFirstFrameIsTheStudioLogo)
{
    const std::string shot = dir_ + "/first.png";
    const pid_t game = Start({"--screenshot", shot, "--frames", "1"}, {});
    ASSERT_NE(game, 0);
    ASSERT_EQ(Finish(game), 0) << Log();
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << shot;
    ASSERT_EQ(width, 270);
    ASSERT_EQ(height, 480);
    int white = 0, lit = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = pixels + (static_cast<size_t>(y) * width + x) * 3;
            const bool bright = p[0] > 200 && p[1] > 200 && p[2] > 200;
            // The title's box: the middle of the screen, a little above its centre.
            const bool inTitle = x > 10 && x < 260 && y > 190 && y < 250;
            if (bright)
                (inTitle ? white : lit) += 1;
            if (!bright && !inTitle && (y < 150 || y > 300))
                lit += p[0] + p[1] + p[2] > 30;
        }
    }
    stbi_image_free(pixels);
    EXPECT_GT(white, 400) << "the studio's name is missing from the first frame";
    EXPECT_EQ(lit, 0) << "the first frame shows something besides the logo";

    // The first frame is drawn in memory, the second by the GPU; the logo
    // stands still between them, and the two pictures must not differ to
    // the eye (a step or two of rounding at glyph edges at most).
    const std::string second = dir_ + "/second.png";
    const pid_t again = Start({"--screenshot", second, "--frames", "2"}, {});
    ASSERT_NE(again, 0);
    ASSERT_EQ(Finish(again), 0) << Log();
    stbi_uc* first = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    stbi_uc* gpu = stbi_load(second.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(gpu, nullptr);
    int apart = 0;
    for (int i = 0; i < width * height * 3; ++i)
        apart += std::abs(int(first[i]) - int(gpu[i])) > 13;
    stbi_image_free(first);
    stbi_image_free(gpu);
    EXPECT_EQ(apart, 0) << "channels of the first frame more than 13 apart from the second's";
}

// A limit on the size of the files the game may write (ulimit -f, here a few KiB:
// less than a new profile) is met at the profile's first save: the game says
// progress will not be saved and plays on, rather than being ended by the
// limit's signal. The picture goes to /dev/null, which no limit counts.
TEST_F(GameStartTest, AFileSizeLimitLeavesTheGameRunningWithoutSaving)
{
    const test_support::CommandRun run = test_support::RunCommand(
        "ulimit -f 4 && exec timeout 30 '" + game_ + "' --data-dir '" + dir_ +
        "/profile' --window 270x480 --screenshot /dev/null --frames 30 2>&1 >/dev/null");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("progress will not be saved"), std::string::npos) << run.output;
}

// The tour of every screen passes the result window, which pays out: run on the
// player's own profile (no --data-dir) it must leave that profile alone.
TEST_F(GameStartTest, ATourLeavesThePlayersOwnProfileAlone)
{
    const std::string own = dir_ + "/own";
    const std::string pictures = dir_ + "/tour";
    std::filesystem::create_directories(pictures);
    const pid_t tour = test_support::SpawnWithLog({game_, "--window", "270x480", "--tour", pictures},
                                                  test_support::EnvironmentWith({{"DARTS_DATA_DIR", own}}),
                                                  dir_ + "/game.log", -1);
    ASSERT_NE(tour, 0);
    ASSERT_EQ(Finish(tour), 0) << Log();
    EXPECT_TRUE(std::filesystem::exists(pictures + "/result.png")) << Log();
    EXPECT_FALSE(std::filesystem::exists(own + "/preferences.db")) << "the tour wrote to the player's profile";
}

// The report a launcher times the start with: one line, once, stamped on
// the monotonic clock between the launch and the exit. A descriptor that is
// not open costs the game nothing.
TEST_F(GameStartTest, TheFirstFrameReportIsStampedBetweenLaunchAndExit)
{
    const std::string report = dir_ + "/report.txt";
    const int fd = open(report.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<std::string> args = {"--screenshot", dir_ + "/shot.png", "--frames", "3",
                                           "--first-frame-report", "3"};
    const int64_t launched = MonotonicNanoseconds();
    const pid_t reported = Start(args, {}, fd);
    close(fd);
    ASSERT_NE(reported, 0);
    ASSERT_EQ(Finish(reported), 0) << Log();
    const int64_t exited = MonotonicNanoseconds();
    std::ifstream in(report);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long long stamp = 0;
    char rest = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "first-frame %lld\n%c", &stamp, &rest), 1) << "\"" << text << "\"";
    EXPECT_GT(stamp, launched);
    EXPECT_LT(stamp, exited);

    const pid_t unopened = Start(args, {});  // nothing open as its fd 3
    ASSERT_NE(unopened, 0);
    EXPECT_EQ(Finish(unopened), 0) << Log();
}

// Sound opens after the first frame rather than before it, but it opens:
// SDL's file-writing audio driver stands in for a sound card, and the file
// it writes appears once the game has its device.
TEST_F(GameStartTest, SoundOpensOnceTheFirstFrameIsShown)
{
    const std::string sound = dir_ + "/sound.raw";
    const pid_t game =
        Start({}, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", sound}, {"SDL_DISKAUDIODELAY", "1"}});
    ASSERT_NE(game, 0);
    bool opened = false;
    for (int waited = 0; waited < 2000 && !opened; ++waited) {
        opened = std::filesystem::exists(sound);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(game, SIGTERM);  // as the window's close button
    EXPECT_EQ(Finish(game), 0) << Log();
    EXPECT_TRUE(opened) << "the game never opened its sound device: " << Log();
}

}  // namespace
