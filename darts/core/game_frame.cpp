#include "darts/core/game_frame.h"

#include "common/game_log.h"
#include "common/input/back_listener.h"
#include "common/scene_management/scene_manager.h"
#include "common/signal/signal_mgr.h"
#include "common/ui/ui_manager.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/core/game_const_define.h"
#include "darts/ui/screens/options_ui_scene.h"
#include "darts/ui/screens/rating_ui_scene.h"
#include "darts/ui/shop_show_scene_control.h"
#include "darts/ui/show_main_scene_control.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::Core {

namespace {

using Ovrant::Common::GameLog;
using Ovrant::Common::SDKManager;
using Ovrant::Common::SceneManagement::SceneManager;
using Ovrant::Common::Signal::GAME_EVT;
using Ovrant::Common::Signal::SignalMgr;
using Ovrant::Common::Signal::funsig;
using Ovrant::Common::UI::UIManager;
using EUISceneEnum = UIManager::EUISceneEnum;

void ShowWindow(EUISceneEnum window)
{
    if (UIManager* manager = UIManager::Instance())
        manager->ShowUIWindow(window, true);
}

engine::RectTransform* RectOf(engine::Text* text)
{
    return text ? dynamic_cast<engine::RectTransform*>(text->transform()) : nullptr;
}

}  // namespace

void GameFrame::OnAwake()
{
    ListenToSceneLoads();
    for (int32_t timesClass = 1; timesClass <= 3; ++timesClass) {
        std::vector<int32_t>& numbers = m_dartAllScores[timesClass];
        for (int32_t number = 1; number <= 20; ++number)
            numbers.push_back(number);
    }
    m_dartAllScores[1].push_back(25);
    m_dartAllScores[2].push_back(25);
    if (!m_playerProfile)
        m_playerProfile = std::make_unique<Battle::Player::PlayerProfile>(Configuration());
    if (!GetComponent<Ovrant::Common::Input::BackListener>())
        gameObject()->AddComponent<Ovrant::Common::Input::BackListener>();
    SignalMgr::instance().Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(this, &GameFrame::OnBackPressed));
    m_listening = true;
    AdoptSdkBridge();
    PrepareToast();
    HideRedDot();
}

void GameFrame::ListenToSceneLoads()
{
    if (SceneManager* loader = SceneManager::Instance())
        loader->onSceneLoaded.Append(
            SceneManager::SceneLoadedEvent(this, &GameFrame::OnGameSceneLoaded));
}

void GameFrame::AdoptSdkBridge()
{
    if (SDKManager* bridge = SDKManager::GetInstance())
        bridge->transform()->SetParent(transform(), false);
}

void GameFrame::PrepareToast()
{
    if (engine::RectTransform* rect = RectOf(messageText.get())) {
        initPos = rect->anchoredPosition();
        messageText->gameObject()->SetActive(false);
    }
}

void GameFrame::Start()
{
    if (!runStartUp)
        return;
    loadingTimer = 0.0f;
    SDKManager::ShowBanner();
    SDKManager::HomeShowInterstitial(1);
    ShowWindow(EUISceneEnum::LoadingUIScene);
    StartCoroutine(LoadShowMainScene());
}

void GameFrame::OnDestroy()
{
    if (m_listening)
        SignalMgr::instance().Unsubscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(this, &GameFrame::OnBackPressed));
    m_listening = false;
    if (SceneManager::HasInstance())
        SceneManager::Instance()->onSceneLoaded.RemoveAll(
            SceneManager::SceneLoadedEvent(this, &GameFrame::OnGameSceneLoaded));
}

GameConfiguration& GameFrame::Configuration()
{
    if (!gameConfiguration)
        gameConfiguration = std::make_shared<GameConfiguration>();
    return *gameConfiguration;
}

void GameFrame::SetPlayerProfile(std::unique_ptr<Battle::Player::PlayerProfile> profile)
{
    m_playerProfile = std::move(profile);
}

Battle::BattleBase* GameFrame::CurrentBattle() const { return m_currentBattle.get(); }

