/*
 * Carries what the dart modes share: scene references, darts, cameras, touch input, pausing and
 * the flow of a match. Awake copies the references and loads the darts, then Start plays the
 * opening once and hands over to StartBattle, which also serves for a restart. Landings arrive as
 * a signal; OnDartShootTarget lets the mode score them and then animates the result. Modes plug in
 * through virtual hooks such as OnAwake, AfterStartAnimation and OnUpdate. The flags start, ready,
 * Paused and isBattleOver decide what is allowed at a given moment.
 */
#include "darts/battle/battle_base.h"

#include <string>

#include "common/game_log.h"
#include "common/input/touch_handler.h"
#include "common/signal/signal_mgr.h"
#include "darts/battle/battle_services.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/core/game_const_define.h"
#include "darts/core/player_profile.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/cricket_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Common::GameLog;
using Common::Signal::GAME_EVT;
using Common::Signal::SignalMgr;
using Core::EPlayer;
using Core::GameConstDefine;

namespace {

// Subscribe and Unsubscribe both build their listener here, so that the two always name the same
// object and method.
Common::Signal::funsig<Core::ShootResult> LandingListener(BattleBase* battle)
{
    return Common::Signal::funsig<Core::ShootResult>(battle, &BattleBase::OnDartShootTarget);
}

}  // namespace

BattleBase::BattleBase() = default;
BattleBase::~BattleBase() = default;

// ---------------------------------------------------------------- creation

void BattleBase::Awake()
{
    // Fetched first because OnAwake and the loading of darts depend on it.
    gameConfiguration = &BattleServices::Configuration();
    CopySceneReferences();
    resultFinalNameHash = engine::Animator::StringToHash(GameConstDefine::RESULT_ANIMATOR_CAMERA_WALKING);
    // Kept so that ResetSceneState can give the camera its layers back after a close-up.
    if (cameraPerspec)
        camPerspecInitLayerMask = cameraPerspec->cullingMask;
    CurPlayer = EPlayer::Player;
    Difficulty = BattleServices::Difficulty();
    start = false;
    canShoot = false;
    ready = false;
    if (trailRenderer)
        trailRenderer->gameObject()->SetActive(false);
    // Has to exist before OnAwake, which asks it for its dart prefab.
    player = std::make_unique<CharacterBase>(EPlayer::Player);
    OnAwake();
}

void BattleBase::CopySceneReferences()
{
    // The setup component sits on the same object as the battle. Without it nothing is copied, so
    // code that uses these references checks them for null.
    GenerateBattleControl* setup = GetComponent<GenerateBattleControl>();
    generateBattleControl = setup;
    if (setup == nullptr) {
        GameLog::LogError("Battle created without its scene setup", this);
        return;
    }
    trailRenderer = setup->trailRenderer;
    dartTarget = setup->dartTarget;
    dartsParentTrans = setup->dartsParentTrans;
    cameraPerspec = setup->cameraPerspec;
    cameraOrtho = setup->cameraOrtho;
    cameraUIScore = setup->cameraUIScore;
    scoreText = setup->scoreText;
    scoreTextOffsetY = setup->scoreTextOffsetY;
    scoreTextTopClearance = setup->scoreTextTopClearance;
    scoreTextMoveDuration = setup->scoreTextMoveDuration;
    fadeAlpha = setup->fadeAlpha;
    scoreTextFadeDuration = setup->scoreTextFadeDuration;
    scoreTextMoveType = setup->scoreTextMoveType;
    camPerspecParent = setup->camPerspecParent;
    commonBattleUI = setup->commonBattleUI;
    cricketBattleUI = setup->cricketBattleUI;
    resultAnimator = setup->resultAnimator;
    scoreCanvas = setup->scoreCanvas;
    pauseBtnGo = setup->pauseBtnGo;
    resultCamera = setup->resultCamera;
    highlightControl = setup->highlightControl;
    if (highlightControl)
        highlightControl->Prewarm();
}

void BattleBase::OnAwake()
{
    // Stays null without a profile or a chosen texture, and the darts then keep the prefab's own
    // look.
    std::shared_ptr<engine::Texture> skin;
    if (Player::PlayerProfile* profile = BattleServices::Profile()) {
        const std::string texturePath = profile->UseDartTexture();
        if (!texturePath.empty())
            skin = engine::Resources::LoadAsset<engine::Texture>(texturePath);
    }
    LoadDartGameObject(player->dartPrefab(), playerDartList, skin);
}

