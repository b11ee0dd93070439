/*
 * Works out a dart's flight from a swipe or from a given NPC target, then flies it step by step
 * until it sticks. The free functions do the calculation without touching the scene: a planner
 * fills a DartFlightPlan with the destination, times and velocity, and StepDartFlight advances a
 * DartFlightState along it. The Dart component takes over a plan in BeginFlight, moves its
 * transform in FixedUpdate and reports the planned destination to the board on landing. For the
 * flight it replaces the engine's global fixed time step, which has to be put back however the
 * flight ends.
 */
#include "darts/battle/dart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "common/game_log.h"
#include "common/util.h"
#include "darts/battle/dart_target.h"
#include "darts/core/text_format.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::GameLog;
using Common::Utility::Util;
using Core::FormatNumber;
using Core::GameConfiguration;
using Core::GameConstDefine;

namespace {

const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// One wire of the board, with the result to report when a dart is moved to its inner or outer
// side.
struct RingBorder {
    float radius;
    EBorderAdjust inside;
    EBorderAdjust outside;
};

// Pixels per second over the counted time; see PlanPlayerThrow for the
// releases that counted no time.
float SwipeSpeed(float distance, float countedTime)
{
    // Without usable time a moving swipe counts as infinitely fast in its direction, which the
    // clamp in ShootHeightRatio turns into the upper or lower speed limit. No movement gives 0,
    // which avoids 0 / 0.
    if (countedTime > 0.0f && std::isfinite(countedTime))
        return distance / countedTime;
    if (distance > 0.0f)
        return std::numeric_limits<float>::infinity();
    if (distance < 0.0f)
        return -std::numeric_limits<float>::infinity();
    return 0.0f;
}

float CountedSwipeTime(const Core::ShootParameters& shootParam)
{
    // A release that accumulated no time falls back to lastDeltaTime; if that is 0 as well,
    // SwipeSpeed deals with it.
    if (shootParam.accumulateTime > 0.0f)
        return shootParam.accumulateTime;
    return shootParam.lastDeltaTime;
}

float ShootHeightRatio(const GameConfiguration& config, float swipeSpeedY)
{
    // Maps the speed range to 0-1. With limits of 500 and 2500, a speed of 1000 gives 500 / 2000 =
    // 0.25, and an infinite speed gives 1. swipeSpeedYMax must be greater than swipeSpeedYMin, as
    // both the clamp and the division depend on it.
    const float clamped = std::clamp(swipeSpeedY, config.swipeSpeedYMin, config.swipeSpeedYMax);
    return (clamped - config.swipeSpeedYMin) / (config.swipeSpeedYMax - config.swipeSpeedYMin);
}

float HeightOffsetRatio(float swipeDistanceY, float screenHeight)
{
    // Written as a negation so that a height that is not a number is caught too. Further down, a
    // downward swipe is clamped to 0.
    if (!(screenHeight > 0.0f))
        return 0.0f;
    return std::clamp(swipeDistanceY, 0.0f, screenHeight) / screenHeight;
}

// Rise and fall times of an arc whose top is heightOffset above the higher
// of start and landing point; a height that is not a number takes the lower branch.
void ArcTimes(float shootHeight, float heightOffset, float gravity, float& t1, float& t2)
{
    // Gravity is negative, so the roots are of positive values. Landing above the start, the dart
    // rises by the full height plus the offset and falls by the offset alone: with gravity -10,
    // height 0.6 and offset 0.2, t1 is 0.4 and t2 is 0.2.
    if (shootHeight >= 0.0f) {
        t2 = std::sqrt(-2.0f * heightOffset / gravity);
        t1 = std::sqrt(-2.0f * (shootHeight + heightOffset) / gravity);
    } else {
        // Landing below the start, the rise is only the offset and the fall covers the drop as
        // well. A height of -0.6 with offset 0.2 and gravity -10 gives t1 = 0.2 and t2 = 0.4.
        t1 = std::sqrt(-2.0f * heightOffset / gravity);
        t2 = std::sqrt(-2.0f * (heightOffset - shootHeight) / gravity);
    }
}

float LaunchSpeedY(float shootHeight, float heightOffset, float gravity)
{
    // The upward speed that gravity uses up exactly at the top, so it must take the same branch as
    // ArcTimes and equals -gravity * t1. With gravity -10, height 0.6 and offset 0.2 it is 4,
    // which is 10 * 0.4.
    if (shootHeight >= 0.0f)
        return std::sqrt(-2.0f * gravity * (shootHeight + heightOffset));
    return std::sqrt(-2.0f * gravity * heightOffset);
}

void SetPitchSpeeds(const GameConfiguration& config, DartFlightPlan& plan)
{
    // The pitch turns from the ready angle to level during the rise, then from level to the end
    // angle during the fall. A ready pitch of -20 and a t1 of 0.4 give 50 degrees per second.
    // ArcTimes has to run first, because both of its times are divisors here.
    plan.upRotSpeedX = (0.0f - config.dartReadyRotation.x) / plan.t1;
    plan.downRotSpeedX = GameConstDefine::DART_END_ROTATION.x / plan.t2;
}

// A destination off the face flies on to stick targetThickness behind it.
void PushBehindFaceWhenOffBoard(const BoardFrame& board, float targetThickness, DartFlightPlan& plan)
{
    // The distance grows with the destination while t1 and t2 stay, so both planners call this
    // before they derive velocity.z; otherwise the dart would be too slow for the longer way.
    if (glm::length(plan.shootDestination - board.center) > board.radii.TargetRadius) {
        plan.shootDestination += board.ShootForwardDirection() * targetThickness;
        plan.distance += targetThickness;
        plan.offBoard = true;
    }
}

}  // namespace

