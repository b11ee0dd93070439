/*
 * Checks the easing curves that Evaluate computes, in two ways. A parameterized test compares
 * single points with values worked out by hand, which pins the shape of each listed curve. Plain
 * tests then loop over the enum for properties that need no table: fixed end points, mirror
 * symmetry of the in-out curves, and names that convert both ways.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

using namespace engine;

namespace {

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPoints, MatchesHandComputedValue) {
  const EasePoint& p = GetParam();
  // Cases get only an index as their name, so the message carries the ease and t needed to find
  // the failing row.
  EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
}

// Expected values come from the closed formulas: InOutQuint at 0.25 is 16 * 0.25^5 = 0.015625, and
// InBounce at 0.5 is 1 - OutBounce(0.5) = 1 - 0.765625 = 0.234375. Unset expects the same 0.75 as
// OutQuad.
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseAtKnownPoints,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f},
                      EasePoint{Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
                      EasePoint{Ease::OutSine, 0.5f, std::sqrt(0.5f)},
                      EasePoint{Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::sqrt(0.5f))},
                      EasePoint{Ease::InQuad, 0.5f, 0.25f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f},
                      EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                      EasePoint{Ease::InOutQuad, 0.75f, 0.875f},
                      EasePoint{Ease::InCubic, 0.5f, 0.125f},
                      EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                      EasePoint{Ease::InOutCubic, 0.75f, 0.9375f},
                      EasePoint{Ease::InQuart, 0.5f, 0.0625f},
                      EasePoint{Ease::OutQuart, 0.5f, 0.9375f},
                      EasePoint{Ease::InQuint, 0.5f, 0.03125f},
                      EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                      EasePoint{Ease::InOutQuint, 0.25f, 0.015625f},
                      EasePoint{Ease::InExpo, 0.5f, 0.03125f},
                      EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
                      EasePoint{Ease::InOutExpo, 0.25f, 0.015625f},
                      EasePoint{Ease::InCirc, 0.6f, 0.2f},
                      EasePoint{Ease::OutCirc, 0.4f, 0.8f},
                      // sin(5pi/6) = sin(pi/6) = 0.5 at the half-way point.
                      EasePoint{Ease::InElastic, 0.5f, -0.015625f},
                      EasePoint{Ease::OutElastic, 0.5f, 1.015625f},
                      // Back overshoots by the classic 1.70158 factor.
                      EasePoint{Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
                      EasePoint{Ease::OutBack, 0.5f, 1.0f + 0.25f * (1.70158f - 2.70158f * 0.5f)},
                      EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                      EasePoint{Ease::InBounce, 0.5f, 0.234375f},
                      EasePoint{Ease::InOutBounce, 0.25f, 0.1171875f},
                      EasePoint{Ease::Unset, 0.5f, 0.75f}));

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // The cast needs enumerators numbered from 0 without gaps up to kEaseCount.
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    // The bare exponential 2^(10t - 10) gives about 0.00098 at t = 0, far outside this tolerance,
    // so such a curve has to meet its ends exactly.
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-6f) << EaseName(ease);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-6f) << EaseName(ease);
  }
}

TEST(Ease, InOutEasesAreSymmetricAboutTheMiddle) {
  const Ease inOut[] = {Ease::InOutSine,  Ease::InOutQuad, Ease::InOutCubic,   Ease::InOutQuart,
                        Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc,    Ease::InOutElastic,
                        Ease::InOutBack,  Ease::InOutBounce};
  for (Ease ease : inOut) {
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f) << EaseName(ease);
    for (float t : {0.1f, 0.2f, 0.35f}) {
      // Mirrored points must add up to 1: InOutQuad gives 0.02 at 0.1 and 0.98 at 0.9.
      EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1.0f - t), 1.0f, 1e-5f) << EaseName(ease) << t;
    }
  }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    // An empty result compares unequal to any ease, so an unrecognised name fails here too.
    EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
  }
  EXPECT_EQ(EaseFromName("OutQuint"), Ease::OutQuint);
  EXPECT_EQ(EaseFromName("InBack"), Ease::InBack);
  // Matching is case-sensitive.
  EXPECT_FALSE(EaseFromName("outquint").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
  // A value outside the enum still gets a printable name.
  EXPECT_EQ(EaseName(static_cast<Ease>(99)), "Unset");
}

}  // namespace
