/*
 * Each test starts a battle through the fixture, drives it to a chosen moment with PlayUntil or
 * hand-made touches, and then checks the battle's public state, the windows and the recorded
 * landings. Waits are bounded in frames, so a battle that hangs fails instead of running on. Where
 * a test expects exact scores it leaves the thumb's spread at zero, which puts the darts in the
 * treble twenty for 60 each.
 */
#include <algorithm>

#include "battle_fixture.h"
#include "darts/battle/battle_vs_computer.h"
#include "darts/battle/dart_target.h"
#include "engine/anim/animator.h"
#include "engine/platform/headless/touch_script.h"
#include "engine/render/camera.h"
#include "platform/app_platform.h"
#include "platform/sdk_manager.h"
#include "tests/e2e_menus/menu_host.h"

namespace e2e_battle {
namespace {

// 72000 frames, twenty minutes of play at 60 frames a second.
constexpr int kMatchFrames = 60 * 60 * 20;

struct ModeCase {
    Core::EGameMode mode;
    const char* name;
};

class EveryModeTest : public BattleTest, public ::testing::WithParamInterface<ModeCase> {};

// Each rule set is played by the scripted player against the computer until
// it is decided; the result cinematic then reaches its walking state and
// the result window opens.
TEST_P(EveryModeTest, PlaysToTheResultWindow)
{
    Start(GetParam().mode, Core::EDifficulty::Hard, 6.0f);
    ASSERT_TRUE(PlayUntil([&] { return battle()->isBattleOver; }, kMatchFrames));
    // The battle is decided but the result cinematic has yet to run, so the window must not be
    // open in this frame.
    EXPECT_FALSE(WindowShown(EUISceneEnum::ResultUIScene));

    const int walking = engine::Animator::StringToHash("CameraWalking");
    ASSERT_TRUE(harness->backend().StepUntil([&] { return WindowShown(EUISceneEnum::ResultUIScene); }, 600));
    EXPECT_EQ(battle()->resultAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash, walking);
    // The profile starts empty, so the one finished match makes the count exactly 1.
    EXPECT_EQ(profile()->PlayRound(), 1);
    EXPECT_TRUE(battle()->resultCamera->enabled());
    EXPECT_FALSE(battle()->cameraOrtho->enabled());

    const int playerDarts = static_cast<int>(std::count_if(
        landings.begin(), landings.end(), [](const Landing& l) { return l.side == Core::EPlayer::Player; }));
    EXPECT_GT(playerDarts, 0);
    if (GetParam().mode == Core::EGameMode::CountUp) {
        // Eight turns of three darts make 24 a side, and two sides make 48.
        EXPECT_EQ(landings.size(), 48u);
    }
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, EveryModeTest,
                         ::testing::Values(ModeCase{Core::EGameMode::Battle_301, "301"},
                                           ModeCase{Core::EGameMode::Battle_501, "501"},
                                           ModeCase{Core::EGameMode::CountUp, "CountUp"},
                                           ModeCase{Core::EGameMode::Criket, "Cricket"},
                                           ModeCase{Core::EGameMode::AroundTheClock, "AroundTheClock"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, PracticeTurnsShowTheirTotalAndAnInterstitialEveryFewTurns)
{
    // Set before Start so the battle sees it. With 3, rounds 3 and 6 bring an interstitial before
    // the wait ends at round 7.
    configuration->practiceRoundScreen = 3;
    auto host = std::make_shared<e2e_menus::MenuHost>();
    Ovrant::Common::AppPlatform::Set(Ovrant::Common::RuntimePlatform::Android);
    Ovrant::Common::SDKManager::SetHost(host);

    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
    std::vector<int> totals;
    ASSERT_TRUE(PlayUntil(
        [&] {
            // Runs before each frame and adds at most one total per landing, so it notes the
            // turn's running sum after each of the first three darts.
            if (totals.size() < landings.size() && totals.size() < 3)
                totals.push_back(battle()->player->CurrentScore);
            return battle()->curRound == 7;
        },
        60 * 60));
    // A perfect thumb at the treble twenty.
    EXPECT_EQ(totals, (std::vector<int>{60, 120, 180}));
    // Round 7 has begun with no dart thrown, so the turn's total is back at zero.
    EXPECT_EQ(battle()->player->CurrentScore, 0);
    EXPECT_FALSE(battle()->isBattleOver);
    // Turn changes 2 and 5 make rounds 3 and 6.
    EXPECT_EQ(host->interstitialPages, (std::vector<int>{static_cast<int>(Ovrant::Common::EPageParam::main),
                                                          static_cast<int>(Ovrant::Common::EPageParam::main)}));

    // The host and the platform are set for the whole process, so both are put back for the tests
    // that follow.
    Ovrant::Common::SDKManager::SetHost(nullptr);
    Ovrant::Common::AppPlatform::Set(Ovrant::Common::RuntimePlatform::Desktop);
}

TEST_F(BattleTest, PauseWithADartInHandPutsItBackAndResumeLetsThePlayerThrowAgain)
{
    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
    engine::InputFeed& input = harness->backend().input();
    // Finger 3 takes a dart, leaving two of three in the list once the next frame has read the
    // touch.
    input.TouchDown(3, {540.0f, 500.0f});
    harness->backend().Step();
    ASSERT_TRUE(battle()->ready);
    EXPECT_EQ(battle()->playerDartList.size(), 2u);

    // The pause button takes a second finger while the first still holds the dart.
    ASSERT_TRUE(engine::TapOn(harness->backend(), *battle()->pauseBtnGo, 4));
    EXPECT_TRUE(battle()->Paused);
    EXPECT_FALSE(battle()->ready);
    EXPECT_EQ(battle()->playerDartList.size(), 3u);
    ASSERT_TRUE(harness->backend().StepUntil([&] { return WindowShown(EUISceneEnum::PauseUIScene); }, 120));
    // Pausing a second time must not open a second window.
    battle()->PauseGame();
    EXPECT_EQ(UIManager::Instance()->loadedUIWindows.size(), 1u);

    // The finger that held the dart lifts while the game is paused; since the dart went back,
    // nothing may be thrown.
    input.TouchUp(3);
    harness->backend().Step();
    EXPECT_TRUE(landings.empty());

    battle()->ResumeGame();
    EXPECT_FALSE(battle()->Paused);
    // A repeated resume must be harmless while the window is still closing.
    battle()->ResumeGame();
    ASSERT_TRUE(harness->backend().StepUntil([&] { return !WindowShown(EUISceneEnum::PauseUIScene); }, 120));
    ASSERT_TRUE(PlayUntil([&] { return !landings.empty(); }, 600));
    EXPECT_EQ(landings.front().result.FinalScore(), 60);
}

TEST_F(BattleTest, RetryDuringTheComputersTurnRestartsAtThePlayersFirstDart)
{
    Start(Core::EGameMode::Battle_501, Core::EDifficulty::Normal, 10.0f);
    auto* versus = dynamic_cast<Battle::BattleVsComputer*>(battle());
    ASSERT_NE(versus, nullptr);
    // Stops with exactly one computer dart thrown, so the retry cuts into a turn that still has
    // two to come.
    ASSERT_TRUE(PlayUntil([&] { return versus->CurPlayer == Core::EPlayer::AI && versus->npcDartUsedList.size() == 1; },
                          60 * 60));

    // The checks up to canShoot run with no frame in between: the retry itself must reset darts,
    // shadows and cameras, while throwing opens only with the next frame.
    frame()->RetryBattle();
    EXPECT_EQ(versus->CurPlayer, Core::EPlayer::Player);
    EXPECT_EQ(versus->npcDartList.size(), 3u);
    EXPECT_TRUE(versus->npcDartUsedList.empty());
    EXPECT_EQ(versus->playerDartList.size(), 3u);
    EXPECT_TRUE(versus->dartTarget->usedDartShadowList.empty());
    EXPECT_TRUE(versus->cameraOrtho->enabled());
    EXPECT_FALSE(versus->cameraPerspec->enabled());
    EXPECT_FALSE(versus->canShoot);

    harness->backend().Step();
    EXPECT_TRUE(versus->canShoot);
    EXPECT_EQ(versus->player->CurrentScore, 501);
    EXPECT_EQ(versus->npc->CurrentScore, 501);
    EXPECT_EQ(versus->curRound, 1);

    const size_t before = landings.size();
    // A computer throw left over from the interrupted turn would land within these four seconds.
    Idle(4.0f);
    EXPECT_EQ(landings.size(), before);
    EXPECT_TRUE(versus->npcDartUsedList.empty());
}

TEST_F(BattleTest, FirstThrowGuideShowsUntilTheFirstThrow)
{
    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
    ASSERT_TRUE(profile()->FirstShoot());
    EXPECT_TRUE(setup()->guideShown());
    // The guide must go because of a throw, so by then FirstShoot is cleared and a dart has been
    // used.
    ASSERT_TRUE(PlayUntil([&] { return !setup()->guideShown(); }, 600));
    EXPECT_FALSE(profile()->FirstShoot());
    EXPECT_FALSE(battle()->playerUsedDartList.empty());

    // The retry opens the battle again, and with FirstShoot already false the guide must stay
    // away.
    battle()->RetryBattle();
    harness->backend().Step(2);
    EXPECT_FALSE(setup()->guideShown());
}

}  // namespace
}  // namespace e2e_battle
