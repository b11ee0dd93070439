/*
 * Runs endless practice turns for a single player. Each landing adds to the turn's total and
 * reopens the throw, until the third dart ends the round; OnRoundCinematicOver then clears the
 * total and begins the next turn.
 */
#include "darts/battle/battle_practice.h"

#include "darts/battle/battle_services.h"
#include "darts/ui/common_battle_ui.h"
#include "engine/core/game_object.h"

namespace Ovrant::Darts::GameLogic::Battle {

void BattlePractice::BeforeStartAnimation()
{
    BattleBase::BeforeStartAnimation();
    if (commonBattleUI && commonBattleUI->roundNumGo)
        commonBattleUI->roundNumGo->SetActive(false);
}

void BattlePractice::NewTurnDisplay()
{
    if (commonBattleUI)
        commonBattleUI->NewRoundScore(Core::EPlayer::Player, 0);
}

void BattlePractice::AfterStartAnimation()
{
    BattleBase::AfterStartAnimation();
    canShoot = true;
    player->ResetRoundScore();
    player->CurrentScore = 0;
    if (commonBattleUI)
        commonBattleUI->Activate(false);
    NewTurnDisplay();
    curRound = 1;
}

void BattlePractice::OnDartShootTargetAction(const Core::ShootResult& shootResult)
{
    const int32_t points = shootResult.FinalScore();
    // Kept from before the increment below, because the display needs the slot of the dart just
    // thrown: after 20, a 60 is shown at index 1 with a total of 80.
    const int32_t index = player->CurShootIndex;
    if (CurPlayer == Core::EPlayer::Player) {
        player->RecordShootResult(points);
        player->CurrentScore += points;
        player->CurShootIndex += 1;
        if (player->CurShootIndex < 3)
            canShoot = true;
        else
            EndCurrentRound();
    }
    SetScoreText(points);
    if (commonBattleUI)
        commonBattleUI->SetScore(Core::EPlayer::Player, index, points, player->CurrentScore);
}

void BattlePractice::OnRoundCinematicOver()
{
    CollectPlayerDarts();
    canShoot = true;
    player->ResetRoundScore();
    player->CurrentScore = 0;
    NewTurnDisplay();
    curRound += 1;
    const int every = Config().practiceRoundScreen;
    // The test for a positive value also prevents a modulo by zero. With 3, the screen is
    // requested when curRound reaches 3, 6 and so on.
    if (every > 0 && curRound % every == 0)
        BattleServices::ShowInterstitial(Common::EPageParam::main);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
