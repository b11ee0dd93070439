/*
 * Start builds a harness and steps it until the battle has begun; it must come before Popup and
 * Idle, which use that harness. Another Start replaces the harness, so battle pointers from an
 * earlier one must not be used again.
 */
#pragma once
// A battle of any mode running headless, its landings raised on the signal
// bus as the board raises them, so the rule sets, sides, HUD and hints can
// be read after each one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/signal/signal_mgr.h"
#include "content/scenes/battle_scene.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_harness.h"
#include "darts/core/game_configuration_loader.h"
#include "engine/ui/text.h"

namespace battle_rules {

using namespace Ovrant::Darts::GameLogic;
using Core::EDifficulty;
using Core::EGameMode;
using Core::ETargetZone;

// The score is the number hit, not the points: treble 20 is passed as 20 and is worth 60.
inline Core::ShootResult Landing(ETargetZone zone, int score = 0)
{
    return Core::ShootResult{glm::vec3(0.0f, 0.05f, 0.0f), zone, score};
}

class BattleRulesTest : public ::testing::Test {
protected:
    // Returns null when the mode's battle is not a T, so callers assert the result.
    template <class T>
    T* Start(EGameMode mode, EDifficulty difficulty = EDifficulty::Easy, bool lowScene = false,
             std::function<void(Core::GameConfiguration&)> tune = {})
    {
        Ovrant::Darts::Content::RegisterBattleScene();
        Battle::BattleHarness::Options options;
        options.mode = mode;
        options.difficulty = difficulty;
        options.lowScene = lowScene;
        options.configuration = std::make_shared<Core::GameConfiguration>(Core::LoadGameConfiguration());
        if (tune)
            tune(*options.configuration);
        // Destroys the old battle first; assignment alone would build the new one while the old
        // still listened to landings.
        harness.reset();
        harness = std::make_unique<Battle::BattleHarness>(options);
        EXPECT_TRUE(harness->LoadBattle());
        EXPECT_TRUE(harness->StepUntilStarted(600));
        return dynamic_cast<T*>(harness->battle());
    }

    void Land(const Core::ShootResult& landing)
    {
        // The battle has answered when Raise returns, so tests can read scores without stepping.
        Ovrant::Common::Signal::SignalMgr::instance().Raise(Ovrant::Common::Signal::GAME_EVT::ON_DART_SHOOT_TARGET,
                                                            landing);
    }
    std::string Popup() const { return harness->battle()->scoreText->text(); }
    void Idle(float seconds) { harness->backend().StepSeconds(seconds); }

    std::unique_ptr<Battle::BattleHarness> harness;
};

}  // namespace battle_rules
