// Runs the built game with command lines it must refuse before it opens a
// window: each is an error with the usage, exit status 2.

#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/run_program.h"
#include "support/scratch_dir.h"

namespace {

struct GameRun {
    int exitCode = -1;
    std::string err;
};

GameRun RunGame(const std::string& arguments)
{
    // A game that wrongly starts is stopped rather than left running; its
    // stderr is the only thing read.
    const test_support::CommandRun run = test_support::RunCommand(
        "timeout 20 '" + test_support::BuiltProgram("app/darts") + "' " + arguments + " 2>&1 >/dev/null");
    return GameRun{run.exitCode, run.output};
}

TEST(GameOptions, ValuesThatWouldWrapOrVanishAreUsageErrors)
{
    const std::string shot = " --screenshot '" + ::testing::TempDir() + "refused.png' --frames 1";
    struct Case {
        std::string args;
        const char* named;
    };
    const Case cases[] = {
        {"--window 4294967312x4294967312" + shot, "--window"},
        {"--window 540x960x3" + shot, "--window"},
        {"--window -540x960" + shot, "--window"},
        {"--data-dir ''" + shot, "--data-dir"},
        {"--data-dir=" + shot, "--data-dir"},
        {shot + " --data-dir", "--data-dir"},
        {"--screenshot '' --frames 1", "--screenshot"},
        {"--scene ''" + shot, "--scene"},
        {"--tour ''" + shot, "--tour"},
        {"--frames 99999999999999999999" + shot, "--frames"},
        {"--first-frame-report ''" + shot, "--first-frame-report"},
        {"--first-frame-report -1" + shot, "--first-frame-report"},
        {"--first-frame-report 3x" + shot, "--first-frame-report"},
        {"--first-frame-report 99999999999" + shot, "--first-frame-report"},
        {shot + " --first-frame-report", "--first-frame-report"},
    };
    for (const Case& c : cases) {
        const GameRun run = RunGame(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find("usage: darts"), std::string::npos) << c.args << ": " << run.err;
    }
}

// A profile another program keeps locked: the game says so and stops rather
// than start on default coins.
TEST(GameOptions, AProfileLockedByAnotherProgramStopsTheGame)
{
    const test_support::ScratchDir scratch("darts-locked-profile");
    const std::string dir = scratch.string();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/preferences.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                                   "WITHOUT ROWID; INSERT INTO preferences VALUES ('player_gold', 4321)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const GameRun run = RunGame("--data-dir '" + dir + "' --screenshot '" + dir + "/shot.png' --frames 1");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("locked by another program"), std::string::npos) << run.err;

    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

}  // namespace
