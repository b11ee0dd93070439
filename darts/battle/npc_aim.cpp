/*
 * Turns a target zone, a decided hit or miss and an accuracy into a board point, working in polar
 * terms: an angle in degrees around the board and a distance from its centre. A hit draws the
 * point inside the wanted ring and segment; a planned miss pushes the distance past the ring or
 * the angle past the segment, further as accuracy falls. The bull is handled apart because it has
 * no segment angle. The functions keep no state of their own but share the engine's random
 * generator, so the number and order of draws affect what later calls get.
 */
#include "darts/battle/npc_aim.h"

#include <string>

#include "common/game_log.h"
#include "darts/core/text_format.h"
#include "engine/core/runtime.h"
#include "engine/math/math.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::GameLog;
using Core::ETimesZone;
using Core::FormatNumber;
using Core::TargetZone;

namespace {

// Degrees: twenty numbers share the circle, so each spans 18, with 9 on either side of its centre
// line.
constexpr float kSegmentHalfWidth = 9.0f;
constexpr float kSegmentWidth = 18.0f;

float U(float from, float to) { return engine::Random::Range(from, to); }

// Accuracy 100 or more gives 0, 75 gives 0.25, and 0 or less gives 1, so the interpolations below
// stay between their two end values.
float MissFraction(float accuracy) { return engine::math::Clamp01(1.0f - accuracy / 100.0f); }

// The index is the segment's place around the board, not its number, hence the lookup: index 3 is
// centred on 54 degrees. Callers deal with the bull before asking.
float SegmentCentre(const TargetZone& zone)
{
    return static_cast<float>(GameUtil::GetTargetScoreZoneIndex(static_cast<int32_t>(zone.scoreZone))) *
           kSegmentWidth;
}

// Either ring of single points of a segment, chosen half and half.
float SingleAreaDistance(const BoardRadii& r)
{
    const float thr = r.TargetDistanceThreshold;
    // The first draw picks the band between bull and triple or the one between triple and double;
    // the second picks a distance in it, the threshold away from both wires. The bands get equal
    // chances even if their widths differ.
    if (U(0.0f, 100.0f) < 50.0f)
        return U(r.OutterCircleRadius + thr, r.TrippleZoneInnerRadius - thr);
    return U(r.TrippleZoneOutterRaidus + thr, r.DoubleZoneInnerRadius - thr);
}

// m degrees beyond one edge of the segment or the other.
float BeyondSegmentEdge(float centre, float m)
{
    // For a centre of 54 and an m of 4 the result is 67 or 41, each 4 degrees into the
    // neighbouring segment. An m above 18 would pass over that neighbour altogether.
    if (U(0.0f, 100.0f) < 50.0f)
        return centre + (m + kSegmentHalfWidth);
    return centre - kSegmentHalfWidth - m;
}

void LogAim(const char* head, const TargetZone& zone, const char* angleLabel, float angle,
            const char* distLabel, float dist)
{
    if (!GameLog::InfoEnabled())
        return;
    GameLog::Log(std::string(head) + zone.ToString() + angleLabel + FormatNumber(angle) + distLabel +
                 FormatNumber(dist));
}

void LogMiss(const char* head, const TargetZone& zone, float angle, float offset, float accuracy)
{
    if (!GameLog::InfoEnabled())
        return;
    GameLog::Log(std::string(head) + zone.ToString() + ", angleCenter:" + FormatNumber(angle) +
                 ", distanceOffset:" + FormatNumber(offset) + ", accuracy:" + FormatNumber(accuracy));
}

// The value is a distance from the centre for a hit and an offset past the ring for a miss;
// valueLabel tells the reader which.
void LogBull(const char* head, float value, const char* valueLabel, bool withAccuracy, float accuracy)
{
    if (!GameLog::InfoEnabled())
        return;
    std::string line = std::string(head) + "angleOffset:0, " + valueLabel + FormatNumber(value);
    if (withAccuracy)
        line += ", accuracy:" + FormatNumber(accuracy);
    GameLog::Log(line);
}

glm::vec3 AimBull(const BoardFrame& board, const TargetZone& zone, bool shootTarget, float accuracy)
{
    const BoardRadii& r = board.radii;
    const float thr = r.TargetDistanceThreshold;
    // Drawn before the branches, so a hit uses two random draws and a miss only this one: a miss
    // distance is computed, not drawn.
    const float angle = U(0.0f, 360.0f);
    float dist = 0.0f;
    if (zone.timesZone == ETimesZone::Single) {
        if (shootTarget) {
            dist = U(r.InnerCircleRadius, r.OutterCircleRadius - thr);
            LogBull("Shoot single Bullseye, ", dist, "distance:", false, accuracy);
        } else {
            const float offset = NpcMissOffset(r, accuracy);
            // A missed outer bull goes outward into the numbers, so it does not turn into the
            // higher-scoring inner bull.
            dist = r.OutterCircleRadius + offset;
            LogBull("Miss Shoot single Bullseye, ", offset, "distanceOffset:", true, accuracy);
        }
    } else if (shootTarget) {
        // Whatever is not marked Single aims for the inner bull, All included.
        dist = U(0.0f, r.InnerCircleRadius - thr);
        LogBull("Shoot Bullseye, ", dist, "distance:", false, accuracy);
    } else {
        const float offset = NpcMissOffset(r, accuracy);
        // An offset smaller than the gap between the two radii still lands in the outer bull, so a
        // near miss here scores the single bull.
        dist = r.InnerCircleRadius + offset;
        if (GameLog::InfoEnabled())
            GameLog::Log(FormatNumber(thr) + " : " + FormatNumber(r.TargetMissRadius));
        LogBull("Miss Shoot Bullseye, ", offset, "distanceOffset:", true, accuracy);
    }
    return GameUtil::PointOnBoard(board, angle, dist);
}

}  // namespace

