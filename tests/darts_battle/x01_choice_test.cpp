// The computer's 301/501 choices as a player would make them: the finish it
// goes for, and the single it sets up with when scoring would bust it.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "darts/battle/checkout_search.h"
#include "darts/battle/x01_choice.h"
#include "engine/core/runtime.h"

namespace {

using namespace Ovrant::Darts::GameLogic;
using Battle::AvailableZone;
using Core::EScoreZone;
using Core::ETimesZone;
using Core::TargetZone;

TargetZone Z(int number, ETimesZone times) { return TargetZone{static_cast<EScoreZone>(number), times}; }
constexpr ETimesZone S = ETimesZone::Single, D = ETimesZone::Double, T = ETimesZone::Tripple;

struct Finish {
    int remaining;
    int dartIndex;
    // Every plan a player would go for, in throwing order.
    std::vector<std::vector<TargetZone>> natural;
};

// Zones as numbers a set can order: 203 is treble 20.
std::vector<int> Codes(std::vector<TargetZone>::const_iterator from, std::vector<TargetZone>::const_iterator to)
{
    std::vector<int> codes;
    for (auto it = from; it != to; ++it)
        codes.push_back(10 * static_cast<int>(it->scoreZone) + static_cast<int>(it->timesZone));
    return codes;
}

void PrintTo(const Finish& c, std::ostream* out) { *out << c.remaining << " at dart " << c.dartIndex; }

class ChooseLikeAPlayerTest : public ::testing::TestWithParam<Finish> {
protected:
    Battle::CheckoutSearch search{Battle::BuildDartAllScores()};
};

// Drawn many times, the choice only ever falls on the natural finishes, and
// on each of them when there are several.
TEST_P(ChooseLikeAPlayerTest, GoesForTheFinishAPlayerWould)
{
    const Finish& c = GetParam();
    engine::Random::InitState(3);
    std::set<std::vector<int>> chosen;
    for (int draw = 0; draw < 200; ++draw) {
        search.EnumerateShortest(c.remaining, c.dartIndex);
        const AvailableZone* plan = Battle::ChooseLikeAPlayer(search);
        ASSERT_NE(plan, nullptr);
        const size_t darts = c.natural.front().size();
        const std::vector<TargetZone> zones(plan->remainZones.begin() + c.dartIndex,
                                            plan->remainZones.begin() + c.dartIndex + darts);
        chosen.insert(Codes(zones.begin(), zones.end()));
    }
    std::set<std::vector<int>> natural;
    for (const std::vector<TargetZone>& plan : c.natural)
        natural.insert(Codes(plan.begin(), plan.end()));
    EXPECT_EQ(chosen, natural);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ChooseLikeAPlayerTest,
    ::testing::Values(Finish{40, 0, {{Z(20, D)}}},
                      // Never a double to set up (the search also offers double 16, double 13).
                      Finish{58, 0, {{Z(18, S), Z(20, D)}}},
                      Finish{41, 1, {{Z(1, S), Z(20, D)}, {Z(9, S), Z(16, D)}}},
                      // Not the bull twice.
                      Finish{100, 0, {{Z(20, T), Z(20, D)}}},
                      // The treble first.
                      Finish{120, 0, {{Z(20, T), Z(20, S), Z(20, D)}}},
                      Finish{170, 0, {{Z(20, T), Z(20, T), Z(25, D)}}}));

TEST(ChooseLikeAPlayer, NoFinishNoChoice)
{
    Battle::CheckoutSearch search{Battle::BuildDartAllScores()};
    for (const auto& [remaining, index] : {std::pair{41, 2}, std::pair{169, 0}, std::pair{1, 0}}) {
        search.EnumerateShortest(remaining, index);
        EXPECT_EQ(Battle::ChooseLikeAPlayer(search), nullptr) << remaining;
    }
}

struct Setup {
    int remaining;
    std::optional<int> single;
};

class SetupSingleTest : public ::testing::TestWithParam<Setup> {};

TEST_P(SetupSingleTest, LeavesADoubleAPlayerLikes)
{
    const std::optional<TargetZone> setup = Battle::SetupSingle(GetParam().remaining);
    ASSERT_EQ(setup.has_value(), GetParam().single.has_value());
    if (!setup)
        return;
    EXPECT_EQ(*setup, Z(*GetParam().single, S));
    EXPECT_FALSE(Battle::BustsOnHit(GetParam().remaining, *setup));
}

INSTANTIATE_TEST_SUITE_P(Scores, SetupSingleTest,
                         ::testing::Values(Setup{41, 9}, Setup{40, 8}, Setup{23, 7}, Setup{52, 20}, Setup{3, 1},
                                           // Out of reach of a double: the biggest single.
                                           Setup{61, 20}, Setup{2, std::nullopt}));

TEST(BustsOnHit, OnlyADoubleMayReachZero)
{
    EXPECT_FALSE(Battle::BustsOnHit(40, Z(20, D)));
    EXPECT_FALSE(Battle::BustsOnHit(50, Z(25, D)));
    EXPECT_TRUE(Battle::BustsOnHit(25, Z(25, S)));
    EXPECT_TRUE(Battle::BustsOnHit(60, Z(20, T)));
    EXPECT_TRUE(Battle::BustsOnHit(21, Z(20, S)));
    EXPECT_FALSE(Battle::BustsOnHit(22, Z(20, S)));
    EXPECT_TRUE(Battle::BustsOnHit(40, Z(20, T)));
}

}  // namespace
