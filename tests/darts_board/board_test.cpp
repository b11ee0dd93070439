/*
 * Checks how a point on the dart board becomes a ring and a number, first as plain geometry and
 * then with a board object in a running engine. The geometry tests build a BoardFrame directly and
 * hand points to GameUtil, or to AdjustOffRingBorder for aims close to a ring border. The scene
 * tests go through DartTarget, whose landing call classifies the point, takes a shadow from its
 * pool and announces the result as a signal, which the fixture collects in landings. That signal
 * manager is shared by the whole process, so the fixture disposes it around each test.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "common/game_log.h"
#include "common/signal/signal_mgr.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/game_util.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

using namespace Ovrant::Darts::GameLogic::Battle;
using namespace Ovrant::Darts::GameLogic::Core;
using Ovrant::Common::Signal::funsig;
using Ovrant::Common::Signal::GAME_EVT;
using Ovrant::Common::Signal::SignalMgr;

// Degrees to radians, pi / 180, because std::sin and std::cos take radians.
constexpr float kDeg = 0.017453292519943295f;

// A point on the face of a board at the origin facing the thrower, given as
// the thrower sees it: degrees clockwise from the top and metres out.
glm::vec3 FacePoint(float clockwiseDegrees, float radius)
{
    // Sine goes to x and cosine to y, the reverse of the usual circle formula, which puts 0
    // degrees at the top and lets angles grow clockwise. FacePoint(90, 0.1) is about (0.1, 0, 0),
    // the thrower's right.
    return {radius * std::sin(clockwiseDegrees * kDeg), radius * std::cos(clockwiseDegrees * kDeg), 0.0f};
}

struct LandingCase {
    glm::vec3 point;
    ETargetZone zone;
    // The bare segment number without the ring's multiple, so a triple 20 is listed as 20 and
    // either bull as 0.
    int score;
};

TEST(BoardClassification, ScoresRingAndSegmentOfALanding)
{
    const BoardFrame board = BoardFrame::Facing();
    // Several rows sit right at a border, where a wrong comparison would show: 0.00635 still
    // counts as the bullseye and 0.0159 as the single bull, while 0.0160 is already the inner
    // single area.
    const LandingCase cases[] = {
        {{0.0f, 0.0f, 0.0f}, ETargetZone::Bullseye, 0},
        {{0.0f, 0.00635f, 0.0f}, ETargetZone::Bullseye, 0},
        {{0.0f, 0.0159f, 0.0f}, ETargetZone::SingleBull, 0},
        {{0.0f, 0.0160f, 0.0f}, ETargetZone::InnerZone, 20},
        {{0.0f, 0.1f, 0.0f}, ETargetZone::TrippleZone, 20},
        {{0.0f, 0.12f, 0.0f}, ETargetZone::OutterZone, 20},
        {{0.0f, 0.165f, 0.0f}, ETargetZone::DoubleZone, 20},
        {{0.0f, 0.17f, 0.0f}, ETargetZone::Miss, 0},  // the number ring: on the face, worth nothing
        {{0.0f, -0.05f, 0.0f}, ETargetZone::InnerZone, 3},
        {{0.05f, 0.0f, 0.0f}, ETargetZone::InnerZone, 6},    // the thrower's right
        {{-0.05f, 0.0f, 0.0f}, ETargetZone::InnerZone, 11},  // the thrower's left
        {FacePoint(18.0f, 0.1f), ETargetZone::TrippleZone, 1},
        {FacePoint(-18.0f, 0.163f), ETargetZone::DoubleZone, 5},
        {FacePoint(144.0f, 0.05f), ETargetZone::InnerZone, 2},
        {FacePoint(162.0f, 0.05f), ETargetZone::InnerZone, 17},
        // Depth counts in the distance; on the centre line it counts as the right half.
        {{0.0f, 0.0f, 0.1f}, ETargetZone::TrippleZone, 6},
        {{NAN, 0.0f, 0.0f}, ETargetZone::Miss, 0},
    };
    for (const LandingCase& c : cases) {
        const ShootResult result = GameUtil::ClassifyLanding(board, c.point);
        EXPECT_EQ(result.zone, c.zone) << c.point.x << "," << c.point.y << "," << c.point.z;
        EXPECT_EQ(result.score, c.score) << c.point.x << "," << c.point.y << "," << c.point.z;
        // NaN compares unequal even to itself, so the row with a NaN coordinate has to expect
        // false here, while the other landings must carry their point back unchanged.
        EXPECT_EQ(result.shootPos == c.point, !std::isnan(c.point.x));
    }
}

TEST(BoardClassification, ScaleMultiplierScalesEveryRadius)
{
    const BoardFrame board = BoardFrame::Facing(glm::vec3(0.0f), 2.0f);
    // Twice the size moves the triple ring's inner border from 0.0957 to 0.1914. A point 0.1 above
    // the centre, a triple 20 on a board of normal size, therefore falls short of the ring, and
    // its number stays 20 because scaling leaves angles alone.
    EXPECT_FLOAT_EQ(board.radii.TrippleZoneInnerRadius, 0.1914f);
    const ShootResult result = GameUtil::ClassifyLanding(board, glm::vec3(0.0f, 0.1f, 0.0f));
    EXPECT_EQ(result.zone, ETargetZone::InnerZone);
    EXPECT_EQ(result.score, 20);
}

TEST(BoardRadiiTable, DerivesTheRingBordersFromTheWidths)
{
    // Both scoring rings come out 0.008 wide, 0.0957 to 0.1037 and 0.1589 to 0.1669. The face runs
    // on to 0.227, and a landing between the double ring and that edge is a Miss.
    const BoardRadii radii = BoardRadii::Scaled(1.0f);
    EXPECT_FLOAT_EQ(radii.TrippleZoneInnerRadius, 0.0957f);
    EXPECT_FLOAT_EQ(radii.TrippleZoneOutterRaidus, 0.1037f);
    EXPECT_FLOAT_EQ(radii.DoubleZoneInnerRadius, 0.1589f);
    EXPECT_FLOAT_EQ(radii.DoubleZoneOutterRadius, 0.1669f);
    EXPECT_FLOAT_EQ(radii.TargetRadius, 0.227f);
}

TEST(SegmentLookup, AngleAndHalfGiveTheNumberOnEitherSideOfEachBorder)
{
    struct Case {
        bool right;
        float angle;
        int number;
    };
    // The angle runs from 0 at the top to 180 at the bottom on either half, and the 18 degree
    // segments are centred, so borders fall at 9, 27 and so on. A landing exactly on a border goes
    // to the segment on its clockwise side: 9 on the right gives 1, while 9 on the left stays 20.
    // Angles beyond the range take the end segment, 200 giving 3 and -5 giving 20.
    const Case cases[] = {
        {true, 0.0f, 20},   {false, 0.0f, 20},  {true, 8.99f, 20}, {true, 9.0f, 1},   {false, 9.0f, 20},
        {false, 9.01f, 5},  {false, 9.02f, 5},  {true, 90.0f, 6},  {false, 90.0f, 11}, {true, 171.0f, 3},
        {false, 171.0f, 19}, {true, 180.0f, 3}, {false, 180.0f, 3}, {true, 200.0f, 3}, {true, -5.0f, 20},
        {true, 27.0f, 18},  {false, 27.0f, 5},  {false, 27.01f, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtil::GetDartTargetZone(c.right, c.angle), c.number) << c.right << " " << c.angle;
}

TEST(SegmentLookup, NumberToIndexAndBackToTheFace)
{
    engine::LogCapture capture;
    EXPECT_EQ(GameUtil::GetTargetScoreZoneIndex(20), 0);
    EXPECT_EQ(GameUtil::GetTargetScoreZoneIndex(3), 10);
    EXPECT_EQ(GameUtil::GetTargetScoreZoneIndex(5), 19);
    // Counted before 25 is looked up, to show that the valid numbers log no error. The bull has no
    // place among the segments, so it yields -1 and the message below.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(GameUtil::GetTargetScoreZoneIndex(25), -1);
    EXPECT_TRUE(capture.Contains("ScoreZone invalid: 25"));

    // Every segment's centre, found from its number, scores that number.
    const BoardFrame board = BoardFrame::Facing();
    for (int number = 1; number <= 20; ++number) {
        // The index counts segments clockwise from the 20, so index times 18 degrees is a
        // segment's centre: 3 has index 10 and lies at 180 degrees.
        const int index = GameUtil::TargetScoreZoneIndex(number);
        const glm::vec3 point = GameUtil::PointOnBoard(board, index * 18.0f, 0.1f);
        const ShootResult result = GameUtil::ClassifyLanding(board, point);
        EXPECT_EQ(result.score, number);
        EXPECT_EQ(result.zone, ETargetZone::TrippleZone);
    }
    EXPECT_NEAR(GameUtil::PointOnBoard(board, 90.0f, 0.1f).x, 0.1f, 1e-6f);  // 90 degrees is the thrower's right
}

TEST(BorderAdjustment, MovesPointsNearARingBorderClearOfIt)
{
    const BoardFrame board = BoardFrame::Facing();
    const float e = 0.001f;
    struct Case {
        float radius;
        float adjusted;
        EBorderAdjust adjust;
        ETargetZone zone;
    };
    // The new radius is the border plus or minus e, however far from the border the point was:
    // 0.0953 and 0.0957 both go to 0.0957 - 0.001 = 0.0947, and 0.0960 goes to 0.0967.
    const Case cases[] = {
        {0.0953f, 0.0947f, EBorderAdjust::TrippleInnerInside, ETargetZone::InnerZone},
        {0.0957f, 0.0947f, EBorderAdjust::TrippleInnerInside, ETargetZone::InnerZone},  // on the border: inside
        {0.0960f, 0.0967f, EBorderAdjust::TrippleInnerOutside, ETargetZone::TrippleZone},
        {0.0160f, 0.0169f, EBorderAdjust::OutterCircleOutside, ETargetZone::InnerZone},
        {0.0060f, 0.00535f, EBorderAdjust::InnerCircleInside, ETargetZone::Bullseye},
        {0.1675f, 0.1679f, EBorderAdjust::DoubleOutterOutside, ETargetZone::Miss},
        {0.0500f, 0.0500f, EBorderAdjust::None, ETargetZone::InnerZone},
    };
    for (const Case& c : cases) {
        // Off the plane by a little, to show the depth is dropped in the move.
        const glm::vec3 point = FacePoint(40.0f, c.radius) + glm::vec3(0.0f, 0.0f, c.adjust == EBorderAdjust::None ? 0.0f : 0.01f);
        // The side is chosen by the distance within the board's plane. With its depth of 0.01 the
        // first point is 0.0958 from the centre, beyond the 0.0957 border, and would be pushed
        // outward if depth counted.
        const BorderAdjustResult result = AdjustOffRingBorder(board, point, e);
        EXPECT_EQ(result.adjust, c.adjust) << c.radius;
        EXPECT_NEAR(glm::length(result.position), c.adjusted, 1e-6f) << c.radius;
        // With x passed before y, atan2 gives FacePoint's clockwise angle. A move may change the
        // radius but not the direction.
        EXPECT_NEAR(std::atan2(result.position.x, result.position.y) / kDeg, 40.0f, 1e-3f);
        EXPECT_EQ(GameUtil::ClassifyLanding(board, result.position).zone, c.zone) << c.radius;
    }
    EXPECT_STREQ(BorderAdjustLogText(EBorderAdjust::TrippleInnerInside), "TrippleInner - errorAdjust");
    EXPECT_STREQ(BorderAdjustLogText(EBorderAdjust::DoubleOutterOutside), "DoubleOutter + errorAdjust");
}

// A board object in a running engine, upright and facing the thrower.
class BoardSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler subscribed below is bound to this fixture object, so the shared manager is
        // cleared here and again in TearDown to keep a subscription from reaching into another
        // test.
        SignalMgr::instance().Dispose();
        board = engine::GameObject::Create("DartBoard")->AddComponent<DartTarget>();
        board->transform()->set_eulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* shadow = engine::GameObject::Create("Shadow");
            shadow->SetActive(false);
            board->dartShadowList.push_back(shadow->transform());
        }
        SignalMgr::instance().Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET, funsig<ShootResult>(this, &BoardSceneTest::OnLanding));
    }
    void TearDown() override { SignalMgr::instance().Dispose(); }

    void OnLanding(ShootResult result) { landings.push_back(result); }

    // Declared ahead of the other members, so it is constructed before them and destroyed after
    // them.
    engine::Runtime runtime;
    DartTarget* board = nullptr;
    std::vector<ShootResult> landings;
};

TEST_F(BoardSceneTest, BoardFacingTheThrowerHasItsRightOnTheThrowersLeft)
{
    EXPECT_NEAR(glm::length(board->TargetLookDirection() - glm::vec3(0.0f, 0.0f, -1.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(board->ShootForwardDirection() - glm::vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(board->Frame().right - glm::vec3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(board->TrippleZoneOutterRaidus(), 0.1037f);
    // Projecting removes only the part along the board's facing direction: z goes from -1.5 to 0,
    // x and y stay.
    const glm::vec3 projected = board->ProjectOnTargetPlane(glm::vec3(0.02f, 0.03f, -1.5f));
    EXPECT_NEAR(glm::length(projected - glm::vec3(0.02f, 0.03f, 0.0f)), 0.0f, 1e-6f);
}

TEST_F(BoardSceneTest, TurningTheBoardAboutItsAxisTurnsTheNumbersClockwise)
{
    // +18 degrees of roll on a board facing -z carries the 20 one segment
    // clockwise as the thrower sees it, where the 1 was.
    board->transform()->set_eulerAngles(glm::vec3(0.0f, 180.0f, 18.0f));
    EXPECT_EQ(GameUtil::ClassifyLanding(board->Frame(), FacePoint(18.0f, 0.1f)).score, 20);
    // The same turn brings the 5, the 20's neighbour on the thrower's left, up to the top.
    EXPECT_EQ(GameUtil::ClassifyLanding(board->Frame(), FacePoint(0.0f, 0.1f)).score, 5);
}

TEST_F(BoardSceneTest, LandingLogsMarksAndAnnounces)
{
    engine::LogCapture capture;
    std::vector<std::string> sounds;
    board->playSoundEffect = [&](std::string_view name, float volume) {
        sounds.emplace_back(name);
        EXPECT_EQ(volume, 1.0f);
    };
    engine::GameObject* dartObject = engine::GameObject::Create("Dart");
    Dart* dart = dartObject->AddComponent<Dart>();
    // The dart stands at z 0.002 while the scored point has z 0, so the shadow's depth reveals
    // which of the two it was given.
    dartObject->transform()->set_position(glm::vec3(0.0f, 0.1f, 0.002f));

    board->OnDartShootBoard(glm::vec3(0.0f, 0.1f, 0.0f), dart);

    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].zone, ETargetZone::TrippleZone);
    EXPECT_EQ(landings[0].score, 20);
    EXPECT_EQ(landings[0].FinalScore(), 60);
    EXPECT_TRUE(capture.Contains("ShootResult: Zone:TrippleZone/Score:20"));
    EXPECT_TRUE(capture.Contains("EndPlay sound 2d"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"Hit"}));

    // The shadow goes where the dart stands, not to the scored point.
    ASSERT_EQ(board->usedDartShadowList.size(), 1u);
    EXPECT_EQ(board->dartShadowList.size(), 2u);
    EXPECT_FLOAT_EQ(board->usedDartShadowList[0]->position().z, 0.002f);
    EXPECT_TRUE(board->usedDartShadowList[0]->gameObject()->activeSelf());

    // Collecting switches the used shadow off and puts it back at the end of the pool, bringing
    // the count from two to three again.
    board->CollectShadow();
    EXPECT_TRUE(board->usedDartShadowList.empty());
    EXPECT_EQ(board->dartShadowList.size(), 3u);
    EXPECT_FALSE(board->dartShadowList.back()->gameObject()->activeSelf());
}

TEST_F(BoardSceneTest, AnEmptyShadowPoolStillScoresTheLanding)
{
    engine::LogCapture capture;
    board->dartShadowList.clear();
    // With no shadow to place, the landing needs no dart: the result is still announced, and the
    // empty pool costs one warning.
    board->OnDartShootBoard(glm::vec3(0.0f, -0.05f, 0.0f), nullptr);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].score, 3);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