// The threshold is the floor, which keeps a planned miss off the ring's edge even at full
// accuracy. With a threshold of 2 and a miss radius of 10, accuracy 75 gives 4.
float NpcMissOffset(const BoardRadii& radii, float accuracy)
{
    return engine::math::Lerp(radii.TargetDistanceThreshold, radii.TargetMissRadius, MissFraction(accuracy));
}

// x is the miss at full accuracy and y the one at none: a range of 2 to 10 gives 6 at accuracy 50.
float NpcMissAngle(const glm::vec2& missAngleRange, float accuracy)
{
    return engine::math::Lerp(missAngleRange.x, missAngleRange.y, MissFraction(accuracy));
}

// Differs from NpcMissAngle when the ends lie more than 180 degrees apart: for 350 and 10 at
// accuracy 50 this one points at 0, where the plain version gives 180.
float NpcMissAngleAround(const glm::vec2& missAngleRange, float accuracy)
{
    return engine::math::LerpAngle(missAngleRange.x, missAngleRange.y, MissFraction(accuracy));
}

// The ring decides which coordinate a miss spoils. Triples and doubles keep the angle inside the
// segment and move the distance; the other cases leave the distance free and move the angle.
glm::vec3 NpcShootTargetZone(const BoardFrame& board, const glm::vec2& missAngleRange,
                             const TargetZone& targetZone, bool shootTarget, float accuracy)
{
    if (targetZone.scoreZone == Core::EScoreZone::Score_Bullseye)
        return AimBull(board, targetZone, shootTarget, accuracy);

    const BoardRadii& r = board.radii;
    const float thr = r.TargetDistanceThreshold;
    const float centre = SegmentCentre(targetZone);
    float angle = 0.0f;
    float dist = 0.0f;
    switch (targetZone.timesZone) {
    case ETimesZone::Tripple:
        // Within 7 degrees of the centre line, which leaves 2 degrees to each edge of the segment.
        angle = centre + U(0.0f, 14.0f) - 7.0f;
        if (shootTarget) {
            dist = U(r.TrippleZoneInnerRadius + thr, r.TrippleZoneOutterRaidus - thr);
            LogAim("Shoot tripple scoreZone ", targetZone, ", angleCenter:", angle, ", distance:", dist);
        } else {
            const float offset = NpcMissOffset(r, accuracy);
            // The draw only picks the side; the offset is used as it is. The angle still fits the
            // segment, so the dart gets the single of the same number while the offset is narrower
            // than that band.
            dist = U(0.0f, 100.0f) < 50.0f ? r.TrippleZoneInnerRadius - offset : r.TrippleZoneOutterRaidus + offset;
            LogMiss("Miss Shoot tripple scoreZone ", targetZone, angle, offset, accuracy);
        }
        break;
    case ETimesZone::Double:
        angle = centre + U(0.0f, 14.0f) - 7.0f;
        if (shootTarget) {
            dist = U(r.DoubleZoneInnerRadius + thr, r.DoubleZoneOutterRadius - thr);
            LogAim("Shoot double scoreZone ", targetZone, ", angleOffset:", 0.0f, ", distance:", dist);
        } else {
            // Most missed doubles fall short into the outer single.
            const float offset = NpcMissOffset(r, accuracy);
            // The other 30 in 100 go past the outer edge of the double ring, where a dart scores
            // nothing.
            dist = U(0.0f, 100.0f) < 70.0f ? r.DoubleZoneInnerRadius - offset : r.DoubleZoneOutterRadius + offset;
            LogMiss("Miss Shoot double scoreZone ", targetZone, angle, offset, accuracy);
        }
        break;
    case ETimesZone::Single:
        if (shootTarget) {
            const float a = U(0.0f, 14.0f);
            dist = SingleAreaDistance(r);
            angle = centre + a - 7.0f;
            LogAim("Shoot single scoreZone ", targetZone, ", angleOffset:", 0.0f, ", distance:", dist);
        } else {
            const float m = NpcMissAngle(missAngleRange, accuracy);
            angle = BeyondSegmentEdge(centre, m);
            // The distance runs from the bull's edge to the outer wire, so a missed single can
            // land in another number's triple or double.
            dist = U(r.OutterCircleRadius + thr, r.DoubleZoneOutterRadius - thr);
            LogAim("Miss Shoot single scoreZone ", targetZone, ", angleOffset:", m, ", distance:", dist);
        }
        break;
    default:
        // No ring is asked for, so the whole segment outside the bull is a hit. The distance is
        // drawn before the angle, unlike in the cases above; swapping them would change the points
        // a given random sequence produces.
        dist = U(r.OutterCircleRadius + thr, r.DoubleZoneOutterRadius - thr);
        if (shootTarget)
            angle = centre + U(0.0f, 14.0f) - 7.0f;
        else
            angle = BeyondSegmentEdge(centre, NpcMissAngleAround(missAngleRange, accuracy));
        break;
    }
    return GameUtil::PointOnBoard(board, angle, dist);
}

