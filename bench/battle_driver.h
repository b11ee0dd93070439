// A started battle and a scripted player for the battle benchmarks: the
// player throws whenever the battle lets it, and a finished match is
// retried, so the frames hold the whole mix of a game.

#pragma once

#include <memory>

#include "common/game_log.h"
#include "content/scenes/battle_scene.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_harness.h"
#include "darts/battle/scripted_player.h"
#include "darts/core/game_configuration_loader.h"

namespace bench {

namespace GameLogic = Ovrant::Darts::GameLogic;

inline std::shared_ptr<GameLogic::Core::GameConfiguration> ShippedConfiguration()
{
    static const auto configuration =
        std::make_shared<GameLogic::Core::GameConfiguration>(GameLogic::Core::LoadGameConfiguration());
    return configuration;
}

// A battle of `mode`, its scene not loaded yet.
inline std::unique_ptr<GameLogic::Battle::BattleHarness> NewBattle(GameLogic::Core::EGameMode mode)
{
    Ovrant::Common::GameLog::logMessage = false;
    Ovrant::Darts::Content::RegisterBattleScene();
    GameLogic::Battle::BattleHarness::Options options;
    options.mode = mode;
    options.difficulty = GameLogic::Core::EDifficulty::Normal;
    options.configuration = ShippedConfiguration();
    return std::make_unique<GameLogic::Battle::BattleHarness>(options);
}

// A battle of `mode` whose scene is loaded and whose opening is still to play.
inline std::unique_ptr<GameLogic::Battle::BattleHarness> LoadedBattle(GameLogic::Core::EGameMode mode)
{
    auto harness = NewBattle(mode);
    if (!harness->LoadBattle())
        return nullptr;
    return harness;
}

inline std::unique_ptr<GameLogic::Battle::BattleHarness> StartedBattle(GameLogic::Core::EGameMode mode)
{
    auto harness = LoadedBattle(mode);
    if (!harness || !harness->StepUntilStarted(600))
        return nullptr;
    return harness;
}

// Plays frames of the battle: the scripted player's move, then one frame
// (with `afterFrame` run after it, for presenting a rendered one).
class BattleDriver {
public:
    explicit BattleDriver(GameLogic::Battle::BattleHarness& harness)
        : m_harness(harness), m_player(harness.backend().input(), PlayerOptions())
    {
    }

    template <class AfterFrame>
    void Frame(AfterFrame afterFrame)
    {
        GameLogic::Battle::BattleBase& battle = *m_harness.battle();
        if (battle.isBattleOver)
            battle.RetryBattle();
        m_player.Tick(battle, m_harness.backend().frameTime());
        m_harness.backend().Step();
        afterFrame();
    }
    void Frame()
    {
        Frame([] {});
    }

private:
    static GameLogic::Battle::ScriptedPlayer::Options PlayerOptions()
    {
        GameLogic::Battle::ScriptedPlayer::Options options;
        options.spreadMillimetres = 12.0f;
        return options;
    }

    GameLogic::Battle::BattleHarness& m_harness;
    GameLogic::Battle::ScriptedPlayer m_player;
};

}  // namespace bench
