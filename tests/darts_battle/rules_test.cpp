/*
 * Checks the scoring rules of X01 and Cricket directly, without running a match. X01 is a pure
 * judgement of one dart against the points left. Cricket keeps a lock state per number for each
 * side, which a dart updates while returning the points it earns, and a separate decision takes
 * both sides' progress and scores to say whether the match is over.
 */
#include <gtest/gtest.h>

#include "darts/battle/cricket_rules.h"
#include "darts/battle/x01_rules.h"

namespace {

using namespace Ovrant::Darts::GameLogic;
using Battle::CricketRules;
using Battle::ELockSign;
using Battle::EX01Outcome;
using Battle::LockSignDict;
using Core::ETargetZone;
using Core::ShootResult;

// The score stays 0 for bulls and misses, because there the zone alone carries the value.
ShootResult Landing(ETargetZone zone, int score = 0) { return ShootResult{glm::vec3(0.0f), zone, score}; }

// Zero must be reached on a double or the inner bull: 25 left with an outer bull is a bust. So is
// leaving 1, which no double can finish (3 - 2), or going below zero (10 - 12). Leaving 2 plays
// on.
TEST(X01Rules, DoubleOutJudgement)
{
    const struct {
        int remain;
        ShootResult landing;
        EX01Outcome outcome;
    } cases[] = {
        {40, Landing(ETargetZone::DoubleZone, 20), EX01Outcome::Win},
        {50, Landing(ETargetZone::Bullseye), EX01Outcome::Win},
        {25, Landing(ETargetZone::SingleBull), EX01Outcome::Bust},
        {2, Landing(ETargetZone::InnerZone, 2), EX01Outcome::Bust},
        {3, Landing(ETargetZone::InnerZone, 2), EX01Outcome::Bust},
        {3, Landing(ETargetZone::InnerZone, 1), EX01Outcome::Continue},
        {10, Landing(ETargetZone::TrippleZone, 4), EX01Outcome::Bust},
        {60, Landing(ETargetZone::Miss), EX01Outcome::Continue},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Battle::JudgeX01Dart(c.remain, c.landing), c.outcome) << c.remain << " " << c.landing.ToString();
}

// Both sides start with every Cricket number locked, so in each test a number the opponent has
// opened is one the test opened itself.
class CricketRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CricketRules::ResetDict(own);
        CricketRules::ResetDict(other);
    }
    LockSignDict own, other;
};

TEST_F(CricketRulesTest, ResetLocksExactlyTheCricketNumbersWhateverTheDictHeld)
{
    // Besides used Cricket numbers, the dict is given 7 and 30, which are not in the game.
    // Comparing whole dicts proves that the reset removes such entries as well as relocking the
    // others.
    own[20] = ELockSign::Unlock;
    own[25] = ELockSign::DoubleLock;
    own[7] = ELockSign::SingleLock;
    own[30] = ELockSign::Locked;
    CricketRules::ResetDict(own);
    LockSignDict expected;
    for (int32_t number : {15, 16, 17, 18, 19, 20, 25})
        expected[number] = ELockSign::Locked;
    EXPECT_EQ(own, expected);
    LockSignDict empty;
    CricketRules::ResetDict(empty);
    EXPECT_EQ(empty, expected);
}

// The states count marks: SingleLock has one, DoubleLock two, and Unlock the three that open a
// number. Only marks beyond the third score, so a treble 19 on one mark spends two and earns 19,
// while a treble 18 on two marks spends one and earns 36.
TEST_F(CricketRulesTest, MarksOpenANumberAndExtraMarksScore)
{
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::TrippleZone, 20)), 0);
    EXPECT_EQ(own[20], ELockSign::Unlock);
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::InnerZone, 20)), 20);
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::TrippleZone, 20)), 60);

    own[19] = ELockSign::SingleLock;
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::TrippleZone, 19)), 19);
    own[18] = ELockSign::DoubleLock;
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::TrippleZone, 18)), 36);
    EXPECT_EQ(own[18], ELockSign::Unlock);
}

// The bull is stored under 25 although its landing carries score 0. The outer bull is one mark and
// the inner two, so an inner bull on DoubleLock opens with one mark and scores 25 with the other.
TEST_F(CricketRulesTest, BullMarks)
{
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::SingleBull)), 0);
    EXPECT_EQ(own[25], ELockSign::SingleLock);
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::Bullseye)), 0);
    EXPECT_EQ(own[25], ELockSign::Unlock);

    own[25] = ELockSign::DoubleLock;
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::Bullseye)), 25);
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::Bullseye)), 50);
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::SingleBull)), 25);
}

TEST_F(CricketRulesTest, NumbersOpenForBothSidesScoreNothing)
{
    own[17] = ELockSign::Unlock;
    other[17] = ELockSign::Unlock;
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::TrippleZone, 17)), 0);
    // The mark that opens the 16 still counts; only the two spare marks earn nothing, since the
    // opponent has it open.
    own[16] = ELockSign::DoubleLock;
    other[16] = ELockSign::Unlock;
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::TrippleZone, 16)), 0);
    EXPECT_EQ(own[16], ELockSign::Unlock);
}

TEST_F(CricketRulesTest, NumbersOutsideTheGameAndMissesChangeNothing)
{
    // The copy also catches a stray entry for 14, which a careless lookup by index would add to
    // the dict.
    const LockSignDict before = own;
    EXPECT_FALSE(CricketRules::ValidShoot(own, Landing(ETargetZone::TrippleZone, 14)));
    EXPECT_FALSE(CricketRules::ValidShoot(own, Landing(ETargetZone::Miss)));
    EXPECT_TRUE(CricketRules::ValidShoot(own, Landing(ETargetZone::SingleBull)));
    EXPECT_EQ(CricketRules::SetZoneStatus(own, other, Landing(ETargetZone::TrippleZone, 14)), 0);
    EXPECT_EQ(own, before);
}

// The arguments are whether the player and then the opponent have opened everything, followed by
// their scores in the same order. Opening everything does not end the match while behind: at 55 to
// 40 the opponent must play on. If both have opened everything, the higher score wins and a tie
// goes to the player.
TEST(CricketDecision, TiesGoToTheSideThatOpenedEverything)
{
    EXPECT_TRUE(Battle::DecideCricket(true, false, 30, 30).over);
    EXPECT_TRUE(Battle::DecideCricket(true, false, 30, 30).playerWin);
    EXPECT_FALSE(Battle::DecideCricket(false, true, 55, 40).over);
    EXPECT_TRUE(Battle::DecideCricket(false, true, 55, 55).over);
    EXPECT_FALSE(Battle::DecideCricket(false, true, 55, 55).playerWin);
    EXPECT_TRUE(Battle::DecideCricket(true, true, 10, 10).playerWin);
    EXPECT_FALSE(Battle::DecideCricket(true, true, 9, 10).playerWin);
    EXPECT_FALSE(Battle::DecideCricket(false, false, 100, 0).over);
}

}  // namespace
