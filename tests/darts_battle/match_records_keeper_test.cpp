// What a decided match adds to the player's lifetime record, per rule set:
// the average's two sums, the winning checkout, the 180s.

#include "darts/battle/match_records_keeper.h"

#include <gtest/gtest.h>

namespace {

using namespace Ovrant::Darts::GameLogic;
using Battle::SideStats;
using Core::EGameMode;
using Core::MatchFigures;

struct FiguresCase {
    const char* name;
    EGameMode mode;
    bool won;
    SideStats side;
    MatchFigures expected;
};

class RecordFiguresTest : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(RecordFiguresTest, TheRuleSetsMeasureGoesIntoTheRecord)
{
    const FiguresCase& c = GetParam();
    const MatchFigures figures = Battle::RecordFiguresOf(c.mode, c.side, c.won);
    EXPECT_EQ(figures.averageTotal, c.expected.averageTotal);
    EXPECT_EQ(figures.averageParts, c.expected.averageParts);
    EXPECT_EQ(figures.checkout, c.expected.checkout);
    EXPECT_EQ(figures.visits180, c.expected.visits180);
}

INSTANTIATE_TEST_SUITE_P(
    RuleSets, RecordFiguresTest,
    ::testing::Values(
        FiguresCase{"X01Won", EGameMode::Battle_501, true,
                    {.dartsThrown = 15, .pointsScored = 501, .visits180 = 1, .bestCheckout = 121, .marks = 4},
                    {501, 15, 121, 1}},
        // A lost leg has no checkout, whatever the counter holds.
        FiguresCase{"X01Lost", EGameMode::Battle_301, false,
                    {.dartsThrown = 18, .pointsScored = 261, .bestCheckout = 40}, {261, 18, 0, 0}},
        FiguresCase{"CountUp", EGameMode::CountUp, false,
                    {.dartsThrown = 24, .pointsScored = 1240, .visits180 = 2, .bestCheckout = 60}, {1240, 24, 0, 2}},
        // Marks over darts, not points.
        FiguresCase{"Cricket", EGameMode::Criket, true, {.dartsThrown = 30, .pointsScored = 75, .marks = 21},
                    {21, 30, 0, 0}},
        FiguresCase{"ClockFinished", EGameMode::AroundTheClock, true,
                    {.dartsThrown = 33, .targetsHit = 21, .dartsToFinish = 33}, {33, 1, 0, 0}},
        // The computer got round first: nothing to average.
        FiguresCase{"ClockNotFinished", EGameMode::AroundTheClock, false,
                    {.dartsThrown = 27, .targetsHit = 14, .dartsToFinish = 0}, {0, 0, 0, 0}},
        FiguresCase{"Practice", EGameMode::Practice, false, {.dartsThrown = 9, .pointsScored = 180},
                    {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
