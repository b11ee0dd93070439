#pragma once

#include <cstdint>
#include <optional>

#include "darts/battle/checkout_search.h"
#include "darts/core/target_zone.h"

namespace Ovrant::Darts::GameLogic::Battle {

// The computer's choices in 301/501 as plain code: which finish it goes
// for, and what it throws when it does not go for one. Nothing allocates.

// The points a dart in the zone scores; a zone of class All counts as its single.
int32_t ZonePoints(const Core::TargetZone& zone);

// A dart that lands in the zone from remainScore busts the turn.
bool BustsOnHit(int32_t remainScore, const Core::TargetZone& zone);

// What a player throws instead of a scoring dart that would bust him: the
// single that leaves a double he likes (32 first, then 40, 16, ...), else
// the largest single that still leaves 2 or more. None when every single
// busts (2 left).
std::optional<Core::TargetZone> SetupSingle(int32_t remainScore);

// How natural a finish is to a player, lower first: singles to set up
// before trebles, trebles before the bull, a double only to finish; the
// doubles that survive a miss into the single (16, 20, 8, ...) before the
// others and the bull last; the bigger set-up dart first. darts is the
// plan's length, 1 to 3.
int32_t FinishCost(const AvailableZone& plan, int32_t darts);

// Of the shortest finishes a search holds (after EnumerateShortest), the
// one a player would go for: the lowest cost, ties drawn with the engine's
// generator. Null when the search found none.
const AvailableZone* ChooseLikeAPlayer(const CheckoutSearch& search);

}  // namespace Ovrant::Darts::GameLogic::Battle
