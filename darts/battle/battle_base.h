#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "darts/battle/character_base.h"
#include "darts/battle/match_stats.h"
#include "darts/core/game_configuration.h"
#include "darts/core/game_enums.h"
#include "darts/core/shoot_result.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class Camera;
class Canvas;
class GameObject;
class Text;
class TrailRenderer;
class Texture;
class Transform;
}  // namespace engine

namespace Ovrant::Common::Input {
class TouchHandler;
}

namespace Ovrant::Darts::GameLogic::UI {
class CommonBattleUI;
class CricketBattleUI;
class HighlightControl;
}  // namespace Ovrant::Darts::GameLogic::UI

namespace Ovrant::Darts::GameLogic::Battle {

class Dart;
class DartTarget;
class GenerateBattleControl;

// The base of every match: it gathers the battle scene's cameras, board and
// HUD, loads the darts, runs the opening, turns touches into throws, hears
// every landing, plays the round-end and result cinematics and answers
// pause, resume, retry and leave. The rules of a mode live in subclasses,
// which fill in the hooks below.
class BattleBase : public engine::Behaviour {
public:
    using EDifficulty = Core::EDifficulty;
    using TouchHandler = Common::Input::TouchHandler;

    BattleBase();
    ~BattleBase() override;

    // Properties read by the game frame and the screens.
    Core::EPlayer CurPlayer = Core::EPlayer::Player;
    EDifficulty Difficulty = EDifficulty::Easy;
    bool PlayerWin = false;
    bool Paused = false;

    // Scene references, copied from the setup when the battle is created.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::Ref<DartTarget> dartTarget;
    engine::Ref<engine::Transform> dartsParentTrans;
    engine::Ref<engine::Camera> cameraPerspec;
    engine::Ref<engine::Camera> cameraOrtho;
    engine::Ref<engine::Camera> cameraUIScore;
    engine::Ref<engine::Text> scoreText;
    float scoreTextOffsetY = 0.1f;
    float scoreTextTopClearance = 0.0f;
    float scoreTextMoveDuration = 1.0f;
    float fadeAlpha = 0.4f;
    float scoreTextFadeDuration = 3.0f;
    engine::Ease scoreTextMoveType = engine::Ease::Unset;
    engine::Ref<engine::Transform> camPerspecParent;
    engine::Ref<UI::CommonBattleUI> commonBattleUI;
    engine::Ref<UI::CricketBattleUI> cricketBattleUI;
    engine::Ref<engine::Animator> resultAnimator;
    engine::Ref<engine::Canvas> scoreCanvas;
    engine::Ref<engine::GameObject> pauseBtnGo;
    engine::Ref<engine::Camera> resultCamera;
    engine::Ref<UI::HighlightControl> highlightControl;
    engine::Ref<GenerateBattleControl> generateBattleControl;

    // State.
    Core::GameConfiguration* gameConfiguration = nullptr;
    bool start = false;
    bool canShoot = false;
    bool ready = false;
    bool isBattleOver = false;
    std::unique_ptr<CharacterBase> player;
    std::vector<Dart*> playerDartList;
    std::vector<Dart*> playerUsedDartList;
    Dart* currentDart = nullptr;
    int curRound = 0;
    int totalRound = 0;
    uint32_t camPerspecInitLayerMask = 0;
    int resultFinalNameHash = 0;
    std::unique_ptr<TouchHandler> touch;
    std::vector<std::function<void()>> onLeaveBattleHandler;

    // The throw gesture.
    engine::Vec3 dartScPos{0.0f};
    engine::Vec3 dartWorldPos{0.0f};
    bool startAccumulate = false;
    float verticalAccumulateTime = 0.0f;
    float startAccumulatePosY = 0.0f;
    float startAccumulatePosX = 0.0f;
    float lastDeltaY = 0.0f;
    float lastDeltaX = 0.0f;
    float stayTime = 0.0f;
    float dartRotAngleZ = 0.0f;
    float dartDestRotAngleZ = 0.0f;
    float dartRotZVelocity = 0.0f;
    float swipeVerticalDist = 0.0f;

