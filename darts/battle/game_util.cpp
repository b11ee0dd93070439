/*
 * Holds the board's geometry: scaled ring radii, the mapping from angle to segment, and the
 * scoring of a landing point. Classification picks the ring by distance from the centre, then the
 * segment from an unsigned angle to the board's up plus a left or right half. The segment index
 * points into the DARTS_TARGET table, which runs clockwise from the top as the thrower sees it.
 * Placing a point by angle and radius uses the same orientation, so the two directions agree.
 */
#include "darts/battle/game_util.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "common/game_log.h"
#include "darts/core/game_const_define.h"
#include "darts/core/text_format.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::GameLog;
using Core::ETargetZone;
using Core::FormatNumber;
using Core::GameConstDefine;
using Core::ShootResult;

namespace {

// Twenty segments share the full 360 degrees.
constexpr float kSegmentDegrees = 18.0f;
constexpr float kRad2Deg = 57.29577951308232f;
constexpr float kDeg2Rad = 0.017453292519943295f;

// Unsigned angle in degrees between two vectors, 0 to 180.
float AngleBetween(const glm::vec3& a, const glm::vec3& b)
{
    const float lengths = glm::length(a) * glm::length(b);
    // Written as a negation so that a NaN length also returns 0, as a zero-length vector does.
    if (!(lengths > 0.0f))
        return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

}  // namespace

BoardRadii BoardRadii::Scaled(float scale)
{
    const float inner = GameConstDefine::INNER_CIRCLE_RADIUS;
    const float outer = GameConstDefine::OUTTER_CIRCLE_RADIUS;
    const float bottom = GameConstDefine::BOTTOM_ZONE_HEIGHT;
    const float doubleTripple = GameConstDefine::DOUBLE_TRIPPLE_ZONE_HEIGHT;
    const float top = GameConstDefine::TOP_ZONE_HEIGHT;
    BoardRadii radii;
    radii.InnerCircleRadius = inner * scale;
    radii.OutterCircleRadius = outer * scale;
    // Ring borders are running sums of band heights outward from the outer bull. The double and
    // triple bands share one height, so it enters the outermost sum twice.
    radii.TrippleZoneInnerRadius = (outer + bottom) * scale;
    radii.TrippleZoneOutterRaidus = (outer + bottom + doubleTripple) * scale;
    radii.DoubleZoneInnerRadius = (outer + bottom + doubleTripple + top) * scale;
    radii.DoubleZoneOutterRadius = (outer + bottom + doubleTripple + top + doubleTripple) * scale;
    radii.TargetRadius = GameConstDefine::DARTS_TARGET_RADIUS * scale;
    radii.TargetMissRadius = GameConstDefine::DARTS_TARGET_MISS_RADIUS * scale;
    radii.TargetDistanceThreshold = GameConstDefine::DARTS_TARGET_DIST_THRESHOLD * scale;
    radii.BottomZoneHeight = bottom * scale;
    radii.TopZoneHeight = top * scale;
    radii.DoubleTrippleHeight = doubleTripple * scale;
    return radii;
}

// Sets only the centre and radii; the axes keep the defaults of BoardFrame.
BoardFrame BoardFrame::Facing(const glm::vec3& center, float scaleMultiplier)
{
    BoardFrame board;
    board.center = center;
    board.radii = BoardRadii::Scaled(scaleMultiplier);
    return board;
}

// Adding half a segment centres segment 0 on straight up. On the right, 20 degrees gives floor(29
// / 18) = 1. The left half counts back from the table's end, so with twenty entries 20 degrees
// there gives 20 - 1 = 19.
int32_t GameUtil::DartTargetZoneIndex(bool right, float angle)
{
    // NaN falls to the top segment rather than indexing out of the table.
    const float clamped = std::isnan(angle) ? 0.0f : std::clamp(angle, 0.0f, 180.0f);
    const int32_t count = static_cast<int32_t>(GameConstDefine::DARTS_TARGET.size());
    if (right)
        return static_cast<int32_t>(std::floor((clamped + 9.0f) / kSegmentDegrees));
    // The slightly smaller shift settles the borders: exactly 9 degrees stays in segment 0 on the
    // left but gives 1 on the right.
    const int32_t index = static_cast<int32_t>(std::floor((clamped + 8.99f) / kSegmentDegrees));
    // Index 0 is returned as it is, because count - 0 would lie one past the table's end.
    return index == 0 ? 0 : count - index;
}

int32_t GameUtil::GetDartTargetZone(bool right, float angle)
{
    const int32_t index = DartTargetZoneIndex(right, angle);
    LogDartTargetZoneIndex(right, index, angle);
    return GameConstDefine::DARTS_TARGET[static_cast<size_t>(index)];
}

void GameUtil::LogDartTargetZoneIndex(bool right, int32_t index, float angle)
{
    if (!GameLog::InfoEnabled())
        return;
    // Clamped as in the index calculation, so the logged angle is the one that chose the segment.
    const float clamped = std::isnan(angle) ? 0.0f : std::clamp(angle, 0.0f, 180.0f);
    GameLog::Log(std::string(right ? "DartTargetZoneIndex right: " : "DartTargetZoneIndex left: ") +
                 std::to_string(index) + " angle: " + FormatNumber(clamped));
}

int32_t GameUtil::TargetScoreZoneIndex(int32_t scoreZone)
{
    const auto& order = GameConstDefine::DARTS_TARGET;
    const auto found = std::find(order.begin(), order.end(), scoreZone);
    return found == order.end() ? -1 : static_cast<int32_t>(found - order.begin());
}

// An unknown number is logged as an error and still returns -1, so callers must check before
// indexing.
int32_t GameUtil::GetTargetScoreZoneIndex(int32_t scoreZone)
{
    const int32_t index = TargetScoreZoneIndex(scoreZone);
    if (index < 0)
        GameLog::LogError("ScoreZone invalid: " + std::to_string(scoreZone));
    return index;
}

// Bands are tested from the centre outward with <=, so a point exactly on a border belongs to the
// inner band. A NaN distance fails each test and ends as a miss. The score is the bare segment
// number, and stays 0 for bulls and misses; the zone tells them apart.
ShootResult GameUtil::ClassifyLanding(const BoardFrame& board, const glm::vec3& shootPos, LandingDetail* detail)
{
    const glm::vec3 offset = shootPos - board.center;
    // This is the full 3D length, so depth in front of or behind the centre counts towards the
    // ring as well.
    const float distance = glm::length(offset);
    const BoardRadii& radii = board.radii;

    // Filled before the early returns, so bulls and misses report their distance with segment
    // index -1.
    if (detail != nullptr)
        *detail = LandingDetail{distance, 0.0f, true, -1};
    ShootResult result;
    result.shootPos = shootPos;
    result.score = 0;
    if (distance <= radii.InnerCircleRadius) {
        result.zone = ETargetZone::Bullseye;
        return result;
    }
    if (distance <= radii.OutterCircleRadius) {
        result.zone = ETargetZone::SingleBull;
        return result;
    }
    if (distance <= radii.TrippleZoneInnerRadius)
        result.zone = ETargetZone::InnerZone;
    else if (distance <= radii.TrippleZoneOutterRaidus)
        result.zone = ETargetZone::TrippleZone;
    else if (distance <= radii.DoubleZoneInnerRadius)
        result.zone = ETargetZone::OutterZone;
    else if (distance <= radii.DoubleZoneOutterRadius)
        result.zone = ETargetZone::DoubleZone;
    else {
        result.zone = ETargetZone::Miss;
        return result;
    }
    // The angle is unsigned, so 90 degrees can lie on either side; the half below settles which.
    const float angle = AngleBetween(offset, board.up);
    // The centre line itself counts as the thrower's right half.
    const bool rightHalf = glm::dot(offset, board.right) <= 0.0f;
    const int32_t index = DartTargetZoneIndex(rightHalf, angle);
    result.score = GameConstDefine::DARTS_TARGET[static_cast<size_t>(index)];
    if (detail != nullptr)
        *detail = LandingDetail{distance, angle, rightHalf, index};
    return result;
}

glm::vec3 GameUtil::PointOnBoard(const BoardFrame& board, float angle, float radius)
{
    const float radians = angle * kDeg2Rad;
    // Clockwise as the thrower sees it turns from the board's up towards the
    // thrower's right, which is the board's left.
    const glm::vec3 direction = board.up * std::cos(radians) - board.right * std::sin(radians);
    // With unit axes, angle 90 gives the centre minus right times radius. ClassifyLanding sees a
    // negative dot product there, takes the right half and finds index floor(99 / 18) = 5.
    return board.center + direction * radius;
}

}  // namespace Ovrant::Darts::GameLogic::Battle
