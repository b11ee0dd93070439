// The shipped opponent tunings: every detection chance finds zones to aim
// at, and whole simulated matches show each difficulty stronger than the one
// below it, the player winning less as it rises, and Hard still a human.

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "content/scenes/battle_scene.h"
#include "darts/battle/match_simulator.h"
#include "darts/core/game_configuration_loader.h"
#include "engine/core/log.h"

namespace {

using namespace Ovrant::Darts::GameLogic;
using Core::EDifficulty;
using Core::EGameMode;

std::shared_ptr<Core::GameConfiguration> Shipped()
{
    static const auto configuration = std::make_shared<Core::GameConfiguration>(Core::LoadGameConfiguration());
    return configuration;
}

TEST(ShippedTunings, EveryDetectionChanceFindsATierWithZones)
{
    Core::GameConfiguration config = *Shipped();
    Core::AIDetectTargetZone* tunings[] = {
        &config.Battle301Easy,      &config.Battle301Normal,      &config.Battle301Hard,
        &config.Battle501Easy,      &config.Battle501Normal,      &config.Battle501Hard,
        &config.BattleCountupEasy,  &config.BattleCountupNormal,  &config.BattleCountupHard,
        &config.BattleCricketEasy,  &config.BattleCricketNormal,  &config.BattleCricketHard};
    for (Core::AIDetectTargetZone* tuning : tunings) {
        for (float chance = 0.0f; chance <= 100.0f; chance += 0.5f) {
            const Core::AIAvailableDetectZone* tier = tuning->SelectDetectZoneTier(chance);
            ASSERT_NE(tier, nullptr) << "chance " << chance;
            EXPECT_FALSE(tier->detectZoneList.empty()) << "chance " << chance;
        }
    }
}

TEST(ShippedTunings, EveryCricketTierHoldsAllSevenNumbers)
{
    // Closed numbers are filtered out of a tier; a tier missing a number
    // would leave the computer nothing to aim at once the others are closed.
    for (const Core::AIDetectTargetZone* tuning :
         {&Shipped()->BattleCricketEasy, &Shipped()->BattleCricketNormal, &Shipped()->BattleCricketHard}) {
        for (const Core::AIAvailableDetectZone& tier : tuning->availiableZoneList) {
            std::set<int> numbers;
            for (const Core::TargetZone& zone : tier.detectZoneList)
                numbers.insert(static_cast<int>(zone.scoreZone));
            EXPECT_EQ(numbers, (std::set<int>{15, 16, 17, 18, 19, 20, 25})) << tier.detectInterlligence;
        }
    }
}

struct Strength {
    double figure = 0.0;  // the rule set's measure of the computer, higher is stronger
    double playerWinRate = 0.0;
};

Battle::SimulationReport SimulateMatches(EGameMode mode, EDifficulty difficulty, int matches, uint32_t seed, float spread)
{
    Battle::SimulationSettings settings;
    settings.mode = mode;
    settings.difficulty = difficulty;
    settings.matches = matches;
    settings.seed = seed;
    settings.playerSpreadMillimetres = spread;
    settings.configuration = Shipped();
    Battle::MatchSimulator simulator(settings);
    return simulator.Run();
}

Strength Simulate(EGameMode mode, EDifficulty difficulty)
{
    const Battle::SimulationReport report = SimulateMatches(mode, difficulty, 150, 5, 20.0f);
    const Battle::SideStats& computer = report.computer;
    Strength strength;
    strength.playerWinRate = static_cast<double>(report.playerWins) / report.matches;
    switch (mode) {
    case EGameMode::Criket: strength.figure = computer.MarksPerRound(); break;
    case EGameMode::AroundTheClock:
        strength.figure = static_cast<double>(computer.targetsHit) / computer.dartsThrown;
        break;
    default: strength.figure = computer.ThreeDartAverage(); break;
    }
    return strength;
}

struct Ladder {
    EGameMode mode;
    // Where a strong club player stops and a professional begins.
    double hardCeiling;
};

void PrintTo(const Ladder& ladder, std::ostream* out) { *out << static_cast<int>(ladder.mode); }

class DifficultyLadder : public ::testing::TestWithParam<Ladder> {
protected:
    void SetUp() override { Ovrant::Darts::Content::RegisterBattleScene(); }
    engine::LogCapture log;
};

TEST_P(DifficultyLadder, EachDifficultyIsClearlyStrongerThanTheOneBelow)
{
    const EGameMode mode = GetParam().mode;
    const std::array<Strength, 3> ladder = {Simulate(mode, EDifficulty::Easy), Simulate(mode, EDifficulty::Normal),
                                            Simulate(mode, EDifficulty::Hard)};
    EXPECT_LT(ladder[2].figure, GetParam().hardCeiling);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        // A step a player feels: a fifth better at least.
        EXPECT_GT(ladder[i].figure, 1.2 * ladder[i - 1].figure);
        EXPECT_LT(ladder[i].playerWinRate, ladder[i - 1].playerWinRate);
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSets, DifficultyLadder,
                         ::testing::Values(Ladder{EGameMode::Battle_301, 90.0}, Ladder{EGameMode::Battle_501, 90.0},
                                           Ladder{EGameMode::CountUp, 90.0}, Ladder{EGameMode::Criket, 3.5},
                                           // targets hit per dart
                                           Ladder{EGameMode::AroundTheClock, 0.8}));

// Whole matches of every rule set and difficulty end in a decision, and
// every visit of the computer throws three darts but the one that busts or
// wins: a turn that stalls leaves the match unfinished, one with a dart too
// many or too few breaks the count.
class ComputerTurns : public ::testing::TestWithParam<EGameMode> {
protected:
    void SetUp() override { Ovrant::Darts::Content::RegisterBattleScene(); }
    engine::LogCapture log;
};

TEST_P(ComputerTurns, EveryVisitThrowsThreeDartsUnlessItEndsTheTurnEarly)
{
    for (const EDifficulty difficulty : {EDifficulty::Easy, EDifficulty::Normal, EDifficulty::Hard}) {
        SCOPED_TRACE(static_cast<int>(difficulty));
        constexpr int kMatches = 60;
        const Battle::SimulationReport report = SimulateMatches(GetParam(), difficulty, kMatches, 11, 30.0f);
        EXPECT_EQ(report.unfinished, 0);
        EXPECT_EQ(report.playerWins + report.aiWins, kMatches);
        const Battle::SideStats& computer = report.computer;
        const int shortVisitsAllowed = computer.busts + report.aiWins;
        EXPECT_LE(computer.dartsThrown, 3 * computer.visits);
        EXPECT_GE(computer.dartsThrown, 3 * (computer.visits - shortVisitsAllowed) + shortVisitsAllowed);
        if (GetParam() == EGameMode::CountUp)
            EXPECT_EQ(computer.dartsThrown, 3 * computer.visits);
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSets, ComputerTurns,
                         ::testing::Values(EGameMode::Battle_301, EGameMode::Battle_501, EGameMode::CountUp,
                                           EGameMode::Criket, EGameMode::AroundTheClock));

}  // namespace