namespace {

void LogCheckout(const char* head, const TargetZone& zone)
{
    if (!GameLog::InfoEnabled())
        return;
    GameLog::Log(std::string(head) + Core::ToString(zone.scoreZone) + Core::ToString(zone.timesZone));
}

glm::vec3 CheckoutBull(const BoardFrame& board, const TargetZone& zone, bool shootTarget, float accuracy)
{
    const BoardRadii& r = board.radii;
    const float thr = r.TargetDistanceThreshold;
    // Here only Double means the inner bull and the rest, All included, the outer one, whereas
    // AimBull sends only Single to the outer bull.
    if (zone.timesZone == ETimesZone::Double) {
        const float angle = U(0.0f, 360.0f);
        float dist = 0.0f;
        if (shootTarget) {
            GameLog::Log("Find bullseye, shoot bullseye");
            dist = U(0.0f, r.InnerCircleRadius - thr);
        } else {
            GameLog::Log("Find bullseye, miss shoot bullseye");
            dist = r.InnerCircleRadius + NpcMissOffset(r, accuracy);
        }
        return GameUtil::PointOnBoard(board, angle, dist);
    }
    float dist = 0.0f;
    if (shootTarget) {
        GameLog::Log("Find single bullseye, shoot singleBulls bullseye");
        dist = U(r.InnerCircleRadius + thr, r.OutterCircleRadius - thr);
    } else {
        GameLog::Log("Find single bullseye, miss shoot singleBulls bullseye");
        dist = r.OutterCircleRadius + NpcMissOffset(r, accuracy);
    }
    // The outer bull uses a fixed angle of 0, so a hit takes one random draw and a miss none.
    return GameUtil::PointOnBoard(board, 0.0f, dist);
}

}  // namespace

