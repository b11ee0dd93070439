/*
 * Checks a darts checkout search, which lists the ways to bring a score to exactly zero with the
 * last dart on a double, starting from dart 0, 1 or 2 of a three-dart turn. Enumerate fills
 * separate lists of one-, two- and three-dart plans, and FindPlan copies one randomly drawn plan
 * into an array. Some tests sweep whole score ranges against rules or a full enumeration, others
 * pin single scores worked out by hand. Random draws are made repeatable by seeding the engine's
 * shared generator just before them.
 */
#include <gtest/gtest.h>

#include "darts/battle/checkout_search.h"
#include "engine/core/runtime.h"

namespace {

using namespace Ovrant::Darts::GameLogic;
using Battle::AvailableZone;
using Battle::CheckoutSearch;
using Core::EScoreZone;
using Core::ETimesZone;
using Core::TargetZone;

// Adds up the darts a plan still has to throw, from slot CurIndex on. It multiplies the numeric
// values of the two enums, so it holds only while a score zone's value is its points and a times
// zone's value is its multiplier: triple 20 gives 20 * 3 = 60. CurIndex + length must stay within
// remainZones.
int PlanPoints(const AvailableZone& plan, int length)
{
    int sum = 0;
    for (int i = plan.CurIndex; i < plan.CurIndex + length; ++i)
        sum += static_cast<int>(plan.remainZones[i].scoreZone) * static_cast<int>(plan.remainZones[i].timesZone);
    return sum;
}

// GoogleTest builds a new fixture for each test, so no plans carry over between tests. Within a
// test the same search is reused, so every Enumerate call has to replace the earlier results.
class CheckoutSearchTest : public ::testing::Test {
protected:
    CheckoutSearch search{Battle::BuildDartAllScores()};
};

TEST_F(CheckoutSearchTest, EveryPlanFinishesExactlyOnADouble)
{
    for (int score = 0; score <= 170; ++score) {
        for (int index = 0; index < 3; ++index) {
            search.Enumerate(score, index);
            const std::pair<const std::vector<AvailableZone>*, int> lists[] = {
                {&search.oneDart(), 1}, {&search.twoDart(), 2}, {&search.threeDart(), 3}};
            for (const auto& [list, length] : lists) {
                // A plan of this length would run past the third dart: from index 1 only two darts
                // are left, so the three-dart list must be empty.
                if (index + length > 3) {
                    EXPECT_TRUE(list->empty()) << score << " index " << index;
                }
                for (const AvailableZone& plan : *list) {
                    // Fatal on mismatch, because PlanPoints starts at the plan's own CurIndex
                    // while the double check below works from index.
                    ASSERT_EQ(plan.CurIndex, index);
                    EXPECT_EQ(PlanPoints(plan, length), score);
                    EXPECT_EQ(plan.remainZones[index + length - 1].timesZone, ETimesZone::Double);
                }
            }
        }
    }
}

TEST_F(CheckoutSearchTest, ScoresWithoutAnyFinish)
{
    std::vector<int> unreachable;
    for (int score = 2; score <= 170; ++score) {
        search.Enumerate(score, 0);
        if (search.Empty())
            unreachable.push_back(score);
    }
    EXPECT_EQ(unreachable, (std::vector<int>{159, 162, 163, 165, 166, 168, 169}));
    // The smallest double is worth 2, so a score of 1 can never be finished.
    search.Enumerate(1, 0);
    EXPECT_TRUE(search.Empty());
}

TEST_F(CheckoutSearchTest, OneDartFinishIsPreferred)
{
    std::array<TargetZone, 3> plan{};
    // Several seeds are tried, since a random pick among longer plans could hit double 20 once by
    // luck.
    for (int i = 0; i < 20; ++i) {
        engine::Random::InitState(100 + i);
        ASSERT_TRUE(search.FindPlan(40, 0, plan));
        EXPECT_EQ(plan[0], (TargetZone{EScoreZone::Score_20, ETimesZone::Double}));
    }
    // Shows that longer finishes for 40 do exist, such as single 20 then double 10, so the result
    // above came from preferring the shorter list.
    search.Enumerate(40, 0);
    EXPECT_FALSE(search.twoDart().empty());
    EXPECT_FALSE(search.threeDart().empty());
}

TEST_F(CheckoutSearchTest, OddScoreWithOneDartLeftHasNoPlanAndTwoDartsHaveEighteen)
{
    search.Enumerate(41, 2);
    EXPECT_TRUE(search.Empty());

    search.Enumerate(41, 1);
    EXPECT_TRUE(search.oneDart().empty());
    EXPECT_TRUE(search.threeDart().empty());
    // The first dart must leave an even 2 to 40. Ten odd singles (1 to 19), the single 25 and
    // seven triples (3, 9, 15, 21, 27, 33, 39) do so, which makes 18.
    ASSERT_EQ(search.twoDart().size(), 18u);
    const auto has = [&](TargetZone first, TargetZone second) {
        for (const AvailableZone& plan : search.twoDart()) {
            // Enumeration started at dart 1, so the first dart thrown sits in slot 1 and the
            // closing double in slot 2.
            if (plan.remainZones[1] == first && plan.remainZones[2] == second)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has({EScoreZone::Score_13, ETimesZone::Tripple}, {EScoreZone::Score_01, ETimesZone::Double}));
    EXPECT_TRUE(has({EScoreZone::Score_Bullseye, ETimesZone::Single}, {EScoreZone::Score_08, ETimesZone::Double}));
}

TEST_F(CheckoutSearchTest, HighestFinishIsTwoTreblesAndTheBull)
{
    search.Enumerate(170, 0);
    // No dart scores more than 60 and no double more than 50, so 60 + 60 + 50 is the only way to
    // 170. The size check is fatal because front() needs an element.
    ASSERT_EQ(search.threeDart().size(), 1u);
    EXPECT_TRUE(search.oneDart().empty());
    EXPECT_TRUE(search.twoDart().empty());
    const AvailableZone& plan = search.threeDart().front();
    EXPECT_EQ(plan.remainZones[0], (TargetZone{EScoreZone::Score_20, ETimesZone::Tripple}));
    EXPECT_EQ(plan.remainZones[1], (TargetZone{EScoreZone::Score_20, ETimesZone::Tripple}));
    EXPECT_EQ(plan.remainZones[2], (TargetZone{EScoreZone::Score_Bullseye, ETimesZone::Double}));
}

TEST_F(CheckoutSearchTest, FoundPlanLeavesEarlierDartsUntouched)
{
    // Differs from the expected double 16, so any write to the wrong slot shows up.
    const TargetZone marker{EScoreZone::Score_07, ETimesZone::All};
    std::array<TargetZone, 3> plan{marker, marker, marker};
    ASSERT_TRUE(search.FindPlan(32, 2, plan));
    EXPECT_EQ(plan[0], marker);
    EXPECT_EQ(plan[1], marker);
    EXPECT_EQ(plan[2], (TargetZone{EScoreZone::Score_16, ETimesZone::Double}));
}

// Each zone making a value is its own candidate: single 6, double 3 and
// triple 2 all lead into double 20 from 46.
TEST_F(CheckoutSearchTest, EveryZoneOfAValueIsItsOwnCandidate)
{
    search.Enumerate(46, 1);
    int intoDouble20 = 0;
    for (const AvailableZone& plan : search.twoDart()) {
        if (plan.remainZones[2] == TargetZone{EScoreZone::Score_20, ETimesZone::Double})
            ++intoDouble20;
    }
    EXPECT_EQ(intoDouble20, 3);
}

// FindPlan builds only the lists it chooses from; for every score and dart
// it must pick what choosing from the full enumeration picks with the same
// draw, and leave the generator where that would.
TEST_F(CheckoutSearchTest, FindPlanPicksWhatTheFullEnumerationPicks)
{
    // A second searcher keeps the plan behind expected apart from the lists that FindPlan rebuilds
    // in search.
    CheckoutSearch full{Battle::BuildDartAllScores()};
    // Runs to 171, one above the highest finish, to include a score too large for any plan.
    for (int score = 0; score <= 171; ++score) {
        for (int index = 0; index <= 2; ++index) {
            engine::Random::InitState(static_cast<uint32_t>(1000 + score * 3 + index));
            full.Enumerate(score, index);
            const AvailableZone* expected = full.Choose();
            // The draw after the choice reveals how far the generator has moved; it must match
            // even when no plan exists.
            const float nextExpected = engine::Random::value();

            // Same seed as before the full enumeration, so both choices start from the same
            // generator state.
            engine::Random::InitState(static_cast<uint32_t>(1000 + score * 3 + index));
            std::array<TargetZone, 3> plan{};
            const bool found = search.FindPlan(score, index, plan);
            const float next = engine::Random::value();
            ASSERT_EQ(found, expected != nullptr) << score << " from dart " << index;
            EXPECT_EQ(next, nextExpected) << score << " from dart " << index;
            if (!found)
                continue;
            for (int i = index; i < 3; ++i)
                EXPECT_EQ(plan[i], expected->remainZones[i]) << score << " from dart " << index << ", dart " << i;
        }
    }
}

TEST_F(CheckoutSearchTest, ShortestEnumerationStopsAtTheFirstListWithAPlan)
{
    CheckoutSearch full{Battle::BuildDartAllScores()};
    const auto lists = [](const CheckoutSearch& s) {
        return std::array<const std::vector<AvailableZone>*, 3>{&s.oneDart(), &s.twoDart(), &s.threeDart()};
    };
    for (int score = 0; score <= 171; ++score) {
        for (int index = 0; index <= 2; ++index) {
            full.Enumerate(score, index);
            search.EnumerateShortest(score, index);
            bool earlierFound = false;
            for (size_t n = 0; n < 3; ++n) {
                const std::vector<AvailableZone>& expected = *lists(full)[n];
                const std::vector<AvailableZone>& shortest = *lists(search)[n];
                // The first non-empty list must be complete and those after it empty. For 40 from
                // dart 0 the one-dart list is kept and the other two stay empty; for 41 from dart
                // 1 the two-dart list has all 18 plans.
                ASSERT_EQ(shortest.size(), earlierFound ? 0u : expected.size()) << score << " from dart " << index;
                // Plans are compared position by position, so their order has to match as well as
                // their content.
                for (size_t i = 0; i < shortest.size(); ++i)
                    EXPECT_EQ(shortest[i].remainZones, expected[i].remainZones) << score << " from dart " << index;
                // Updated only after the size check, so the first list with a plan is itself still
                // compared in full.
                earlierFound = earlierFound || !expected.empty();
            }
        }
    }
}

}  // namespace
