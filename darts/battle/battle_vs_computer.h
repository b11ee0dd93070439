#pragma once

#include <memory>
#include <vector>

#include "darts/battle/battle_base.h"
#include "darts/battle/game_util.h"
#include "darts/core/artificial_intelligence.h"
#include "darts/core/target_zone.h"

namespace Ovrant::Darts::GameLogic::Battle {

// A battle in which the human and the computer take turns of three darts.
// It owns the computer's side and darts, the turn hand-over and the
// computer's dart routine; the rule sets decide what a landing means
// (CheckShootResult) and where the computer aims (GetNpcShootDestination).
class BattleVsComputer : public BattleBase {
public:
    std::unique_ptr<CharacterBase> npc;
    std::vector<Dart*> npcDartList;
    std::vector<Dart*> npcDartUsedList;
    engine::Vec3 npcShootDestination{0.0f};
    bool playerFirst = true;
    Core::ArtificialIntelligence* aiConfig = nullptr;

    void OnAwake() override;
    void OnDartShootTargetAction(const Core::ShootResult& shootResult) override;
    void BeforeStartAnimation() override;
    void AfterStartAnimation() override;
    void OnRoundCinematicOver() override;

    virtual engine::Vec3 GetNpcShootDestination();
    // Where the computer of a difficulty would aim for side as the battle
    // stands: the computer's own dart is this for npc at the battle's
    // difficulty. Tools also let it throw the human's darts.
    virtual engine::Vec3 ComputerAimFor(CharacterBase& side, EDifficulty difficulty);
    virtual void CheckShootResult(CharacterBase& character, const Core::ShootResult& shootResult) {}
    // How the rule set's landings count in the match statistics.
    virtual EStatsRules StatsRules() const { return EStatsRules::None; }

    void CollectNpcDarts();
    void ContinueToShoot(CharacterBase& character);
    bool OneRoundOver(const CharacterBase& character) const;
    bool CharacterTurnOver(const CharacterBase& character) const { return character.CurShootIndex > 1; }
    void NpcShootDart();
    engine::Routine NpcStartToShoot();
    engine::Vec3 ShootTargetZone(const Core::TargetZone& targetZone, bool shootTarget, float accuracy) const;

    // The tuning for the battle's difficulty out of a rule set's three.
    template <class Tuning>
    Tuning* PickTuning(Tuning& easy, Tuning& normal, Tuning& hard) const
    {
        return PickTuning(easy, normal, hard, Difficulty);
    }
    template <class Tuning>
    static Tuning* PickTuning(Tuning& easy, Tuning& normal, Tuning& hard, EDifficulty difficulty)
    {
        if (difficulty == EDifficulty::Easy)
            return &easy;
        if (difficulty == EDifficulty::Normal)
            return &normal;
        return &hard;
    }

protected:
    // The board as it stands, for the aim models.
    BoardFrame Board() const;
    CharacterBase& SideOf(Core::EPlayer side) { return side == Core::EPlayer::AI ? *npc : *player; }
};

}  // namespace Ovrant::Darts::GameLogic::Battle
