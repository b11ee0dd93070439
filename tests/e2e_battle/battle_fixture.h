/*
 * Start builds a harness, gives its frame a fresh profile, listens for landings and only then
 * loads the battle and creates the scripted player. PlayUntil and Idle move time forward, with and
 * without that player, while OnLanding collects every dart reported into landings. Changes to
 * configuration, the screen size or prefs belong before Start, which hands them on. The accessors
 * reach through the harness, so they too need a Start first.
 */
#pragma once
// Plays battles headless through the real path: the battle scene as the game
// builds it, the real pause and result windows, and the scripted player
// swiping through the engine's input.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/game_log.h"
#include "common/signal/signal_mgr.h"
#include "common/ui/ui_manager.h"
#include "content/scenes/battle_scene.h"
#include "content/windows/menu_windows.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_harness.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/battle/scripted_player.h"
#include "darts/core/game_configuration_loader.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"

namespace e2e_battle {

using namespace Ovrant::Darts::GameLogic;
using Ovrant::Common::UI::UIManager;
using EUISceneEnum = UIManager::EUISceneEnum;

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ovrant::Common::GameLog::logMessage = false;
        Ovrant::Darts::Content::RegisterBattleScene();
        Ovrant::Darts::Content::Windows::RegisterPauseWindowScene();
        Ovrant::Darts::Content::Windows::RegisterResultWindowScene();
        // Loaded anew for each test and shared by pointer with the harness, so a test can alter a
        // value before Start without affecting the next test.
        configuration = std::make_shared<Core::GameConfiguration>(Core::LoadGameConfiguration());
    }

    void TearDown() override
    {
        // The signal manager is a singleton that outlives the fixture, so the handler bound to
        // this object must be taken off. The flag covers a test that ended before Start
        // subscribed.
        if (subscribed)
            Ovrant::Common::Signal::SignalMgr::instance().Unsubscribe(
                Ovrant::Common::Signal::GAME_EVT::ON_DART_SHOOT_TARGET,
                Ovrant::Common::Signal::funsig<Core::ShootResult>(this, &BattleTest::OnLanding));
        // The player was built on the harness's input, so it goes first.
        player.reset();
        harness.reset();
    }

    // Without untilStarted it returns as the opening begins.
    void Start(Core::EGameMode mode, Core::EDifficulty difficulty, float spreadMillimetres = 0.0f,
               bool touchScreen = true, bool untilStarted = true)
    {
        Battle::BattleHarness::Options options;
        options.mode = mode;
        options.difficulty = difficulty;
        options.configuration = configuration;
        options.headless.screenWidth = screenWidth;
        options.headless.screenHeight = screenHeight;
        harness = std::make_unique<Battle::BattleHarness>(options);
        harness->backend().input().set_touchSupported(touchScreen);
        // The profile is in place before the battle loads. It is built on the fixture's own prefs,
        // so a test begins with nothing stored, such as a first throw already made.
        harness->frame()->SetPlayerProfile(std::make_unique<Battle::Player::PlayerProfile>(*configuration, prefs));
        Ovrant::Common::Signal::SignalMgr::instance().Subscribe(
            Ovrant::Common::Signal::GAME_EVT::ON_DART_SHOOT_TARGET,
            Ovrant::Common::Signal::funsig<Core::ShootResult>(this, &BattleTest::OnLanding));
        // Set before the load is asserted, so TearDown unsubscribes even when loading fails.
        subscribed = true;
        ASSERT_TRUE(harness->LoadBattle());
        Battle::ScriptedPlayer::Options playerOptions;
        playerOptions.spreadMillimetres = spreadMillimetres;
        player = std::make_unique<Battle::ScriptedPlayer>(harness->backend().input(), playerOptions);
        if (untilStarted) {
            ASSERT_TRUE(harness->StepUntilStarted(600)) << "the opening never ended";
        }
    }

    // Frames with the scripted player throwing whenever the battle lets it.
    bool PlayUntil(const std::function<bool()>& condition, int maxFrames)
    {
        // The condition is tested before each frame and once more after the last, so a limit of 0
        // still tests it once. The player ticks ahead of the step, so its touches are there for
        // that same frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition())
                return true;
            player->Tick(*battle(), harness->backend().frameTime());
            harness->backend().Step();
        }
        return condition();
    }
    // Frames with nobody touching the screen.
    void Idle(float seconds) { harness->backend().StepSeconds(seconds); }

    Battle::BattleBase* battle() const { return harness->battle(); }
    Core::GameFrame* frame() const { return harness->frame(); }
    Battle::GenerateBattleControl* setup() const { return harness->setup(); }
    Battle::Player::PlayerProfile* profile() const { return frame()->playerProfile(); }

    bool WindowShown(EUISceneEnum window) const
    {
        // Lets a test ask before there is a window manager. A window that is loaded but inactive
        // counts as not shown.
        if (!UIManager::HasInstance())
            return false;
        Ovrant::Common::UI::UIWindow* shown = UIManager::Instance()->GetUIWindow(window);
        return shown != nullptr && shown->gameObject()->activeInHierarchy();
    }

    struct Landing {
        Core::EPlayer side;
        Core::ShootResult result;
    };
    // The side is read from CurPlayer while the signal is being handled, so it is right only as
    // long as the turn changes after the landing is reported.
    void OnLanding(Core::ShootResult result) { landings.push_back({battle()->CurPlayer, result}); }

    std::shared_ptr<Core::GameConfiguration> configuration;
    // The screen the next Start plays on.
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Declared before harness and so destroyed after it, because the profile held there was built
    // on this store.
    engine::PreferenceStore prefs;
    std::unique_ptr<Battle::BattleHarness> harness;
    std::unique_ptr<Battle::ScriptedPlayer> player;
    std::vector<Landing> landings;
    bool subscribed = false;
};

}  // namespace e2e_battle