void GameFrame::SetCurrentBattle(Battle::BattleBase* battle) { m_currentBattle = battle; }

Ovrant::Darts::GameLogic::ShowMainSceneControl* GameFrame::ShowMainSceneControl() const
{
    return m_showMainSceneControl.get();
}

Ovrant::Darts::GameLogic::ShopShowSceneControl* GameFrame::ShopShowControl() const { return m_shopShowControl.get(); }

void GameFrame::RetryBattle()
{
    if (Battle::BattleBase* battle = CurrentBattle())
        battle->RetryBattle();
}

void GameFrame::HideRedDot()
{
    if (engine::GameObject* dot = redDot.get())
        dot->SetActive(false);
}

void GameFrame::PlayMusic(const engine::AudioClipPtr& clip)
{
    if (Common::Audio::AudioManager* manager = audioManager.get())
        manager->PlayMusic(clip, kMusicFadeSeconds, true);
}

// --- start-up and battles -------------------------------------------------------

engine::Routine GameFrame::LoadShowMainScene()
{
    if (SceneManager* loader = SceneManager::Instance()) {
        loader->LoadSceneAsync(GameConstDefine::SHOP_SHOW_SCENE_PATH);
        loader->LoadSceneAsync(GameConstDefine::GAME_SHOW_MAIN_SCENE_PATH);
    }
    while (!ShowMainSceneControl() || !ShopShowControl() || loadingTimer < kMinimumLoadingSeconds) {
        co_await engine::NextFrame();
        loadingTimer += engine::Time::deltaTime();
    }
    ShopShowControl()->Hide();
    loadingTimer = 0.0f;
    SDKManager::ShowInterstitial(0);
    ShowWindow(EUISceneEnum::MainUIScene);
    PlayMusic(gameBgm);
    const engine::PreferenceStore& store = engine::PreferenceStore::Shared();
    // The starting coins in place of the saved ones would look like a reset
    // nobody explained; the damaged file was kept beside the new one.
    if (const char* warning = UnsavedProgressMessage(store))
        ShowMessage(warning);
    else if (!store.movedAsidePath().empty())
        ShowMessage(kProfileMovedAsideMessage);
}

const char* GameFrame::UnsavedProgressMessage(const engine::PreferenceStore& store)
{
    if (store.isHeldElsewhere())
        return kProfileHeldElsewhereMessage;
    return store.isNotSaving() ? kProfileNotSavedMessage : nullptr;
}

void GameFrame::LoadBattle()
{
    if (m_loadingBattle)
        return;
    m_loadingBattle = true;
    StartCoroutine(LoadingBattle());
}

engine::Routine GameFrame::LoadingBattle()
{
    ShowWindow(EUISceneEnum::LoadingUIScene);
    if (auto* showcase = ShowMainSceneControl())
        showcase->Hide();
    co_await engine::WaitSeconds(kBattleLoadDelay);
    if (SceneManager* loader = SceneManager::Instance())
        loader->LoadSceneAsync(GameConstDefine::BATTLE_SCENE_PATH);
    while (!generateBattleControl || loadingTimer < kMinimumLoadingSeconds) {
        co_await engine::NextFrame();
        loadingTimer += engine::Time::deltaTime();
    }
    loadingTimer = 0.0f;
    if (UIManager* manager = UIManager::Instance())
        manager->HideCurrentFullCoverWindow();
    SDKManager::HideNative();
    SDKManager::ShowBanner();
    SetCurrentBattle(generateBattleControl->StartBattle());
    m_loadingBattle = false;
    PlayMusic(battleBgm);
}

void GameFrame::ExitBattle()
{
    if (auto* showcase = ShowMainSceneControl())
        showcase->Show();
    if (Battle::BattleBase* battle = CurrentBattle())
        battle->LeavelBattle();
    if (currentBattleScene) {
        if (SceneManager* loader = SceneManager::Instance())
            loader->UnloadScene(currentBattleScene);
        currentBattleScene = nullptr;
    }
    // There is no collector to run; what the battle cached is dropped here so
    // the next battle builds it afresh.
    engine::Resources::UnloadUnusedAssets();
    GameLog::Log("Garbage collection");
    PlayMusic(gameBgm);
    SetCurrentBattle(nullptr);
}

