#pragma once

#include <memory>

#include "darts/core/game_configuration.h"
#include "darts/core/game_enums.h"
#include "engine/platform/headless/headless_backend.h"

namespace engine {
class Scene;
}

namespace Ovrant::Darts::GameLogic::Core {
class GameFrame;
}

namespace Ovrant::Darts::GameLogic::Battle {

class BattleBase;
class GenerateBattleControl;

// A battle running headless, for tests and tools: its own runtime, a main
// scene holding the game frame, and the battle scene loaded beside it as the
// game loads it. The caller registers the battle scene's builder first.
class BattleHarness {
public:
    struct Options {
        Core::EGameMode mode = Core::EGameMode::Practice;
        Core::EDifficulty difficulty = Core::EDifficulty::Easy;
        // Shared with the game frame; the defaults of a new configuration when null.
        std::shared_ptr<Core::GameConfiguration> configuration;
        bool lowScene = false;
        engine::HeadlessOptions headless;
    };

    explicit BattleHarness(const Options& options);
    ~BattleHarness();
    BattleHarness(const BattleHarness&) = delete;
    BattleHarness& operator=(const BattleHarness&) = delete;

    // Loads the battle scene and has its setup create and start the battle,
    // as the game frame does once loading is over. False when the scene or
    // its setup is missing.
    bool LoadBattle();

    engine::HeadlessBackend& backend() { return *m_backend; }
    engine::Runtime& runtime() { return m_backend->runtime(); }
    Core::GameFrame* frame() const { return m_frame; }
    GenerateBattleControl* setup() const { return m_setup; }
    BattleBase* battle() const { return m_battle; }
    engine::Scene* battleScene() const { return m_battleScene; }

    // Runs frames until the battle has started (the opening is over).
    bool StepUntilStarted(int maxFrames);

private:
    std::unique_ptr<engine::HeadlessBackend> m_backend;
    Core::GameFrame* m_frame = nullptr;
    GenerateBattleControl* m_setup = nullptr;
    BattleBase* m_battle = nullptr;
    engine::Scene* m_battleScene = nullptr;
};

}  // namespace Ovrant::Darts::GameLogic::Battle
