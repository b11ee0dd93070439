/*
 * Shows the Cricket marks and points. A change enters through SetCharacterLockSign, which maps the
 * number to one of the side's seven rows and lets that row's CricketLockControl animate the marks
 * gained since its last sign. The rows are looked up by name on the first Activate, so Activate
 * has to come before signs are set; each later Activate clears marks and points. Pausing goes
 * through HoldAnimations, which passes the flag to the entry tweens and the rows.
 */
#include "darts/ui/cricket_battle_ui.h"

#include <string>

#include "common/game_log.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Ovrant::Darts::GameLogic::UI {

using Common::GameLog;

void CricketLockControl::RemapReferences(const engine::CloneMap& map)
{
    for (auto& image : lockSignImgs)
        image = map.Remap(image);
}

// Keeps each mark's scale from before an animation enlarges it; SetLockSign shrinks the mark back
// to this value.
void CricketLockControl::Awake()
{
    for (size_t i = 0; i < lockSignImgs.size(); ++i) {
        if (lockSignImgs[i])
            m_restScales[i] = lockSignImgs[i]->transform()->localScale();
    }
}

// Animates the marks from the current sign up to the new one, each starting enterDelay after the
// one before. From value 1 to 3, for instance, it fills lockSignImgs[1] at 0 and lockSignImgs[2]
// at enterDelay. An equal or lower sign animates nothing and hides nothing, but is stored all the
// same.
void CricketLockControl::SetLockSign(ELockSign lockSign)
{
    animSeq = engine::NewSequence();
    const int from = static_cast<int>(curLockSign);
    const int to = static_cast<int>(lockSign);
    float startTime = 0.0f;
    for (int i = from; i < to && i < 3; ++i) {
        engine::Image* image = lockSignImgs[i].get();
        // A missing mark also takes no time slot, since startTime is not advanced.
        if (image == nullptr)
            continue;
        image->set_fillAmount(0.0f);
        image->gameObject()->SetActive(true);
        engine::Transform* mark = image->transform();
        const engine::Vec3 restScale = m_restScales[i];
        animSeq.Insert(startTime, engine::TweenFillAmount(image, 1.0f, fillDuration));
        mark->set_localScale(restScale + engine::Vec3(zoomScale));
        animSeq.Insert(startTime, engine::TweenScale(mark, restScale, fillDuration).SetEase(scaleEaseType));
        startTime += enterDelay;
    }
    // The sequence is new, so a hold set earlier must be put on it; a mark won during a pause then
    // waits.
    HoldAnimation(m_held);
    curLockSign = lockSign;
}

void CricketLockControl::HoldAnimation(bool held)
{
    m_held = held;
    animSeq.Hold(held);
}

// Fill and scale need no reset here, because SetLockSign sets both before it animates a mark.
void CricketLockControl::ResetState()
{
    animSeq.Kill();
    for (auto& image : lockSignImgs) {
        if (image)
            image->gameObject()->SetActive(false);
    }
    curLockSign = ELockSign::Locked;
}

void CricketLockControl::TestLockSignAnimation()
{
    // Saves the sign on the first test run only, so repeated runs do not overwrite it with a test
    // value.
    if (!test) {
        restoreLockSign = curLockSign;
        test = true;
    }
    curLockSign = initLockSign;
    SetLockSign(endLockSign);
}

void CricketLockControl::RestoreLockSign()
{
    if (!test)
        return;
    test = false;
    curLockSign = ELockSign::Locked;
    SetLockSign(restoreLockSign);
}

void CricketBattleUI::RemapReferences(const engine::CloneMap& map)
{
    scorePanel = map.Remap(scorePanel);
    pauseBtnTrans = map.Remap(pauseBtnTrans);
    playerLockParent = map.Remap(playerLockParent);
    npcLockParent = map.Remap(npcLockParent);
    playerScoreTxt = map.Remap(playerScoreTxt);
    npcScoreTxt = map.Remap(npcScoreTxt);
}

void CricketBattleUI::Awake()
{
    if (scorePanel) {
        scoreShowPos = scorePanel->anchoredPosition();
        scoreHidePos = {scoreShowPos.x, offset};
        scorePanel->set_anchoredPosition(scoreHidePos);
    }
    if (pauseBtnTrans)
        pauseBtnStartPos = pauseBtnTrans->anchoredPosition();
}

