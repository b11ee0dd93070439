#pragma once

#include "darts/battle/battle_base.h"

namespace Ovrant::Darts::GameLogic::Battle {

// Practice: the player alone throws turns of three darts without end and
// sees each turn's total; an interstitial every practiceRoundScreen turns.
class BattlePractice : public BattleBase {
public:
    void BeforeStartAnimation() override;
    void AfterStartAnimation() override;
    void OnDartShootTargetAction(const Core::ShootResult& shootResult) override;
    void OnRoundCinematicOver() override;

private:
    void NewTurnDisplay();
};

}  // namespace Ovrant::Darts::GameLogic::Battle
