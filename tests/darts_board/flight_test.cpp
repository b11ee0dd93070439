/*
 * Checks a dart's flight from the finger's swipe to the landing on the board. The plan tests call
 * the planning functions alone: swipe speed sets the aim height, swipe length sets how far the arc
 * rises above the aim, and the two together give rise time, fall time and velocity. One of them
 * then steps a plan to its end without an engine. The scene tests run the same flight through the
 * engine's fixed steps, where the throw shortens the global fixed step and has to restore it
 * before the landing is announced or when the dart is hidden.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "common/signal/signal_mgr.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace {

using namespace Ovrant::Darts::GameLogic::Battle;
using namespace Ovrant::Darts::GameLogic::Core;
using Ovrant::Common::Signal::funsig;
using Ovrant::Common::Signal::GAME_EVT;
using Ovrant::Common::Signal::SignalMgr;

constexpr float kScreenHeight = 1920.0f;

// A swipe of `speedY` px/s that covers `distanceY` pixels, drifting `speedX` px/s.
ShootParameters Swipe(float speedY, float distanceY, float speedX = 0.0f)
{
    // The time is worked back from speed and distance, so dividing the one by the other in the
    // planner returns the requested speed: 960 px at 1100 px/s takes about 0.873 s. speedY must
    // therefore not be 0.
    ShootParameters swipe;
    swipe.accumulateTime = distanceY / speedY;
    swipe.startTouchPosY = 100.0f;
    swipe.endTouchPosY = 100.0f + distanceY;
    swipe.startTouchPosX = 500.0f;
    // The sideways drift uses the time just computed, so accumulateTime has to be set first.
    swipe.endTouchPosX = 500.0f + speedX * swipe.accumulateTime;
    return swipe;
}

class PlanTest : public ::testing::Test {
protected:
    const GameConfiguration config;
    const BoardFrame board = BoardFrame::Facing();
    // Held 2 m in front of the board, a little right of and below the bull.
    const glm::vec3 start{0.05f, -0.3f, -2.0f};

    DartFlightPlan Plan(const ShootParameters& swipe) const
    {
        return PlanPlayerThrow(config, board, start, swipe, kScreenHeight, 0.1f);
    }
};

TEST_F(PlanTest, MiddleSwipeFollowsTheCurvesAndTheArc)
{
    // Speeds run from 200 to 2000 px/s, so 1100 is halfway and aims 0.25 above the start. Half a
    // screen of travel gives the 0.45 the arc rises above the aim.
    const DartFlightPlan plan = Plan(Swipe(1100.0f, kScreenHeight / 2));
    EXPECT_NEAR(plan.shootHeight, 0.25f, 1e-5f);
    EXPECT_NEAR(plan.heightOffset, 0.45f, 1e-5f);
    EXPECT_FLOAT_EQ(plan.horizonOffset, 0.0f);
    EXPECT_EQ(plan.borderAdjust, EBorderAdjust::None);
    // Rise time is sqrt(2h / g) for the whole climb: 2 * (0.25 + 0.45) / 10 = 0.14. The fall
    // covers only the 0.45 above the aim, so t2 = sqrt(0.09) = 0.3.
    EXPECT_NEAR(plan.t1, std::sqrt(0.14f), 1e-5f);
    EXPECT_NEAR(plan.t2, 0.3f, 1e-5f);
    EXPECT_NEAR(plan.velocity.y, std::sqrt(14.0f), 1e-4f);
    // Forward speed is constant, the 2 m to the board spread over rise and fall together.
    EXPECT_NEAR(plan.velocity.z, 2.0f / (plan.t1 + plan.t2), 1e-4f);
    EXPECT_FLOAT_EQ(plan.velocity.x, 0.0f);
    EXPECT_NEAR(glm::length(plan.shootDestination - glm::vec3(0.05f, -0.05f, 0.0f)), 0.0f, 1e-5f);
    // The dart turns 45 degrees while rising and 15 while falling, each at an even rate over its
    // own part of the flight.
    EXPECT_NEAR(plan.upRotSpeedX, 45.0f / plan.t1, 1e-3f);
    EXPECT_NEAR(plan.downRotSpeedX, 15.0f / plan.t2, 1e-3f);
    EXPECT_EQ(GameUtil::ClassifyLanding(board, plan.shootDestination).zone, ETargetZone::InnerZone);
}

TEST_F(PlanTest, SwipeSpeedsClampToTheCurveEnds)
{
    // The second speed of each pair lies outside the 200 to 2000 range and must give the same aim
    // as the end it passed.
    EXPECT_NEAR(Plan(Swipe(2000.0f, 600.0f)).aimHeight, 1.0f, 1e-6f);
    EXPECT_NEAR(Plan(Swipe(9000.0f, 600.0f)).aimHeight, 1.0f, 1e-6f);
    EXPECT_NEAR(Plan(Swipe(200.0f, 100.0f)).aimHeight, -0.5f, 1e-6f);
    EXPECT_NEAR(Plan(Swipe(50.0f, 100.0f)).aimHeight, -0.5f, 1e-6f);
}

TEST_F(PlanTest, AimBelowTheStartUsesTheLowArc)
{
    const DartFlightPlan plan = Plan(Swipe(200.0f, 100.0f));
    // An aim below the start cannot set the top of the arc, so the dart rises 0.1 above the start
    // instead and then falls that 0.1 plus the 0.5 down to the aim.
    EXPECT_FLOAT_EQ(plan.heightOffset, 0.1f);
    EXPECT_NEAR(plan.t1, std::sqrt(0.02f), 1e-6f);
    EXPECT_NEAR(plan.t2, std::sqrt(2.0f * (0.1f + 0.5f) / 10.0f), 1e-5f);
    EXPECT_NEAR(plan.velocity.y, std::sqrt(2.0f), 1e-5f);
}

TEST_F(PlanTest, SidewaysSwipeAimsToTheThrowersSideOfIt)
{
    const DartFlightPlan right = Plan(Swipe(1100.0f, 900.0f, 100.0f));
    // The offset is a plain magnitude, and the swipe's direction decides whether it is added to or
    // taken from the start's x: 0.05 becomes 0.20 or -0.10.
    EXPECT_NEAR(right.horizonOffset, 0.15f, 1e-5f);
    EXPECT_NEAR(right.shootDestination.x, start.x + 0.15f, 1e-5f);
    EXPECT_GT(right.velocity.x, 0.0f);
    const DartFlightPlan left = Plan(Swipe(1100.0f, 900.0f, -100.0f));
    EXPECT_NEAR(left.shootDestination.x, start.x - 0.15f, 1e-5f);
}

TEST_F(PlanTest, AimNearARingBorderIsMovedAndTheHeightsFollow)
{
    // The middle swipe aims 0.25 up; starting 0.25 below a point 0.0953
    // straight above the bull puts the aim just inside the triple ring.
    const glm::vec3 nearBorder{0.0f, 0.0953f - 0.25f, -2.0f};
    const DartFlightPlan plan = PlanPlayerThrow(config, board, nearBorder, Swipe(1100.0f, 960.0f), kScreenHeight, 0.1f);
    EXPECT_EQ(plan.borderAdjust, EBorderAdjust::TrippleInnerInside);
    EXPECT_NEAR(plan.shootDestination.y, 0.0947f, 1e-5f);
    // The aim drops from 0.0953 to 0.0947, and the rise time must be computed from the shortened
    // height. With the old 0.25 the arc would no longer match the moved destination.
    EXPECT_NEAR(plan.shootHeight, 0.25f - 0.0006f, 1e-5f);
    EXPECT_NEAR(plan.t1, std::sqrt(2.0f * (plan.shootHeight + 0.45f) / 10.0f), 1e-5f);
}

TEST_F(PlanTest, AimOffTheFaceFliesOnBehindItAndMisses)
{
    // 0.25 from the bull: aim 0.25 up from a start at the bull's height, 0.0 sideways.
    const glm::vec3 level{0.0f, 0.0f, -2.0f};
    const DartFlightPlan plan = PlanPlayerThrow(config, board, level, Swipe(1100.0f, 960.0f), kScreenHeight, 0.1f);
    // 0.25 lies beyond the face's radius of 0.227. The destination moves 0.1 behind the board,
    // which lengthens the path from 2.0 to 2.1. ASSERT stops here because the later values only
    // apply to such a throw.
    ASSERT_TRUE(plan.offBoard);
    EXPECT_NEAR(plan.shootDestination.z, 0.1f, 1e-6f);
    EXPECT_NEAR(plan.distance, 2.1f, 1e-5f);
    EXPECT_EQ(GameUtil::ClassifyLanding(board, plan.shootDestination).zone, ETargetZone::Miss);
}

TEST_F(PlanTest, ReleaseWithNoCountedTimeStillGivesAFiniteThrow)
{
    ShootParameters flick = Swipe(1000.0f, 200.0f);
    flick.accumulateTime = 0.0f;
    flick.lastDeltaTime = 0.02f;  // 200 px in one frame: 10000 px/s, the fastest
    EXPECT_NEAR(Plan(flick).aimHeight, 1.0f, 1e-6f);
    // With neither a counted time nor a frame time there is nothing to divide by, and the throw
    // must still count as the fastest one, without infinities or NaN reaching the velocity.
    flick.lastDeltaTime = 0.0f;
    const DartFlightPlan plan = Plan(flick);
    EXPECT_NEAR(plan.aimHeight, 1.0f, 1e-6f);
    EXPECT_TRUE(std::isfinite(plan.velocity.x) && std::isfinite(plan.velocity.y) && std::isfinite(plan.velocity.z));
}

TEST_F(PlanTest, ComputerThrowHopsOntoItsChosenPoint)
{
    const glm::vec3 camera{0.0f, 0.2f, -3.0f};
    const glm::vec3 destination{0.03f, 0.1f, 0.0f};
    const DartFlightPlan plan = PlanNpcThrow(config, board, camera, destination, 0.1f);
    // The dart starts level with its target and straight in front of it, whatever the camera's own
    // x and y.
    EXPECT_NEAR(glm::length(plan.shootTransInitPos - glm::vec3(0.03f, 0.1f, -2.1f)), 0.0f, 1e-5f);
    EXPECT_NEAR(plan.t1, std::sqrt(0.02f), 1e-6f);
    // Start and end are equally high, so rise and fall take the same time, 2 * sqrt(0.02) =
    // 0.2828.
    EXPECT_NEAR(plan.t1 + plan.t2, 0.2828f, 1e-4f);
    EXPECT_NEAR(plan.velocity.z, 2.1f / (plan.t1 + plan.t2), 1e-4f);
    // This point is about 0.1044 from the centre, only 0.0007 outside the triple ring, so an exact
    // match shows that no border move was applied.
    EXPECT_EQ(plan.shootDestination, destination);  // never moved off a border
}

TEST_F(PlanTest, SteppingEndsOnTheDestination)
{
    const DartFlightPlan plan = Plan(Swipe(1100.0f, 960.0f, 60.0f));
    DartFlightState state = DartFlightState::Launch(plan, 315.0f, 0.0f, 3.0f);
    int steps = 0;
    // The step function returns true on the landing step, which the loop body does not count;
    // hence steps + 1 below. The limit ends the test if the flight never lands.
    while (!StepDartFlight(state, plan, config.gravity, 360.0f, 3.0f, 0.001f))
        ASSERT_LT(++steps, 10000);
    EXPECT_FALSE(state.shoot);
    EXPECT_EQ(state.scale, 1.0f);
    EXPECT_NEAR(steps + 1, std::ceil(plan.FlightTime() / 0.001f), 2);
    EXPECT_EQ(state.position, plan.shootDestination);  // the rest is the scored point, not the stepped arc's end
    EXPECT_NEAR(state.rotAngleX, 315.0f + 45.0f + 15.0f, 0.5f);  // -45 through 0 to +15, nose down
}

// The dart flying through the engine's fixed steps at a board in the scene.
class FlightSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SignalMgr::instance().Dispose();
        // The planner measures swipe length against the screen height, so the scene needs the same
        // 1920 that the expected values are based on.
        runtime.screenHeight = static_cast<int>(kScreenHeight);
        runtime.time().fixedDeltaTime = 0.02f;
        board = engine::GameObject::Create("DartBoard")->AddComponent<DartTarget>();
        board->transform()->set_eulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));
        engine::GameObject* shadow = engine::GameObject::Create("Shadow");
        board->dartShadowList.push_back(shadow->transform());
        dart = engine::GameObject::Create("Dart")->AddComponent<Dart>();
        dart->gameConfiguration = &config;
        SignalMgr::instance().Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET, funsig<ShootResult>(this, &FlightSceneTest::OnLanding));
        // One frame runs before any throw so that the components' start hooks are done, with the
        // board's shadow and the dart's configuration already in place.
        runtime.Frame(1.0f / 60.0f);  // start hooks
    }
    void TearDown() override { SignalMgr::instance().Dispose(); }

    void OnLanding(ShootResult result)
    {
        landings.push_back(result);
        // Kept from inside the handler, because a look at the step after the flight could not tell
        // whether it was restored before or after the announcement.
        stepAtLanding = runtime.time().fixedDeltaTime;
    }

    engine::Runtime runtime;
    GameConfiguration config;
    DartTarget* board = nullptr;
    Dart* dart = nullptr;
    std::vector<ShootResult> landings;
    float stepAtLanding = 0.0f;
};

TEST_F(FlightSceneTest, PlayerThrowFliesAtTheShortStepAndRestoresTheEngineStep)
{
    dart->transform()->set_position(glm::vec3(0.05f, -0.3f, -2.0f));
    dart->transform()->set_eulerAngles(config.dartReadyRotation);
    dart->transform()->set_localScale(glm::vec3(config.dartReadyScale));
    dart->Shoot(board, Swipe(1100.0f, 960.0f));
    EXPECT_TRUE(dart->shoot);
    // The short step applies to the whole engine, so the dart remembers the former 0.02 to put
    // back later. The ready rotation of -45 degrees reads back as 315.
    EXPECT_FLOAT_EQ(runtime.time().fixedDeltaTime, 0.001f);
    EXPECT_FLOAT_EQ(dart->initFixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(dart->rotAngleX, 315.0f);

    // 120 frames are two seconds, far more than the flight of about 0.67 s, so a dart that never
    // lands fails the ASSERT below instead of hanging the test.
    for (int frame = 0; frame < 120 && dart->shoot; ++frame) {
        runtime.Frame(1.0f / 60.0f);
        if (dart->shoot) {
            EXPECT_FLOAT_EQ(runtime.time().fixedDeltaTime, 0.001f);
            EXPECT_GT(dart->transform()->localScale().x, 1.0f);
        }
    }
    ASSERT_FALSE(dart->shoot);
    EXPECT_FLOAT_EQ(runtime.time().fixedDeltaTime, 0.02f);
    EXPECT_FLOAT_EQ(stepAtLanding, 0.02f);  // restored before the board announced the landing
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].zone, ETargetZone::InnerZone);
    EXPECT_EQ(landings[0].shootPos, dart->shootDestination);
    EXPECT_EQ(dart->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(dart->transform()->position(), dart->shootDestination);
    // A flight time of about 0.674 s makes some 674 steps of 0.001 s; the margin allows for
    // rounding and the landing step.
    EXPECT_NEAR(static_cast<float>(dart->flownSteps()), dart->plan().FlightTime() / 0.001f, 2.0f);
}

TEST_F(FlightSceneTest, ComputerThrowPlacesTheDartBeforeTheCameraAndLandsOnItsPoint)
{
    engine::GameObject* camera = engine::GameObject::Create("OrthoCamera");
    camera->transform()->set_position(glm::vec3(0.0f, 0.3f, -3.0f));
    dart->gameObject()->SetActive(false);
    dart->NpcShoot(board, *camera->transform(), glm::vec3(0.0f, 0.1f, 0.0f));
    EXPECT_TRUE(dart->gameObject()->activeSelf());
    EXPECT_NEAR(dart->transform()->position().z, -2.1f, 1e-5f);
    EXPECT_EQ(dart->transform()->localScale(), glm::vec3(3.0f));
    // Half a second of frames, enough for the hop of about 0.28 s.
    runtime.Frames(30, 1.0f / 60.0f);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].zone, ETargetZone::TrippleZone);
    EXPECT_EQ(landings[0].score, 20);
    EXPECT_FLOAT_EQ(runtime.time().fixedDeltaTime, 0.02f);
}

TEST_F(FlightSceneTest, PlayerThrowWritesItsDiagnosticLines)
{
    engine::LogCapture capture;
    ShootParameters swipe = Swipe(1100.0f, 960.0f);
    // 960 px in 0.8 s is 1200 px/s, a ratio of (1200 - 200) / 1800 = 0.5556. The start height
    // below takes off what that ratio adds, so the aim lands at 0.0953, close enough to the triple
    // ring to write the border line too.
    swipe.accumulateTime = 0.8f;  // 1200 px/s
    dart->transform()->set_position(glm::vec3(0.0f, 0.0953f - config.EvaluateHeight(1000.0f / 1800.0f), -2.0f));
    dart->Shoot(board, swipe);
    EXPECT_TRUE(capture.Contains("Stay touchSpeedX: 0 touchSpeedY: 1200"));
    EXPECT_TRUE(capture.Contains("Clamp swipe speed y: 1200 ratio: 0.5555556 shootHeight: "));
    EXPECT_TRUE(capture.Contains("Clamp swipe distance y: 960 ratio: 0.5 heightOffset: 0.45"));
    EXPECT_TRUE(capture.Contains("TrippleInner - errorAdjust"));
    EXPECT_TRUE(capture.Contains("t1: "));
    EXPECT_TRUE(capture.Contains(" velocity: ("));
}

TEST_F(FlightSceneTest, HidingAFlyingDartRestoresTheEngineStepWithoutScoring)
{
    dart->transform()->set_position(glm::vec3(0.05f, -0.3f, -2.0f));
    dart->Shoot(board, Swipe(1100.0f, 960.0f));
    // Three frames are 0.05 s, so the dart is still in the air when it is hidden.
    runtime.Frames(3, 1.0f / 60.0f);
    ASSERT_TRUE(dart->shoot);
    dart->gameObject()->SetActive(false);
    EXPECT_FALSE(dart->shoot);
    EXPECT_FLOAT_EQ(runtime.time().fixedDeltaTime, 0.02f);
    // Runs well past the time the flight would have taken, to show that a hidden dart does not
    // land later.
    runtime.Frames(60, 1.0f / 60.0f);
    EXPECT_TRUE(landings.empty());
}

TEST_F(FlightSceneTest, GripPointFollowsTheFinger)
{
    engine::GameObject* dartObject = engine::GameObject::Create("HeldDart");
    // The object stays inactive until centerTrans is set, because activating it works out
    // relativePos from the grip, here 0.05 up from grip to dart. Moving the dart to the finger
    // plus that offset then puts the grip, not the dart's origin, on the finger.
    dartObject->SetActive(false);
    engine::GameObject* grip = engine::GameObject::Create("Grip", dartObject->transform());
    grip->transform()->set_localPosition(glm::vec3(0.0f, -0.05f, 0.0f));
    Dart* held = dartObject->AddComponent<Dart>();
    held->centerTrans = grip->transform();
    dartObject->SetActive(true);
    EXPECT_NEAR(held->relativePos.y, 0.05f, 1e-6f);
    held->MatchScreenWorldPos(glm::vec3(0.1f, 0.2f, -2.0f));
    EXPECT_NEAR(glm::length(grip->transform()->position() - glm::vec3(0.1f, 0.2f, -2.0f)), 0.0f, 1e-6f);
}

}  // namespace
