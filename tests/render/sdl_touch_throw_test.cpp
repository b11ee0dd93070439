// A finger throws through the desktop backend: SDL finger events, pushed
// into SDL's queue as a touch screen would send them, go through the
// window's event loop into the battle, which picks the finger handler and
// throws on the swipe.

#include <gtest/gtest.h>

#include <memory>

#include "common/game_log.h"
#include "common/input/touch_handler.h"
#include "content/scenes/battle_scene.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_harness.h"
#include "darts/core/game_configuration_loader.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "screenshot_window.h"

namespace {

using namespace Ovrant::Darts::GameLogic;

constexpr float kFrame = 1.0f / 60.0f;

void PushFinger(Uint32 type, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 77;
    event.tfinger.x = x;  // SDL's fingers are fractions of the window from its top-left
    event.tfinger.y = y;
    event.tfinger.pressure = 1.0f;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class SdlTouchThrowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ovrant::Common::GameLog::logMessage = false;
        Ovrant::Darts::Content::RegisterBattleScene();
        configuration = std::make_shared<Core::GameConfiguration>(Core::LoadGameConfiguration());
        Battle::BattleHarness::Options options;
        options.configuration = configuration;
        options.headless.touchSupported = false;  // only SDL may say there is a touch screen
        harness = std::make_unique<Battle::BattleHarness>(options);
        harness->frame()->SetPlayerProfile(std::make_unique<Battle::Player::PlayerProfile>(*configuration, prefs));
        // Attached after the harness: its input is the one each frame commits.
        const std::string why = screenshot_test::OpenAndAttach(platform, harness->runtime(), 540, 960);
        if (!why.empty()) GTEST_SKIP() << why;
    }
    void TearDown() override
    {
        platform.Detach();
        harness.reset();
    }

    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            platform.PollEvents();
            harness->runtime().Frame(kFrame);
            platform.EndInputFrame(kFrame);
        }
    }

    std::shared_ptr<Core::GameConfiguration> configuration;
    engine::PreferenceStore prefs;
    std::unique_ptr<Battle::BattleHarness> harness;
    engine::sdl::SdlPlatform platform;
};

TEST_F(SdlTouchThrowTest, AFingerSwipeThroughSdlEventsThrowsADart)
{
    // A first touch anywhere (a tap in the menus, as a player starts) tells
    // the game the screen takes fingers.
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
    Frame();
    PushFinger(SDL_FINGERUP, 0.5f, 0.5f);
    Frame();
    EXPECT_TRUE(engine::Input::touchSupported());

    ASSERT_TRUE(harness->LoadBattle());
    for (int i = 0; i < 600 && !harness->battle()->start; ++i) Frame();
    Battle::BattleBase* battle = harness->battle();
    ASSERT_TRUE(battle->start) << "the opening never ended";
    EXPECT_NE(dynamic_cast<Ovrant::Common::Input::DeviceTouchHandler*>(battle->touch.get()), nullptr);
    EXPECT_EQ(engine::Screen::width(), 540);

    // Up a tenth of the screen in six frames, from the lower middle.
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.7f);
    Frame();
    EXPECT_TRUE(battle->ready) << "the touch picked up no dart";
    for (int i = 1; i <= 6; ++i) {
        PushFinger(SDL_FINGERMOTION, 0.5f, 0.7f - 0.1f * i / 6.0f);
        Frame();
    }
    PushFinger(SDL_FINGERUP, 0.5f, 0.6f);
    Frame();
    EXPECT_EQ(battle->playerUsedDartList.size(), 1u);
    EXPECT_FALSE(battle->canShoot);
}

}  // namespace
