/*
 * Scores a cricket match against the computer and picks the computer's aim. A landing reaches
 * CheckShootResult, which marks the number through SetZoneStatus, adds the points, and then either
 * ends the battle or hands over to ContinueToShoot for the next dart. The two lock-sign
 * dictionaries feed the scoring, the player's hints and the filter in AimFor, so
 * InitializePlayerScore resets them together with the unlock-all flags. The aim also depends on
 * the round and on the tuning chosen by difficulty.
 */
#include "darts/battle/battle_cricket.h"

#include "common/game_log.h"
#include "darts/battle/dart_target.h"
#include "darts/ui/cricket_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "engine/core/runtime.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::GameLog;
using Core::EPlayer;

void BattleCricket::OnAwake()
{
    BattleVsComputer::OnAwake();
    targetZone = Core::TargetZone{static_cast<Core::EScoreZone>(0), static_cast<Core::ETimesZone>(0)};
    Core::GameConfiguration& config = *gameConfiguration;
    // Both pointers refer to one of the three tunings inside the configuration object, not to a
    // copy, so that object must outlive their use here.
    aiTiers = PickTuning(config.BattleCricketEasy, config.BattleCricketNormal, config.BattleCricketHard);
    aiConfig = aiTiers;
    m_candidates.reserve(32);
}

void BattleCricket::InitializePlayerScore()
{
    player->CurrentScore = 0;
    npc->CurrentScore = 0;
    player->ResetRoundScore();
    npc->ResetRoundScore();
    curRound = 1;
    CricketRules::ResetDict(playerScoreLockSignDict);
    CricketRules::ResetDict(npcScoreLockSignDict);
    playerUnlockAll = false;
    npcUnlockAll = false;
}

void BattleCricket::AfterStartAnimation()
{
    BattleVsComputer::AfterStartAnimation();
    if (cricketBattleUI)
        cricketBattleUI->Activate();
    if (playerFirst && Difficulty != EDifficulty::Hard)
        ShowPlayerHint();
}

void BattleCricket::OnRoundCinematicOver()
{
    BattleVsComputer::OnRoundCinematicOver();
    // The base call above has already switched CurPlayer, so this tests whose turn begins, not
    // whose turn has ended.
    if (CurPlayer == EPlayer::Player && Difficulty != EDifficulty::Hard)
        ShowPlayerHint();
}

bool BattleCricket::ValidShoot(const Core::ShootResult& shootResult) const
{
    return CricketRules::ValidShoot(playerScoreLockSignDict, shootResult);
}

int32_t BattleCricket::SetZoneStatus(CharacterBase& character, const Core::ShootResult& shootResult)
{
    const bool human = character.Character() == EPlayer::Player;
    LockSignDict& own = human ? playerScoreLockSignDict : npcScoreLockSignDict;
    const LockSignDict& other = human ? npcScoreLockSignDict : playerScoreLockSignDict;
    const int32_t points = CricketRules::SetZoneStatus(own, other, shootResult);
    const int32_t number = CricketRules::NumberOf(shootResult);
    // Only the number just hit can complete the set, so the whole dictionary is checked only once
    // that number is open. The flag is only raised here; InitializePlayerScore clears it.
    if (CricketRules::IsUnlock(own, number) && CricketRules::DictUnlockAll(own))
        (human ? playerUnlockAll : npcUnlockAll) = true;
    return points;
}

void BattleCricket::CheckShootResult(CharacterBase& character, const Core::ShootResult& shootResult)
{
    if (highlightControl)
        highlightControl->HideHightlight();
    if (ValidShoot(shootResult)) {
        const int32_t number = CricketRules::NumberOf(shootResult);
        const int32_t points = SetZoneStatus(character, shootResult);
        SetScoreText(points);
        character.CurrentScore += points;
        if (cricketBattleUI) {
            const LockSignDict& own =
                character.Character() == EPlayer::Player ? playerScoreLockSignDict : npcScoreLockSignDict;
            cricketBattleUI->SetCharacterLockSign(character.Character(), static_cast<ECricketScore>(number),
                                                  own.at(number), character.CurrentScore);
        }
    } else {
        SetScoreText("Miss");
    }

    // Decided after each dart, misses included, from totals that already hold this dart's points.
    const CricketDecision decision =
        DecideCricket(playerUnlockAll, npcUnlockAll, player->CurrentScore, npc->CurrentScore);
    if (decision.over) {
        // PlayerWin is set before the cinematic, and the base's OnDartShootTargetAction reads it
        // for the statistics once this method returns. Returning here skips ContinueToShoot, so no
        // further dart or turn is started.
        PlayerWin = decision.playerWin;
        PlayResultCinematic();
        return;
    }
    // CurShootIndex has not moved on yet: 0 or 1 means another dart follows in this turn, while 2
    // is the third dart, after which a hint would be out of place.
    if (!isBattleOver && CurPlayer == EPlayer::Player && player->CurShootIndex <= 1 &&
        Difficulty != EDifficulty::Hard)
        ShowPlayerHint();
    ContinueToShoot(character);
}