const char* BorderAdjustLogText(EBorderAdjust adjust)
{
    switch (adjust) {
    case EBorderAdjust::None: return "";
    case EBorderAdjust::InnerCircleInside: return "InnerCircle - errorAdjust";
    case EBorderAdjust::InnerCircleOutside: return "InnerCircle + errorAdjust";
    case EBorderAdjust::OutterCircleInside: return "OutterCircle - errorAdjust";
    case EBorderAdjust::OutterCircleOutside: return "OutterCircle + errorAdjust";
    case EBorderAdjust::TrippleInnerInside: return "TrippleInner - errorAdjust";
    case EBorderAdjust::TrippleInnerOutside: return "TrippleInner + errorAdjust";
    case EBorderAdjust::TrippleOutterInside: return "TrippleOutter - errorAdjust";
    case EBorderAdjust::TrippleOutterOutside: return "TrippleOutter + errorAdjust";
    case EBorderAdjust::DoubleInnerInside: return "DoubleInner - errorAdjust";
    case EBorderAdjust::DoubleInnerOutside: return "DoubleInner + errorAdjust";
    case EBorderAdjust::DoubleOutterInside: return "DoubleOutter - errorAdjust";
    case EBorderAdjust::DoubleOutterOutside: return "DoubleOutter + errorAdjust";
    }
    // Reached only by a value outside the enum.
    return "";
}

