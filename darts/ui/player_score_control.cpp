/*
 * Writes one side's turn to the panel: each dart's slot shows either an icon or points, beside a
 * total. NewRoundScore puts the slots back to icons at the start of a turn, then SetScore or
 * SetFinalScoreString fills them one by one by an index from 0 to 2. References that are not set
 * are skipped, so a panel may lack some of its parts.
 */
#include "darts/ui/player_score_control.h"

#include "common/game_log.h"
#include "darts/battle/battle_services.h"
#include "engine/core/game_object.h"

namespace Ovrant::Darts::GameLogic::UI {

void PlayerScoreControl::RemapReferences(const engine::CloneMap& map)
{
    firstShotTxt = map.Remap(firstShotTxt);
    secondShotTxt = map.Remap(secondShotTxt);
    thirdShotTxt = map.Remap(thirdShotTxt);
    finalScoreTxt = map.Remap(finalScoreTxt);
    firstDart = map.Remap(firstDart);
    secondDart = map.Remap(secondDart);
    thirdDart = map.Remap(thirdDart);
}

engine::Text* PlayerScoreControl::ShotText(int32_t index) const
{
    switch (index) {
    case 0: return firstShotTxt.get();
    case 1: return secondShotTxt.get();
    case 2: return thirdShotTxt.get();
    default: return nullptr;
    }
}

engine::Image* PlayerScoreControl::DartIcon(int32_t index) const
{
    switch (index) {
    case 0: return firstDart.get();
    case 1: return secondDart.get();
    case 2: return thirdDart.get();
    default: return nullptr;
    }
}

// Guards both setters before they touch anything: index 3 is logged and leaves the total unchanged
// as well.
bool PlayerScoreControl::ValidIndex(int32_t index) const
{
    if (index >= 0 && index <= 2)
        return true;
    Common::GameLog::LogError("Score index invalid: " + std::to_string(index), this);
    return false;
}

void PlayerScoreControl::SetScore(int32_t index, int32_t score, int32_t finalScore)
{
    if (!ValidIndex(index))
        return;
    if (engine::Text* text = ShotText(index))
        text->set_text(std::to_string(score));
    // The icon is switched off, not destroyed, because NewRoundScore shows it again.
    if (engine::Image* icon = DartIcon(index))
        icon->gameObject()->SetActive(false);
    if (finalScoreTxt)
        finalScoreTxt->set_text(std::to_string(finalScore));
}

void PlayerScoreControl::SetFinalScoreString(int32_t index, int32_t score, const std::string& text)
{
    if (!ValidIndex(index))
        return;
    if (engine::Text* shot = ShotText(index))
        shot->set_text(std::to_string(score));
    // A thrown dart's icon would cover its points in the slot.
    if (engine::Image* icon = DartIcon(index))
        icon->gameObject()->SetActive(false);
    if (finalScoreTxt)
        finalScoreTxt->set_text(text);
}

void PlayerScoreControl::NewRoundScore(int32_t finalScore)
{
    for (int32_t index = 0; index < 3; ++index) {
        if (engine::Text* text = ShotText(index))
            text->set_text("");
        if (engine::Image* icon = DartIcon(index))
            icon->gameObject()->SetActive(true);
    }
    // Tested after the loop, so the slots are reset even on a panel without a total.
    if (!finalScoreTxt)
        return;
    // Both conditions are needed: in other modes a total of 25 is an ordinary number and is shown
    // as digits.
    const bool bullTarget = finalScore == 25 && Battle::BattleServices::GameMode() == Core::EGameMode::AroundTheClock;
    finalScoreTxt->set_text(bullTarget ? "BULL" : std::to_string(finalScore));
}

}  // namespace Ovrant::Darts::GameLogic::UI