void BattleCricket::ShowPlayerHint()
{
    if (!highlightControl || !dartTarget)
        return;
    // Highlights each number that is still open to play, one call per number. targetZone is
    // overwritten on each pass and ends up holding the last number highlighted.
    for (const auto& [number, sign] : playerScoreLockSignDict) {
        if (IsPlayerUnlockZone(number) && IsNpcUnlockZone(number))
            continue;
        targetZone = Core::TargetZone{static_cast<Core::EScoreZone>(number), Core::ETimesZone::All};
        highlightControl->HighlightZone(targetZone, *dartTarget);
    }
}

bool BattleCricket::Useless(const Core::TargetZone& zone) const
{
    const int32_t number = static_cast<int32_t>(zone.scoreZone);
    if (playerScoreLockSignDict.count(number) == 0)
        return true;
    return IsPlayerUnlockZone(number) && IsNpcUnlockZone(number);
}

bool BattleCricket::PointlessWhileAhead(const Core::TargetZone& zone, const CharacterBase& side) const
{
    const int32_t number = static_cast<int32_t>(zone.scoreZone);
    const bool human = side.Character() == EPlayer::Player;
    const bool closed = human ? IsPlayerUnlockZone(number) : IsNpcUnlockZone(number);
    const int32_t otherPoints = human ? npc->CurrentScore : player->CurrentScore;
    // The lead must be strict: at 40 to 40 a closed number is still worth aiming at, at 60 to 40
    // it is dropped.
    return closed && side.CurrentScore > otherPoints;
}

engine::Vec3 BattleCricket::GetNpcShootDestination()
{
    if (aiTiers == nullptr)
        return BattleVsComputer::GetNpcShootDestination();
    return AimFor(*npc, *aiTiers);
}

// Picks the tuning by the difficulty passed in, not by the battle's own, and otherwise shares
// AimFor with the computer's real darts.
engine::Vec3 BattleCricket::ComputerAimFor(CharacterBase& side, EDifficulty difficulty)
{
    if (gameConfiguration == nullptr)
        return BattleVsComputer::GetNpcShootDestination();
    Core::GameConfiguration& config = *gameConfiguration;
    return AimFor(side,
                  *PickTuning(config.BattleCricketEasy, config.BattleCricketNormal, config.BattleCricketHard, difficulty));
}

// Narrows the tier chosen for this round to the zones still worth a dart, then draws one at
// random. With no tier, or nothing left after filtering, it logs an error and falls back to the
// base aim.
engine::Vec3 BattleCricket::AimFor(const CharacterBase& side, Core::AIDetectTargetZone& tuning)
{
    const float accuracy = tuning.GetRoundAccuracy(curRound);
    const float chance = tuning.GetRoundDetectChance(curRound);
    const bool hit = tuning.ShootTarget(curRound);

    const Core::AIAvailableDetectZone* tier = tuning.SelectDetectZoneTier(chance);
    if (tier == nullptr) {
        GameLog::LogError("Cannot find suitable target zones for Cricket ai", this);
        return BattleVsComputer::GetNpcShootDestination();
    }
    m_candidates.clear();
    for (const Core::TargetZone& zone : tier->detectZoneList) {
        if (!Useless(zone) && !PointlessWhileAhead(zone, side))
            m_candidates.push_back(zone);
    }
    if (m_candidates.empty()) {
        GameLog::LogError("Cannot find suitable target zones for Cricket ai", this);
        return BattleVsComputer::GetNpcShootDestination();
    }
    // The list must not be empty here, and the index relies on Range leaving out its upper bound.
    // The reference points into m_candidates, so it holds only until the list is next refilled.
    const Core::TargetZone& zone = m_candidates[engine::Random::Range(0, static_cast<int>(m_candidates.size()))];
    return ShootTargetZone(zone, hit, accuracy);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