BorderAdjustResult AdjustOffRingBorder(const BoardFrame& board, const glm::vec3& shootPos, float margin)
{
    // Normalized because the projection below is correct only for a unit vector.
    const glm::vec3 normal = glm::normalize(board.ShootForwardDirection());
    const glm::vec3 offset = shootPos - board.center;
    // Removes the part along the board's normal, so the distance is measured in the face and
    // compares directly with the ring radii.
    const glm::vec3 inPlane = offset - normal * glm::dot(offset, normal);
    const float distance = glm::length(inPlane);
    const BoardRadii& radii = board.radii;
    const RingBorder borders[] = {
        {radii.InnerCircleRadius, EBorderAdjust::InnerCircleInside, EBorderAdjust::InnerCircleOutside},
        {radii.OutterCircleRadius, EBorderAdjust::OutterCircleInside, EBorderAdjust::OutterCircleOutside},
        {radii.TrippleZoneInnerRadius, EBorderAdjust::TrippleInnerInside, EBorderAdjust::TrippleInnerOutside},
        {radii.TrippleZoneOutterRaidus, EBorderAdjust::TrippleOutterInside, EBorderAdjust::TrippleOutterOutside},
        {radii.DoubleZoneInnerRadius, EBorderAdjust::DoubleInnerInside, EBorderAdjust::DoubleInnerOutside},
        {radii.DoubleZoneOutterRadius, EBorderAdjust::DoubleOutterInside, EBorderAdjust::DoubleOutterOutside},
    };
    // The centre has no direction to move along; it is never near a border anyway.
    if (!(distance > 0.0f))
        return {shootPos, EBorderAdjust::None};
    const glm::vec3 direction = inPlane / distance;
    // Keeps a dart from resting on a wire, where its ring would be unclear. With a border at 100
    // and a margin of 2, a hit at 99 moves in to 98 and one at 101 moves out to 102; exactly 100
    // passes the first test and goes inside. The first border that matches decides, and the moved
    // point is not checked against the others.
    for (const RingBorder& border : borders) {
        if (border.radius - margin <= distance && distance <= border.radius)
            return {board.center + direction * (border.radius - margin), border.inside};
        if (border.radius <= distance && distance <= border.radius + margin)
            return {board.center + direction * (border.radius + margin), border.outside};
    }
    return {shootPos, EBorderAdjust::None};
}

// Free of logging and component state, so the planner and the Dart method of the same name get the
// same value.
float GetShootHeight(const GameConfiguration& config, float swipeSpeedY)
{
    return config.EvaluateHeight(ShootHeightRatio(config, swipeSpeedY));
}

float GetHeightOffset(const GameConfiguration& config, float swipeDistanceY, float screenHeight)
{
    return config.EvaluateHeightOffset(HeightOffsetRatio(swipeDistanceY, screenHeight));
}

// Turns the swipe into a point on the board and then works backwards to the arc that hits it.
// Upward speed sets the height, sideways speed the side offset and swipe length the extra rise.
// The order matters: the border adjustment may move the point, so the arc is computed from the
// adjusted one.
DartFlightPlan PlanPlayerThrow(const GameConfiguration& config, const BoardFrame& board, const glm::vec3& dartPos,
                               const Core::ShootParameters& shootParam, float screenHeight, float targetThickness)
{
    DartFlightPlan plan;
    plan.shootTransInitPos = dartPos;

    const float swipeDistanceY = shootParam.endTouchPosY - shootParam.startTouchPosY;
    const float swipeDistanceX = shootParam.endTouchPosX - shootParam.startTouchPosX;
    const float countedTime = CountedSwipeTime(shootParam);
    plan.swipeSpeedY = SwipeSpeed(swipeDistanceY, countedTime);
    plan.swipeSpeedX = SwipeSpeed(swipeDistanceX, countedTime);

    plan.swipeDistanceY = swipeDistanceY;
    plan.shootHeight = GetShootHeight(config, plan.swipeSpeedY);
    // Kept for the log, since shootHeight is overwritten once the final destination is known.
    plan.aimHeight = plan.shootHeight;
    // For a throw that lands below the start, the rise is a fixed setting and the swipe length
    // plays no part.
    plan.heightOffset = plan.shootHeight < 0.0f ? config.heightOffsetBelowZero
                                                : GetHeightOffset(config, swipeDistanceY, screenHeight);
    // The direction comes from the sign of the speed, with 0 counted as positive.
    const float side = plan.swipeSpeedX < 0.0f ? -1.0f : 1.0f;
    plan.horizonOffset = side * config.GetHorizonOffset(plan.swipeSpeedX);

    plan.distance = Util::GetDirectionDistance(board.center, dartPos, board.lookDirection);
    // Starts at the dart, goes the measured distance against lookDirection to the board, then up
    // and sideways. A positive side offset points against board.right, which is why it is measured
    // along -board.right further down.
    const glm::vec3 aimPoint = dartPos - board.lookDirection * plan.distance + kWorldUp * plan.shootHeight -
                               board.right * plan.horizonOffset;
    const BorderAdjustResult adjusted = AdjustOffRingBorder(board, aimPoint, config.errorAdjustDist);
    plan.shootDestination = adjusted.position;
    plan.borderAdjust = adjusted.adjust;

    // Measured again from the adjusted point; with the original values the arc would end beside
    // the destination by the amount of the adjustment. heightOffset keeps the value found for the
    // original aim.
    plan.shootHeight = Util::GetDirectionDistanceValue(plan.shootDestination, dartPos, kWorldUp);
    plan.horizonOffset = Util::GetDirectionDistanceValue(plan.shootDestination, dartPos, -board.right);

    ArcTimes(plan.shootHeight, plan.heightOffset, config.gravity, plan.t1, plan.t2);
    SetPitchSpeeds(config, plan);
    plan.velocity.y = LaunchSpeedY(plan.shootHeight, plan.heightOffset, config.gravity);

    PushBehindFaceWhenOffBoard(board, targetThickness, plan);
    // Gravity acts on y alone, so the other two speeds are constant: way divided by flight time.
    // StepDartFlight adds the velocity in world axes, so z is taken as the way to the board and x
    // as the way to the side.
    plan.velocity.z = plan.distance / plan.FlightTime();
    plan.velocity.x = plan.horizonOffset / plan.FlightTime();
    return plan;
}

