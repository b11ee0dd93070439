/*
 * Checks how an animation curve finds values between its keys and how it keeps those keys in
 * order. A table of curves, times and expected values runs through one parameterised test, with
 * the curved cases worked out by hand from the cubic Hermite basis. Separate tests cover the step
 * made by an infinite tangent, and the adding, replacing, sorting and removing of keys.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/animation_curve.h"

using namespace engine;

namespace {

struct CurvePoint {
  const char* name;
  AnimationCurve curve;
  float time;
  float expected;
};

class CurveEvaluation : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(CurveEvaluation, MatchesHandComputedHermite) {
  const CurvePoint& p = GetParam();
  // The names contain spaces, which gtest does not allow in test names, so they appear in the
  // failure message instead.
  EXPECT_NEAR(p.curve.Evaluate(p.time), p.expected, 1e-5f) << p.name;
}

// Basis at u = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125.
// At u = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
const AnimationCurve kFlat({Keyframe(0.0f, -0.5f), Keyframe(1.0f, 1.0f)});
// Between two keys only the first one's out tangent (2) and the second one's in tangent (-1)
// count. At the middle that gives 0.5 + 0.25 + 1.5 + 0.125 = 2.375.
const AnimationCurve kTangents({Keyframe(0.0f, 1.0f, 0.0f, 2.0f), Keyframe(1.0f, 3.0f, -1.0f, 0.0f)});
// Slope-1 tangents over a span of 2: the tangents scale by the span, so it is a straight line.
const AnimationCurve kWideLine({Keyframe(1.0f, 0.0f, 1.0f, 1.0f), Keyframe(3.0f, 2.0f, 1.0f, 1.0f)});
const AnimationCurve kThreeKeys({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f), Keyframe(3.0f, 0.0f)});

// The wide line at time 1.5 has u = 0.25, and with its tangents scaled by 2 it gives 0.28125 +
// 0.3125 - 0.09375 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Keys, CurveEvaluation,
    ::testing::Values(CurvePoint{"flat tangents ease in and out", kFlat, 0.5f, 0.25f},
                      CurvePoint{"flat tangents at a quarter", kFlat, 0.25f, -0.5f + 1.5f * 0.15625f},
                      CurvePoint{"tangents", kTangents, 0.5f, 0.5f + 0.125f * 2.0f + 1.5f + 0.125f},
                      CurvePoint{"tangents at a quarter", kTangents, 0.25f,
                                 0.84375f + 0.140625f * 2.0f + 0.15625f * 3.0f + 0.046875f},
                      CurvePoint{"wide span middle", kWideLine, 2.0f, 1.0f},
                      CurvePoint{"wide span quarter", kWideLine, 1.5f, 0.5f},
                      CurvePoint{"held before the first key", kWideLine, -4.0f, 0.0f},
                      CurvePoint{"held after the last key", kWideLine, 9.0f, 2.0f},
                      CurvePoint{"on a key", kThreeKeys, 1.0f, 10.0f},
                      CurvePoint{"second segment", kThreeKeys, 2.0f, 5.0f},
                      CurvePoint{"linear helper", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.3f), 0.5f, 0.15f},
                      CurvePoint{"single key", AnimationCurve({Keyframe(2.0f, 7.0f)}), 0.0f, 7.0f},
                      CurvePoint{"empty", AnimationCurve(), 1.0f, 0.0f}));

// An infinite tangent cannot go through the Hermite sum, which would turn infinite or NaN, so the
// first key's value is held instead.
TEST(AnimationCurve, InfiniteTangentHoldsUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f)});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, KeysStayInTimeOrderAndReplaceAtTheSameTime) {
  AnimationCurve curve;
  curve.AddKey(8.0f, 0.0f);
  EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(curve.AddKey(4.0f, 20.0f), 1);
  // A key at a time already taken replaces the old one, so the index is 1 again and the length
  // stays 3.
  EXPECT_EQ(curve.AddKey(4.0f, 10.0f), 1);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve[1].value, 10.0f);
  EXPECT_FLOAT_EQ(curve.StartTime(), 0.0f);
  EXPECT_FLOAT_EQ(curve.EndTime(), 8.0f);
  curve.SetLinearTangents();
  // Half way from 0 to 10; with the replaced value of 20 it would be 10.
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 5.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(6.0f), 5.0f);
  curve.RemoveKey(1);
  curve.RemoveKey(7);  // out of range: ignored
  EXPECT_EQ(curve.length(), 2);
  // Keys given out of order are sorted.
  AnimationCurve unordered({Keyframe(1.0f, 1.0f), Keyframe(0.0f, 0.0f)});
  EXPECT_FLOAT_EQ(unordered[0].time, 0.0f);
}

}  // namespace
