#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/singleton.h"
#include "darts/audio/audio_manager.h"
#include "darts/core/game_configuration.h"
#include "darts/core/game_enums.h"
#include "darts/core/player_profile.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class PreferenceStore;
class Text;
}  // namespace engine

namespace Ovrant::Darts::GameLogic::Battle {
class BattleBase;
class GenerateBattleControl;
}  // namespace Ovrant::Darts::GameLogic::Battle

namespace Ovrant::Darts::GameLogic {
class ShowMainSceneControl;
class ShopShowSceneControl;
}  // namespace Ovrant::Darts::GameLogic

namespace Ovrant::Darts::GameLogic::Core {

// The application's spine: holds the tuning record, the chosen mode and
// difficulty, the player profile and the running battle; loads the menu
// backdrops at start-up and the battle scene behind the loading window,
// answers the back key and shows the toasts of every screen.
class GameFrame : public Common::MonoSingleton<GameFrame> {
public:
    static constexpr std::string_view kFullTypeName = "Ovrant::Darts::GameLogic::Core::GameFrame";
    using EGameMode = Core::EGameMode;

    // Set in the main scene (or by a tool) before anything reads it; a frame
    // without one uses the defaults of a new configuration.
    std::shared_ptr<GameConfiguration> gameConfiguration;
    // Low-detail darts (Prefab/*_low).
    bool lowScene = false;
    // Plays the music and the sounds; set in the main scene.
    engine::Ref<Common::Audio::AudioManager> audioManager;

    // The main scene's frame runs the start-up (loading window, showcases,
    // main menu); a bare frame placed by a tool or a test harness does not.
    bool runStartUp = false;
    engine::AudioClipPtr gameBgm;
    engine::AudioClipPtr battleBgm;

    // The toast on the overlay canvas and how it slides.
    engine::Ref<engine::Text> messageText;
    float yOffset = 50.0f;
    engine::Ease moveType = engine::Ease::Unset;
    float moveDuration = 1.0f;
    float stayDuration = 1.0f;
    engine::Vec2 initPos{0.0f};
    engine::Sequence messageSeq;
    // The aim-dot marker: only ever hidden.
    engine::Ref<engine::GameObject> redDot;

    // The content scenes, once loaded.
    engine::Scene* currentBattleScene = nullptr;
    engine::Scene* showMainScene = nullptr;
    engine::Scene* shopShowScene = nullptr;
    // Seconds spent waiting in the current loading routine.
    float loadingTimer = 0.0f;
    // The battle scene's setup; reads as absent once its scene is unloaded.
    engine::Ref<Battle::GenerateBattleControl> generateBattleControl;

    static constexpr float kMinimumLoadingSeconds = 2.0f;
    static constexpr const char* kProfileHeldElsewhereMessage =
        "Already running: progress not saved";
    static constexpr const char* kProfileNotSavedMessage = "Progress cannot be saved";
    static constexpr const char* kProfileMovedAsideMessage = "Saved progress damaged: a copy was kept";
    // What the player is told while their progress does not reach the game's
    // preference store (another copy holds it, or it cannot be written), else null.
    static const char* UnsavedProgressMessage(const engine::PreferenceStore& store);
    static constexpr float kBattleLoadDelay = 1.0f;
    static constexpr float kMusicFadeSeconds = 1.0f;

    void OnAwake() override;
    void Start() override;
    void OnDestroy() override;

    Ovrant::Darts::GameLogic::ShowMainSceneControl* ShowMainSceneControl() const;
    Ovrant::Darts::GameLogic::ShopShowSceneControl* ShopShowControl() const;

    // Starts the battle-loading routine on this component. One battle loads
    // at a time: a request while one is loading does nothing.
    void LoadBattle();
    // From the request to the battle's start.
    bool IsLoadingBattle() const { return m_loadingBattle; }
    engine::Routine LoadingBattle();
    engine::Routine LoadShowMainScene();
    // Leaves the current battle: backdrop back, battle scene unloaded,
    // memory reclaimed, menu music. Opens no window.
    void ExitBattle();
    void OnGameSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    void OnBackPressed();
    // A toast: replaces the one on screen at once.
    void ShowMessage(const std::string& message);

    void SetGameMode(EGameMode mode) { m_gameMode = mode; }
    EGameMode GetGameMode() const { return m_gameMode; }
    void SetDifficulty(EDifficulty difficulty) { m_curDifficulty = difficulty; }
    EDifficulty GetCurDifficulty() const { return m_curDifficulty; }

    GameConfiguration& Configuration();
    Battle::Player::PlayerProfile* playerProfile() { return m_playerProfile.get(); }
    // Replaces the profile (tests and tools use one on a memory store).
    void SetPlayerProfile(std::unique_ptr<Battle::Player::PlayerProfile> profile);

    Battle::BattleBase* CurrentBattle() const;
    void SetCurrentBattle(Battle::BattleBase* battle);
    // Restarts the current battle in its scene.
    void RetryBattle();

    // The numbers a dart can score per multiplier class: 1 and 2 hold 1-20
    // then 25, 3 holds 1-20.
    const std::map<int32_t, std::vector<int32_t>>& DartAllScores() const { return m_dartAllScores; }

    // The aim dot is never shown by the game, only hidden.
    void HideRedDot();

    float EvaluateHeight(float ratio) { return Configuration().EvaluateHeight(ratio); }
    float EvaluateHeightOffset(float ratio) { return Configuration().EvaluateHeightOffset(ratio); }
    float GetHorizonOffset(float swipeSpeedX) { return Configuration().GetHorizonOffset(swipeSpeedX); }

private:
    EGameMode m_gameMode = EGameMode::Practice;
    EDifficulty m_curDifficulty = EDifficulty::Easy;
    std::unique_ptr<Battle::Player::PlayerProfile> m_playerProfile;
    engine::Ref<Battle::BattleBase> m_currentBattle;
    bool m_loadingBattle = false;
    std::map<int32_t, std::vector<int32_t>> m_dartAllScores;
    engine::Ref<Ovrant::Darts::GameLogic::ShowMainSceneControl> m_showMainSceneControl;
    engine::Ref<Ovrant::Darts::GameLogic::ShopShowSceneControl> m_shopShowControl;
    bool m_listening = false;

    void PlayMusic(const engine::AudioClipPtr& clip);
    void ListenToSceneLoads();
    void AdoptSdkBridge();
    void PrepareToast();
};

}  // namespace Ovrant::Darts::GameLogic::Core
