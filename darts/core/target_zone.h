#pragma once

#include <string>

#include "darts/core/game_enums.h"

namespace Ovrant::Darts::GameLogic::Core {

// A target on the board: a number and the ring class that counts for it.
struct TargetZone {
    EScoreZone scoreZone = EScoreZone::Score_20;
    ETimesZone timesZone = ETimesZone::Single;

    // "[ScoreZone:Score_20/TimesZone:Tripple]", for log lines.
    std::string ToString() const;

    friend bool operator==(const TargetZone&, const TargetZone&) = default;
};

}  // namespace Ovrant::Darts::GameLogic::Core