// Fills dartList with three inactive copies of the prefab, one round's worth. A copy without a
// Dart component is destroyed and ends the loading, so the list can be left shorter than three;
// callers can't count on its size.
void BattleBase::LoadDartGameObject(engine::GameObject* dartPrefab, std::vector<Dart*>& dartList,
                                    std::shared_ptr<engine::Texture> dartTexture)
{
    if (dartPrefab == nullptr) {
        GameLog::LogError("DartPrefab missing Dart component!", this);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* copy = engine::Instantiate(*dartPrefab, nullptr, false);
        Dart* dart = copy ? copy->GetComponent<Dart>() : nullptr;
        if (dart == nullptr) {
            GameLog::LogError("DartPrefab missing Dart component!", dartPrefab);
            if (copy)
                engine::Destroy(copy);
            return;
        }
        dart->gameConfiguration = gameConfiguration;
        if (dartTexture) {
            if (auto* renderer = copy->GetComponentInChildren<engine::MeshRenderer>(true))
                if (engine::Material* material = renderer->material())
                    material->mainTexture = dartTexture;
        }
        copy->transform()->set_localScale(engine::Vec3(1.0f));
        copy->transform()->SetParent(dartsParentTrans.get(), false);
        dartList.push_back(dart);
        copy->SetActive(false);
    }
}

// ---------------------------------------------------------------- start

void BattleBase::Start() { StartCoroutine(StartSequence()); }

// Input and landings are connected before the opening plays. StartBattle has to stay the last
// step, because it stops all coroutines of this object, this one included.
engine::Routine BattleBase::StartSequence()
{
    ActivateCamera(cameraPerspec.get(), true);
    ActivateCamera(cameraOrtho.get(), false);
    if (cameraPerspec && dartTarget && dartTarget->camInitTrans) {
        // The opening starts from this pose; ResetSceneState later puts the camera at
        // camPerspecEndTrans, so a restart that skips the opening begins from the same view.
        cameraPerspec->transform()->set_position(dartTarget->camInitTrans->position());
        cameraPerspec->transform()->set_rotation(dartTarget->camInitTrans->rotation());
    }
    CreateTouchHandler();
    SubscribeLandings();
    co_await OpeningCinematic();
    StartBattle();
}

void BattleBase::CreateTouchHandler()
{
    // The finger on a touch screen; the left mouse button where there is none
    // (a desktop window), so that the game can be played there too.
    touch = Common::Input::TouchHandler::Create();
    // Member pointers to the virtual hooks, so the mode's overrides receive them.
    touch->AddOnTouchStart(Common::Input::TouchCallback(static_cast<BattleBase*>(this), &BattleBase::OnTouchStart));
    touch->AddOnTouchHold(Common::Input::TouchCallback(static_cast<BattleBase*>(this), &BattleBase::OnTouchHold));
    touch->AddOnTouchEnd(Common::Input::TouchCallback(static_cast<BattleBase*>(this), &BattleBase::OnTouchEnd));
    m_touchSubscribed = true;
}

// Drops the touch hooks but keeps the handler, so Update can go on polling it without reaching the
// battle.
void BattleBase::QuitBattle()
{
    if (touch)
        touch->ClearCallbacks();
    m_touchSubscribed = false;
}

void BattleBase::SubscribeLandings()
{
    // A second subscription would have each landing handled twice, scoring one dart two times.
    if (m_subscribed)
        return;
    SignalMgr::instance().Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET, LandingListener(this));
    m_subscribed = true;
}

// Reached from both LeavelBattle and OnDestroy; the flag turns the second call into a no-op.
void BattleBase::UnsubscribeLandings()
{
    if (!m_subscribed)
        return;
    SignalMgr::instance().Unsubscribe(GAME_EVT::ON_DART_SHOOT_TARGET, LandingListener(this));
    m_subscribed = false;
}

void BattleBase::OnDestroy()
{
    // A battle scene unloaded without a leave must not leave a listener behind.
    UnsubscribeLandings();
    scoreTextSeq.Kill();
}

void BattleBase::Update()
{
    // Touches are handled before OnUpdate, so the mode's update sees this frame's input.
    if (touch)
        touch->Update();
    OnUpdate();
}

