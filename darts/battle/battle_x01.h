#pragma once

#include <array>
#include <cstdint>

#include "darts/battle/battle_vs_computer.h"
#include "darts/battle/checkout_search.h"

namespace Ovrant::Darts::GameLogic::Battle {

// 301 and 501: count down from the starting score; the first side to reach
// exactly 0 on a double or the inner bull wins. A dart that would leave 1,
// go below 0 or reach 0 without a double busts the turn.
class Battle301501Base : public BattleVsComputer {
public:
    Battle301501Base();

    int32_t initiaScore = 301;
    std::array<Core::TargetZone, 3> playerRemainZone{};
    std::array<Core::TargetZone, 3> npcRemainZone{};
    Core::AIDetectTargetZone* aiTiers = nullptr;

    void AfterStartAnimation() override;
    void InitializePlayerScore() override;
    void OnRoundCinematicOver() override;
    void CheckShootResult(CharacterBase& character, const Core::ShootResult& shootResult) override;
    engine::Vec3 GetNpcShootDestination() override;
    engine::Vec3 ComputerAimFor(CharacterBase& side, EDifficulty difficulty) override;
    EStatsRules StatsRules() const override { return EStatsRules::X01; }

    // The checkout search for a side; the plan goes into that side's array
    // from its next dart on.
    bool SetCharacterRemainScore(CharacterBase& character);

protected:
    void UseTuning(Core::AIDetectTargetZone& easy, Core::AIDetectTargetZone& normal, Core::AIDetectTargetZone& hard);

private:
    engine::Vec3 AimFor(CharacterBase& side, Core::AIDetectTargetZone& tuning);
    // The finish a player would go for, written into the side's plan array
    // like SetCharacterRemainScore; false when there is none this turn.
    bool PlanLikeAPlayer(CharacterBase& side);
    void HighlightForPlayer(const Core::TargetZone& zone);
    void Win(CharacterBase& character, int32_t points, int32_t dartIndex);
    void Bust(CharacterBase& character, int32_t dartIndex);

    CheckoutSearch m_search;
    // Easy, Normal and Hard of the rule set.
    std::array<Core::AIDetectTargetZone*, 3> m_tunings{};
};

class Battle301 : public Battle301501Base {
public:
    void OnAwake() override;
};

class Battle501 : public Battle301501Base {
public:
    void OnAwake() override;
};

}  // namespace Ovrant::Darts::GameLogic::Battle
