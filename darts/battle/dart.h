#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "darts/battle/game_util.h"
#include "darts/core/game_configuration.h"
#include "darts/core/shoot_parameters.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::Battle {

class DartTarget;

// Which ring border a planned landing point was moved off, and which way.
enum class EBorderAdjust : int32_t {
    None = 0,
    InnerCircleInside, InnerCircleOutside,
    OutterCircleInside, OutterCircleOutside,
    TrippleInnerInside, TrippleInnerOutside,
    TrippleOutterInside, TrippleOutterOutside,
    DoubleInnerInside, DoubleInnerOutside,
    DoubleOutterInside, DoubleOutterOutside,
};

// "TrippleInner - errorAdjust" and the like; empty for None.
const char* BorderAdjustLogText(EBorderAdjust adjust);

struct BorderAdjustResult {
    glm::vec3 position{0.0f};
    EBorderAdjust adjust = EBorderAdjust::None;
};

// Moves a point that lies within margin of a ring border radially to exactly
// margin inside or outside it, keeping its side (a point on the border goes
// inside), so that the scored ring is never in doubt.
BorderAdjustResult AdjustOffRingBorder(const BoardFrame& board, const glm::vec3& shootPos, float margin);

// Everything a flight needs, worked out before the dart leaves.
struct DartFlightPlan {
    glm::vec3 shootTransInitPos{0.0f};
    glm::vec3 shootDestination{0.0f};
    glm::vec3 velocity{0.0f};
    float swipeSpeedY = 0.0f;
    float swipeSpeedX = 0.0f;
    float swipeDistanceY = 0.0f;
    // The height the swipe asked for, before the border adjustment.
    float aimHeight = 0.0f;
    float shootHeight = 0.0f;
    float heightOffset = 0.0f;
    float horizonOffset = 0.0f;
    float t1 = 0.0f;
    float t2 = 0.0f;
    float upRotSpeedX = 0.0f;
    float downRotSpeedX = 0.0f;
    // Distance along the board's axis from the start to the landing point.
    float distance = 0.0f;
    EBorderAdjust borderAdjust = EBorderAdjust::None;
    // The planned point lay off the face; the destination is behind it.
    bool offBoard = false;

    float FlightTime() const { return t1 + t2; }
};

// The two curve lookups of the player's throw.
float GetShootHeight(const Core::GameConfiguration& config, float swipeSpeedY);
float GetHeightOffset(const Core::GameConfiguration& config, float swipeDistanceY, float screenHeight);

// The player's throw from a swipe, the dart starting at dartPos. A swipe with
// no counted time is timed by its last frame; with no frame time either it
// counts as the fastest swipe in its direction.
DartFlightPlan PlanPlayerThrow(const Core::GameConfiguration& config, const BoardFrame& board,
                               const glm::vec3& dartPos, const Core::ShootParameters& shootParam,
                               float screenHeight, float targetThickness);

// Where the computer's dart starts: DART_TO_CAMERA_DISTANCE in front of the
// throwing camera, straight in front of its landing point.
glm::vec3 NpcThrowStart(const BoardFrame& board, const glm::vec3& cameraPos, const glm::vec3& destination);

// The computer's throw: a short hop of 0.1 onto a point its aim already chose.
DartFlightPlan PlanNpcThrow(const Core::GameConfiguration& config, const BoardFrame& board,
                            const glm::vec3& cameraPos, const glm::vec3& destination, float targetThickness);

// The moving part of a flight, stepped at a fixed length.
struct DartFlightState {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float timer = 0.0f;
    float rotAngleX = 0.0f;
    float rotAngleZ = 0.0f;
    float scale = 1.0f;
    bool shoot = false;

    static DartFlightState Launch(const DartFlightPlan& plan, float rotAngleX, float rotAngleZ, float readyScale);
};

// One physics step of length dt. Returns true in the step in which the
// planned flight time is over (shoot turns false, scale reaches 1, and the
// dart stands on the planned landing point).
bool StepDartFlight(DartFlightState& state, const DartFlightPlan& plan, float gravity, float spinSpeed,
                    float readyScale, float dt);

// The dart component: plans the throw, flies it in the engine's fixed steps
// (at fixedDeltaTime, restoring the engine's step at the landing) and hands
// the planned landing point to the board.
class Dart : public engine::Behaviour {
public:
    Dart() = default;
    Dart(const Dart& other) = default;
    ENGINE_CLONEABLE(Dart)
    void RemapReferences(const engine::CloneMap& map) override;

    bool shoot = false;
    engine::Ref<engine::Transform> centerTrans;
    float spinSpeed = 360.0f;
    float fixedDeltaTime = Core::GameConstDefine::SHOOT_FIXED_DELTA_TIME;
    float initFixedDeltaTime = 0.0f;
    float timer = 0.0f;
    engine::Ref<DartTarget> dartTarget;
    glm::vec3 shootDestination{0.0f};
    glm::vec3 relativePos{0.0f};
    glm::vec3 shootTransInitPos{0.0f};
    float rotAngleX = 0.0f;
    float rotAngleZ = 0.0f;
    float shootHeight = 0.0f;
    float heightOffset = 0.0f;
    float horizonOffset = 0.0f;
    float upRotSpeedX = 0.0f;
    float downRotSpeedX = 0.0f;
    glm::vec3 velocity{0.0f};
    float t1 = 0.0f;
    float t2 = 0.0f;
    float swipeSpeedY = 0.0f;
    float swipeSpeedX = 0.0f;
    // Set by whoever creates the dart (the game frame's configuration in play).
    const Core::GameConfiguration* gameConfiguration = nullptr;

    engine::Transform* DartTrans() const { return transform(); }
    const DartFlightPlan& plan() const { return m_plan; }
    // Physics steps flown since the last throw began.
    int64_t flownSteps() const { return m_flownSteps; }

    // False, with an error line, when there is no board to throw at: the
    // dart stays where it is.
    bool Shoot(DartTarget* target, const Core::ShootParameters& shootParam);
    void NpcShoot(DartTarget* target, const glm::vec3& cameraPos, const glm::vec3& destination);
    void NpcShoot(DartTarget* target, const engine::Transform& camOrtho, const glm::vec3& destination);
    void MatchScreenWorldPos(const glm::vec3& worldPos);
    // A held flight stands still in the air (the battle is paused) and gives
    // the engine its step length back until it is let go.
    void HoldFlight(bool held);
    float GetShootHeight(float swipeSpeedY) const;
    float GetHeightOffset(float swipeDistanceY) const;
    glm::vec3 ErrorAdjustShootPosition(const glm::vec3& shootPos, const DartTarget& target) const;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    // A dart hidden mid-flight gives the engine its step length back.
    void OnDisable() override;

private:
    const Core::GameConfiguration& Configuration() const;
    void BeginFlight(DartTarget* target, const DartFlightPlan& plan);
    void AdoptPlan(const DartFlightPlan& plan);
    void ApplyFlightState(const DartFlightState& state);
    void LogPlayerPlan(const DartFlightPlan& plan) const;
    void LogShootHeight(float swipeSpeedY, float height) const;
    void LogHeightOffset(float swipeDistanceY, float offset) const;

    DartFlightPlan m_plan;
    DartFlightState m_flight;
    int64_t m_flownSteps = 0;
    bool m_relativePosMeasured = false;
    bool m_flightHeld = false;
};

}  // namespace Ovrant::Darts::GameLogic::Battle
