/*
 * Throws the computer's darts at a fixed board many times over and checks where they land. In most
 * tests a point goes from a shooting function through the board's own landing classifier, so aim
 * and scoring must agree on the same geometry. Where the exact spot matters, the distance from the
 * centre is measured as well. Hit or miss is passed in as a flag, and the accuracy from 0 to 100
 * shapes how far a miss strays.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "darts/battle/npc_aim.h"
#include "engine/core/runtime.h"

namespace {

using namespace Ovrant::Darts::GameLogic;
using Battle::BoardFrame;
using Battle::GameUtil;
using Core::EScoreZone;
using Core::ETargetZone;
using Core::ETimesZone;
using Core::ShootResult;
using Core::TargetZone;

// The first angle is the miss at accuracy 100, the second at accuracy 0, in degrees. Accuracy 80
// gives 0.5 + 0.2 * 59.5 = 12.4.
const glm::vec2 kMissAngles{0.5f, 60.0f};

class NpcAimTest : public ::testing::Test {
protected:
    // Reseeding before each test makes its random draws repeatable and independent of which tests
    // ran earlier, so the loops and the measured share below do not flicker between runs.
    void SetUp() override { engine::Random::InitState(2024); }
    ShootResult Land(const glm::vec3& point) const { return GameUtil::ClassifyLanding(board, point); }
    float Distance(const glm::vec3& point) const { return glm::length(point - board.center); }

    BoardFrame board = BoardFrame::Facing(glm::vec3(0.0f, 1.73f, 2.37f));
};

TEST_F(NpcAimTest, MissOffsetRunsFromThresholdToMissRadius)
{
    // Accuracy is clamped at both ends: 150 behaves like 100 and -20 like 0, so an out-of-range
    // tuning cannot shrink the offset below the threshold or push it past 0.03.
    EXPECT_FLOAT_EQ(Battle::NpcMissOffset(board.radii, 100.0f), board.radii.TargetDistanceThreshold);
    EXPECT_FLOAT_EQ(Battle::NpcMissOffset(board.radii, 150.0f), board.radii.TargetDistanceThreshold);
    EXPECT_FLOAT_EQ(Battle::NpcMissOffset(board.radii, 0.0f), 0.03f);
    EXPECT_FLOAT_EQ(Battle::NpcMissOffset(board.radii, -20.0f), 0.03f);
    EXPECT_FLOAT_EQ(Battle::NpcMissAngle(kMissAngles, 100.0f), 0.5f);
    EXPECT_FLOAT_EQ(Battle::NpcMissAngle(kMissAngles, 0.0f), 60.0f);
}

// Hits land in the zone aimed at, for every number and ring class.
TEST_F(NpcAimTest, HitsLandInTheTargetZone)
{
    // Each pair is an inclusive range compared by enumerator value, so reordering ETargetZone
    // changes what these checks accept. Trebles and doubles allow exactly one ring.
    const struct {
        ETimesZone times;
        ETargetZone a, b;
    } classes[] = {{ETimesZone::Tripple, ETargetZone::TrippleZone, ETargetZone::TrippleZone},
                   {ETimesZone::Double, ETargetZone::DoubleZone, ETargetZone::DoubleZone},
                   {ETimesZone::Single, ETargetZone::InnerZone, ETargetZone::OutterZone},
                   {ETimesZone::All, ETargetZone::InnerZone, ETargetZone::DoubleZone}};
    for (int number = 1; number <= 20; ++number) {
        for (const auto& c : classes) {
            for (int k = 0; k < 20; ++k) {
                // The cast relies on the EScoreZone values being the board numbers themselves.
                const TargetZone zone{static_cast<EScoreZone>(number), c.times};
                const ShootResult plain = Land(Battle::NpcShootTargetZone(board, kMissAngles, zone, true, 50.0f));
                EXPECT_EQ(plain.score, number);
                EXPECT_GE(static_cast<int>(plain.zone), static_cast<int>(c.a));
                EXPECT_LE(static_cast<int>(plain.zone), static_cast<int>(c.b));
                const ShootResult checkout = Land(Battle::NpcShootCheckoutZone(board, kMissAngles, zone, true, 50.0f));
                EXPECT_EQ(checkout.score, number);
                EXPECT_GE(static_cast<int>(checkout.zone), static_cast<int>(c.a));
                EXPECT_LE(static_cast<int>(checkout.zone), static_cast<int>(c.b));
            }
        }
    }
}

// The dart must sit exactly one miss offset inside or outside the treble ring, at no distance in
// between. Accuracy 40 would give a miss angle of 36.2 degrees, yet the dart may stray at most 7,
// which keeps it within the 9 degrees on either side of the middle of the 20.
TEST_F(NpcAimTest, MissedTrebleStaysInItsBandJustOffTheRing)
{
    const TargetZone t20{EScoreZone::Score_20, ETimesZone::Tripple};
    const float offset = Battle::NpcMissOffset(board.radii, 40.0f);
    for (int k = 0; k < 200; ++k) {
        const glm::vec3 p = Battle::NpcShootTargetZone(board, kMissAngles, t20, false, 40.0f);
        const float d = Distance(p);
        const bool inward = std::fabs(d - (board.radii.TrippleZoneInnerRadius - offset)) < 1e-5f;
        const bool outward = std::fabs(d - (board.radii.TrippleZoneOutterRaidus + offset)) < 1e-5f;
        EXPECT_TRUE(inward || outward) << d;
        const float sideways = std::fabs(p.x - board.center.x);
        // The 20 is at the top of the board, so the sideways share of the distance gives the angle
        // from its middle, converted here from radians to degrees.
        EXPECT_LE(std::asin(sideways / d) * 57.29578f, 7.001f);
        EXPECT_EQ(Land(p).score, 20);
    }
}

// Short darts must still score 16, although the 12.4 degree miss angle at this accuracy is wider
// than half a number.
TEST_F(NpcAimTest, MissedDoubleFallsShortSevenTimesInTen)
{
    const TargetZone d16{EScoreZone::Score_16, ETimesZone::Double};
    int shortOnes = 0;
    const int throws = 4000;
    for (int k = 0; k < throws; ++k) {
        const ShootResult r = Land(Battle::NpcShootTargetZone(board, kMissAngles, d16, false, 80.0f));
        ASSERT_NE(r.zone, ETargetZone::DoubleZone);
        if (r.zone == ETargetZone::OutterZone) {
            EXPECT_EQ(r.score, 16);
            ++shortOnes;
        }
    }
    // Over 4000 throws a share of 0.7 has a standard deviation of about 0.007, so the 0.03 margin
    // is roughly four of them.
    EXPECT_NEAR(static_cast<double>(shortOnes) / throws, 0.7, 0.03);
}

TEST_F(NpcAimTest, MissedSingleTwentyLandsInANeighbour)
{
    const TargetZone s20{EScoreZone::Score_20, ETimesZone::Single};
    for (int k = 0; k < 200; ++k) {
        // Accuracy 80 gives a miss angle of 12.4 degrees, inside one neighbour.
        const ShootResult r = Land(Battle::NpcShootTargetZone(board, kMissAngles, s20, false, 80.0f));
        EXPECT_TRUE(r.score == 1 || r.score == 5) << r.score;
    }
}

// Hits are thrown at accuracy 10 on purpose: once the flag says hit, poor accuracy must not move
// the dart out of its ring. A missed outer bull at that accuracy goes outwards into the inner
// single area.
TEST_F(NpcAimTest, BullHitsAndMisses)
{
    const TargetZone inner{EScoreZone::Score_Bullseye, ETimesZone::Double};
    const TargetZone outer{EScoreZone::Score_Bullseye, ETimesZone::Single};
    for (int k = 0; k < 200; ++k) {
        EXPECT_LT(Distance(Battle::NpcShootTargetZone(board, kMissAngles, inner, true, 10.0f)), board.radii.InnerCircleRadius);
        // A miss offset below the outer bull's width still scores 25.
        EXPECT_EQ(Land(Battle::NpcShootTargetZone(board, kMissAngles, inner, false, 90.0f)).zone, ETargetZone::SingleBull);
        EXPECT_EQ(Land(Battle::NpcShootTargetZone(board, kMissAngles, outer, true, 10.0f)).zone, ETargetZone::SingleBull);
        EXPECT_EQ(Land(Battle::NpcShootTargetZone(board, kMissAngles, outer, false, 10.0f)).zone, ETargetZone::InnerZone);
    }
}

// Even at accuracy 0, the widest miss, a checkout dart drops into the single just inside the
// double, and unlike an ordinary missed double it never goes over the wire. With 32 left, a missed
// double 16 scores 16 and leaves 16.
TEST_F(NpcAimTest, MissedCheckoutDoubleScoresTheSingleOfTheSameNumber)
{
    for (int number = 1; number <= 20; ++number) {
        const TargetZone zone{static_cast<EScoreZone>(number), ETimesZone::Double};
        for (int k = 0; k < 20; ++k) {
            const ShootResult r = Land(Battle::NpcShootCheckoutZone(board, kMissAngles, zone, false, 0.0f));
            EXPECT_EQ(r.zone, ETargetZone::OutterZone);
            EXPECT_EQ(r.score, number);
        }
    }
}

// Target 25 stands for the bull, and either bull ring counts as a hit. A miss may land anywhere
// that does not score the target. With the first flag false, the dart is only required to stay on
// the board, even when the second flag is true.
TEST_F(NpcAimTest, AroundTheClockAim)
{
    for (int k = 0; k < 200; ++k) {
        const ShootResult hit = Land(Battle::NpcShootAroundClock(board, kMissAngles, 7, true, true, 50.0f));
        EXPECT_EQ(hit.score, 7);
        const ShootResult miss = Land(Battle::NpcShootAroundClock(board, kMissAngles, 7, true, false, 80.0f));
        EXPECT_NE(miss.score, 7);
        const ShootResult bull = Land(Battle::NpcShootAroundClock(board, kMissAngles, 25, true, true, 50.0f));
        EXPECT_TRUE(bull.zone == ETargetZone::Bullseye || bull.zone == ETargetZone::SingleBull);
        EXPECT_LE(Distance(Battle::NpcShootAroundClock(board, kMissAngles, 3, false, true, 50.0f)),
                  board.radii.DoubleZoneOutterRadius + 1e-6f);
    }
}

}  // namespace