glm::vec3 NpcShootCheckoutZone(const BoardFrame& board, const glm::vec2& missAngleRange,
                               const TargetZone& targetZone, bool shootTarget, float accuracy)
{
    if (targetZone.scoreZone == Core::EScoreZone::Score_Bullseye)
        return CheckoutBull(board, targetZone, shootTarget, accuracy);

    const BoardRadii& r = board.radii;
    const float thr = r.TargetDistanceThreshold;
    const float centre = SegmentCentre(targetZone);
    if (shootTarget) {
        LogCheckout("Find and shoot: ", targetZone);
        // Drawn before the distance; less 7 it becomes an offset of -7 to 7 degrees from the
        // centre line.
        const float a = U(0.0f, 14.0f);
        float dist = 0.0f;
        switch (targetZone.timesZone) {
        case ETimesZone::Double: dist = U(r.DoubleZoneInnerRadius + thr, r.DoubleZoneOutterRadius - thr); break;
        case ETimesZone::Single: dist = SingleAreaDistance(r); break;
        case ETimesZone::Tripple: dist = U(r.TrippleZoneInnerRadius + thr, r.TrippleZoneOutterRaidus - thr); break;
        default: dist = U(r.OutterCircleRadius + thr, r.DoubleZoneOutterRadius - thr); break;
        }
        return GameUtil::PointOnBoard(board, centre + a - 7.0f, dist);
    }

    LogCheckout("Find and miss shoot score zone: ", targetZone);
    if (targetZone.timesZone == ETimesZone::Tripple) {
        const float a = U(0.0f, 14.0f);
        const bool outward = U(0.0f, 100.0f) < 50.0f;
        const float offset = NpcMissOffset(r, accuracy);
        // Unlike in the general model, the offset is the far limit and the distance is drawn
        // between it and the threshold, so misses spread over a strip beside the ring. At accuracy
        // 100 the two limits meet.
        const float dist = outward ? U(r.TrippleZoneOutterRaidus + thr, r.TrippleZoneOutterRaidus + offset)
                                   : U(r.TrippleZoneInnerRadius - offset, r.TrippleZoneInnerRadius - thr);
        if (GameLog::InfoEnabled())
            GameLog::Log(std::string("TrippleZone miss outExpand? ") + (outward ? "True" : "False") +
                         " offset: " + FormatNumber(offset) + " roundAccuracy: " + FormatNumber(accuracy));
        return GameUtil::PointOnBoard(board, centre + a - 7.0f, dist);
    }
    if (targetZone.timesZone == ETimesZone::Double) {
        const float a = U(0.0f, 14.0f);
        const float offset = NpcMissOffset(r, accuracy);
        if (GameLog::InfoEnabled())
            GameLog::Log("DoubleZone miss offset: " + FormatNumber(offset) + " roundAccuracy: " +
                         FormatNumber(accuracy));
        // A miss on the inner side keeps a finish in reach: with 40 left, missing double 20 into
        // the single leaves 20, which is double 10. Beyond the ring the dart would score nothing.
        const float dist = U(r.DoubleZoneInnerRadius - offset, r.DoubleZoneInnerRadius - thr);
        return GameUtil::PointOnBoard(board, centre + a - 7.0f, dist);
    }
    const float m = NpcMissAngleAround(missAngleRange, accuracy);
    const float roll = U(0.0f, 100.0f);
    const float dist = U(r.OutterCircleRadius + thr, r.DoubleZoneOutterRadius - thr);
    if (GameLog::InfoEnabled())
        GameLog::Log("Single Zone miss angle offset: " + FormatNumber(m) + " roundAccuracy:" + FormatNumber(accuracy));
    // A low roll goes to the lower angle, the reverse of BeyondSegmentEdge, so putting that helper
    // here would mirror the misses of a given random sequence.
    const float angle = roll < 50.0f ? centre - kSegmentHalfWidth - m : centre + m + kSegmentHalfWidth;
    return GameUtil::PointOnBoard(board, angle, dist);
}

glm::vec3 NpcShootAroundClock(const BoardFrame& board, const glm::vec2& missAngleRange, int target,
                              bool detect, bool shootTarget, float accuracy)
{
    const BoardRadii& r = board.radii;
    const float thr = r.TargetDistanceThreshold;
    // Without detection the target, the hit decision and the accuracy are ignored. The distance is
    // even over the radius, not the area, so darts crowd towards the centre.
    if (!detect) {
        // Kept in a local because C++ leaves the evaluation order of arguments open; two draws
        // inside the call could change places.
        const float angle = U(0.0f, 360.0f);
        return GameUtil::PointOnBoard(board, angle, U(0.0f, r.DoubleZoneOutterRadius));
    }
    if (target == 25) {
        const float angle = U(0.0f, 360.0f);
        // Either bull counts, so a hit may lie anywhere from the centre to just inside the outer
        // bull's edge.
        const float dist = shootTarget ? U(0.0f, r.OutterCircleRadius - thr)
                                       : r.OutterCircleRadius + NpcMissOffset(r, accuracy);
        return GameUtil::PointOnBoard(board, angle, dist);
    }
    const float centre = static_cast<float>(GameUtil::GetTargetScoreZoneIndex(target)) * kSegmentWidth;
    // Shared by hit and miss, since any ring of the number will do: the angle alone decides.
    const float dist = U(r.OutterCircleRadius, r.DoubleZoneOutterRadius);
    // 1 to 17 less 9 gives -8 to 8 degrees, one degree short of each edge.
    if (shootTarget)
        return GameUtil::PointOnBoard(board, centre + U(1.0f, 17.0f) - kSegmentHalfWidth, dist);
    const float m = NpcMissAngle(missAngleRange, accuracy);
    const float angle = U(0.0f, 100.0f) < 50.0f ? centre - kSegmentHalfWidth - m : centre + kSegmentHalfWidth + m;
    return GameUtil::PointOnBoard(board, angle, dist);
}

glm::vec3 NpcShootAnywhere(const BoardFrame& board)
{
    // The disc point has a length of at most 1 and the scale is at most the target radius, so the
    // dart stays on the face. Multiplying the two gathers darts nearer the centre than an even
    // spread would.
    const glm::vec2 disc = engine::Random::insideUnitCircle();
    const float scale = U(0.0f, board.radii.TargetRadius);
    // The disc lies in the board's plane: its x along the board's right, y along its up.
    return board.center + (board.right * disc.x + board.up * disc.y) * scale;
}

}  // namespace Ovrant::Darts::GameLogic::Battle
