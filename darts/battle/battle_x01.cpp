/*
 * Runs a countdown battle of 301 or 501: it applies darts to the thrower's score, ends the turn or
 * the match, shows the human a finish and picks where the computer throws. CheckShootResult
 * receives a landing and passes it to Win or Bust, or subtracts the points and goes on to the next
 * dart. The player's hint and the computer's aim share one CheckoutSearch, and the plan it yields
 * is copied into the array of the side concerned. OnAwake has to come first, since it sets the
 * starting score that InitializePlayerScore deals out and the tuning that AimFor works with.
 */
#include "darts/battle/battle_x01.h"

#include <optional>
#include <string>

#include "common/game_log.h"
#include "darts/battle/battle_services.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/npc_aim.h"
#include "darts/battle/x01_choice.h"
#include "darts/battle/x01_rules.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "engine/core/runtime.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::GameLog;
using Core::EPlayer;

// The search copies its numbers out of the score table here, so the table must be filled before a
// battle is constructed, and later changes to it do not reach this battle.
Battle301501Base::Battle301501Base() : m_search(BattleServices::DartAllScores()) {}

void Battle301501Base::UseTuning(Core::AIDetectTargetZone& easy, Core::AIDetectTargetZone& normal,
                                 Core::AIDetectTargetZone& hard)
{
    // Only the addresses are kept, so the three tunings must outlive the battle. ComputerAimFor
    // needs all of them to pick by a difficulty passed in, while aiTiers holds the single one for
    // the battle's own NPC.
    m_tunings = {&easy, &normal, &hard};
    aiTiers = PickTuning(easy, normal, hard);
    aiConfig = aiTiers;
}

void Battle301::OnAwake()
{
    Battle301501Base::OnAwake();
    initiaScore = 301;
    Core::GameConfiguration& config = *gameConfiguration;
    // The tunings are members of the configuration object, so gameConfiguration must be set by now
    // and stay alive as long as the battle.
    UseTuning(config.Battle301Easy, config.Battle301Normal, config.Battle301Hard);
}

void Battle501::OnAwake()
{
    Battle301501Base::OnAwake();
    initiaScore = 501;
    Core::GameConfiguration& config = *gameConfiguration;
    UseTuning(config.Battle501Easy, config.Battle501Normal, config.Battle501Hard);
}

void Battle301501Base::InitializePlayerScore()
{
    player->CurrentScore = initiaScore;
    npc->CurrentScore = initiaScore;
    // Besides clearing the three dart scores this puts CurShootIndex back to 0, so a restarted
    // match begins with the first dart.
    player->ResetRoundScore();
    npc->ResetRoundScore();
    if (commonBattleUI) {
        commonBattleUI->NewRoundScore(EPlayer::Player, initiaScore);
        commonBattleUI->NewRoundScore(EPlayer::AI, initiaScore);
    }
}

void Battle301501Base::AfterStartAnimation()
{
    BattleVsComputer::AfterStartAnimation();
    if (commonBattleUI)
        commonBattleUI->Activate(true);
}

void Battle301501Base::HighlightForPlayer(const Core::TargetZone& zone)
{
    if (highlightControl && dartTarget)
        highlightControl->HighlightZone(zone, *dartTarget);
}

void Battle301501Base::Win(CharacterBase& character, int32_t points, int32_t dartIndex)
{
    if (GameLog::InfoEnabled())
        GameLog::Log("Win " + Core::ToString(character.Character()));
    // The score is set to 0 outright rather than by subtraction; the winning dart's points are
    // still recorded in its slot of the turn.
    character.CurrentScore = 0;
    character.RecordShootResult(points);
    SetScoreText(points);
    // Set before the result cinematic starts, so whatever reads PlayerWin from then on sees the
    // outcome of this match.
    PlayerWin = character.Character() == EPlayer::Player;
    PlayResultCinematic();
}

