// Pausing holds the match where it stands: the computer's darts, the dart in
// the air, the round-end close-up, and the player's touches under the pause
// window. A dart that cannot fly goes back to the hand.

#include <algorithm>
#include <functional>

#include "battle_fixture.h"
#include "darts/battle/battle_vs_computer.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "engine/core/log.h"
#include "engine/platform/headless/touch_script.h"

namespace e2e_battle {
namespace {

struct PauseMoment {
    const char* name;
    // True at the frame to pause in, with the computer's landings of this turn.
    std::function<bool(const Battle::BattleVsComputer&, int landed)> reached;
};

class PauseTest : public BattleTest, public ::testing::WithParamInterface<PauseMoment> {
protected:
    int ComputerLandings() const
    {
        return static_cast<int>(std::count_if(landings.begin(), landings.end(),
                                              [](const Landing& l) { return l.side == Core::EPlayer::AI; }));
    }
};

// Whenever the pause comes in the computer's turn, nothing of the turn
// happens behind the window, and after resuming the turn goes on from where
// it stood: each of the computer's three darts lands once.
TEST_P(PauseTest, PauseInTheComputersTurnHoldsItAndResumeFinishesIt)
{
    Start(Core::EGameMode::Battle_501, Core::EDifficulty::Normal, 10.0f);
    auto* versus = dynamic_cast<Battle::BattleVsComputer*>(battle());
    ASSERT_NE(versus, nullptr);
    ASSERT_TRUE(PlayUntil(
        [&] { return versus->CurPlayer == Core::EPlayer::AI && GetParam().reached(*versus, ComputerLandings()); },
        60 * 60));

    frame()->OnBackPressed();
    ASSERT_TRUE(versus->Paused);
    const int landed = ComputerLandings();
    const size_t thrown = versus->npcDartUsedList.size();
    const int round = versus->curRound;
    const glm::vec3 inAir = versus->currentDart->transform()->position();
    Idle(10.0f);
    EXPECT_TRUE(WindowShown(EUISceneEnum::PauseUIScene));
    EXPECT_EQ(ComputerLandings(), landed);
    EXPECT_EQ(versus->npcDartUsedList.size(), thrown);
    EXPECT_EQ(versus->CurPlayer, Core::EPlayer::AI);
    EXPECT_EQ(versus->curRound, round);
    EXPECT_EQ(versus->currentDart->transform()->position(), inAir);

    frame()->OnBackPressed();
    ASSERT_FALSE(versus->Paused);
    ASSERT_TRUE(PlayUntil([&] { return versus->CurPlayer == Core::EPlayer::Player; }, 60 * 20));
    EXPECT_EQ(ComputerLandings(), 3);
    EXPECT_EQ(versus->curRound, round + 1);
    EXPECT_EQ(versus->npcDartList.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PauseTest,
    ::testing::Values(PauseMoment{"BeforeItsFirstDart", [](const auto& b, int landed) { return landed == 0; }},
                      PauseMoment{"WhileItsDartFlies",
                                  [](const auto& b, int landed) {
                                      return landed == 1 && b.currentDart && b.currentDart->shoot &&
                                             b.currentDart->flownSteps() > 20;
                                  }},
                      PauseMoment{"BetweenItsDarts",
                                  [](const auto& b, int landed) { return landed == 2 && b.npcDartUsedList.size() == 2; }},
                      PauseMoment{"DuringTheRoundEndCloseUp",
                                  [](const auto& b, int landed) { return landed == 3 && b.cameraPerspec->enabled(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Touches under the pause window reach no dart: a swipe while paused picks
// up nothing, and the battle throws again after resuming.
TEST_F(BattleTest, SwipesWhilePausedThrowNothing)
{
    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
    battle()->PauseGame();
    engine::Swipe(harness->backend(), {540.0f, 250.0f}, {540.0f, 490.0f}, 6, 5);
    EXPECT_FALSE(battle()->ready);
    Idle(2.0f);
    EXPECT_TRUE(landings.empty());
    EXPECT_EQ(battle()->playerDartList.size(), 3u);

    battle()->ResumeGame();
    ASSERT_TRUE(PlayUntil([&] { return !landings.empty(); }, 600));
}

// With no board to fly at the release keeps the dart: it goes back to the
// hand with one error line, and the turn stays open for the next swipe.
TEST_F(BattleTest, AThrowWithNoBoardPutsTheDartBackAndKeepsTheTurn)
{
    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
    engine::Ref<Battle::DartTarget> board = battle()->dartTarget;
    battle()->dartTarget = nullptr;
    engine::LogCapture capture;
    engine::Swipe(harness->backend(), {540.0f, 600.0f}, {540.0f, 700.0f}, 6, 2);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("Dart.Shoot: no board to throw at"));
    EXPECT_TRUE(battle()->playerUsedDartList.empty());
    EXPECT_EQ(battle()->playerDartList.size(), 3u);
    EXPECT_TRUE(battle()->canShoot);
    EXPECT_FALSE(battle()->ready);

    battle()->dartTarget = board;
    ASSERT_TRUE(PlayUntil([&] { return !landings.empty(); }, 600));
    EXPECT_EQ(battle()->player->CurShootIndex, 1);
}

}  // namespace
}  // namespace e2e_battle
