/*
 * Pins down the conventions of the math helpers and the behaviour of Transform hierarchies. The
 * first tests fix the direction of positive turns, the order of Euler angles and the range they
 * are read back in, then shortest-way angle arithmetic and damping. The Transform tests build
 * small parent chains in a Runtime, change something and compare world poses. For the cached world
 * matrices one parameterised test applies each change in a table to a chain whose caches are
 * filled, and checks the result against a product computed from local values alone.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/math.h"

using namespace engine;

namespace {

// Compares each component with an absolute tolerance, so the meaning of the default depends on the
// unit: the Euler tests pass a wider one, in degrees.
void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathConventions, PositiveTurnAboutForwardMovesUpTowardsMinusX) {
  ExpectVec(math::AngleAxis(90.0f, math::Forward()) * math::Up(), {-1, 0, 0});
  // A board facing the thrower (forward -z) turns clockwise as the thrower
  // sees it: its up goes to the thrower's right.
  const Quat board = math::LookRotation({0, 0, -1}, math::Up());
  // Multiplying on the right turns the board about its own forward. On the left it would turn
  // about the world's, and up would end at (-1, 0, 0) instead of (1, 0, 0).
  const Quat turned = board * math::AngleAxis(90.0f, math::Forward());
  ExpectVec(turned * math::Up(), {1, 0, 0});
}

TEST(MathConventions, EulerAppliesZThenXThenY) {
  const Vec3 angles(30.0f, 45.0f, 60.0f);
  // The rightmost factor acts first on a vector: 60 degrees about z, then 30 about x, then 45
  // about y.
  const Quat expected = math::AngleAxis(45.0f, math::Up()) * math::AngleAxis(30.0f, math::Right()) *
                        math::AngleAxis(60.0f, math::Forward());
  const Quat q = math::Euler(angles);
  // q and -q are the same rotation, so the quaternions match when their dot product is 1 or -1.
  EXPECT_NEAR(std::fabs(glm::dot(q, expected)), 1.0f, 1e-5f);
}

struct EulerCase {
  Vec3 in;
  Vec3 out;
};

class EulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerReadBack, AnglesComeBackInZeroTo360) {
  // Negative angles come back with a full turn added: -45 is read as 315 and -90 as 270.
  const Vec3 read = math::EulerAngles(math::Euler(GetParam().in));
  ExpectVec(read, GetParam().out, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Table, EulerReadBack,
                         ::testing::Values(EulerCase{{-45, 0, 0}, {315, 0, 0}},  // a held dart
                                           EulerCase{{15, 0, 0}, {15, 0, 0}},
                                           EulerCase{{0, -90, 0}, {0, 270, 0}},
                                           EulerCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerCase{{0, 0, 180}, {0, 0, 180}},
                                           EulerCase{{0, 0, 0}, {0, 0, 0}}));

TEST(MathConventions, LookRotationPointsForwardAndKeepsUp) {
  // Normalised because a rotated unit forward is compared with it directly.
  const Vec3 dir = glm::normalize(Vec3(1, 2, 3));
  const Quat q = math::LookRotation(dir, math::Up());
  ExpectVec(q * math::Forward(), dir);
  EXPECT_GT((q * math::Up()).y, 0.0f);
  // Right stays horizontal, so the look direction, though it points upwards, brings no roll.
  EXPECT_NEAR(glm::dot(q * math::Right(), math::Up()), 0.0f, 1e-5f);
}

TEST(MathHelpers, AnglesGoTheShortestWay) {
  // 10 - 350 is -340; the way round through zero is 20. Swapping the arguments flips the sign.
  EXPECT_FLOAT_EQ(math::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(math::DeltaAngle(10.0f, 350.0f), -20.0f);
  // Goes half of those 20 degrees on from 350 and is not wrapped: the result is 360, not 0.
  EXPECT_FLOAT_EQ(math::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  // The factor is clamped, so 2 gives the end value and not 20.
  EXPECT_FLOAT_EQ(math::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  // A step larger than the remaining distance stops at the target.
  EXPECT_FLOAT_EQ(math::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

TEST(MathHelpers, SmoothDampAngleConvergesWithoutOvershootAcrossZero) {
  // Passed by reference and updated by each call. It has to be kept from step to step, as it
  // carries the motion on.
  float velocity = 0.0f;
  float angle = 350.0f;
  // Larger than any distance DeltaAngle can give, so the first step passes the check.
  float previousDistance = 360.0f;
  for (int i = 0; i < 200; ++i) {
    angle = math::SmoothDampAngle(angle, 20.0f, velocity, 0.2f, 0.016f);
    const float distance = std::fabs(math::DeltaAngle(angle, 20.0f));
    // The short way from 350 to 20 is 30 degrees up through zero. Taking the long way or running
    // past the target would make the distance grow.
    EXPECT_LE(distance, previousDistance + 1e-4f);
    previousDistance = distance;
  }
  EXPECT_NEAR(math::DeltaAngle(angle, 20.0f), 0.0f, 0.01f);
  // One step with the spring factor written out: x = 2*dt/T.
  velocity = 0.0f;
  // With T = 0.5 and dt = 0.1, x is 0.4 and the factor about 0.670. change is -10 and temp is -4,
  // so expected is 10 - 14 * 0.670, about 0.616.
  const float x = 2.0f * 0.1f / 0.5f;
  const float factor = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = 0.0f - 10.0f;
  const float temp = (0.0f + (2.0f / 0.5f) * change) * 0.1f;
  const float expected = 10.0f + (change + temp) * factor;
  EXPECT_NEAR(math::SmoothDampAngle(0.0f, 10.0f, velocity, 0.5f, 0.1f), expected, 1e-4f);
}

TEST(TransformTest, WorldPoseFollowsParentsAndSetParentKeepsWorldPose) {
  Runtime runtime;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->set_position({1, 2, 3});
  parent->transform()->set_rotation(math::Euler(0, 90, 0));
  GameObject* child = GameObject::Create("child", parent->transform());
  child->transform()->set_localPosition({0, 0, 1});
  // Turned 90 degrees about y, local forward is world +x.
  ExpectVec(child->transform()->position(), {2, 2, 3});
  ExpectVec(child->transform()->forward(), {1, 0, 0});

  // With true the world pose is kept and the local values are recomputed. Without a parent they
  // equal the world pose, (2, 2, 3).
  child->transform()->SetParent(nullptr, true);
  ExpectVec(child->transform()->position(), {2, 2, 3});
  ExpectVec(child->transform()->forward(), {1, 0, 0});

  // With false the local values are kept and the world pose jumps: local (2, 2, 3) turned by the
  // parent is (3, 2, -2), which puts the child at (4, 4, 1).
  child->transform()->SetParent(parent->transform(), false);
  ExpectVec(child->transform()->localPosition(), {2, 2, 3});
  ExpectVec(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint({1, 0, 0})),
            {1, 0, 0});
}

// World matrices are cached: every change above a transform must reach it.
// Each case reads the grandchild's world pose (filling the caches), changes
// one thing in the chain and compares with the chain's product built afresh.
struct ChainChange {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture; all they may touch is
  // passed in.
  void (*apply)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
};

class CachedWorldMatrix : public ::testing::TestWithParam<ChainChange> {};

Mat4 ChainProduct(const Transform& leaf) {
  Mat4 m(1.0f);
  // Walks from the leaf up and puts each parent's matrix on the left, giving root * middle * leaf.
  // It reads only local values, so a stale world cache cannot leak into the expected result.
  for (const Transform* t = &leaf; t; t = t->parent()) m = math::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
  return m;
}

TEST_P(CachedWorldMatrix, FollowsEveryChangeAboveIt) {
  Runtime runtime;
  Transform& root = *GameObject::Create("root")->transform();
  Transform& middle = *GameObject::Create("middle", &root)->transform();
  Transform& leaf = *GameObject::Create("leaf", &middle)->transform();
  // Stands outside the chain until a case moves something under it. It is both shifted and turned,
  // so a reparent changes position and rotation.
  Transform& other = *GameObject::Create("other")->transform();
  root.set_position({1, 2, 3});
  middle.set_localRotation(math::Euler(10, 20, 30));
  leaf.set_localPosition({0, 0.5f, 1});
  other.set_position({-4, 0, 2});
  other.set_rotation(math::Euler(0, 45, 0));
  (void)leaf.localToWorldMatrix();
  (void)leaf.rotation();
  (void)middle.position();

  GetParam().apply(root, middle, leaf, other);

  const Mat4 expected = ChainProduct(leaf);
  const Mat4& actual = leaf.localToWorldMatrix();
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << "column " << c << " row " << r;
  // The last column of the matrix is the translation.
  ExpectVec(leaf.position(), Vec3(expected[3]));
  // w = 0 leaves out the translation. Normalising is needed for the scaled root, whose factor of 2
  // would otherwise give a forward of length 2.
  ExpectVec(leaf.forward(), glm::normalize(Vec3(expected * Vec4(0, 0, 1, 0))));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CachedWorldMatrix,
    ::testing::Values(
        ChainChange{"RootMoved", [](Transform& r, Transform&, Transform&, Transform&) { r.set_localPosition({5, 0, 0}); }},
        ChainChange{"RootTurned", [](Transform& r, Transform&, Transform&, Transform&) { r.set_rotation(math::Euler(0, 90, 0)); }},
        ChainChange{"RootScaled", [](Transform& r, Transform&, Transform&, Transform&) { r.set_localScale({2, 2, 2}); }},
        ChainChange{"MiddleRotatedLocally", [](Transform&, Transform& m, Transform&, Transform&) { m.Rotate({0, 0, 40}); }},
        ChainChange{"MiddleEulerSet", [](Transform&, Transform& m, Transform&, Transform&) { m.set_localEulerAngles({0, 70, 0}); }},
        ChainChange{"MiddleWorldPositionSet", [](Transform&, Transform& m, Transform&, Transform&) { m.set_position({0, 1, 0}); }},
        ChainChange{"MiddleTranslated", [](Transform&, Transform& m, Transform&, Transform&) { m.Translate({0, 0, 2}); }},
        ChainChange{"MiddleLooksAt", [](Transform&, Transform& m, Transform&, Transform&) { m.LookAt({3, 3, 3}); }},
        ChainChange{"MiddleMovedUnderAnother", [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
        ChainChange{"MiddleDetached", [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
        ChainChange{"LeafMovedUnderAnotherKeepingWorld", [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, true); }},
        ChainChange{"NewParentMovedAfterReparent",
                    [](Transform&, Transform& m, Transform&, Transform& o) {
                      // The read after the reparent refills the cache. Without it the matrix would
                      // still be marked as outdated from SetParent, and a change of the new parent
                      // that failed to reach this transform would go unnoticed.
                      m.SetParent(&o, false);
                      (void)m.localToWorldMatrix();
                      o.set_position({0, -3, 0});
                    }}),
    [](const ::testing::TestParamInfo<ChainChange>& info) { return std::string(info.param.name); });

TEST(TransformTest, FindingComponentsInChildrenSkipsInactiveUnlessAsked) {
  Runtime runtime;
  struct Tag : Behaviour {};
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", a->transform());
  Tag* tag = b->AddComponent<Tag>();
  // Only a is switched off; b keeps its own flag but is inactive through its parent, and that is
  // enough to hide its component from the search.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Tag>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Tag>(true), tag);
  // The upward search begins with the object itself and finds the component although b is
  // inactive.
  EXPECT_EQ(b->GetComponentInParent<Tag>(), tag);
  EXPECT_EQ(root->transform()->Find("a"), a->transform());
  EXPECT_EQ(root->transform()->Find("b"), nullptr);  // direct children only
}

}  // namespace
