#pragma once

#include <map>
#include <memory>
#include <vector>

#include "common/singleton.h"
#include "darts/audio/audio_manager.h"
#include "darts/core/game_configuration.h"
#include "darts/core/game_enums.h"
#include "darts/core/player_profile.h"
#include "engine/core/object.h"

namespace Ovrant::Darts::GameLogic::Battle {
class BattleBase;
}

namespace Ovrant::Darts::GameLogic::Core {

// The application's spine: holds the tuning record, the chosen mode and
// difficulty, the player profile and the running battle. This is the part
// the battles read; the boot, loading and menu flow build on it.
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

    void OnAwake() override;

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
    void HideRedDot() {}

    float EvaluateHeight(float ratio) { return Configuration().EvaluateHeight(ratio); }
    float EvaluateHeightOffset(float ratio) { return Configuration().EvaluateHeightOffset(ratio); }
    float GetHorizonOffset(float swipeSpeedX) { return Configuration().GetHorizonOffset(swipeSpeedX); }

private:
    EGameMode m_gameMode = EGameMode::Practice;
    EDifficulty m_curDifficulty = EDifficulty::Easy;
    std::unique_ptr<Battle::Player::PlayerProfile> m_playerProfile;
    engine::Ref<Battle::BattleBase> m_currentBattle;
    std::map<int32_t, std::vector<int32_t>> m_dartAllScores;
};

}  // namespace Ovrant::Darts::GameLogic::Core
