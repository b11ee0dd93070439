/*
 * Chooses the computer's darts in a double-out game. ChooseLikeAPlayer takes the shortest finishes
 * a search found and, where more than one dart is needed, lets Cheapest compare them by
 * FinishCost. BustsOnHit and SetupSingle serve the turns where a scoring dart would take too much.
 * Nothing is kept between calls, but a tie draws from the engine's generator.
 */
#include "darts/battle/x01_choice.h"

#include <array>
#include <limits>
#include <vector>

#include "darts/battle/x01_rules.h"
#include "engine/core/runtime.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Core::EScoreZone;
using Core::ETimesZone;
using Core::TargetZone;

namespace {

// Finishes in the order players like to leave them: the doubles that halve
// into other doubles after a single-ring miss come first.
constexpr std::array<int32_t, 20> kLeavesLiked = {32, 40, 16, 24, 36, 20, 8, 12, 28, 18,
                                                  10, 4, 6, 14, 22, 26, 30, 34, 38, 2};

TargetZone Single(int32_t number) { return TargetZone{static_cast<EScoreZone>(number), ETimesZone::Single}; }

constexpr int32_t kBull = 25;

int32_t SetUpCost(const TargetZone& zone)
{
    const bool bull = static_cast<int32_t>(zone.scoreZone) == kBull;
    switch (zone.timesZone) {
    case ETimesZone::Single: return bull ? 3 : 0;
    case ETimesZone::Tripple: return 1;
    default: return 4;
    }
}

// Looks only at the number, so the zone passed in must be the plan's closing double.
int32_t FinishingDoubleCost(const TargetZone& zone)
{
    switch (static_cast<int32_t>(zone.scoreZone)) {
    case 16:
    case 20: return 0;
    case 8:
    case 10:
    case 12:
    case 18: return 1;
    case kBull: return 3;
    default: return 2;
    }
}

const AvailableZone* Cheapest(const std::vector<AvailableZone>& plans, int32_t darts)
{
    const AvailableZone* best = nullptr;
    int32_t bestCost = 0;
    // The second tied plan draws from Range(0, 2), the third from Range(0, 3), so ties are settled
    // in one pass without a list. Without a tie the generator is not touched.
    int ties = 0;
    for (const AvailableZone& plan : plans) {
        const int32_t cost = FinishCost(plan, darts);
        if (best == nullptr || cost < bestCost) {
            best = &plan;
            bestCost = cost;
            ties = 1;
        } else if (cost == bestCost && engine::Random::Range(0, ++ties) == 0) {
            best = &plan;
        }
    }
    return best;
}

}  // namespace

int32_t ZonePoints(const TargetZone& zone)
{
    const int32_t number = static_cast<int32_t>(zone.scoreZone);
    switch (zone.timesZone) {
    case ETimesZone::Double: return 2 * number;
    case ETimesZone::Tripple: return 3 * number;
    default: return number;
    }
}

bool BustsOnHit(int32_t remainScore, const TargetZone& zone)
{
    return JudgeX01Points(remainScore, ZonePoints(zone), zone.timesZone == ETimesZone::Double) == EX01Outcome::Bust;
}

std::optional<TargetZone> SetupSingle(int32_t remainScore)
{
    // Scores 3 to 60 find a match here: 52 throws 20 to leave 32, while 53 would need 21 for that
    // and throws 13 to leave 40.
    for (const int32_t leave : kLeavesLiked) {
        const int32_t number = remainScore - leave;
        if (number >= 1 && number <= 20)
            return Single(number);
    }
    // Reached above 60, where 20 fits at once, or at 2 and below, where nothing does.
    for (int32_t number = 20; number >= 1; --number) {
        if (remainScore - number >= 2)
            return Single(number);
    }
    return std::nullopt;
}

int32_t FinishCost(const AvailableZone& plan, int32_t darts)
{
    const int32_t first = plan.CurIndex;
    const int32_t last = first + darts - 1;
    if (darts < 1 || first < 0 || last > 2)
        return std::numeric_limits<int32_t>::max();  // never preferred to a real finish
    int32_t cost = FinishingDoubleCost(plan.remainZones[last]);
    for (int32_t i = first; i < last; ++i)
        cost += SetUpCost(plan.remainZones[i]);
    // Doubling keeps the order penalty below any other difference: treble 19, treble 20, double 16
    // costs 2 * 2 + 1 = 5, with treble 20 first only 4.
    cost *= 2;
    if (darts == 3 && ZonePoints(plan.remainZones[first]) < ZonePoints(plan.remainZones[first + 1]))
        cost += 1;
    return cost;
}

const AvailableZone* ChooseLikeAPlayer(const CheckoutSearch& search)
{
    // Just one double clears a given score, so there is nothing to rank.
    if (!search.oneDart().empty())
        return &search.oneDart().front();
    if (!search.twoDart().empty())
        return Cheapest(search.twoDart(), 2);
    return Cheapest(search.threeDart(), 3);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
