#include "darts/battle/x01_rules.h"

namespace Ovrant::Darts::GameLogic::Battle {

EX01Outcome JudgeX01Dart(int32_t remainScore, const Core::ShootResult& landing)
{
    const int32_t after = remainScore - landing.FinalScore();
    if (after >= 2)
        return EX01Outcome::Continue;
    const bool doubleOut = landing.zone == Core::ETargetZone::DoubleZone || landing.zone == Core::ETargetZone::Bullseye;
    return after == 0 && doubleOut ? EX01Outcome::Win : EX01Outcome::Bust;
}

}  // namespace Ovrant::Darts::GameLogic::Battle
