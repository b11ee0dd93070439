/*
 * Slides the running-total HUD in and plays the round banner. Awake records where the parts rest,
 * Start hides a HUD that has not been activated, and Activate moves the parts from their offset
 * positions to those places. For the banner, NewRoundAnim first resets through HideRoundAnim; its
 * move tween's completion calls StartRoundLeave, whose bar tween in turn ends in HideRoundAnim.
 * The pause state is kept in m_held and put on the tweens by ApplyHold. Parts that are not set are
 * skipped.
 */
#include "darts/ui/common_battle_ui.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Ovrant::Darts::GameLogic::UI {

namespace {

// Null for a null component and for an object whose transform is no RectTransform, so callers need
// a single check.
engine::RectTransform* RectOf(const engine::Component* component)
{
    return component ? dynamic_cast<engine::RectTransform*>(component->transform()) : nullptr;
}

}  // namespace

// After cloning, the copied references still name the source's objects, so each reference set from
// outside has to be listed here. playerScorePanel and npcScorePanel are not, since Awake derives
// them from the two controls.
void CommonBattleUI::RemapReferences(const engine::CloneMap& map)
{
    playerScoreControl = map.Remap(playerScoreControl);
    npcScoreControl = map.Remap(npcScoreControl);
    pauseBtnTrans = map.Remap(pauseBtnTrans);
    roundNumGo = map.Remap(roundNumGo);
    roundBg = map.Remap(roundBg);
    roundTxtCanvas = map.Remap(roundTxtCanvas);
    roundAnimTxt = map.Remap(roundAnimTxt);
    roundTxt = map.Remap(roundTxt);
}

// Has to run while the parts still stand at their final places: what is read here is where the
// entering tweens end.
void CommonBattleUI::Awake()
{
    if (engine::RectTransform* rect = RectOf(roundTxtCanvas.get()))
        roundAnimInitPos = rect->anchoredPosition();
    if (engine::RectTransform* rect = RectOf(roundBg.get()))
        roundBgInitSize = rect->sizeDelta();
    playerScorePanel = RectOf(playerScoreControl.get());
    npcScorePanel = RectOf(npcScoreControl.get());
    if (playerScorePanel)
        playerScoreStartPos = playerScorePanel->anchoredPosition();
    if (npcScorePanel)
        npcScoreStartPos = npcScorePanel->anchoredPosition();
    if (pauseBtnTrans)
        pauseBtnStartPos = pauseBtnTrans->anchoredPosition();
}

void CommonBattleUI::Start()
{
    if (m_activated)
        return;
    if (playerScorePanel)
        playerScorePanel->set_anchoredPosition({-offset, playerScoreStartPos.y});
    if (npcScorePanel)
        npcScorePanel->set_anchoredPosition({offset, npcScoreStartPos.y});
    if (pauseBtnTrans)
        pauseBtnTrans->set_anchoredPosition({pauseBtnStartPos.x, offset});
    gameObject()->SetActive(false);
}

void CommonBattleUI::Activate(bool both)
{
    // Set before SetActive, so that a Start that comes afterwards returns early instead of hiding
    // the HUD.
    m_activated = true;
    if (playerScorePanel) {
        playerScorePanel->set_anchoredPosition({-offset, playerScoreStartPos.y});
        m_enterTweens[0] =
            engine::TweenAnchorPos(playerScorePanel.get(), playerScoreStartPos, enterDuration).SetEase(enterType);
        playerScorePanel->gameObject()->SetActive(true);
    }
    if (pauseBtnTrans) {
        pauseBtnTrans->set_anchoredPosition({pauseBtnStartPos.x, offset});
        m_enterTweens[1] = engine::TweenAnchorPos(pauseBtnTrans.get(), pauseBtnStartPos, enterDuration).SetEase(enterType);
    }
    if (npcScorePanel) {
        if (both) {
            npcScorePanel->set_anchoredPosition({offset, npcScoreStartPos.y});
            m_enterTweens[2] =
                engine::TweenAnchorPos(npcScorePanel.get(), npcScoreStartPos, enterDuration).SetEase(enterType);
        }
        npcScorePanel->gameObject()->SetActive(both);
    }
    gameObject()->SetActive(true);
    // New tweens would run at once, so a hold set earlier is put on them too.
    ApplyHold();
}

PlayerScoreControl* CommonBattleUI::Panel(Core::EPlayer side) const
{
    return side == Core::EPlayer::Player ? playerScoreControl.get() : npcScoreControl.get();
}