void Battle301501Base::Bust(CharacterBase& character, int32_t dartIndex)
{
    GameLog::Log("Bust");
    // Gives back the darts thrown earlier in this turn; the busting dart was never subtracted, so
    // the loop starts below it. From 50, darts of 20 and 10 leave 20; if the third busts,
    // dartIndex is 2 and 10 + 20 brings the score back to 50.
    for (int32_t k = dartIndex - 1; k >= 0; --k)
        character.CurrentScore += character.GetRoundScore(k);
    // Must follow the loop above, because it zeroes the very scores that the loop adds back.
    character.ResetRoundScore();
    EndCurrentRound();
    SetScoreText("Bust!");
}

void Battle301501Base::CheckShootResult(CharacterBase& character, const Core::ShootResult& shootResult)
{
    GameLog::Log("Enter 301501 CheckShootResult");
    if (highlightControl)
        highlightControl->HideHightlight();
    const int32_t points = shootResult.FinalScore();
    const int32_t before = character.CurrentScore;
    // Taken before the outcome is handled, because Bust resets CurShootIndex and the score line at
    // the end still needs the slot this dart was thrown in.
    const int32_t dartIndex = character.CurShootIndex;

    const EX01Outcome outcome = JudgeX01Dart(before, shootResult);
    if (outcome != EX01Outcome::Continue) {
        if (GameLog::InfoEnabled())
            GameLog::Log("afterScore < 1 : " + std::to_string(before - points));
        if (outcome == EX01Outcome::Win)
            Win(character, points, dartIndex);
        else
            Bust(character, dartIndex);
    } else {
        GameLog::Log("Not enough");
        // The points are subtracted and recorded before ContinueToShoot, while CurShootIndex still
        // names this dart's slot. A later Bust depends on the two matching: it restores exactly
        // what was recorded.
        character.CurrentScore -= points;
        character.RecordShootResult(points);
        SetScoreText(points);
        GameLog::Log("continue to shoot");
        ContinueToShoot(character);
        // Read after ContinueToShoot, so the index is that of the next dart. The upper limit of 2
        // keeps it inside playerRemainZone, and on Hard the human gets no hint.
        if (character.Character() == EPlayer::Player && player->CurShootIndex <= 2 &&
            Difficulty != EDifficulty::Hard) {
            GameLog::Log("Try to find solution");
            if (SetCharacterRemainScore(*player)) {
                GameLog::Log("Found solution");
                HighlightForPlayer(playerRemainZone[player->CurShootIndex]);
            }
        }
    }
    // Runs for all three outcomes and reads CurrentScore afresh, so after a bust the display gets
    // the restored score and after a win it gets 0.
    if (commonBattleUI)
        commonBattleUI->SetScore(character.Character(), dartIndex, points, character.CurrentScore);
    GameLog::Log("UIScore set");
}

void Battle301501Base::OnRoundCinematicOver()
{
    BattleVsComputer::OnRoundCinematicOver();
    // 170 is the highest score three darts can finish: triple 20, triple 20 and the inner bull
    // make 60 + 60 + 50. The search stands last in the condition, so it runs, and overwrites the
    // player's plan, only when a hint is wanted. It fills the array from CurShootIndex on, so
    // entry 0 is fresh only when the turn is at its first dart.
    if (CurPlayer == EPlayer::Player && player->CurrentScore <= 170 && Difficulty != EDifficulty::Hard &&
        SetCharacterRemainScore(*player))
        HighlightForPlayer(playerRemainZone[0]);
}

bool Battle301501Base::SetCharacterRemainScore(CharacterBase& character)
{
    std::array<Core::TargetZone, 3>& plan =
        character.Character() == EPlayer::Player ? playerRemainZone : npcRemainZone;
    return m_search.FindPlan(character.CurrentScore, character.CurShootIndex, plan);
}

