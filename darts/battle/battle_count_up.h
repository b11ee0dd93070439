#pragma once

#include "darts/battle/battle_vs_computer.h"

namespace Ovrant::Darts::GameLogic::Battle {

// Count Up: both sides add every dart's points for eight rounds; the higher
// total wins, the human taking ties.
class BattleCountUp : public BattleVsComputer {
public:
    Core::AIDetectTargetZone* aiTiers = nullptr;

    void OnAwake() override;
    void InitializePlayerScore() override;
    void AfterStartAnimation() override;
    void CheckShootResult(CharacterBase& character, const Core::ShootResult& shootResult) override;
    engine::Vec3 GetNpcShootDestination() override;
    engine::Vec3 ComputerAimFor(CharacterBase& side, EDifficulty difficulty) override;
    EStatsRules StatsRules() const override { return EStatsRules::CountUp; }

private:
    engine::Vec3 AimFor(Core::AIDetectTargetZone& tuning);
};

}  // namespace Ovrant::Darts::GameLogic::Battle
