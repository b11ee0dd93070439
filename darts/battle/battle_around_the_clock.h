#pragma once

#include "darts/battle/battle_vs_computer.h"

namespace Ovrant::Darts::GameLogic::Battle {

// Around the Clock: hit 1 to 20 in order, any ring counting, then the bull;
// the first side to hit the bull after 20 wins. A side's CurrentScore is its
// current target (25 for the bull).
class BattleAroundTheClock : public BattleVsComputer {
public:
    Core::TargetZone curTarget{static_cast<Core::EScoreZone>(0), static_cast<Core::ETimesZone>(0)};

    void OnAwake() override;
    void InitializePlayerScore() override;
    void AfterStartAnimation() override;
    void OnRoundCinematicOver() override;
    void CheckShootResult(CharacterBase& character, const Core::ShootResult& shootResult) override;
    engine::Vec3 GetNpcShootDestination() override;
    engine::Vec3 ComputerAimFor(CharacterBase& side, EDifficulty difficulty) override;
    EStatsRules StatsRules() const override { return EStatsRules::AroundTheClock; }

private:
    engine::Vec3 AimFor(const CharacterBase& side, const Core::ArtificialIntelligence& tuning) const;
    void ShowPlayerHint();
    void ShowTarget(CharacterBase& character, int32_t dartIndex, int32_t number);
};

}  // namespace Ovrant::Darts::GameLogic::Battle