void BattleBase::ActivateCamera(engine::Camera* camera, bool enabled)
{
    if (camera)
        camera->set_enabled(enabled);
}

// Begins a match, whether the first or a restart, possibly from the pause window. Held animations
// are released first, then running coroutines are stopped so that nothing of the old match goes on
// while the state is reset. StartGameAnimation has to be started after StopAllCoroutines, or it
// would be stopped too.
void BattleBase::StartBattle()
{
    if (Paused)
        HoldPlay(false);
    Paused = false;
    StopAllCoroutines();
    m_matchStats.Reset();
    ResetSceneState();
    BeforeStartAnimation();
    StartCoroutine(StartGameAnimation());
}

// Returns cameras, result animation, canvas and board to their state at the start of a match. It
// must work from any point of the previous one, even halfway through a cinematic.
void BattleBase::ResetSceneState()
{
    isBattleOver = false;
    // A restart can cut a round-end close-up short: take the camera off its
    // pivot and give it back the scene's layers.
    m_roundEndSeq.Kill();
    if (cameraPerspec) {
        cameraPerspec->transform()->SetParent(transform(), true);
        cameraPerspec->cullingMask = camPerspecInitLayerMask;
    }
    if (cameraPerspec && dartTarget && dartTarget->camPerspecEndTrans) {
        cameraPerspec->transform()->set_position(dartTarget->camPerspecEndTrans->position());
        cameraPerspec->transform()->set_rotation(dartTarget->camPerspecEndTrans->rotation());
    }
    if (generateBattleControl && generateBattleControl->anim)
        generateBattleControl->anim->set_enabled(false);
    ActivateCamera(cameraOrtho.get(), true);
    CurPlayer = EPlayer::Player;
    if (resultAnimator) {
        // Clearing the flag and cutting to the initial state with zero fade time drops a result
        // animation still showing.
        resultAnimator->SetBool("play", false);
        resultAnimator->CrossFadeInFixedTime(GameConstDefine::RESULT_ANIMATOR_INIT_STATE, 0.0f, 0);
    }
    if (scoreCanvas) {
        scoreCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        scoreCanvas->worldCamera = cameraOrtho;
    }
    // Of these three cameras only the orthographic one stays on for play; the score canvas is
    // drawn through it too.
    ActivateCamera(cameraPerspec.get(), false);
    ActivateCamera(resultCamera.get(), false);
    ActivateCamera(cameraOrtho.get(), true);
    if (pauseBtnGo)
        pauseBtnGo->SetActive(true);
    if (dartTarget)
        dartTarget->CollectShadow();
    // A new game starts on a clean board: no hint of the last one lit, no
    // popup of its last dart.
    if (highlightControl)
        highlightControl->HideHightlight();
    ResetScorePopup();
}

void BattleBase::BeforeStartAnimation()
{
    CollectPlayerDarts();
    if (commonBattleUI)
        commonBattleUI->HideRoundAnim();
}

// Waits one frame after the reset, then calls the virtual hook, so a mode's own
// AfterStartAnimation runs.
engine::Routine BattleBase::StartGameAnimation()
{
    co_await engine::NextFrame();
    AfterStartAnimation();
}

// From here on the match counts as started, which PauseGame checks before it puts a held dart
// back. InitializePlayerScore is virtual, so each mode sets its own starting scores.
void BattleBase::AfterStartAnimation()
{
    start = true;
    Player::PlayerProfile* profile = BattleServices::Profile();
    if (profile && profile->FirstShoot() && generateBattleControl)
        generateBattleControl->ShowGuide();
    InitializePlayerScore();
}

void BattleBase::GroundDart(Dart& dart)
{
    // Hiding a dart in the air ends its flight and gives the engine its step back.
    dart.gameObject()->SetActive(false);
    dart.transform()->set_localScale(engine::Vec3(1.0f));
}

// Moves thrown darts back to the ready list, hidden and at normal size. With two thrown and one
// left, the player has three again.
void BattleBase::CollectPlayerDarts()
{
    for (Dart* dart : playerUsedDartList) {
        GroundDart(*dart);
        playerDartList.push_back(dart);
    }
    playerUsedDartList.clear();
}

// ---------------------------------------------------------------- leave, pause

void BattleBase::LeavelBattle()
{
    // Landings are cut off first, so that none is scored while the mode and the listeners tear
    // down. Listeners then run in the order they were added.
    UnsubscribeLandings();
    OnLeaveBattle();
    for (const auto& callback : onLeaveBattleHandler) {
        if (callback)
            callback();
    }
}

