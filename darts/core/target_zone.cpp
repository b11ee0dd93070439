/*
 * Writes a target as one bracketed text, joining its two enum values' names.
 */
#include "darts/core/target_zone.h"

namespace Ovrant::Darts::GameLogic::Core {

std::string TargetZone::ToString() const
{
    return "[ScoreZone:" + Core::ToString(scoreZone) + "/TimesZone:" + Core::ToString(timesZone) + "]";
}

}  // namespace Ovrant::Darts::GameLogic::Core
