#pragma once
// Turns a finished match's statistics into what it adds to the player's
// lifetime record of its rule set and difficulty.

#include "darts/battle/match_stats.h"
#include "darts/core/game_enums.h"
#include "darts/core/match_records.h"

namespace Ovrant::Darts::GameLogic::Battle {

namespace Player {
class PlayerProfile;
}

// The player's side of a match in the record's terms: the rule set's average as its two sums,
// the checkout that won the match (301/501), the 180s.
Core::MatchFigures RecordFiguresOf(Core::EGameMode mode, const SideStats& side, bool won);

// Adds a decided match to the profile's records; Practice keeps none.
void RecordFinishedMatch(Player::PlayerProfile& profile, Core::EGameMode mode, Core::EDifficulty difficulty,
                         bool won, const SideStats& side);

}  // namespace Ovrant::Darts::GameLogic::Battle
