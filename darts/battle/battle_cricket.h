#pragma once

#include <vector>

#include "darts/battle/battle_vs_computer.h"
#include "darts/battle/cricket_rules.h"

namespace Ovrant::Darts::GameLogic::Battle {

// Cricket: open 15-20 and the bull with three marks each; marks beyond the
// third score while the opponent has not opened the number. A side with
// every number open and at least the opponent's points wins.
class BattleCricket : public BattleVsComputer {
public:
    using ELockSign = Battle::ELockSign;
    using ECricketScore = Battle::ECricketScore;

    LockSignDict playerScoreLockSignDict;
    LockSignDict npcScoreLockSignDict;
    bool playerUnlockAll = false;
    bool npcUnlockAll = false;
    Core::TargetZone targetZone{static_cast<Core::EScoreZone>(0), static_cast<Core::ETimesZone>(0)};
    Core::AIDetectTargetZone* aiTiers = nullptr;

    void OnAwake() override;
    void InitializePlayerScore() override;
    void AfterStartAnimation() override;
    void OnRoundCinematicOver() override;
    void CheckShootResult(CharacterBase& character, const Core::ShootResult& shootResult) override;
    engine::Vec3 GetNpcShootDestination() override;
    engine::Vec3 ComputerAimFor(CharacterBase& side, EDifficulty difficulty) override;
    EStatsRules StatsRules() const override { return EStatsRules::Cricket; }

    bool ValidShoot(const Core::ShootResult& shootResult) const;
    int32_t SetZoneStatus(CharacterBase& character, const Core::ShootResult& shootResult);
    static bool DictUnlockAll(const LockSignDict& dict) { return CricketRules::DictUnlockAll(dict); }
    bool IsPlayerUnlockZone(int32_t number) const { return CricketRules::IsUnlock(playerScoreLockSignDict, number); }
    bool IsNpcUnlockZone(int32_t number) const { return CricketRules::IsUnlock(npcScoreLockSignDict, number); }

private:
    engine::Vec3 AimFor(const CharacterBase& side, Core::AIDetectTargetZone& tuning);
    // A number side has closed while it leads on points: more points there
    // change nothing, only closing the rest wins.
    bool PointlessWhileAhead(const Core::TargetZone& zone, const CharacterBase& side) const;
    void ShowPlayerHint();
    bool Useless(const Core::TargetZone& zone) const;

    std::vector<Core::TargetZone> m_candidates;
};

}  // namespace Ovrant::Darts::GameLogic::Battle
