#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class GameObject;
class Image;
class Text;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::UI {
class CommonBattleUI;
class CricketBattleUI;
class HighlightControl;
}  // namespace Ovrant::Darts::GameLogic::UI

namespace Ovrant::Darts::GameLogic::Battle {

class BattleBase;
class DartTarget;

// The component on the battle scene's setup object: it holds what every
// battle copies from the scene, creates the battle of the chosen mode on its
// own object, forwards the pause button and shows the first-throw guide.
class GenerateBattleControl : public engine::Behaviour {
public:
    GenerateBattleControl() = default;
    GenerateBattleControl(const GenerateBattleControl&) = default;
    ENGINE_CLONEABLE(GenerateBattleControl)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<DartTarget> dartTarget;
    engine::Ref<engine::Transform> dartsParentTrans;
    engine::Ref<engine::Camera> cameraPerspec;
    engine::Ref<engine::Camera> cameraOrtho;
    engine::Ref<engine::Camera> cameraUIScore;
    engine::Ref<engine::Text> scoreText;
    float scoreTextOffsetY = 120.0f;
    // How far down from the top the HUD's panels reach, in the popup canvas's units.
    float scoreTextTopClearance = 0.0f;
    float scoreTextMoveDuration = 1.0f;
    float fadeAlpha = 0.0f;
    float scoreTextFadeDuration = 1.2f;
    engine::Ease scoreTextMoveType = engine::Ease::OutQuint;
    engine::Ref<engine::Transform> camPerspecParent;
    engine::Ref<UI::CommonBattleUI> commonBattleUI;
    engine::Ref<UI::CricketBattleUI> cricketBattleUI;
    engine::Ref<engine::Animator> resultAnimator;
    engine::Ref<engine::Canvas> scoreCanvas;
    engine::Ref<engine::Camera> resultCamera;
    engine::Ref<engine::GameObject> pauseBtnGo;
    engine::Ref<UI::HighlightControl> highlightControl;
    engine::Ref<engine::GameObject> guideGo;
    engine::Ref<engine::Image> finger;
    float fingerDuration = 1.0f;
    engine::Ref<engine::Text> guideText;
    engine::Ease fingerType = engine::Ease::OutQuad;
    engine::Ref<engine::Image> redDot;
    engine::Ref<engine::Animator> anim;

    void Awake() override;

    // Creates the battle of the game frame's mode on this object.
    BattleBase* StartBattle();
    void OnPause();
    void ShowGuide();
    void HideGuide();
    // Holds the finger and the hint text where they stand (the battle's
    // pause) or lets them go on; a guide shown while held waits too.
    void HoldGuide(bool held);
    // Holds the opening's animator where it stands, or lets it go on.
    void HoldOpening(bool held);

    BattleBase* battle() const { return m_battle.get(); }
    bool guideShown() const;

private:
    engine::Ref<BattleBase> m_battle;
    engine::Tween m_guideTextTween;
    engine::Sequence m_fingerSeq;
    engine::Vec2 m_fingerInitPos{0.0f};
    bool m_guideHeld = false;
    bool m_openingHeld = false;
    // The opening's own speed, given back when the hold ends.
    float m_openingSpeed = 1.0f;
};

}  // namespace Ovrant::Darts::GameLogic::Battle
