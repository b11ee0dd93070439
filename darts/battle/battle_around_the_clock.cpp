/*
 * Runs the Around the Clock rules on top of the match against the computer. Each side's
 * CurrentScore holds the number it must hit next, and CheckShootResult compares every landing with
 * it, moves it on or ends the match. The same value drives the highlighted hint, the score panel
 * and the computer's aim, so it has to be updated before any of them is refreshed.
 */
#include "darts/battle/battle_around_the_clock.h"

#include "darts/battle/dart_target.h"
#include "darts/battle/npc_aim.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/highlight_control.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Core::EPlayer;
using Core::ETargetZone;

namespace {

// The target that follows 20, and also the number shown for a dart in either bull ring.
constexpr int32_t kBullTarget = 25;

}  // namespace

void BattleAroundTheClock::OnAwake()
{
    BattleVsComputer::OnAwake();
    curTarget = Core::TargetZone{static_cast<Core::EScoreZone>(0), static_cast<Core::ETimesZone>(0)};
    // Awake sets gameConfiguration before it calls OnAwake, so it can be dereferenced here.
    Core::GameConfiguration& config = *gameConfiguration;
    aiConfig = PickTuning(config.BattleAroundClockEasy, config.BattleAroundClockNormal, config.BattleAroundClockHard);
}

void BattleAroundTheClock::InitializePlayerScore()
{
    // The test switch starts the player at 19, leaving only 19, 20 and the bull to hit.
    player->CurrentScore = Config().testAroundClock ? 19 : 1;
    npc->CurrentScore = 1;
    player->ResetRoundScore();
    npc->ResetRoundScore();
    if (commonBattleUI) {
        commonBattleUI->NewRoundScore(EPlayer::Player, player->CurrentScore);
        commonBattleUI->NewRoundScore(EPlayer::AI, npc->CurrentScore);
    }
}

void BattleAroundTheClock::AfterStartAnimation()
{
    BattleVsComputer::AfterStartAnimation();
    if (commonBattleUI)
        commonBattleUI->Activate(true);
    // The hint reads the player's CurrentScore, so it comes after the base step, in which the
    // scores are initialised. Hard difficulty gives no hints.
    if (playerFirst && Difficulty != EDifficulty::Hard)
        ShowPlayerHint();
}

void BattleAroundTheClock::OnRoundCinematicOver()
{
    BattleVsComputer::OnRoundCinematicOver();
    if (CurPlayer == EPlayer::Player && Difficulty != EDifficulty::Hard)
        ShowPlayerHint();
}

void BattleAroundTheClock::ShowPlayerHint()
{
    // Targets are used directly as zone numbers, 1 to 20 or 25, and All lights every ring of the
    // number because any ring counts.
    curTarget = Core::TargetZone{static_cast<Core::EScoreZone>(player->CurrentScore), Core::ETimesZone::All};
    if (highlightControl && dartTarget)
        highlightControl->HighlightZone(curTarget, *dartTarget);
}

// Shows what the dart scored together with the side's target after it, with the bull spelled out
// instead of 25.
void BattleAroundTheClock::ShowTarget(CharacterBase& character, int32_t dartIndex, int32_t number)
{
    if (!commonBattleUI)
        return;
    if (character.CurrentScore == kBullTarget)
        commonBattleUI->SetText(character.Character(), dartIndex, number, "BULL");
    else
        commonBattleUI->SetScore(character.Character(), dartIndex, number, character.CurrentScore);
}

void BattleAroundTheClock::CheckShootResult(CharacterBase& character, const Core::ShootResult& shootResult)
{
    if (highlightControl)
        highlightControl->HideHightlight();
    // Both bull rings carry segment number 0, so a bull never matches a
    // number target; on the panel it reads as the bull's 25, not as a miss.
    const int32_t number = shootResult.score;
    const bool onBull = shootResult.zone == ETargetZone::Bullseye || shootResult.zone == ETargetZone::SingleBull;
    // Both are read before RecordShootResult, so that they describe this dart and not the next
    // one.
    const int32_t dartIndex = character.CurShootIndex;
    const bool last = character.IsFinalShot();
    character.RecordShootResult(number);

    if (character.CurrentScore == kBullTarget) {
        if (onBull) {
            SetScoreText("Win!");
            // The winner has to be set before the result cinematic is started, since that call
            // also starts recording the match.
            PlayerWin = character.Character() == EPlayer::Player;
            PlayResultCinematic();
        } else {
            SetScoreText("Miss");
            ContinueToShoot(character);
        }
    } else {
        if (number == character.CurrentScore) {
            // The target goes up by one, 7 to 8 for example, but from 20 it jumps to 25.
            character.CurrentScore = number == 20 ? kBullTarget : character.CurrentScore + 1;
            SetScoreText("Hit");
        } else {
            SetScoreText("Miss");
        }
        ContinueToShoot(character);
    }

    // Lights the new target for the player's next dart. After the last dart of a round the hint
    // waits for OnRoundCinematicOver.
    if (CurPlayer == EPlayer::Player && Difficulty != EDifficulty::Hard && !last && !isBattleOver)
        ShowPlayerHint();
    // Comes last so that the panel shows the target already moved on by a hit.
    ShowTarget(character, dartIndex, onBull ? kBullTarget : number);
}

engine::Vec3 BattleAroundTheClock::GetNpcShootDestination()
{
    if (aiConfig == nullptr)
        return BattleVsComputer::GetNpcShootDestination();
    return AimFor(*npc, *aiConfig);
}

// Aims for whichever side is passed, using the tuning of the given difficulty instead of the
// match's own aiConfig.
engine::Vec3 BattleAroundTheClock::ComputerAimFor(CharacterBase& side, EDifficulty difficulty)
{
    if (gameConfiguration == nullptr)
        return BattleVsComputer::GetNpcShootDestination();
    Core::GameConfiguration& config = *gameConfiguration;
    return AimFor(side, *PickTuning(config.BattleAroundClockEasy, config.BattleAroundClockNormal,
                                    config.BattleAroundClockHard, difficulty));
}

// The round number feeds all three tuning queries, so the computer's skill can change as the match
// goes on. The side's CurrentScore is the number aimed at.
engine::Vec3 BattleAroundTheClock::AimFor(const CharacterBase& side, const Core::ArtificialIntelligence& tuning) const
{
    const bool hit = tuning.ShootTarget(curRound);
    const float accuracy = tuning.GetRoundAccuracy(curRound);
    const bool detect = tuning.DetectTargetZone(curRound);
    return NpcShootAroundClock(Board(), Config().missAngleRange, side.CurrentScore, detect, hit, accuracy);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
