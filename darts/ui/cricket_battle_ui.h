#pragma once

#include <array>
#include <cstdint>

#include "darts/battle/cricket_rules.h"
#include "darts/core/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ovrant::Darts::GameLogic::UI {

using Battle::ECricketScore;
using Battle::ELockSign;

// One Cricket row of one side: up to three marks, each filling in and
// popping when it is won.
class CricketLockControl : public engine::Behaviour {
public:
    CricketLockControl() = default;
    CricketLockControl(const CricketLockControl&) = default;
    ENGINE_CLONEABLE(CricketLockControl)
    void RemapReferences(const engine::CloneMap& map) override;

    std::array<engine::Ref<engine::Image>, 3> lockSignImgs;
    float fillDuration = 0.3f;
    float enterDelay = 0.05f;
    float zoomScale = 1.5f;
    engine::Ease scaleEaseType = engine::Ease::OutBack;
    ELockSign initLockSign = ELockSign::Locked;
    ELockSign endLockSign = ELockSign::Unlock;
    ELockSign restoreLockSign = ELockSign::Locked;
    ELockSign curLockSign = ELockSign::Locked;
    engine::Sequence animSeq;
    bool test = false;

    // Animates the marks up to lockSign; marks never go away here.
    void SetLockSign(ELockSign lockSign);
    // Holds the marks' animation where it stands (the battle's pause) or lets
    // it go on; one started while held waits too.
    void HoldAnimation(bool held);
    void ResetState();
    // Editor preview of an update, and its undo.
    void TestLockSignAnimation();
    void RestoreLockSign();

    void Awake() override;

private:
    // The marks' scales as laid out, so a pop never starts from a pop.
    std::array<engine::Vec3, 3> m_restScales{engine::Vec3(1.0f), engine::Vec3(1.0f), engine::Vec3(1.0f)};
    bool m_held = false;
};

// The Cricket panel: a row per number for each side and both sides' points.
class CricketBattleUI : public engine::Behaviour {
public:
    CricketBattleUI() = default;
    CricketBattleUI(const CricketBattleUI&) = default;
    ENGINE_CLONEABLE(CricketBattleUI)
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Ref<engine::RectTransform> scorePanel;
    float enterDuration = 0.5f;
    float offset = -500.0f;
    engine::Ease enterEase = engine::Ease::OutQuint;
    engine::Ref<engine::RectTransform> pauseBtnTrans;
    float buttonOffset = 500.0f;
    engine::Ref<engine::Transform> playerLockParent;
    engine::Ref<engine::Transform> npcLockParent;
    engine::Ref<engine::Text> playerScoreTxt;
    engine::Ref<engine::Text> npcScoreTxt;

    void Awake() override;
    void Start() override;

    void Activate();
    void Initialize();
    void ResetAllLockSign();
    void SetCharacterLockSign(Core::EPlayer character, ECricketScore scoreZone, ELockSign lockSign, int32_t score);

    CricketLockControl* Row(Core::EPlayer character, int32_t rowIndex) const;
    // Holds the panel's slide-in and every row's marks where they stand (the
    // battle's pause) or lets them go on.
    void HoldAnimations(bool held);

private:
    void FindRows(engine::Transform* parent, const char* prefix, const char* sideName,
                  std::array<CricketLockControl*, 7>& rows);

    engine::Vec2 scoreShowPos{0.0f};
    engine::Vec2 scoreHidePos{0.0f};
    engine::Vec2 pauseBtnStartPos{0.0f};
    std::array<CricketLockControl*, 7> playerLockControl{};
    std::array<CricketLockControl*, 7> npcLockControl{};
    bool m_rowsBuilt = false;
    // Set by Activate; a panel activated before its first frame stays shown.
    bool m_activated = false;
    // The score panel and the pause button sliding in.
    std::array<engine::Tween, 2> m_enterTweens;
    bool m_held = false;
};

}  // namespace Ovrant::Darts::GameLogic::UI