void GameFrame::OnGameSceneLoaded(engine::Scene* scene, engine::LoadSceneMode)
{
    if (!scene)
        return;
    const std::string& name = scene->name();
    if (name.find("Battle") != std::string::npos) {
        currentBattleScene = scene;
        generateBattleControl = SceneManager::ConvertScene<Battle::GenerateBattleControl>(scene);
    } else if (name.find("ShowMain") != std::string::npos) {
        showMainScene = scene;
        m_showMainSceneControl = SceneManager::ConvertScene<Ovrant::Darts::GameLogic::ShowMainSceneControl>(scene);
    } else if (name.find("ShopShow") != std::string::npos) {
        shopShowScene = scene;
        m_shopShowControl = SceneManager::ConvertScene<Ovrant::Darts::GameLogic::ShopShowSceneControl>(scene);
    }
}

// --- back key and toasts -------------------------------------------------------------

void GameFrame::OnBackPressed()
{
    // Closing the loading window would hand the menus back while the battle
    // still loads behind it.
    if (m_loadingBattle)
        return;
    UIManager* manager = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    // A window asked for is on its way (a button pressed a frame ago, or the
    // pause window's first opening): back would act on the window it is about
    // to cover, or resume a match that is about to show its pause window.
    if (manager && manager->IsOpeningWindow())
        return;
    if (Battle::BattleBase* battle = CurrentBattle()) {
        // A decided match leaves the result window to its own buttons; the
        // rating prompt standing in front of it is a dialog, which back
        // answers as LATER does, the result following.
        if (battle->isBattleOver) {
            if (auto* prompt = dynamic_cast<UI::CommentUIScene*>(manager ? manager->OpenPopup() : nullptr))
                prompt->Close();
            return;
        }
        if (battle->Paused)
            battle->ResumeGame();
        else
            battle->PauseGame();
        return;
    }
    // A pop-up over the menus (the rating prompt) is a dialog: back closes it,
    // not the window under it, and asks nobody to quit.
    if (Ovrant::Common::UI::UIWindow* popup = manager ? manager->OpenPopup() : nullptr) {
        popup->CloseWindow();
        return;
    }
    Ovrant::Common::UI::UIWindow* current = manager ? manager->CurFullWindow() : nullptr;
    const EUISceneEnum shown = current ? manager->SceneNameToEnum(current->sceneName) : EUISceneEnum::None;
    // The start-up loading window stays until the main menu replaces it;
    // closed, it would leave the half-loaded backdrop bare.
    if (shown == EUISceneEnum::LoadingUIScene)
        return;
    // The help inside the options goes back a panel at a time, as on screen.
    if (auto* options = dynamic_cast<UI::OptionUIScene*>(current); options && options->StepBackAPanel())
        return;
    if (current && shown != EUISceneEnum::MainUIScene) {
        current->CloseWindow();
        return;
    }
    SDKManager::Exit();
}

void GameFrame::ShowMessage(const std::string& message)
{
    engine::Text* text = messageText.get();
    engine::RectTransform* rect = RectOf(text);
    if (!rect)
        return;
    text->set_text(message);
    text->gameObject()->SetActive(true);
    rect->SetAsLastSibling();
    if (messageSeq.IsActive())
        messageSeq.Kill(false);
    messageSeq = engine::NewSequence();
    rect->set_anchoredPosition(initPos);
    messageSeq.Append(engine::TweenAnchorPosY(rect, yOffset, moveDuration).SetEase(moveType));
    messageSeq.AppendInterval(stayDuration);
    engine::Ref<engine::Text> toast(text);
    messageSeq.OnComplete([toast] {
        if (engine::Text* shown = toast.get())
            shown->gameObject()->SetActive(false);
    });
}

}  // namespace Ovrant::Darts::GameLogic::Core
