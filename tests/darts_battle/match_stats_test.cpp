// A battle's match statistics against figures worked out by hand: whole
// scripted matches, both sides' darts raised on the signal bus as the board
// raises them, the computer's own throws held back so that every dart of
// the match is known.

#include <gtest/gtest.h>

#include <vector>

#include "battle_rules_fixture.h"
#include "darts/battle/battle_vs_computer.h"
#include "engine/core/log.h"

namespace {

using namespace Ovrant::Darts::GameLogic;
using Battle::SideStats;
using Core::EGameMode;
using Core::ETargetZone;

Core::ShootResult S(int number) { return {glm::vec3(0.0f), ETargetZone::OutterZone, number}; }
Core::ShootResult D(int number) { return {glm::vec3(0.0f), ETargetZone::DoubleZone, number}; }
Core::ShootResult T(int number) { return {glm::vec3(0.0f), ETargetZone::TrippleZone, number}; }
const Core::ShootResult kMiss{glm::vec3(0.0f), ETargetZone::Miss, 0};
const Core::ShootResult kBull{glm::vec3(0.0f), ETargetZone::Bullseye, 0};
const Core::ShootResult kOuterBull{glm::vec3(0.0f), ETargetZone::SingleBull, 0};

using Visit = std::vector<Core::ShootResult>;

struct ScriptedMatch {
    const char* name;
    EGameMode mode;
    // Visits in throwing order, the human first; a visit may end early (bust, win).
    std::vector<Visit> visits;
    SideStats player;
    SideStats computer;
    bool over = false;
    bool playerWin = false;
};

void PrintTo(const ScriptedMatch& match, std::ostream* out) { *out << match.name; }

void ExpectSame(const SideStats& actual, const SideStats& expected, const char* side)
{
    SCOPED_TRACE(side);
    EXPECT_EQ(actual.dartsThrown, expected.dartsThrown);
    EXPECT_EQ(actual.pointsScored, expected.pointsScored);
    EXPECT_EQ(actual.visits, expected.visits);
    EXPECT_EQ(actual.firstNinePoints, expected.firstNinePoints);
    EXPECT_EQ(actual.firstNineDarts, expected.firstNineDarts);
    EXPECT_EQ(actual.highestVisit, expected.highestVisit);
    EXPECT_EQ(actual.visits100Plus, expected.visits100Plus);
    EXPECT_EQ(actual.visits180, expected.visits180);
    EXPECT_EQ(actual.busts, expected.busts);
    EXPECT_EQ(actual.checkoutDarts, expected.checkoutDarts);
    EXPECT_EQ(actual.checkoutsHit, expected.checkoutsHit);
    EXPECT_EQ(actual.bestCheckout, expected.bestCheckout);
    EXPECT_EQ(actual.marks, expected.marks);
    EXPECT_EQ(actual.targetsHit, expected.targetsHit);
    EXPECT_EQ(actual.dartsToFinish, expected.dartsToFinish);
}

std::vector<Visit> Repeat(const Visit& player, const Visit& computer, int rounds)
{
    std::vector<Visit> visits;
    for (int i = 0; i < rounds; ++i) {
        visits.push_back(player);
        visits.push_back(computer);
    }
    return visits;
}

// The human hits 1 to 20 and the bull with every dart; the computer misses.
std::vector<Visit> CleanRoundTheClock()
{
    std::vector<Core::ShootResult> darts;
    for (int n = 1; n <= 20; ++n)
        darts.push_back(n % 2 ? S(n) : T(n));
    darts.push_back(kOuterBull);
    std::vector<Visit> visits;
    for (size_t i = 0; i < darts.size(); i += 3) {
        visits.push_back(Visit(darts.begin() + static_cast<long>(i), darts.begin() + static_cast<long>(i + 3)));
        if (i + 3 < darts.size())
            visits.push_back({kMiss, kMiss, kMiss});
    }
    return visits;
}

class MatchStatsTest : public battle_rules::BattleRulesTest, public ::testing::WithParamInterface<ScriptedMatch> {
protected:
    Battle::BattleVsComputer* Start(EGameMode mode)
    {
        auto* battle = BattleRulesTest::Start<Battle::BattleVsComputer>(mode);
        // Without darts in hand the computer's turn only waits for the landings raised here.
        if (battle)
            battle->npcDartList.clear();
        return battle;
    }

