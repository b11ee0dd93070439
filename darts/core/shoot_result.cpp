/*
 * Turns a landing into points and into text; the zone picks the multiplier, so a 20 in TrippleZone
 * scores 3 * 20 = 60.
 */
#include "darts/core/shoot_result.h"

namespace Ovrant::Darts::GameLogic::Core {

int32_t ShootResult::FinalScore() const
{
    switch (zone) {
    // The bulls have fixed points, as their score holds no number.
    case ETargetZone::Bullseye: return 50;
    case ETargetZone::SingleBull: return 25;
    case ETargetZone::InnerZone:
    case ETargetZone::OutterZone: return score;
    case ETargetZone::TrippleZone: return 3 * score;
    case ETargetZone::DoubleZone: return 2 * score;
    case ETargetZone::Miss: return 0;
    }
    return 0;
}

std::string ShootResult::ToString() const
{
    return "Zone:" + Core::ToString(zone) + "/Score:" + std::to_string(score);
}

}  // namespace Ovrant::Darts::GameLogic::Core