glm::vec3 NpcThrowStart(const BoardFrame& board, const glm::vec3& cameraPos, const glm::vec3& destination)
{
    // The start lies straight in front of the destination, at its height and side position. The
    // dart therefore needs neither a height difference nor a side offset, and PlanNpcThrow sets
    // both to 0.
    const glm::vec3 forward = board.ShootForwardDirection();
    const float distance = Util::GetDirectionDistance(board.center, cameraPos, forward) -
                           GameConstDefine::DART_TO_CAMERA_DISTANCE;
    return destination - forward * distance;
}

DartFlightPlan PlanNpcThrow(const GameConfiguration& config, const BoardFrame& board, const glm::vec3& cameraPos,
                            const glm::vec3& destination, float targetThickness)
{
    // The arc's top above start and target, which are level, so rise and fall take equally long.
    // With gravity -20, t1 and t2 are both 0.1 and the launch speed is 2.
    constexpr float kNpcHop = 0.1f;
    DartFlightPlan plan;
    plan.shootDestination = destination;
    plan.shootHeight = 0.0f;
    plan.heightOffset = kNpcHop;
    plan.horizonOffset = 0.0f;
    plan.distance = Util::GetDirectionDistance(board.center, cameraPos, board.ShootForwardDirection()) -
                    GameConstDefine::DART_TO_CAMERA_DISTANCE;
    // Computed from the destination as passed in, before an off-board one is pushed back, so the
    // push lengthens the flight and leaves the start where it is. The destination itself gets no
    // border adjustment here.
    plan.shootTransInitPos = NpcThrowStart(board, cameraPos, destination);

    ArcTimes(0.0f, kNpcHop, config.gravity, plan.t1, plan.t2);
    SetPitchSpeeds(config, plan);
    plan.velocity.y = LaunchSpeedY(0.0f, kNpcHop, config.gravity);

    PushBehindFaceWhenOffBoard(board, targetThickness, plan);
    plan.velocity.z = plan.distance / plan.FlightTime();
    plan.velocity.x = 0.0f;
    return plan;
}

DartFlightState DartFlightState::Launch(const DartFlightPlan& plan, float rotAngleX, float rotAngleZ, float readyScale)
{
    DartFlightState state;
    state.position = plan.shootTransInitPos;
    state.velocity = plan.velocity;
    state.timer = 0.0f;
    // Rotation and scale are taken from the caller, so the flight continues from the pose the dart
    // already has. Yaw has no field in the state.
    state.rotAngleX = rotAngleX;
    state.rotAngleZ = rotAngleZ;
    state.scale = readyScale;
    state.shoot = true;
    return state;
}