    void Play(Battle::BattleVsComputer& battle, const std::vector<Visit>& visits)
    {
        for (const Visit& visit : visits) {
            const Core::EPlayer thrower = battle.CurPlayer;
            for (const Core::ShootResult& landing : visit)
                Land(landing);
            if (battle.isBattleOver)
                return;
            Idle(3.0f);
            ASSERT_NE(battle.CurPlayer, thrower) << "the visit did not end the turn";
        }
    }

    // Holds the computer's "no dart to throw" lines back.
    engine::LogCapture log;
};

TEST_P(MatchStatsTest, FiguresMatchTheScoreSheet)
{
    const ScriptedMatch& match = GetParam();
    Battle::BattleVsComputer* battle = Start(match.mode);
    ASSERT_NE(battle, nullptr);
    Play(*battle, match.visits);
    EXPECT_EQ(battle->isBattleOver, match.over);
    if (match.over) {
        EXPECT_EQ(battle->PlayerWin, match.playerWin);
    }
    ExpectSame(battle->GetMatchStats().player, match.player, "player");
    ExpectSame(battle->GetMatchStats().computer, match.computer, "computer");

    // A retry starts the figures again.
    battle->RetryBattle();
    EXPECT_EQ(battle->GetMatchStats().player.dartsThrown, 0);
    EXPECT_EQ(battle->GetMatchStats().computer.visits, 0);
}

// Each expectation worked out on paper from the visits beside it.
INSTANTIATE_TEST_SUITE_P(
    ScoreSheets, MatchStatsTest,
    ::testing::Values(
        // 301: 180, then 121 out with T20 T11 D14 (one dart at a double).
        ScriptedMatch{"x01_ton_eighty_and_out",
                      EGameMode::Battle_301,
                      {{T(20), T(20), T(20)}, {S(20), S(1), S(5)}, {T(20), T(11), D(14)}},
                      SideStats{.dartsThrown = 6, .pointsScored = 301, .visits = 2, .firstNinePoints = 301,
                                .firstNineDarts = 6, .highestVisit = 180, .visits100Plus = 2, .visits180 = 1,
                                .checkoutDarts = 1, .checkoutsHit = 1, .bestCheckout = 121},
                      SideStats{.dartsThrown = 3, .pointsScored = 26, .visits = 1, .firstNinePoints = 26,
                                .firstNineDarts = 3, .highestVisit = 26},
                      true, true},
        // 301: the computer scores 180 and 100 (121 left, then 21), busts
        // from 20 with D20 after S1 (0 for the visit, two darts), then takes
        // S1 and D5 out of 21: three darts at a double, one hit.
        ScriptedMatch{"x01_bust_and_missed_doubles",
                      EGameMode::Battle_301,
                      {{S(1), S(1), S(1)},
                       {T(20), T(20), T(20)},
                       {kMiss, kMiss, kMiss},
                       {T(20), S(20), S(20)},
                       {S(5), S(5), S(5)},
                       {S(1), D(20)},
                       {kMiss, kMiss, kMiss},
                       {S(1), D(5), D(5)}},
                      SideStats{.dartsThrown = 12, .pointsScored = 18, .visits = 4, .firstNinePoints = 18,
                                .firstNineDarts = 9, .highestVisit = 15},
                      SideStats{.dartsThrown = 11, .pointsScored = 301, .visits = 4, .firstNinePoints = 280,
                                .firstNineDarts = 8, .highestVisit = 180, .visits100Plus = 2, .visits180 = 1,
                                .busts = 1, .checkoutDarts = 3, .checkoutsHit = 1, .bestCheckout = 21},
                      true, false},
        // 501: two 180s, then T20 T20 S20 from 141 would leave 1 (a bust,
        // 0 for the visit); 141 out with T20 T19 D12.
        ScriptedMatch{"x01_bust_leaving_one",
                      EGameMode::Battle_501,
                      {{T(20), T(20), T(20)},
                       {kMiss, kMiss, kMiss},
                       {T(20), T(20), T(20)},
                       {S(3), kMiss, kMiss},
                       {T(20), T(20), S(20)},
                       {kMiss, kMiss, kMiss},
                       {T(20), T(19), D(12)}},
                      SideStats{.dartsThrown = 12, .pointsScored = 501, .visits = 4, .firstNinePoints = 360,
                                .firstNineDarts = 9, .highestVisit = 180, .visits100Plus = 3, .visits180 = 2,
                                .busts = 1, .checkoutDarts = 1, .checkoutsHit = 1, .bestCheckout = 141},
                      SideStats{.dartsThrown = 9, .pointsScored = 3, .visits = 3, .firstNinePoints = 3,
                                .firstNineDarts = 9, .highestVisit = 3},
                      true, true},
        // Cricket: closing marks always count; marks beyond the third count
        // when they score. The human closes everything with 20 points to 0.
        ScriptedMatch{"cricket_close_out",
                      EGameMode::Criket,
                      {{T(20), T(19), S(20)},
                       {T(20), S(20), D(18)},
                       {T(18), T(17), T(16)},
                       {kMiss, S(5), kBull},
                       {T(15), kBull, kOuterBull}},
                      SideStats{.dartsThrown = 9, .pointsScored = 20, .visits = 3, .marks = 22},
                      SideStats{.dartsThrown = 6, .visits = 2, .marks = 7},
                      true, true},
        // Cricket: marks beyond the third score for the side; a number both
        // sides have closed counts nothing; an inner bull on two marks closes
        // with one and scores 25 with the other.
        ScriptedMatch{"cricket_scoring_marks",
                      EGameMode::Criket,
                      {{T(20), T(20), D(20)},
                       {S(20), D(20), T(20)},
                       {kBull, kBull, kOuterBull},
                       {kOuterBull, kOuterBull, kBull}},
                      SideStats{.dartsThrown = 6, .pointsScored = 100 + 50, .visits = 2, .marks = 8 + 5},
                      SideStats{.dartsThrown = 6, .visits = 2, .marks = 3 + 3}},
        // Count Up: two rounds.
        ScriptedMatch{"count_up_two_rounds",
                      EGameMode::CountUp,
                      {{T(20), T(20), T(20)}, {S(20), D(20), kMiss}, {S(5), kBull, kOuterBull}, {T(19), T(19), T(19)}},
                      SideStats{.dartsThrown = 6, .pointsScored = 260, .visits = 2, .highestVisit = 180, .visits100Plus = 1, .visits180 = 1},
                      SideStats{.dartsThrown = 6, .pointsScored = 231, .visits = 2, .highestVisit = 171, .visits100Plus = 1}},
        // Count Up: all eight rounds, the computer's 48 beating the human's 24.
        ScriptedMatch{"count_up_full_match",
                      EGameMode::CountUp,
                      Repeat({S(1), S(1), S(1)}, {D(1), D(1), D(1)}, 8),
                      SideStats{.dartsThrown = 24, .pointsScored = 24, .visits = 8, .highestVisit = 3},
                      SideStats{.dartsThrown = 24, .pointsScored = 48, .visits = 8, .highestVisit = 6},
                      true, false},
        // Around the Clock: the ring does not matter, a wrong number and a
        // bull before its time are misses.
        ScriptedMatch{"around_the_clock_start",
                      EGameMode::AroundTheClock,
                      {{S(1), T(2), S(5)}, {kBull, D(1), S(1)}},
                      SideStats{.dartsThrown = 3, .visits = 1, .targetsHit = 2},
                      SideStats{.dartsThrown = 3, .visits = 1, .targetsHit = 1}},
        // Around the Clock: twenty-one darts, twenty-one targets.
        ScriptedMatch{"around_the_clock_clean_round",
                      EGameMode::AroundTheClock,
                      CleanRoundTheClock(),
                      SideStats{.dartsThrown = 21, .visits = 7, .targetsHit = 21, .dartsToFinish = 21},
                      SideStats{.dartsThrown = 18, .visits = 6},
                      true, true}),
    [](const ::testing::TestParamInfo<ScriptedMatch>& info) { return std::string(info.param.name); });

TEST(SideStatsRates, AveragesAndRatesFromCounts)
{
    const SideStats side{.dartsThrown = 11, .pointsScored = 301, .firstNinePoints = 280, .firstNineDarts = 8,
                         .checkoutDarts = 3, .checkoutsHit = 1, .marks = 22};
    EXPECT_NEAR(side.ThreeDartAverage(), 82.09, 0.01);
    EXPECT_NEAR(side.FirstNineAverage(), 105.0, 1e-9);
    EXPECT_NEAR(side.CheckoutRate(), 33.33, 0.01);
    EXPECT_NEAR(side.MarksPerRound(), 6.0, 1e-9);
    EXPECT_EQ(SideStats{}.ThreeDartAverage(), 0.0);
    EXPECT_EQ(SideStats{}.CheckoutRate(), 0.0);
}

}  // namespace
