#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "darts/core/shoot_result.h"

namespace Ovrant::Darts::GameLogic::Battle {

// The board's ring borders, every length scaled by the board's multiplier.
struct BoardRadii {
    float InnerCircleRadius = 0.0f;
    float OutterCircleRadius = 0.0f;
    float TrippleZoneInnerRadius = 0.0f;
    float TrippleZoneOutterRaidus = 0.0f;
    float DoubleZoneInnerRadius = 0.0f;
    float DoubleZoneOutterRadius = 0.0f;
    float TargetRadius = 0.0f;
    float TargetMissRadius = 0.0f;
    float TargetDistanceThreshold = 0.0f;
    float BottomZoneHeight = 0.0f;
    float TopZoneHeight = 0.0f;
    float DoubleTrippleHeight = 0.0f;

    // The real board's radii times scaleMultiplier.
    static BoardRadii Scaled(float scaleMultiplier);
};

// Where the board stands: its centre (the middle of the bull) and its own
// axes. Forward points out of the face towards the thrower; right points to
// the thrower's left, since the board faces the thrower.
struct BoardFrame {
    glm::vec3 center{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 right{-1.0f, 0.0f, 0.0f};
    glm::vec3 lookDirection{0.0f, 0.0f, -1.0f};
    BoardRadii radii = BoardRadii::Scaled(1.0f);

    // A board at the world origin facing the thrower, at the real size.
    static BoardFrame Facing(const glm::vec3& center = glm::vec3(0.0f), float scaleMultiplier = 1.0f);

    glm::vec3 ShootForwardDirection() const { return -lookDirection; }
};

// How a landing was placed on the board, for diagnostics.
struct LandingDetail {
    float distance = 0.0f;
    float angle = 0.0f;      // degrees from the board's up, 0 to 180
    bool rightHalf = true;   // the thrower's right half, centre line included
    int32_t segmentIndex = -1;  // into DARTS_TARGET; -1 for the bulls and a miss
};

// Board lookups shared by the board, the computer's aim and the zone highlight.
// The plain forms neither log nor allocate, for the simulator's hot loop.
class GameUtil {
public:
    GameUtil() = delete;

    // Segment number (1-20) from the half of the board and the angle in
    // degrees clockwise from the top; logs the index it chose.
    static int32_t GetDartTargetZone(bool right, float angle);
    // Index into DARTS_TARGET for the same, without the log line.
    static int32_t DartTargetZoneIndex(bool right, float angle);

    // Index 0-19 of a segment number, or -1 with an error log line (the bull's
    // 25 included: callers handle the bull first).
    static int32_t GetTargetScoreZoneIndex(int32_t scoreZone);
    // The same, silent.
    static int32_t TargetScoreZoneIndex(int32_t scoreZone);

    // Ring and segment of a landing point. A point on a ring border belongs to
    // the inner ring; a distance that is not a number is a miss.
    static Core::ShootResult ClassifyLanding(const BoardFrame& board, const glm::vec3& shootPos,
                                             LandingDetail* detail = nullptr);

    // "DartTargetZoneIndex right: 1 angle: 9", the lookup's diagnostic line.
    static void LogDartTargetZoneIndex(bool right, int32_t index, float angle);

    // The point on the face at `radius` from the centre and `angle` degrees
    // clockwise from the top as the thrower sees it (the inverse of the lookup).
    static glm::vec3 PointOnBoard(const BoardFrame& board, float angle, float radius);
};

}  // namespace Ovrant::Darts::GameLogic::Battle