void BattleBase::AddLeaveBattleListener(std::function<void()> callback)
{
    onLeaveBattleHandler.push_back(std::move(callback));
}

void BattleBase::PauseGame()
{
    // Once the match is decided the result cinematic and window own the
    // screen; a pause window would only open behind them.
    if (Paused || isBattleOver)
        return;
    // A dart that is ready but not thrown goes back to the list before play is held.
    if (start && ready)
        PutBackHeldDart();
    Paused = true;
    HoldPlay(true);
    BattleServices::ShowWindow(BattleServices::EUISceneEnum::PauseUIScene);
}

void BattleBase::ResumeGame()
{
    // Does nothing unless paused, so the sequences are not set playing by a stray call.
    if (!Paused)
        return;
    Paused = false;
    HoldPlay(false);
    BattleServices::CloseWindow(BattleServices::EUISceneEnum::PauseUIScene);
}

// Holds or releases everything that runs on the engine's clock. Both directions go through the
// same list, so an animation added to one belongs in the other, or it would stay frozen after a
// resume or run on during a pause.
void BattleBase::HoldPlay(bool held)
{
    // The computer's waits and the round-end wait count play time only
    // (WaitPlaySeconds); what runs on the engine's clock is held here.
    if (currentDart != nullptr)
        currentDart->HoldFlight(held);
    if (generateBattleControl) {
        generateBattleControl->HoldOpening(held);
        generateBattleControl->HoldGuide(held);
    }
    if (commonBattleUI)
        commonBattleUI->HoldAnimations(held);
    if (cricketBattleUI)
        cricketBattleUI->HoldAnimations(held);
    if (highlightControl)
        highlightControl->HoldPulses(held);
    if (held) {
        m_roundEndSeq.Pause();
        scoreTextSeq.Pause();
    } else {
        m_roundEndSeq.Play();
        scoreTextSeq.Play();
    }
}

// Undoes taking a dart in hand: it is hidden, its scale is restored and it returns to the ready
// list.
void BattleBase::PutBackHeldDart()
{
    if (currentDart != nullptr) {
        currentDart->gameObject()->SetActive(false);
        currentDart->transform()->set_localScale(engine::Vec3(1.0f));
        playerDartList.push_back(currentDart);
    }
    // currentDart keeps pointing at the dart, so clearing this flag is what stops the next pause
    // from adding the same dart to the list twice.
    ready = false;
}

// ---------------------------------------------------------------- landings

void BattleBase::OnDartShootTarget(Core::ShootResult shootResult)
{
    GameLog::Log("Enter OnDartShootTarget");
    // The mode acts first, so text it sets through SetScoreText is in place when the popup
    // animation starts.
    OnDartShootTargetAction(shootResult);
    GameLog::Log("Start play score animation");
    PlayScoreAnimation(shootResult);
    GameLog::Log("Start playing score animation");
}

void BattleBase::SetScoreText(const std::string& text)
{
    if (scoreText)
        scoreText->set_text(text);
}

void BattleBase::SetScoreText(int points)
{
    if (scoreText)
        scoreText->set_text(std::to_string(points));
}

// Runs as a coroutine of this object, so a restart during the round-end cinematic cuts it short
// through StopAllCoroutines.
void BattleBase::EndCurrentRound() { StartCoroutine(PlayRoundEndCinematic()); }

void BattleBase::PlayResultCinematic()
{
    // Checked before the flag is set, so that a match is recorded once even if this is called
    // again.
    if (!isBattleOver)
        StartCoroutine(RecordMatchWhenCounted());
    // From now on PauseGame refuses to open the pause window.
    isBattleOver = true;
    StartCoroutine(PlayWinCinematic());
}

bool BattleBase::OnBoardFace(const engine::Vec3& position) const
{
    if (!dartTarget)
        return false;
    // Projecting onto the board's plane first removes the distance in front of or behind it,
    // leaving only the offset from the centre. A point exactly on the rim counts as on the board.
    const engine::Vec3 onFace = dartTarget->ProjectOnTargetPlane(position);
    return glm::length(onFace - dartTarget->transform()->position()) <= dartTarget->TargetRadius();
}

}  // namespace Ovrant::Darts::GameLogic::Battle