    // Engine hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Hooks of the modes, in slot order.
    virtual engine::Routine StartSequence();
    virtual void OnAwake();
    virtual void OnDartShootTargetAction(const Core::ShootResult& shootResult) {}
    virtual void BeforeStartAnimation();
    virtual void AfterStartAnimation();
    virtual void InitializePlayerScore() {}
    virtual void OnUpdate() {}
    virtual void OnTouchStart(TouchHandler& touchHandler);
    virtual void OnTouchHold(TouchHandler& touchHandler);
    virtual void OnTouchEnd(TouchHandler& touchHandler);
    virtual void OnRoundCinematicOver() {}
    virtual void OnLeaveBattle() {}
    virtual void QuitBattle();
    virtual void RestartBattle() {}

    // For the modes.
    void EndCurrentRound();
    void PlayResultCinematic();
    void CollectPlayerDarts();
    // Takes a dart off the board (or out of the air): hidden and at scale 1.
    static void GroundDart(Dart& dart);
    void LoadDartGameObject(engine::GameObject* dartPrefab, std::vector<Dart*>& dartList,
                            std::shared_ptr<engine::Texture> dartTexture);
    // Shows the points or word of a landing in the popup (the mode's hook
    // sets it; the popup starts after the hook).
    void SetScoreText(const std::string& text);
    void SetScoreText(int points);

    // For the game frame, the screens and the setup.
    void StartBattle();
    void RetryBattle() { StartBattle(); }
    void LeavelBattle();
    void PauseGame();
    void ResumeGame();
    void AddLeaveBattleListener(std::function<void()> callback);
    // Both sides' figures for the match so far; cleared by every (re)start.
    const MatchStats& GetMatchStats() const { return m_matchStats.stats(); }
    void ClearLeaveBattleListeners() { onLeaveBattleHandler.clear(); }

    // The landing subscriber of ON_DART_SHOOT_TARGET.
    void OnDartShootTarget(Core::ShootResult shootResult);
    void ResetAccumulation();

    // Cinematics.
    engine::Routine OpeningCinematic();
    engine::Routine StartGameAnimation();
    engine::Routine PlayRoundEndCinematic();
    engine::Routine PlayWinCinematic();
    // Adds the decided match to the player's lifetime records, once every dart is counted.
    engine::Routine RecordMatchWhenCounted();
    // Seconds of play: they stand still while the battle is paused.
    engine::Routine WaitPlaySeconds(float seconds);
    void ResetCamPerspective();
    void PlayScoreAnimation(const Core::ShootResult& shootResult);

    bool subscribedToLandings() const { return m_subscribed; }
    // Whether a landing point lies on the board face (within TargetRadius).
    bool OnBoardFace(const engine::Vec3& position) const;

protected:
    const Core::GameConfiguration& Config() const { return *gameConfiguration; }
    void ActivateCamera(engine::Camera* camera, bool enabled);

    MatchStatsRecorder m_matchStats;

private:
    void CopySceneReferences();
    void ResetSceneState();
    void SubscribeLandings();
    void UnsubscribeLandings();
    void CreateTouchHandler();
    void PutBackHeldDart();
    // Stops (or lets go on) what moves the match along on its own: the
    // opening, the dart in the air, the round-end close-up, the score popup,
    // the round banner, the first-throw guide and the hints' pulse.
    void HoldPlay(bool held);
    void ResetScorePopup();
    // Where a landing point lies on the popup's canvas, as its camera sees it.
    engine::Vec2 PopupPositionOf(const engine::Vec3& landing) const;
    void FollowFinger(const TouchHandler& touchHandler);
    void RollHeldDart(const TouchHandler& touchHandler);
    void CountSwipe(const TouchHandler& touchHandler);
    bool ThrowHeldDart(const TouchHandler& touchHandler);

    engine::Sequence scoreTextSeq;
    engine::Sequence m_roundEndSeq;
    std::string m_scoreTextValue;
    bool m_subscribed = false;
    bool m_touchSubscribed = false;
};

}  // namespace Ovrant::Darts::GameLogic::Battle