bool StepDartFlight(DartFlightState& state, const DartFlightPlan& plan, float gravity, float spinSpeed,
                    float readyScale, float dt)
{
    // A finished flight does nothing more, so landing is reported by a single call.
    if (!state.shoot)
        return false;
    state.timer += dt;
    // The velocity is updated before the position, so the position moves with the new speed. This
    // only approximates the planned arc, and the error depends on the step length.
    state.velocity += kWorldUp * gravity * dt;
    state.position += state.velocity * dt;

    const float flightTime = plan.FlightTime();
    // The timer already includes this step, so the step that passes t1 turns entirely at the
    // falling rate. Past the flight time the pitch stays put, while the spin below runs on every
    // step.
    if (state.timer <= plan.t1)
        state.rotAngleX += plan.upRotSpeedX * dt;
    else if (state.timer <= flightTime)
        state.rotAngleX += plan.downRotSpeedX * dt;
    state.rotAngleZ += spinSpeed * dt;

    // The scale grows evenly from readyScale to 1: starting at 0.5, it is 0.75 halfway through. A
    // flight time of 0, or one that is not a number, counts as complete and avoids the division.
    const float progress = flightTime > 0.0f ? std::clamp(state.timer / flightTime, 0.0f, 1.0f) : 1.0f;
    state.scale = readyScale + (1.0f - readyScale) * progress;

    // Also ends a flight whose times are not numbers, rather than flying forever.
    if (state.timer >= flightTime || !std::isfinite(flightTime)) {
        // The steps fall a few millimetres short of the arc and may run one
        // step past its end: across a wire that is another ring. The dart
        // comes to rest on the point that is scored.
        if (std::isfinite(glm::dot(plan.shootDestination, plan.shootDestination)))
            state.position = plan.shootDestination;
        state.scale = 1.0f;
        state.shoot = false;
        return true;
    }
    return false;
}

// ---- the component ----

void Dart::RemapReferences(const engine::CloneMap& map)
{
    // A cloned dart must refer to the objects of its own copy where those were cloned along with
    // it.
    centerTrans = map.Remap(centerTrans);
    dartTarget = map.Remap(dartTarget);
}

void Dart::Awake() { shoot = false; }

void Dart::OnEnable()
{
    // The offset is measured on the first activation only. Later ones may find the dart turned or
    // scaled by a flight, which would shift the result.
    if (m_relativePosMeasured)
        return;
    m_relativePosMeasured = true;
    if (engine::Transform* grip = centerTrans.get())
        relativePos = transform()->position() - grip->position();
}

const GameConfiguration& Dart::Configuration() const
{
    // Lets a dart without an assigned configuration run on default values; being static, the
    // reference returned stays valid.
    static const GameConfiguration defaults;
    return gameConfiguration != nullptr ? *gameConfiguration : defaults;
}

// Puts the centerTrans point, rather than the dart's own origin, at worldPos. This holds as long
// as the dart has the rotation and scale it had when relativePos was measured.
void Dart::MatchScreenWorldPos(const glm::vec3& worldPos) { transform()->set_position(worldPos + relativePos); }

float Dart::GetShootHeight(float speed) const
{
    const float height = Battle::GetShootHeight(Configuration(), speed);
    LogShootHeight(speed, height);
    return height;
}

float Dart::GetHeightOffset(float swipeDistanceY) const
{
    // The swipe is compared with the fixed reference height and not with the current window, so
    // touch positions have to be in the same units.
    const float offset =
        Battle::GetHeightOffset(Configuration(), swipeDistanceY, engine::Screen::kReferenceHeight);
    LogHeightOffset(swipeDistanceY, offset);
    return offset;
}

void Dart::LogShootHeight(float speed, float height) const
{
    if (!GameLog::InfoEnabled())
        return;
    const GameConfiguration& config = Configuration();
    // Repeats the clamp only to print it; the height passed in has already been calculated.
    const float clamped = std::clamp(speed, config.swipeSpeedYMin, config.swipeSpeedYMax);
    GameLog::Log("Clamp swipe speed y: " + FormatNumber(clamped) + " ratio: " +
                 FormatNumber(ShootHeightRatio(config, speed)) + " shootHeight: " + FormatNumber(height));
}