void CricketBattleUI::Start()
{
    if (m_activated)
        return;
    if (pauseBtnTrans)
        pauseBtnTrans->set_anchoredPosition({pauseBtnStartPos.x, buttonOffset});
    gameObject()->SetActive(false);
}

void CricketBattleUI::Activate()
{
    m_activated = true;
    gameObject()->SetActive(true);
    // The rows must be found before ResetAllLockSign, which goes through them.
    if (!m_rowsBuilt)
        Initialize();
    ResetAllLockSign();
    if (scorePanel)
        m_enterTweens[0] = engine::TweenAnchorPos(scorePanel.get(), scoreShowPos, enterDuration).SetEase(enterEase);
    if (pauseBtnTrans)
        m_enterTweens[1] = engine::TweenAnchorPos(pauseBtnTrans.get(), pauseBtnStartPos, enterDuration).SetEase(enterEase);
    HoldAnimations(m_held);
}

void CricketBattleUI::HoldAnimations(bool held)
{
    m_held = held;
    for (engine::Tween& tween : m_enterTweens)
        tween.Hold(held);
    for (const auto* rows : {&playerLockControl, &npcLockControl}) {
        for (CricketLockControl* row : *rows) {
            if (row)
                row->HoldAnimation(held);
        }
    }
}

void CricketBattleUI::FindRows(engine::Transform* parent, const char* prefix, const char* sideName,
                               std::array<CricketLockControl*, 7>& rows)
{
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t number = 14 + i;
        rows[i] = nullptr;
        // A null parent leads to an error for each of the seven numbers; rows not found stay null
        // and the others still work.
        engine::Transform* child = parent ? parent->Find(prefix + std::to_string(number)) : nullptr;
        if (child == nullptr) {
            GameLog::LogError(std::string(sideName) + " lock control missing index: " + std::to_string(number), this);
            continue;
        }
        rows[i] = child->gameObject()->GetComponent<CricketLockControl>();
        if (rows[i] == nullptr)
            GameLog::LogError(std::string(sideName) + " lock index: " + std::to_string(number) +
                                  " missing component CricketLockControl",
                              this);
    }
}

void CricketBattleUI::Initialize()
{
    FindRows(playerLockParent.get(), "Player_", "Player", playerLockControl);
    FindRows(npcLockParent.get(), "Npc_", "Npc", npcLockControl);
    // Set even if rows were missing, so their errors are logged once and not at each Activate.
    m_rowsBuilt = true;
}

void CricketBattleUI::ResetAllLockSign()
{
    for (CricketLockControl* row : playerLockControl) {
        if (row)
            row->ResetState();
    }
    for (CricketLockControl* row : npcLockControl) {
        if (row)
            row->ResetState();
    }
    if (playerScoreTxt)
        playerScoreTxt->set_text("0");
    if (npcScoreTxt)
        npcScoreTxt->set_text("0");
}

CricketLockControl* CricketBattleUI::Row(Core::EPlayer character, int32_t rowIndex) const
{
    if (rowIndex < 0 || rowIndex > 6)
        return nullptr;
    return character == Core::EPlayer::Player ? playerLockControl[rowIndex] : npcLockControl[rowIndex];
}

void CricketBattleUI::SetCharacterLockSign(Core::EPlayer character, ECricketScore scoreZone, ELockSign lockSign,
                                           int32_t score)
{
    const int32_t number = static_cast<int32_t>(scoreZone);
    const bool inPlay = number == 25 || (number >= 15 && number <= 20);
    // An invalid zone returns before marks or points change; 14 is refused although a row bears
    // that name.
    if (!inPlay) {
        GameLog::LogError("Cricket score zone invalid: " + std::to_string(number), this);
        return;
    }
    // Row 0, named 14, is the bull; 15 to 20 give rows 1 to 6.
    const int32_t rowIndex = number == 25 ? 0 : number - 14;
    if (CricketLockControl* row = Row(character, rowIndex))
        row->SetLockSign(lockSign);
    engine::Text* points = character == Core::EPlayer::Player ? playerScoreTxt.get() : npcScoreTxt.get();
    if (points)
        points->set_text(std::to_string(score));
}

}  // namespace Ovrant::Darts::GameLogic::UI