void CommonBattleUI::SetScore(Core::EPlayer side, int32_t index, int32_t score, int32_t finalScore)
{
    if (PlayerScoreControl* panel = Panel(side))
        panel->SetScore(index, score, finalScore);
}

void CommonBattleUI::SetText(Core::EPlayer side, int32_t index, int32_t score, const std::string& text)
{
    if (PlayerScoreControl* panel = Panel(side))
        panel->SetFinalScoreString(index, score, text);
}

void CommonBattleUI::NewRoundScore(Core::EPlayer side, int32_t finalScore)
{
    if (PlayerScoreControl* panel = Panel(side))
        panel->NewRoundScore(finalScore);
}

// Leaves m_enterTweens alone, so hiding the banner does not stop the slide-in.
void CommonBattleUI::KillRoundTweens()
{
    m_bgTween.Kill();
    m_alphaTween.Kill();
    m_moveTween.Kill();
}

void CommonBattleUI::HoldAnimations(bool held)
{
    m_held = held;
    ApplyHold();
}

void CommonBattleUI::ApplyHold()
{
    for (engine::Tween* tween : {&m_bgTween, &m_alphaTween, &m_moveTween, &m_enterTweens[0], &m_enterTweens[1],
                                 &m_enterTweens[2]})
        tween->Hold(m_held);
}

// Serves as both clean-up and preparation: it leaves the bar at height 0 and the text transparent
// and shifted left, which is where NewRoundAnim's tweens begin. With the builder's place (0, 220)
// and the default offset of 500 that is (-500, 220).
void CommonBattleUI::HideRoundAnim()
{
    KillRoundTweens();
    if (engine::RectTransform* bg = RectOf(roundBg.get())) {
        bg->set_sizeDelta({bg->sizeDelta().x, 0.0f});
        bg->gameObject()->SetActive(false);
    }
    if (roundTxtCanvas) {
        roundTxtCanvas->set_alpha(0.0f);
        if (engine::RectTransform* rect = RectOf(roundTxtCanvas.get()))
            rect->set_anchoredPosition(roundAnimInitPos - engine::Vec2(roundAnimOffset, 0.0f));
        roundTxtCanvas->gameObject()->SetActive(false);
    }
}

void CommonBattleUI::NewRoundAnim(int32_t round)
{
    HideRoundAnim();
    const std::string number = std::to_string(round);
    // The numbers are written before the checks below, so the counter is right even when no banner
    // can be shown.
    if (roundAnimTxt)
        roundAnimTxt->set_text(number);
    if (roundTxt)
        roundTxt->set_text(number);
    engine::RectTransform* bg = RectOf(roundBg.get());
    engine::RectTransform* textRect = RectOf(roundTxtCanvas.get());
    if (bg == nullptr || textRect == nullptr || !roundTxtCanvas)
        return;
    bg->gameObject()->SetActive(true);
    roundTxtCanvas->gameObject()->SetActive(true);
    m_bgTween = engine::TweenSizeDelta(bg, roundBgInitSize, roundBgDuration);
    m_alphaTween = engine::TweenFade(roundTxtCanvas.get(), 1.0f, roundAnimEnterDuration);
    m_moveTween = engine::TweenAnchorPos(textRect, roundAnimInitPos, roundAnimEnterDuration)
                      .SetEase(roundEnterType)
                      .OnComplete([this] { StartRoundLeave(); });
    ApplyHold();
}

// Takes the banner out to the right after its showing time. With the default times the bar is
// closed 1.0 + 0.3 = 1.3 after this call, and HideRoundAnim then also ends the text's tweens,
// wherever they stand.
void CommonBattleUI::StartRoundLeave()
{
    engine::RectTransform* bg = RectOf(roundBg.get());
    engine::RectTransform* textRect = RectOf(roundTxtCanvas.get());
    if (bg == nullptr || textRect == nullptr || !roundTxtCanvas)
        return;
    m_moveTween = engine::TweenAnchorPos(textRect, roundAnimInitPos + engine::Vec2(roundAnimOffset, 0.0f),
                                         roundAnimEnterDuration)
                      .SetEase(roundLeaveType)
                      .SetDelay(roundAnimShowDuration);
    m_alphaTween = engine::TweenFade(roundTxtCanvas.get(), 0.0f, roundAnimEnterDuration).SetDelay(roundAnimShowDuration);
    m_bgTween = engine::TweenSizeDelta(bg, {roundBgInitSize.x, 0.0f}, roundBgDuration)
                    .SetDelay(roundAnimShowDuration)
                    .OnComplete([this] { HideRoundAnim(); });
}

}  // namespace Ovrant::Darts::GameLogic::UI