void Dart::LogHeightOffset(float swipeDistanceY, float offset) const
{
    if (!GameLog::InfoEnabled())
        return;
    const float screenHeight = engine::Screen::kReferenceHeight;
    const float clamped = screenHeight > 0.0f ? std::clamp(swipeDistanceY, 0.0f, screenHeight) : 0.0f;
    GameLog::Log("Clamp swipe distance y: " + FormatNumber(clamped) + " ratio: " +
                 FormatNumber(HeightOffsetRatio(swipeDistanceY, screenHeight)) + " heightOffset: " +
                 FormatNumber(offset));
}

// Applies and logs the border adjustment for a single position. PlanPlayerThrow makes the same
// adjustment itself, so Shoot has no need to call this.
glm::vec3 Dart::ErrorAdjustShootPosition(const glm::vec3& shootPos, const DartTarget& target) const
{
    const BorderAdjustResult adjusted = AdjustOffRingBorder(target.Frame(), shootPos, Configuration().errorAdjustDist);
    if (adjusted.adjust != EBorderAdjust::None)
        GameLog::Log(BorderAdjustLogText(adjusted.adjust));
    return adjusted.position;
}

// Throws from wherever the dart is now. Without a board it returns false before anything has
// changed, so the dart is not in flight and the time step is untouched.
bool Dart::Shoot(DartTarget* target, const Core::ShootParameters& shootParam)
{
    if (target == nullptr) {
        GameLog::LogError("Dart.Shoot: no board to throw at");
        return false;
    }
    const GameConfiguration& config = Configuration();
    const DartFlightPlan plan = PlanPlayerThrow(config, target->Frame(), transform()->position(), shootParam,
                                                engine::Screen::kReferenceHeight, target->targetThickness);
    LogPlayerPlan(plan);
    BeginFlight(target, plan);
    return true;
}

void Dart::NpcShoot(DartTarget* target, const engine::Transform& camOrtho, const glm::vec3& destination)
{
    NpcShoot(target, camOrtho.position(), destination);
}

void Dart::NpcShoot(DartTarget* target, const glm::vec3& cameraPos, const glm::vec3& destination)
{
    if (target == nullptr) {
        GameLog::LogError("Dart.NpcShoot: no board to throw at");
        return;
    }
    const GameConfiguration& config = Configuration();
    const DartFlightPlan plan = PlanNpcThrow(config, target->Frame(), cameraPos, destination, target->targetThickness);
    engine::Transform* dart = transform();
    // Unlike the player's dart, this one is first placed at the planned start in its ready pose.
    // That has to happen before BeginFlight, which takes the starting angles and scale from the
    // transform.
    dart->set_position(plan.shootTransInitPos);
    dart->set_localScale(glm::vec3(config.dartReadyScale));
    dart->set_eulerAngles(config.dartReadyRotation);
    gameObject()->SetActive(true);
    BeginFlight(target, plan);
}

void Dart::BeginFlight(DartTarget* target, const DartFlightPlan& plan)
{
    dartTarget = target;
    AdoptPlan(plan);
    const glm::vec3 euler = transform()->eulerAngles();
    m_flight = DartFlightState::Launch(plan, euler.x, euler.z, transform()->localScale().x);
    timer = 0.0f;
    rotAngleX = euler.x;
    rotAngleZ = euler.z;
    m_flownSteps = 0;
    m_flightHeld = false;
    // The engine's step is saved before it is replaced, and landing or disabling puts it back. One
    // flight must end before the next begins; otherwise the flight's own step would be saved as
    // the one to restore.
    initFixedDeltaTime = engine::Time::fixedDeltaTime();
    engine::Time::set_fixedDeltaTime(fixedDeltaTime);
    shoot = true;
}

