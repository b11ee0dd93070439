#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "darts/core/game_enums.h"
#include "darts/ui/player_score_control.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::GameLogic::UI {

// The battle HUD of the modes with a running total: a score panel per side,
// the pause button and the round banner that flies in at each new round.
class CommonBattleUI : public engine::Behaviour {
public:
    CommonBattleUI() = default;
    CommonBattleUI(const CommonBattleUI&) = default;
    ENGINE_CLONEABLE(CommonBattleUI)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<PlayerScoreControl> playerScoreControl;
    engine::Ref<PlayerScoreControl> npcScoreControl;
    engine::Ref<engine::RectTransform> pauseBtnTrans;
    float offset = 500.0f;
    float enterDuration = 1.0f;
    engine::Ease enterType = engine::Ease::OutQuint;
    engine::Ref<engine::GameObject> roundNumGo;
    engine::Ref<engine::Image> roundBg;
    engine::Ref<engine::CanvasGroup> roundTxtCanvas;
    engine::Ref<engine::Text> roundAnimTxt;
    engine::Ref<engine::Text> roundTxt;
    float roundAnimOffset = 500.0f;
    float roundAnimEnterDuration = 0.5f;
    float roundBgDuration = 0.3f;
    float roundAnimShowDuration = 1.0f;
    engine::Ease roundEnterType = engine::Ease::OutBack;
    engine::Ease roundLeaveType = engine::Ease::InBack;

    void Awake() override;
    void Start() override;

    // Slides the panels and the pause button in; the computer's panel only with both.
    void Activate(bool both);
    void SetScore(Core::EPlayer side, int32_t index, int32_t score, int32_t finalScore);
    void SetText(Core::EPlayer side, int32_t index, int32_t score, const std::string& text);
    void NewRoundScore(Core::EPlayer side, int32_t finalScore);
    void NewRoundAnim(int32_t round);
    void HideRoundAnim();
    // Holds the banner and the panels' slide-in where they stand (the
    // battle's pause) or lets them go on; a banner started while held waits too.
    void HoldAnimations(bool held);

    PlayerScoreControl* Panel(Core::EPlayer side) const;

private:
    void StartRoundLeave();
    void KillRoundTweens();
    void ApplyHold();

    engine::Vec2 roundAnimInitPos{0.0f};
    engine::Vec2 roundBgInitSize{0.0f};
    engine::Ref<engine::RectTransform> playerScorePanel;
    engine::Ref<engine::RectTransform> npcScorePanel;
    engine::Vec2 playerScoreStartPos{0.0f};
    engine::Vec2 npcScoreStartPos{0.0f};
    engine::Vec2 pauseBtnStartPos{0.0f};
    engine::Tween m_bgTween, m_alphaTween, m_moveTween;
    // The player's panel, the pause button and the computer's panel sliding in.
    std::array<engine::Tween, 3> m_enterTweens;
    bool m_held = false;
    // Set by Activate; a HUD activated before its first frame stays shown.
    bool m_activated = false;
};

}  // namespace Ovrant::Darts::GameLogic::UI