bool Battle301501Base::PlanLikeAPlayer(CharacterBase& side)
{
    // The candidates live in m_search and are overwritten by the next search for either side, so
    // the chosen plan is copied out below before returning.
    m_search.EnumerateShortest(side.CurrentScore, side.CurShootIndex);
    const AvailableZone* chosen = ChooseLikeAPlayer(m_search);
    if (chosen == nullptr)
        return false;
    std::array<Core::TargetZone, 3>& plan = side.Character() == EPlayer::Player ? playerRemainZone : npcRemainZone;
    for (int32_t i = side.CurShootIndex; i < 3; ++i)
        plan[i] = chosen->remainZones[i];
    return true;
}

engine::Vec3 Battle301501Base::GetNpcShootDestination()
{
    if (aiTiers == nullptr)
        return BattleVsComputer::GetNpcShootDestination();
    return AimFor(*npc, *aiTiers);
}

engine::Vec3 Battle301501Base::ComputerAimFor(CharacterBase& side, EDifficulty difficulty)
{
    // UseTuning fills all three entries together, so testing the first one is enough.
    if (m_tunings[0] == nullptr)
        return BattleVsComputer::GetNpcShootDestination();
    return AimFor(side, *PickTuning(*m_tunings[0], *m_tunings[1], *m_tunings[2], difficulty));
}

engine::Vec3 Battle301501Base::AimFor(CharacterBase& side, Core::AIDetectTargetZone& tuning)
{
    // detect decides whether a planned finish is thrown at all, while hit and accuracy go along
    // with whichever target is chosen in the end.
    const float accuracy = tuning.GetRoundAccuracy(curRound);
    const float chance = tuning.GetRoundDetectChance(curRound);
    const bool detect = tuning.DetectTargetZone(curRound);
    const bool hit = tuning.ShootTarget(curRound);
    // A reference to the side's own array: PlanLikeAPlayer writes into that same array, so the new
    // plan is visible here without another lookup. Unless planned is true, it still holds an
    // earlier plan.
    const std::array<Core::TargetZone, 3>& plan =
        side.Character() == EPlayer::Player ? playerRemainZone : npcRemainZone;
    const int32_t remain = side.CurrentScore;

    const bool planned = remain <= 170 && PlanLikeAPlayer(side);
    if (planned) {
        if (GameLog::InfoEnabled())
            GameLog::Log("Score can be reached, found solution:" + plan[0].ToString() + plan[1].ToString() +
                         plan[2].ToString());
        if (detect)
            return NpcShootCheckoutZone(Board(), Config().missAngleRange, plan[side.CurShootIndex], hit, accuracy);
    }

    // Reached when there is no finish or the side did not go for it; from here on a scoring target
    // is drawn from the tier.
    const Core::AIAvailableDetectZone* tier = tuning.SelectDetectZoneTier(chance);
    if (tier == nullptr || tier->detectZoneList.empty()) {
        GameLog::LogError("Cannot find suitable target zones for 301 501 ai", this);
        return BattleVsComputer::GetNpcShootDestination();
    }
    Core::TargetZone zone =
        tier->detectZoneList[engine::Random::Range(0, static_cast<int>(tier->detectZoneList.size()))];
    // Nobody throws for points that would bust him: low on points, a player
    // not going for his finish sets one up with a single instead.
    if (BustsOnHit(remain, zone)) {
        // A setup single is preferred; without one, an existing finish is thrown even though
        // detect turned it down. With neither, the drawn zone is kept.
        if (const std::optional<Core::TargetZone> setup = SetupSingle(remain)) {
            zone = *setup;
            if (GameLog::InfoEnabled())
                GameLog::Log("Scoring would bust, set up a finish: " + zone.ToString());
        } else if (planned) {
            return NpcShootCheckoutZone(Board(), Config().missAngleRange, plan[side.CurShootIndex], hit, accuracy);
        }
    }
    if (GameLog::InfoEnabled())
        GameLog::Log("Can not win this round, shoot random target zone: " + zone.ToString());
    return ShootTargetZone(zone, hit, accuracy);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
