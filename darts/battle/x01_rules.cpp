/*
 * Judges a dart by what it leaves: 2 or more plays on, 0 through a double wins, the rest busts.
 */
#include "darts/battle/x01_rules.h"

namespace Ovrant::Darts::GameLogic::Battle {

EX01Outcome JudgeX01Points(int32_t remainScore, int32_t points, bool doubleOut)
{
    const int32_t after = remainScore - points;
    if (after >= 2)
        return EX01Outcome::Continue;
    // 1 left busts too, as the smallest double scores 2.
    return after == 0 && doubleOut ? EX01Outcome::Win : EX01Outcome::Bust;
}

EX01Outcome JudgeX01Dart(int32_t remainScore, const Core::ShootResult& landing)
{
    return JudgeX01Points(remainScore, landing.FinalScore(),
                          landing.zone == Core::ETargetZone::DoubleZone || landing.zone == Core::ETargetZone::Bullseye);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
