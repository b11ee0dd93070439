/*
 * Alternates turns between the human and the computer and drives the computer's throws. A landing
 * enters OnDartShootTargetAction, goes through the rule set's CheckShootResult and is recorded in
 * the statistics; rule sets call ContinueToShoot to move to the next dart or end the round. Once
 * the round cinematic is over, OnRoundCinematicOver hands the turn to the other side. canShoot
 * opens the human's throw, while NpcShootDart starts the computer's.
 */
#include "darts/battle/battle_vs_computer.h"

#include "common/game_log.h"
#include "darts/battle/dart.h"
#include "darts/battle/battle_services.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/npc_aim.h"
#include "darts/core/text_format.h"
#include "darts/ui/common_battle_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::GameLog;
using Core::EPlayer;

void BattleVsComputer::OnAwake()
{
    BattleBase::OnAwake();
    playerFirst = true;
    // The computer's side must exist before its darts are loaded, as it supplies their prefab.
    npc = std::make_unique<CharacterBase>(EPlayer::AI);
    LoadDartGameObject(npc->dartPrefab(), npcDartList, nullptr);
}

void BattleVsComputer::BeforeStartAnimation()
{
    BattleBase::BeforeStartAnimation();
    CollectNpcDarts();
}

void BattleVsComputer::AfterStartAnimation()
{
    BattleBase::AfterStartAnimation();
    curRound = 1;
    if (playerFirst)
        canShoot = true;
    else
        NpcShootDart();
    if (commonBattleUI)
        commonBattleUI->NewRoundAnim(curRound);
}

void BattleVsComputer::OnDartShootTargetAction(const Core::ShootResult& shootResult)
{
    CharacterBase& side = CurPlayer == EPlayer::AI ? *npc : *player;
    // Score and index are taken before CheckShootResult changes them. The reference to side also
    // keeps the record on the thrower, whatever happens to CurPlayer meanwhile.
    StatsDart dart{side.Character(), shootResult, side.CurrentScore, 0, side.CurShootIndex};
    CheckShootResult(side, shootResult);
    dart.scoreAfter = side.CurrentScore;
    // The turn is over when the index did not move on (a bust resets it) or ran past the third dart.
    dart.visitOver = isBattleOver || side.CurShootIndex <= dart.dartIndex || side.CurShootIndex > 2;
    // PlayerWin is compared with whether the thrower is human, so a computer dart wins when the
    // battle is over and PlayerWin is false.
    dart.wonMatch = isBattleOver && PlayerWin == (side.Character() == EPlayer::Player);
    m_matchStats.RecordDart(StatsRules(), dart);
}

void BattleVsComputer::OnRoundCinematicOver()
{
    // CurPlayer still names the side that just finished, so the score display is prepared for the
    // opposite one.
    if (commonBattleUI) {
        if (CurPlayer == EPlayer::AI)
            commonBattleUI->NewRoundScore(EPlayer::Player, player->CurrentScore);
        else
            commonBattleUI->NewRoundScore(EPlayer::AI, npc->CurrentScore);
    }
    player->ResetRoundScore();
    npc->ResetRoundScore();
    if (CurPlayer == EPlayer::AI) {
        // A round is complete only when the side that throws second has finished: with
        // playerFirst, after the computer's turn, otherwise after the human's. The count goes up
        // before the next throw, so round-based aim sees the new number.
        if (playerFirst) {
            curRound += 1;
            if (commonBattleUI)
                commonBattleUI->NewRoundAnim(curRound);
        }
        CollectNpcDarts();
        canShoot = true;
        CurPlayer = EPlayer::Player;
    } else {
        if (!playerFirst) {
            curRound += 1;
            if (commonBattleUI)
                commonBattleUI->NewRoundAnim(curRound);
        }
        CollectPlayerDarts();
        canShoot = false;
        CurPlayer = EPlayer::AI;
        NpcShootDart();
    }
}

void BattleVsComputer::CollectNpcDarts()
{
    for (Dart* dart : npcDartUsedList) {
        GroundDart(*dart);
        npcDartList.push_back(dart);
    }
    npcDartUsedList.clear();
}

void BattleVsComputer::ContinueToShoot(CharacterBase& character)
{
    GameLog::Log("Continue to shoot++");
    character.CurShootIndex += 1;
    // The index has just moved on: 1 and 2 leave darts to throw, 3 means the third has landed.
    if (character.CurShootIndex > 2) {
        GameLog::Log("Will end current round");
        EndCurrentRound();
        return;
    }
    GameLog::Log("Can continue to shoot next");
    if (CurPlayer == EPlayer::AI)
        NpcShootDart();
    else
        canShoot = true;
}

bool BattleVsComputer::OneRoundOver(const CharacterBase& character) const
{
    // Expects the index before ContinueToShoot raises it. With playerFirst, the computer at index
    // 2 is on the round's last dart, while the human at index 2 is not.
    const bool throwsSecond = character.Character() == EPlayer::AI ? playerFirst : !playerFirst;
    return throwsSecond && character.CurShootIndex > 1;
}

void BattleVsComputer::NpcShootDart() { StartCoroutine(NpcStartToShoot()); }

engine::Routine BattleVsComputer::NpcStartToShoot()
{
    co_await WaitPlaySeconds(1.0f);
    // Aims after the pause, through the virtual method, so the rule set's choice reflects the
    // battle at the moment of throwing.
    npcShootDestination = GetNpcShootDestination();
    if (GameLog::InfoEnabled())
        GameLog::Log("NPC shoot position: " + Core::FormatVector(npcShootDestination));
    if (npcDartList.empty() || !dartTarget || !cameraOrtho) {
        GameLog::LogError("The computer has no dart to throw", this);
        co_return;
    }
    Dart* dart = npcDartList.front();
    npcDartList.erase(npcDartList.begin());
    // Filed as used before it flies, so CollectNpcDarts can return it to the hand later.
    npcDartUsedList.push_back(dart);
    currentDart = dart;
    dart->NpcShoot(dartTarget.get(), *cameraOrtho->transform(), npcShootDestination);
}

BoardFrame BattleVsComputer::Board() const { return dartTarget ? dartTarget->Frame() : BoardFrame::Facing(); }

engine::Vec3 BattleVsComputer::ShootTargetZone(const Core::TargetZone& targetZone, bool shootTarget,
                                               float accuracy) const
{
    return NpcShootTargetZone(Board(), Config().missAngleRange, targetZone, shootTarget, accuracy);
}

// The default aim for rule sets without their own: anywhere on the board for the three known
// difficulties, the zero vector for another value.
engine::Vec3 BattleVsComputer::GetNpcShootDestination()
{
    const EDifficulty difficulty = BattleServices::Difficulty();
    if (difficulty == EDifficulty::Easy || difficulty == EDifficulty::Normal || difficulty == EDifficulty::Hard)
        return NpcShootAnywhere(Board());
    return engine::Vec3(0.0f);
}

// Ignores both arguments here; a rule set that aims by side or difficulty overrides it.
engine::Vec3 BattleVsComputer::ComputerAimFor(CharacterBase&, EDifficulty) { return GetNpcShootDestination(); }

}  // namespace Ovrant::Darts::GameLogic::Battle