void Dart::AdoptPlan(const DartFlightPlan& plan)
{
    // StepDartFlight works from this copy. The members filled below mirror it, so changing t1 or
    // velocity during a flight does not alter its course; shootDestination, however, is what the
    // board is told on landing.
    m_plan = plan;
    shootTransInitPos = plan.shootTransInitPos;
    shootDestination = plan.shootDestination;
    shootHeight = plan.shootHeight;
    heightOffset = plan.heightOffset;
    horizonOffset = plan.horizonOffset;
    upRotSpeedX = plan.upRotSpeedX;
    downRotSpeedX = plan.downRotSpeedX;
    velocity = plan.velocity;
    t1 = plan.t1;
    t2 = plan.t2;
    swipeSpeedX = plan.swipeSpeedX;
    swipeSpeedY = plan.swipeSpeedY;
}

void Dart::HoldFlight(bool held)
{
    // Repeated calls with the same value do nothing.
    if (held == m_flightHeld)
        return;
    m_flightHeld = held;
    // While held, the rest of the game runs on its normal step, and on release the flight's step
    // returns. Without a flight only the flag changes, and BeginFlight clears it again.
    if (shoot)
        engine::Time::set_fixedDeltaTime(held ? initFixedDeltaTime : fixedDeltaTime);
}

void Dart::FixedUpdate()
{
    if (!shoot || m_flightHeld)
        return;
    const GameConfiguration& config = Configuration();
    // The position is read back from the transform, so a move made from outside between steps
    // carries over. Speed, angles and timer continue from m_flight.
    m_flight.position = transform()->position();
    const bool landed = StepDartFlight(m_flight, m_plan, config.gravity, spinSpeed, config.dartReadyScale,
                                       engine::Time::deltaTime());
    ++m_flownSteps;
    ApplyFlightState(m_flight);
    if (!landed)
        return;
    // Restored before the board is told, and shoot is already false by then, so code run by the
    // callback finds the flight finished and the normal step in place.
    engine::Time::set_fixedDeltaTime(initFixedDeltaTime);
    if (DartTarget* board = dartTarget.get())
        board->OnDartShootBoard(shootDestination, this);
}

void Dart::OnDisable()
{
    // After a landing the step has already been restored, so there is nothing to undo.
    if (!shoot)
        return;
    shoot = false;
    m_flight.shoot = false;
    // A dart switched off in flight gets no more steps and never lands, so the step must be put
    // back here or the whole game would keep the flight's step. The board receives no report for
    // such a dart.
    engine::Time::set_fixedDeltaTime(initFixedDeltaTime);
}

void Dart::ApplyFlightState(const DartFlightState& state)
{
    timer = state.timer;
    velocity = state.velocity;
    rotAngleX = state.rotAngleX;
    rotAngleZ = state.rotAngleZ;
    shoot = state.shoot;
    engine::Transform* dart = transform();
    dart->set_position(state.position);
    // The yaw is fixed at 0; only pitch and spin change during a flight.
    dart->set_rotation(engine::math::Euler(rotAngleX, 0.0f, rotAngleZ));
    dart->set_localScale(glm::vec3(state.scale));
}

void Dart::LogPlayerPlan(const DartFlightPlan& plan) const
{
    if (!GameLog::InfoEnabled())
        return;
    GameLog::Log("Stay touchSpeedX: " + FormatNumber(plan.swipeSpeedX) + " touchSpeedY: " + FormatNumber(plan.swipeSpeedY));
    // Uses aimHeight, the value looked up from the swipe speed. shootHeight may differ from it
    // after a border adjustment and would not match the logged ratio.
    LogShootHeight(plan.swipeSpeedY, plan.aimHeight);
    // Below the start the arc height is fixed and no distance lookup happens.
    if (plan.aimHeight >= 0.0f)
        LogHeightOffset(plan.swipeDistanceY, plan.heightOffset);
    if (plan.borderAdjust != EBorderAdjust::None)
        GameLog::Log(BorderAdjustLogText(plan.borderAdjust));
    GameLog::Log("t1: " + FormatNumber(plan.t1) + " t2: " + FormatNumber(plan.t2) +
                 " velocity: " + Core::FormatVector(plan.velocity));
}

}  // namespace Ovrant::Darts::GameLogic::Battle
