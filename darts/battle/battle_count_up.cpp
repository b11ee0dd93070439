/*
 * Scores a match in which each dart's points are added to its thrower's total, and chooses where
 * computer darts aim. Each landing passes through CheckShootResult, which either decides the match
 * or hands over to ContinueToShoot. Both aiming entries end in AimFor, which draws from a tuning
 * by the current round, so curRound must be set by InitializePlayerScore before a dart is aimed.
 */
#include "darts/battle/battle_count_up.h"

#include "common/game_log.h"
#include "darts/core/game_const_define.h"
#include "darts/ui/common_battle_ui.h"
#include "engine/core/runtime.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::GameLog;
using Core::EPlayer;

void BattleCountUp::OnAwake()
{
    // The base runs first; gameConfiguration is dereferenced right after it and must be set by
    // then.
    BattleVsComputer::OnAwake();
    Core::GameConfiguration& config = *gameConfiguration;
    aiTiers = PickTuning(config.BattleCountupEasy, config.BattleCountupNormal, config.BattleCountupHard);
    aiConfig = aiTiers;
}

void BattleCountUp::InitializePlayerScore()
{
    player->CurrentScore = 0;
    npc->CurrentScore = 0;
    player->ResetRoundScore();
    npc->ResetRoundScore();
    if (commonBattleUI) {
        commonBattleUI->NewRoundScore(EPlayer::Player, 0);
        commonBattleUI->NewRoundScore(EPlayer::AI, 0);
    }
    curRound = 1;
    totalRound = Core::GameConstDefine::COUNTUP_ROUND_NUM;
}

void BattleCountUp::AfterStartAnimation()
{
    BattleVsComputer::AfterStartAnimation();
    if (commonBattleUI)
        commonBattleUI->Activate(true);
}

void BattleCountUp::CheckShootResult(CharacterBase& character, const Core::ShootResult& shootResult)
{
    const int32_t points = shootResult.FinalScore();
    // Read before RecordShootResult, so the panel gets the index this dart was thrown with even if
    // recording changes it.
    const int32_t dartIndex = character.CurShootIndex;
    character.RecordShootResult(points);
    SetScoreText(points);
    character.CurrentScore += points;
    // The last dart of the match counts on the panel too: it is the final
    // total the player reads behind the result.
    if (commonBattleUI)
        commonBattleUI->SetScore(character.Character(), dartIndex, points, character.CurrentScore);
    if (OneRoundOver(character) && curRound >= totalRound) {
        // Equal totals count as a player win: 400 against 400 sets PlayerWin to true. It is set
        // before the cinematic starts, and the return keeps another throw from being queued.
        PlayerWin = player->CurrentScore >= npc->CurrentScore;
        PlayResultCinematic();
        return;
    }
    ContinueToShoot(character);
}

engine::Vec3 BattleCountUp::GetNpcShootDestination()
{
    if (aiTiers == nullptr)
        return BattleVsComputer::GetNpcShootDestination();
    return AimFor(*aiTiers);
}

engine::Vec3 BattleCountUp::ComputerAimFor(CharacterBase&, EDifficulty difficulty)
{
    if (gameConfiguration == nullptr)
        return BattleVsComputer::GetNpcShootDestination();
    // Picks the tuning for the difficulty passed in and leaves aiTiers, the match's own choice,
    // untouched.
    Core::GameConfiguration& config = *gameConfiguration;
    return AimFor(*PickTuning(config.BattleCountupEasy, config.BattleCountupNormal, config.BattleCountupHard, difficulty));
}

// The round's detect chance selects a tier and a random zone in it is the target; hit and accuracy
// go on to ShootTargetZone. A missing or empty tier falls back to triple 20 with the same hit and
// accuracy.
engine::Vec3 BattleCountUp::AimFor(Core::AIDetectTargetZone& tuning)
{
    const float accuracy = tuning.GetRoundAccuracy(curRound);
    const float chance = tuning.GetRoundDetectChance(curRound);
    const bool hit = tuning.ShootTarget(curRound);

    static const Core::TargetZone fallback{Core::EScoreZone::Score_20, Core::ETimesZone::Tripple};
    const Core::AIAvailableDetectZone* tier = tuning.SelectDetectZoneTier(chance);
    if (tier == nullptr || tier->detectZoneList.empty()) {
        GameLog::LogError("Cannot find suitable target zones for CountUp ai", this);
        return ShootTargetZone(fallback, hit, accuracy);
    }
    const Core::TargetZone& zone =
        tier->detectZoneList[engine::Random::Range(0, static_cast<int>(tier->detectZoneList.size()))];
    return ShootTargetZone(zone, hit, accuracy);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
