// Runs the built darts-tool binary and reads its answers: scoring, throws,
// checkouts, simulations and the usage errors.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "support/run_program.h"

namespace {

using nlohmann::json;

// One run of darts-tool as the tests see it: RunTool fills it in from a shell command, Answer
// turns a successful run's stdout into JSON, and the error tests look at the three fields
// directly. The two streams are kept apart so that a refused command can be shown to explain
// itself on stderr while printing nothing on stdout.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Gives an empty string when the file cannot be opened, so a missing configuration shows up later
// as a JSON parse exception rather than here.
std::string ReadAll(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// `arguments` goes to the shell unquoted, so a case may carry its own quotes or redirections, such
// as `--config ''` or `< /dev/zero`. The program path and the stderr file are quoted, which lets
// them contain spaces. The shell empties the stderr file at the start of a run, so `err` never
// holds text from an earlier one.
ToolRun RunTool(const std::string& arguments)
{
    // One file per process: ctest runs these tests side by side.
    const std::string errPath = ::testing::TempDir() + "darts_tool_stderr_" + std::to_string(getpid()) + ".txt";
    const test_support::CommandRun run =
        test_support::RunCommand("'" + test_support::BuiltProgram("app/darts-tool") + "' " + arguments + " 2>'" + errPath + "'");
    // RunCommand has waited for the process by now, so the stderr file is complete when it is
    // read.
    return ToolRun{run.exitCode, run.output, ReadAll(errPath)};
}

// For runs that should succeed. A wrong exit status is recorded with the tool's stderr and parsing
// still goes ahead; if stdout is empty or not JSON, the parse exception ends the test.
json Answer(const ToolRun& run)
{
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return json::parse(run.out);
}

TEST(DartsToolScore, NamesTheZoneAndThePoints)
{
    struct Case {
        const char* args;
        const char* zone;
        int score;
        int points;
    };
    // The points follow from zone and number: treble 20 is 60, double 3 is 6, and the single bull
    // has number 0 but is worth 25. The last but one row repeats the first point at scale 2, where
    // it leaves the treble ring and counts 20 instead of 60.
    const Case cases[] = {
        {"0 0.1", "TrippleZone", 20, 60},
        {"0.05 0", "InnerZone", 6, 6},  // the thrower's right
        {"-0.05 0", "InnerZone", 11, 11},
        {"0 -0.165", "DoubleZone", 3, 6},
        {"0 0.012", "SingleBull", 0, 25},
        {"0 0.1 --scale 2", "InnerZone", 20, 20},
        {"0.3 0", "Miss", 0, 0},
    };
    for (const Case& c : cases) {
        const json answer = Answer(RunTool(std::string("score ") + c.args));
        EXPECT_EQ(answer["zone"], c.zone) << c.args;
        EXPECT_EQ(answer["score"], c.score) << c.args;
        EXPECT_EQ(answer["final"], c.points) << c.args;
    }
}

// The swipe covers 1060 - 100 = 960 pixels of a 1920 pixel screen, exactly half its height, and
// goes straight up. Options such as `--fly` or `--config` are appended by the tests, each with its
// own leading space.
const char* kMiddleSwipe =
    "throw --accumulate-time 0.872727 --start-y 100 --end-y 1060 --start-x 500 --end-x 500 "
    "--screen-height 1920 --dart-pos 0.05,-0.3,-2";

// The figures check one another under a gravity of 10. Falling 0.45 takes t2 = sqrt(2 * 0.45 / 10)
// = 0.3, and rising 0.25 + 0.45 = 0.7 takes t1 = sqrt(0.14) = 0.3742, which needs an upward speed
// of 3.742. From the start height -0.3 the dart peaks at 0.4 and comes down to -0.05.
TEST(DartsToolThrow, PlansTheMiddleSwipe)
{
    const json answer = Answer(RunTool(kMiddleSwipe));
    EXPECT_NEAR(answer["shootHeight"].get<double>(), 0.25, 1e-4);
    EXPECT_NEAR(answer["heightOffset"].get<double>(), 0.45, 1e-4);
    EXPECT_NEAR(answer["t1"].get<double>(), 0.3742, 1e-3);
    EXPECT_NEAR(answer["t2"].get<double>(), 0.3, 1e-4);
    EXPECT_NEAR(answer["velocity"][1].get<double>(), 3.742, 1e-3);
    EXPECT_NEAR(answer["destination"][1].get<double>(), -0.05, 1e-4);
    EXPECT_EQ(answer["zone"], "InnerZone");
    // The step count belongs to flown throws, so a plan alone must not report one.
    EXPECT_FALSE(answer.contains("steps"));
}

TEST(DartsToolThrow, FliesTheThrowInFixedSteps)
{
    const json planned = Answer(RunTool(kMiddleSwipe));
    const json flown = Answer(RunTool(std::string(kMiddleSwipe) + " --fly"));
    EXPECT_EQ(flown["zone"], planned["zone"]);
    EXPECT_EQ(flown["score"], planned["score"]);
    const double flightTime = planned["t1"].get<double>() + planned["t2"].get<double>();
    // t1 + t2 is about 0.674, so some 674 steps of 0.001 are expected, with two to spare for
    // rounding at the ends.
    EXPECT_NEAR(flown["steps"].get<double>(), flightTime / 0.001, 2.0);
    for (int axis = 0; axis < 3; ++axis) {
        const double destination = planned["destination"][axis].get<double>();
        EXPECT_NEAR(flown["destination"][axis].get<double>(), destination, 1e-5);
        // The dart object stops within the stepping error of the scored point.
        EXPECT_NEAR(flown["landed"][axis].get<double>(), destination, 0.01);
    }
}

// The same part of a smaller screen, in its own pixels, is the same throw.
TEST(DartsToolThrow, MeasuresTheSwipeAgainstItsScreensHeight)
{
    // Every pixel figure is halved along with the height: 480 / 960 is the same half screen as 960
    // / 1920, and x = 250 on 960 matches x = 500 on 1920. Time and dart position are not in pixels
    // and stay as they are.
    const char* halfSizeSwipe = "throw --accumulate-time 0.872727 --start-y 50 --end-y 530 --start-x 250 --end-x 250 "
                                "--screen-height 960 --dart-pos 0.05,-0.3,-2";
    for (const char* fly : {"", " --fly"}) {
        const json full = Answer(RunTool(std::string(kMiddleSwipe) + fly));
        const json half = Answer(RunTool(std::string(halfSizeSwipe) + fly));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(half["destination"][axis].get<double>(), full["destination"][axis].get<double>(), 1e-5) << fly;
        EXPECT_EQ(half["zone"], full["zone"]) << fly;
    }
}

TEST(DartsToolErrors, BadArgumentsPrintUsageAndExitTwo)
{
    // The shell turns `''` in the last command into an empty argument, so that case tests an empty
    // path, not a missing value.
    const char* badCommands[] = {
        "",
        "juggle",
        "score 1",
        "score a b",
        "score 0 0 --scale 0",
        "score 0 0 --colour red",
        "throw --accumulate-time 1",
        "throw --accumulate-time 1 --start-y 0 --end-y 1 --start-x 0 --end-x 0 --screen-height 100 --dart-pos 1,2",
        "simulate --mode 501 --difficulty easy --matches 1 --seed 1 --config ''",
    };
    for (const char* args : badCommands) {
        const ToolRun run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.err.find("usage: darts-tool"), std::string::npos) << args << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << args;
    }
}

TEST(DartsToolErrors, BrokenConfigurationIsNamedAndExitsTwo)
{
    // The shipped configuration is copied with a single value changed, so gravity is the one thing
    // the tool can object to: 3 is positive where the shipped value is negative.
    const std::string path =
        ::testing::TempDir() + "broken_game_configuration_" + std::to_string(getpid()) + ".json";
    const char* sourceDir = std::getenv("DARTS_SOURCE_DIR");
    json asset = json::parse(ReadAll(std::string(sourceDir != nullptr ? sourceDir : ".") +
                                     "/content/config/game_configuration.json"));
    asset["gravity"] = 3;
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before the tool opens it.
    std::ofstream(path) << asset.dump();

    const ToolRun run = RunTool(std::string(kMiddleSwipe) + " --config '" + path + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("\"gravity\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

// 46 is no double, so one dart cannot finish it; 14 * 3 + 2 * 2 = 46 is the first two-dart way.
TEST(DartsToolCheckout, ListsEveryCandidateInSearchOrder)
{
    const ToolRun run = RunTool("checkout 46 1");
    ASSERT_EQ(run.exitCode, 0);
    const json answer = json::parse(run.out);
    EXPECT_EQ(answer["oneDart"], 0);
    EXPECT_EQ(answer["threeDart"], 0);
    ASSERT_EQ(answer["plans"].size(), answer["twoDart"].get<size_t>());
    // The smallest finishing double comes first: treble 14, then double 2.
    EXPECT_EQ(answer["plans"][0],
              json::parse(R"([{"number":14,"times":"Tripple"},{"number":2,"times":"Double"}])"));

    const json top = json::parse(RunTool("checkout 170 0").out);
    // The whole list is compared, so 60 + 60 + 50 = 170 must be the sole plan; the bull counts
    // here as the double of 25.
    EXPECT_EQ(top["plans"], json::parse(R"([[{"number":20,"times":"Tripple"},{"number":20,"times":"Tripple"},)"
                                        R"({"number":25,"times":"Double"}]])"));
}

// The output is compared as text, so even a change in formatting or key order between two runs
// with one seed would fail.
TEST(DartsToolSimulate, SameSeedSameAnswer)
{
    const std::string arguments = "simulate --mode 501 --difficulty hard --matches 20 --seed 9 --player-spread 10";
    const ToolRun first = RunTool(arguments);
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(RunTool(arguments).out, first.out);
    const json answer = json::parse(first.out);
    EXPECT_EQ(answer["matches"], 20);
    EXPECT_EQ(answer["playerWins"].get<int>() + answer["aiWins"].get<int>(), 20);
    // Every leg is won on a dart at a finishing double, by one side or the other.
    for (const char* side : {"player", "computer"}) {
        const json& figures = answer[side];
        EXPECT_GE(figures["checkoutDarts"].get<int>(), figures["checkouts"].get<int>()) << side;
        EXPECT_GT(figures["threeDartAverage"].get<double>(), 0.0) << side;
    }
    // A match is a single leg, so the checkouts of a side must equal its wins.
    EXPECT_EQ(answer["computer"]["checkouts"], answer["aiWins"]);
    EXPECT_EQ(answer["player"]["checkouts"], answer["playerWins"]);
    EXPECT_EQ(answer["player"]["darts"].get<int>() + answer["computer"]["darts"].get<int>(), answer["darts"]);
    EXPECT_GT(answer["computer"]["threeDartAverage"].get<double>(), 60.0);

    const json countUp = json::parse(RunTool("simulate --mode countup --difficulty easy --matches 5 --seed 1").out);
    // A count-up match is 8 rounds of 3 darts for 2 sides, 48 darts; five matches give 240 darts
    // and 40 visits for the computer.
    EXPECT_EQ(countUp["darts"], 5 * 48);
    EXPECT_EQ(countUp["computer"]["visits"], 5 * 8);
    EXPECT_EQ(countUp["computerByRound"].size(), 8u);
    EXPECT_FALSE(countUp["computer"].contains("checkouts"));
}

// With --player-as the human's darts are the computer's of that
// difficulty: a Hard thrower outscores an Easy computer and the other way round,
// and Hard against Hard scores alike on both sides.
TEST(DartsToolSimulate, PlayerAsPutsAComputerOnTheHumansSide)
{
    // The computer's difficulty comes first and the human's second, the reverse of how the results
    // below are named. The fixed seed makes the margins repeatable.
    const auto run = [](const char* computer, const char* human) {
        const ToolRun tool = RunTool(std::string("simulate --mode countup --matches 30 --seed 4 --player-spread 0 ") +
                                     "--difficulty " + computer + " --player-as " + human);
        EXPECT_EQ(tool.exitCode, 0) << tool.out;
        return json::parse(tool.out);
    };
    const json hardHuman = run("easy", "hard");
    EXPECT_GT(hardHuman["player"]["pointsPerRound"].get<double>(), 2.0 * hardHuman["computer"]["pointsPerRound"].get<double>());
    EXPECT_GE(hardHuman["playerWins"].get<int>(), 28);
    const json easyHuman = run("hard", "easy");
    EXPECT_LT(2.0 * easyHuman["player"]["pointsPerRound"].get<double>(), easyHuman["computer"]["pointsPerRound"].get<double>());
    EXPECT_LE(easyHuman["playerWins"].get<int>(), 2);
    const json mirror = run("hard", "hard");
    // Equal difficulty does not mean equal darts, so the averages are allowed to differ by up to 8
    // points a round.
    EXPECT_NEAR(mirror["player"]["pointsPerRound"].get<double>(), mirror["computer"]["pointsPerRound"].get<double>(), 8.0);
}

// Covers unknown names, a negative count, missing options and malformed checkout numbers; the
// wording of the message is not checked here.
TEST(DartsToolSimulate, BadArgumentsAreUsageErrors)
{
    for (const char* arguments :
         {"simulate --mode 701 --difficulty easy --matches 1 --seed 1",
          "simulate --mode 501 --difficulty brutal --matches 1 --seed 1",
          "simulate --mode 501 --difficulty easy --matches -3 --seed 1", "simulate --mode 501 --difficulty easy",
          "simulate --mode 501 --difficulty easy --matches 1 --seed 1 --player-as expert",
          "checkout 40 3", "checkout forty 0"}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_TRUE(run.out.empty()) << arguments;
    }
}

}  // namespace

namespace {

// Inputs the tool once read into undefined behaviour, an abort or an endless
// read: each is a usage error that says what was wrong.
TEST(DartsToolErrors, OutOfReachInputsAreRefusedByName)
{
    const std::string path =
        ::testing::TempDir() + "overflowing_game_configuration_" + std::to_string(getpid()) + ".json";
    const char* sourceDir = std::getenv("DARTS_SOURCE_DIR");
    // The file is edited as text because -1e400 is beyond the range of a double and could not be
    // stored in a JSON value and written back out.
    std::string text =
        ReadAll(std::string(sourceDir != nullptr ? sourceDir : ".") + "/content/config/game_configuration.json");
    const std::string gravity = "\"gravity\": -10";
    // Stops the test if the shipped file spells its gravity differently, since the replacement
    // below needs a match to work on.
    ASSERT_NE(text.find(gravity), std::string::npos);
    text.replace(text.find(gravity), gravity.size(), "\"gravity\": -1e400");
    std::ofstream(path) << text;

    struct Case {
        std::string args;
        std::string named;
    };
    const std::string throwOf = "throw --accumulate-time 0.87 --start-y 100 --end-y 1060 --start-x 500 --end-x 500 ";
    // 1e39 and 1e300 fit a double but exceed the largest float, about 3.4e38. The `/dev/zero` case
    // feeds a configuration that never ends, so the tool has to give up reading by itself. `named`
    // is the text the error must contain: an option, an argument, a key or the file.
    const Case cases[] = {
        {throwOf + "--screen-height 1e10 --dart-pos 0.05,-0.3,-2 --fly", "--screen-height"},
        {"score 0 0.1 --scale 1e300", "--scale"},
        {"score 1e39 0", "X"},
        {throwOf + "--screen-height 1920 --dart-pos 0.05,-0.3,-2 --config /dev/stdin < /dev/zero", "/dev/stdin"},
        {throwOf + "--screen-height 1920 --dart-pos 0.05,-0.3,-2 --config '" + path + "'", "\"gravity\""},
        {"simulate --mode 501 --difficulty easy --matches 1 --seed 1 --config '" + path + "'", path},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << c.args << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.args << ": " << run.out;
    }
}

}  // namespace
