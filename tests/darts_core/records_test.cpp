/*
 * Pins down plain values of the darts rules: the points of a landing, the text forms, the numbers
 * behind the enumerators and the order of the numbers round the board. The tests use no fixture
 * and share no state, so they can run in any order.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "darts/core/game_const_define.h"
#include "darts/core/shoot_result.h"
#include "darts/core/target_zone.h"

namespace {

using namespace Ovrant::Darts::GameLogic::Core;

TEST(ShootResultFinalScore, FollowsTheRingOfTheLanding)
{
    struct Case {
        ETargetZone zone;
        int score;
        int points;
    };
    // The two bulls take fixed points whatever the score field holds, so Bullseye with 17 gives
    // 50. The other rings multiply: 19 in the triple ring gives 57. The value cast from 9 must
    // give 0, as a miss does.
    const Case cases[] = {
        {ETargetZone::Bullseye, 17, 50},  {ETargetZone::SingleBull, 3, 25},  {ETargetZone::InnerZone, 7, 7},
        {ETargetZone::OutterZone, 12, 12}, {ETargetZone::TrippleZone, 19, 57}, {ETargetZone::DoubleZone, 20, 40},
        {ETargetZone::Miss, 20, 0},       {static_cast<ETargetZone>(9), 20, 0},
    };
    for (const Case& c : cases) {
        ShootResult result;
        result.zone = c.zone;
        result.score = c.score;
        EXPECT_EQ(result.FinalScore(), c.points) << static_cast<int>(c.zone);
    }
}

TEST(RecordTextForms, NameMembersAndTheRawScore)
{
    ShootResult triple;
    triple.zone = ETargetZone::TrippleZone;
    triple.score = 20;
    EXPECT_EQ(triple.ToString(), "Zone:TrippleZone/Score:20");

    // The score is left unset, so the text must show the default 0 and not the 25 points the
    // landing is worth.
    ShootResult outerBull;
    outerBull.zone = ETargetZone::SingleBull;
    EXPECT_EQ(outerBull.ToString(), "Zone:SingleBull/Score:0");

    EXPECT_EQ((TargetZone{EScoreZone::Score_20, ETimesZone::Tripple}).ToString(),
              "[ScoreZone:Score_20/TimesZone:Tripple]");
    EXPECT_EQ((TargetZone{EScoreZone::Score_03, ETimesZone::All}).ToString(), "[ScoreZone:Score_03/TimesZone:All]");
    EXPECT_EQ((TargetZone{EScoreZone::Score_Bullseye, ETimesZone::Double}).ToString(),
              "[ScoreZone:Score_Bullseye/TimesZone:Double]");
}

TEST(EnumerationValues, AreTheStoredNumbers)
{
    EXPECT_EQ(static_cast<int>(ETargetZone::Miss), 6);
    EXPECT_EQ(static_cast<int>(EScoreZone::Score_17), 17);
    EXPECT_EQ(static_cast<int>(EScoreZone::Score_Bullseye), 25);
    EXPECT_EQ(static_cast<int>(ETimesZone::All), 4);
    EXPECT_EQ(static_cast<int>(EPlayer::AI), 1);
    EXPECT_EQ(static_cast<int>(EDifficulty::Hard), 2);
    EXPECT_EQ(static_cast<int>(EGameMode::Criket), 4);
    EXPECT_EQ(static_cast<int>(EGameMode::AroundTheClock), 5);
    EXPECT_EQ(ToString(EGameMode::Battle_501), "Battle_501");
    // A value without a name falls back to its number as text.
    EXPECT_EQ(ToString(static_cast<ETargetZone>(42)), "42");
}

TEST(BoardOrder, ListsTheNumbersClockwiseFromTheTop)
{
    const auto& order = GameConstDefine::DARTS_TARGET;
    // Twenty numbers share the circle, so one index step is 18 degrees and index 15 is 270.
    EXPECT_EQ(order.size(), 20u);
    EXPECT_EQ(order[0], 20);
    EXPECT_EQ(order[5], 6);   // the thrower's right, 90 degrees
    EXPECT_EQ(order[10], 3);  // the bottom
    EXPECT_EQ(order[15], 11); // the thrower's left
    EXPECT_EQ(order[19], 5);
    // Each of 1..20 exactly once.
    std::vector<int> sorted(order.begin(), order.end());
    // Sorting a copy exposes a duplicate: with two 20s and no 19, sorted[18] would be 20.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sorted[static_cast<size_t>(i)], i + 1);
}

}  // namespace
