/*
 * Creates the battle of the chosen mode on the scene's setup object and runs the swipe guide and
 * the hold on the opening animation. Awake keeps the animator off until StartBattle has added the
 * battle component, whose reference then serves OnPause. Awake also notes the finger's resting
 * place, from which ShowGuide starts its loop. The guide's endless tweens live in two handles that
 * ShowGuide replaces, HoldGuide pauses and HideGuide ends. The held flag outlives a guide, so one
 * shown during a pause starts out held.
 */
#include "darts/battle/generate_battle_control.h"

#include "darts/battle/battle_around_the_clock.h"
#include "darts/battle/battle_count_up.h"
#include "darts/battle/battle_cricket.h"
#include "darts/battle/battle_practice.h"
#include "darts/battle/battle_services.h"
#include "darts/battle/battle_x01.h"
#include "darts/battle/dart_target.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/cricket_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Ovrant::Darts::GameLogic::Battle {

// The copy constructor copies references as they are, so a clone would still point at the source's
// objects until they go through the map. A scene reference added to the header needs a line here
// too.
void GenerateBattleControl::RemapReferences(const engine::CloneMap& map)
{
    trailRenderer = map.Remap(trailRenderer);
    dartTarget = map.Remap(dartTarget);
    dartsParentTrans = map.Remap(dartsParentTrans);
    cameraPerspec = map.Remap(cameraPerspec);
    cameraOrtho = map.Remap(cameraOrtho);
    cameraUIScore = map.Remap(cameraUIScore);
    scoreText = map.Remap(scoreText);
    camPerspecParent = map.Remap(camPerspecParent);
    commonBattleUI = map.Remap(commonBattleUI);
    cricketBattleUI = map.Remap(cricketBattleUI);
    resultAnimator = map.Remap(resultAnimator);
    scoreCanvas = map.Remap(scoreCanvas);
    resultCamera = map.Remap(resultCamera);
    pauseBtnGo = map.Remap(pauseBtnGo);
    highlightControl = map.Remap(highlightControl);
    guideGo = map.Remap(guideGo);
    finger = map.Remap(finger);
    guideText = map.Remap(guideText);
    redDot = map.Remap(redDot);
    anim = map.Remap(anim);
}

void GenerateBattleControl::Awake()
{
    anim = GetComponent<engine::Animator>();
    if (anim)
        anim->set_enabled(false);
    if (finger)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(finger->transform()))
            m_fingerInitPos = rect->anchoredPosition();
}

BattleBase* GenerateBattleControl::StartBattle()
{
    BattleBase* created = nullptr;
    // Cricket hides the common HUD, so its own panel's pause button is the one the battle shows and hides.
    if (BattleServices::GameMode() == Core::EGameMode::Criket && cricketBattleUI && cricketBattleUI->pauseBtnTrans)
        pauseBtnGo = cricketBattleUI->pauseBtnTrans->gameObject();
    switch (BattleServices::GameMode()) {
    case Core::EGameMode::Battle_301: created = gameObject()->AddComponent<Battle301>(); break;
    case Core::EGameMode::Battle_501: created = gameObject()->AddComponent<Battle501>(); break;
    case Core::EGameMode::CountUp: created = gameObject()->AddComponent<BattleCountUp>(); break;
    case Core::EGameMode::Criket: created = gameObject()->AddComponent<BattleCricket>(); break;
    case Core::EGameMode::AroundTheClock: created = gameObject()->AddComponent<BattleAroundTheClock>(); break;
    // A mode without a case above gets the practice battle, so a component is added on every path.
    default: created = gameObject()->AddComponent<BattlePractice>(); break;
    }
    if (anim)
        anim->set_enabled(true);
    m_battle = created;
    return created;
}

void GenerateBattleControl::OnPause()
{
    if (BattleBase* current = m_battle.get())
        current->PauseGame();
}

bool GenerateBattleControl::guideShown() const { return guideGo && guideGo->activeSelf(); }

void GenerateBattleControl::ShowGuide()
{
    if (guideGo)
        guideGo->SetActive(true);
    if (guideText) {
        // The fade loops forever, so the old one is ended before its handle is overwritten;
        // otherwise two would drive the same text.
        m_guideTextTween.Kill();
        m_guideTextTween = engine::TweenFade(guideText.get(), 0.3f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (auto* fingerRect = finger ? dynamic_cast<engine::RectTransform*>(finger->transform()) : nullptr) {
        // The move below is relative, so the finger must be back at its start first: left 300
        // units up, it would run from 300 to 900.
        fingerRect->set_anchoredPosition(m_fingerInitPos);
        m_fingerSeq.Kill();
        m_fingerSeq = engine::NewSequence();
        // One round waits 1 s, climbs 600 units over fingerDuration and rests 1 s, so 3 s at the
        // default duration, then jumps back to the start.
        m_fingerSeq.AppendInterval(1.0f);
        m_fingerSeq.Append(engine::TweenAnchorPosY(fingerRect, 600.0f, fingerDuration).SetRelative());
        m_fingerSeq.AppendInterval(1.0f);
        m_fingerSeq.SetLoops(-1, engine::LoopType::Restart);
        // Endless: it must end with the scene, whatever the guide was doing.
        m_fingerSeq.SetLink(*this);
    }
    HoldGuide(m_guideHeld);
}

void GenerateBattleControl::HoldGuide(bool held)
{
    m_guideHeld = held;
    m_guideTextTween.Hold(held);
    m_fingerSeq.Hold(held);
}

void GenerateBattleControl::HoldOpening(bool held)
{
    // A repeated hold must stop here, or it would save the 0 set by the first. From a speed of
    // 1.5, the hold saves 1.5 and sets 0, and the release gives 1.5 back.
    if (!anim || held == m_openingHeld)
        return;
    m_openingHeld = held;
    if (held)
        m_openingSpeed = anim->speed;
    anim->speed = held ? 0.0f : m_openingSpeed;
}

void GenerateBattleControl::HideGuide()
{
    if (m_guideTextTween.IsActive())
        m_guideTextTween.Kill();
    m_guideTextTween = engine::Tween();
    if (m_fingerSeq.IsActive())
        m_fingerSeq.Kill();
    m_fingerSeq = engine::Sequence();
    if (guideGo && guideGo->activeSelf())
        guideGo->SetActive(false);
}

}  // namespace Ovrant::Darts::GameLogic::Battle
