// darts-tool checkout and simulate, run as the built binary.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace {

using nlohmann::json;

// An exit code of -1 means the tool could not be started or did not exit normally.
struct ToolRun {
    int exitCode = -1;
    std::string out;
};

// Runs the tool through the shell. The binary's path is quoted, but the arguments are not, so one
// string can carry several of them. Error output is discarded, and out holds standard output
// alone.
ToolRun RunTool(const std::string& arguments)
{
    const char* binaryDir = std::getenv("DARTS_BINARY_DIR");
    const std::string command =
        "'" + std::string(binaryDir != nullptr ? binaryDir : ".") + "/app/darts-tool' " + arguments + " 2>/dev/null";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t read = 0;
    // Reads up to the end of the output before closing, so that a long answer cannot block the
    // tool or be cut short.
    while ((read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.out.append(buffer, read);
    const int status = pclose(pipe);
    // pclose returns a wait status, from which the exit code has to be extracted.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(DartsToolCheckout, ListsEveryCandidateInSearchOrder)
{
    // The second argument is the dart index from 0, so 1 leaves two darts and rules out three-dart
    // plans.
    const ToolRun run = RunTool("checkout 46 1");
    ASSERT_EQ(run.exitCode, 0);
    const json answer = json::parse(run.out);
    EXPECT_EQ(answer["oneDart"], 0);
    EXPECT_EQ(answer["threeDart"], 0);
    ASSERT_EQ(answer["plans"].size(), answer["twoDart"].get<size_t>());
    // The smallest finishing double comes first: treble 14, then double 2.
    EXPECT_EQ(answer["plans"][0],
              json::parse(R"([{"number":14,"times":"Tripple"},{"number":2,"times":"Double"}])"));

    // 170 has a single plan: 60 + 60 + 50, with the bull written as double 25.
    const json top = json::parse(RunTool("checkout 170 0").out);
    EXPECT_EQ(top["plans"], json::parse(R"([[{"number":20,"times":"Tripple"},{"number":20,"times":"Tripple"},)"
                                        R"({"number":25,"times":"Double"}]])"));
}

TEST(DartsToolSimulate, SameSeedSameAnswer)
{
    const std::string arguments = "simulate --mode 501 --difficulty hard --matches 20 --seed 9 --player-spread 10";
    const ToolRun first = RunTool(arguments);
    ASSERT_EQ(first.exitCode, 0);
    // Compares the raw text, so field order and number format must repeat as well.
    EXPECT_EQ(RunTool(arguments).out, first.out);
    const json answer = json::parse(first.out);
    EXPECT_EQ(answer["matches"], 20);
    EXPECT_EQ(answer["playerWins"].get<int>() + answer["aiWins"].get<int>(), 20);
    // A 501 match is won on a checkout, so the two counts agree.
    EXPECT_EQ(answer["aiCheckouts"], answer["aiWins"]);
    EXPECT_GE(answer["aiCheckoutAttempts"].get<int>(), answer["aiCheckouts"].get<int>());
    EXPECT_GT(answer["aiAverage"].get<double>(), 60.0);

    const json countUp = json::parse(RunTool("simulate --mode countup --difficulty easy --matches 5 --seed 1").out);
    // Count Up has a fixed length, so the dart total does not depend on how well anyone throws.
    EXPECT_EQ(countUp["darts"], 5 * 48);
    EXPECT_FALSE(countUp.contains("aiCheckouts"));
}

TEST(DartsToolSimulate, BadArgumentsAreUsageErrors)
{
    // Covers unknown names, a negative count, missing options, a dart index past the last (0 to 2)
    // and text in place of a number.
    for (const char* arguments :
         {"simulate --mode 701 --difficulty easy --matches 1 --seed 1",
          "simulate --mode 501 --difficulty brutal --matches 1 --seed 1",
          "simulate --mode 501 --difficulty easy --matches -3 --seed 1", "simulate --mode 501 --difficulty easy",
          "checkout 40 3", "checkout forty 0"}) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_TRUE(run.out.empty()) << arguments;
    }
}

}  // namespace
