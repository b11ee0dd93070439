// The result window's lines for a match: the figures each rule set is
// judged by, worked by hand from the two sides' counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "darts/battle/match_stats.h"
#include "darts/ui/screens/battle_windows.h"

namespace {

using Ovrant::Darts::GameLogic::Battle::MatchStats;
using Ovrant::Darts::GameLogic::Core::EGameMode;
using Ovrant::Darts::GameLogic::UI::ResultUIScene;

// The expected texts of one row, already formatted, so rounding and the dash for a missing figure
// are part of what is checked.
struct Line {
    std::string label, player, computer;
};

// The name becomes part of the test's name, so it must be unique in the table and made of letters
// and digits.
struct LinesCase {
    const char* name;
    EGameMode mode;
    MatchStats stats;
    std::vector<Line> expected;
};

class ResultLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ResultLinesTest, EachRuleSetShowsItsFiguresForBothSides)
{
    const LinesCase& c = GetParam();
    const std::vector<ResultUIScene::StatLine> lines = ResultUIScene::MatchStatLines(c.mode, c.stats);
    // An assert, since the loop uses one index for both lists and would run past the end of the
    // shorter.
    ASSERT_EQ(lines.size(), c.expected.size());
    // The window has room for kStatLines rows, so no rule set may produce more.
    ASSERT_LE(lines.size(), ResultUIScene::kStatLines);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Adds the row's label to a failure, which would otherwise show only two differing
        // figures.
        SCOPED_TRACE(c.expected[i].label);
        EXPECT_EQ(lines[i].label, c.expected[i].label);
        EXPECT_EQ(lines[i].player, c.expected[i].player);
        EXPECT_EQ(lines[i].computer, c.expected[i].computer);
    }
}

// 501: the player 501 in 16 darts (first nine 280), out on 40 with the third dart at a
// double; the computer 366 in 15 darts, one dart at a double missed.
const MatchStats kX01{
    {.dartsThrown = 16, .pointsScored = 501, .visits = 6, .firstNinePoints = 280, .firstNineDarts = 9,
     .highestVisit = 180, .visits100Plus = 3, .visits180 = 1, .checkoutDarts = 3, .checkoutsHit = 1,
     .bestCheckout = 40},
    {.dartsThrown = 15, .pointsScored = 366, .visits = 5, .firstNinePoints = 200, .firstNineDarts = 9,
     .highestVisit = 100, .visits100Plus = 1, .checkoutDarts = 1}};

// Averages are per three darts: 501 points in 16 darts give 501 * 3 / 16 = 93.9375, shown as
// 93.94, and 17 marks in 21 darts give 17 * 3 / 21 = 2.43. The first nine use their own counts:
// 280 * 3 / 9 = 93.33. One hit from three darts at a double is 33%. A best checkout or a finish
// that never happened shows as a dash, while a plain count shows 0. Practice is given the full X01
// figures and must still produce no lines.
INSTANTIATE_TEST_SUITE_P(
    RuleSets, ResultLinesTest,
    ::testing::Values(
        LinesCase{"X01", EGameMode::Battle_501, kX01,
                  {{"3-dart average", "93.94", "73.20"},
                   {"First 9 average", "93.33", "66.67"},
                   {"Darts thrown", "16", "15"},
                   {"Highest visit", "180", "100"},
                   {"100+ visits", "3", "1"},
                   {"180s", "1", "0"},
                   {"Checkout rate", "33% (1/3)", "0% (0/1)"},
                   {"Best checkout", "40", "-"}}},
        LinesCase{"CountUp", EGameMode::CountUp,
                  {{.dartsThrown = 24, .pointsScored = 600, .highestVisit = 140, .visits100Plus = 2},
                   {.dartsThrown = 24, .pointsScored = 420, .highestVisit = 60}},
                  {{"Points per round", "75.00", "52.50"},
                   {"Darts thrown", "24", "24"},
                   {"Highest visit", "140", "60"},
                   {"100+ visits", "2", "0"},
                   {"180s", "0", "0"}}},
        LinesCase{"Cricket", EGameMode::Criket,
                  {{.dartsThrown = 21, .marks = 17}, {.dartsThrown = 21, .marks = 9}},
                  {{"Marks per round", "2.43", "1.29"}, {"Marks", "17", "9"}, {"Darts thrown", "21", "21"}}},
        // 5 marks in 120 darts is 0.125 a round: the half goes up, as on the statistics screen.
        LinesCase{"CricketHalfGoesUp", EGameMode::Criket,
                  {{.dartsThrown = 120, .marks = 5}, {.dartsThrown = 119, .marks = 42}},
                  {{"Marks per round", "0.13", "1.06"}, {"Marks", "5", "42"}, {"Darts thrown", "120", "119"}}},
        LinesCase{"AroundTheClock", EGameMode::AroundTheClock,
                  {{.dartsThrown = 38, .targetsHit = 21, .dartsToFinish = 38},
                   {.dartsThrown = 36, .targetsHit = 17}},
                  {{"Darts to finish", "38", "-"}, {"Targets hit", "21", "17"}, {"Darts thrown", "38", "36"}}},
        LinesCase{"Practice", EGameMode::Practice, kX01, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
