// Pausing holds the match where it stands: the computer's darts, the dart in
// the air, the round-end close-up, the opening, the round banner, the
// first-throw guide, the hint's pulse, the HUD sliding in, Cricket's marks,
// and the player's touches under the pause window. A dart that cannot fly goes back to the hand.

#include <algorithm>
#include <functional>
#include <vector>

#include "battle_fixture.h"
#include "darts/battle/battle_vs_computer.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/cricket_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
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

// Something that moves on the engine's clock by itself, and how a test
// reads where it stands.
struct HeldMotion {
    const char* name;
    Core::EGameMode mode;
    // Paused in the opening (by the back key: the HUD and its pause button are
    // not shown yet); otherwise after it, by the HUD's pause button.
    bool inTheOpening;
    float secondsIn;
    // Seconds from the motion's start to its end, as the scene sets it up.
    std::function<float(const Battle::BattleBase&)> length;
    std::function<std::vector<float>(const Battle::BattleBase&)> pose;
    std::function<bool(const Battle::BattleBase&, const std::vector<float>& atStart)> done;
};

void PrintTo(const HeldMotion& motion, std::ostream* out) { *out << motion.name; }

class PauseHoldsMotionTest : public BattleTest, public ::testing::WithParamInterface<HeldMotion> {};

// Paused midway, it stands still however long the pause lasts; resumed, it
// goes on from there and ends when its remaining time has passed, neither
// finished behind the window nor started over.
TEST_P(PauseHoldsMotionTest, PausedMidwayItStandsStillAndResumedItFinishes)
{
    const HeldMotion& motion = GetParam();
    Start(motion.mode, Core::EDifficulty::Easy, 0.0f, true, !motion.inTheOpening);
    const std::vector<float> atStart = motion.pose(*battle());
    const float remaining = motion.length(*battle()) - motion.secondsIn;
    ASSERT_GT(remaining, 0.5f);
    Idle(motion.secondsIn);
    const std::vector<float> midway = motion.pose(*battle());
    ASSERT_NE(midway, atStart) << "it has started moving";

    if (motion.inTheOpening)
        frame()->OnBackPressed();
    else
        setup()->OnPause();
    ASSERT_TRUE(battle()->Paused);
    Idle(5.0f);
    EXPECT_EQ(motion.pose(*battle()), midway);
    EXPECT_FALSE(motion.done(*battle(), atStart));

    frame()->OnBackPressed();
    ASSERT_FALSE(battle()->Paused);
    Idle(remaining - 0.15f);
    EXPECT_NE(motion.pose(*battle()), midway);
    EXPECT_FALSE(motion.done(*battle(), atStart)) << "it went on while paused";
    Idle(0.3f);
    EXPECT_TRUE(motion.done(*battle(), atStart));
}

std::vector<float> AnchoredAt(const engine::Component* component)
{
    const auto* rect = dynamic_cast<const engine::RectTransform*>(component->transform());
    return {rect->anchoredPosition().x, rect->anchoredPosition().y, rect->sizeDelta().x, rect->sizeDelta().y};
}

INSTANTIATE_TEST_SUITE_P(
    Motions, PauseHoldsMotionTest,
    ::testing::Values(
        // The camera's glide to the board; the game starts when it ends.
        HeldMotion{"TheOpening", Core::EGameMode::Practice, true, 1.0f,
                   [](const auto& b) {
                       return 0.98f * b.generateBattleControl->anim->GetCurrentAnimatorStateInfo(0).length;
                   },
                   [](const auto& b) {
                       const glm::vec3 eye = b.cameraPerspec->transform()->position();
                       return std::vector<float>{eye.x, eye.y, eye.z};
                   },
                   [](const auto& b, const auto&) { return b.start; }},
        // The "ROUND 1" banner: in, a stay, out; hidden when the bar has closed.
        HeldMotion{"TheRoundBanner", Core::EGameMode::Battle_501, false, 0.25f,
                   [](const auto& b) {
                       const UI::CommonBattleUI& hud = *b.commonBattleUI;
                       return hud.roundAnimEnterDuration + hud.roundAnimShowDuration + hud.roundBgDuration;
                   },
                   [](const auto& b) {
                       const UI::CommonBattleUI& hud = *b.commonBattleUI;
                       std::vector<float> pose = AnchoredAt(hud.roundTxtCanvas.get());
                       const std::vector<float> bar = AnchoredAt(hud.roundBg.get());
                       pose.insert(pose.end(), bar.begin(), bar.end());
                       pose.push_back(hud.roundTxtCanvas->alpha());
                       return pose;
                   },
                   [](const auto& b, const auto&) {
                       return !b.commonBattleUI->roundTxtCanvas->gameObject()->activeSelf();
                   }},
        // The guide's finger rests a second, then swipes 600 units up; its
        // hint text pulses all the while.
        HeldMotion{"TheThrowGuide", Core::EGameMode::Practice, false, 1.4f,
                   [](const auto& b) { return 1.0f + b.generateBattleControl->fingerDuration; },
                   [](const auto& b) {
                       std::vector<float> pose = AnchoredAt(b.generateBattleControl->finger.get());
                       pose.push_back(b.generateBattleControl->guideText->color().a);
                       return pose;
                   },
                   [](const auto& b, const auto& atStart) {
                       return AnchoredAt(b.generateBattleControl->finger.get())[1] >= atStart[1] + 599.0f;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A part of the HUD that moves by itself for a moment: the panels and the
// pause button sliding in at the start, a Cricket mark filling in.
struct HudMotion {
    const char* name;
    Core::EGameMode mode;
    // Sets the motion going once the game has started (nothing: it starts with the game).
    std::function<void(Battle::BattleBase&)> begin;
    std::function<std::vector<float>(const Battle::BattleBase&)> pose;
};

void PrintTo(const HudMotion& motion, std::ostream* out) { *out << motion.name; }

class PauseHoldsTheHudTest : public BattleTest, public ::testing::WithParamInterface<HudMotion> {};

// Paused midway, it stands still however long the pause lasts; resumed, it
// goes on from there and comes to rest.
TEST_P(PauseHoldsTheHudTest, PausedMidwayItStandsStillAndResumedItComesToRest)
{
    const HudMotion& motion = GetParam();
    Start(motion.mode, Core::EDifficulty::Easy);
    if (motion.begin)
        motion.begin(*battle());
    const std::vector<float> atStart = motion.pose(*battle());
    Idle(0.1f);
    setup()->OnPause();
    ASSERT_TRUE(battle()->Paused);
    const std::vector<float> midway = motion.pose(*battle());
    ASSERT_NE(midway, atStart) << "it has started moving";
    Idle(3.0f);
    EXPECT_EQ(motion.pose(*battle()), midway);

    frame()->OnBackPressed();
    ASSERT_FALSE(battle()->Paused);
    Idle(0.05f);
    EXPECT_NE(motion.pose(*battle()), midway);
    Idle(1.5f);
    const std::vector<float> atRest = motion.pose(*battle());
    Idle(0.2f);
    EXPECT_EQ(motion.pose(*battle()), atRest) << "still moving long after its time";
}

std::vector<float> MarksOfTheFirstRow(const Battle::BattleBase& b)
{
    std::vector<float> pose;
    for (const auto& mark : b.cricketBattleUI->Row(Core::EPlayer::Player, 0)->lockSignImgs) {
        pose.push_back(mark->fillAmount());
        pose.push_back(mark->transform()->localScale().x);
    }
    return pose;
}

INSTANTIATE_TEST_SUITE_P(
    Motions, PauseHoldsTheHudTest,
    ::testing::Values(HudMotion{"TheScorePanelsSlidingIn", Core::EGameMode::Battle_501, nullptr,
                                [](const auto& b) {
                                    const UI::CommonBattleUI& hud = *b.commonBattleUI;
                                    std::vector<float> pose = AnchoredAt(hud.pauseBtnTrans.get());
                                    for (const engine::Component* panel :
                                         {static_cast<const engine::Component*>(hud.playerScoreControl.get()),
                                          static_cast<const engine::Component*>(hud.npcScoreControl.get())}) {
                                        const std::vector<float> at = AnchoredAt(panel);
                                        pose.insert(pose.end(), at.begin(), at.end());
                                    }
                                    return pose;
                                }},
                      HudMotion{"TheCricketPanelSlidingIn", Core::EGameMode::Criket, nullptr,
                                [](const auto& b) {
                                    std::vector<float> pose = AnchoredAt(b.cricketBattleUI->scorePanel.get());
                                    const std::vector<float> button = AnchoredAt(b.cricketBattleUI->pauseBtnTrans.get());
                                    pose.insert(pose.end(), button.begin(), button.end());
                                    return pose;
                                }},
                      HudMotion{"ACricketMarkFillingIn", Core::EGameMode::Criket,
                                [](auto& b) {
                                    b.cricketBattleUI->Row(Core::EPlayer::Player, 0)->SetLockSign(Battle::ELockSign::Unlock);
                                },
                                MarksOfTheFirstRow}),
    [](const auto& info) { return std::string(info.param.name); });

// The hint over the player's target fades to fadeAlpha and back without end.
// Paused on its way down it keeps its shade; resumed, it is faintest when the
// rest of its way has been played, not earlier.
TEST_F(BattleTest, PausedTheHintKeepsItsShadeAndResumedItPulsesOnFromThere)
{
    Start(Core::EGameMode::AroundTheClock, Core::EDifficulty::Easy);
    const UI::HighlightControl& hints = *battle()->highlightControl;
    ASSERT_EQ(hints.shownImages().size(), 1u);
    const auto shade = [&] { return UI::HighlightControl::OverlayColor(hints.shownImages()[0].get()).a; };
    const float secondsIn = 0.4f;
    Idle(secondsIn);
    setup()->OnPause();
    const float paused = shade();
    ASSERT_LT(paused, 1.0f);
    ASSERT_GT(paused, hints.fadeAlpha + 0.05f);
    Idle(5.0f);
    EXPECT_EQ(shade(), paused);

    frame()->OnBackPressed();
    ASSERT_FALSE(battle()->Paused);
    float faintest = paused;
    float faintestAt = 0.0f;
    const float frameTime = harness->backend().frameTime();
    for (float played = frameTime; played < hints.fadeDuration; played += frameTime) {
        harness->backend().Step();
        if (shade() < faintest) {
            faintest = shade();
            faintestAt = played;
        }
    }
    EXPECT_NEAR(faintest, hints.fadeAlpha, 0.01f);
    EXPECT_NEAR(faintestAt, hints.fadeDuration - secondsIn, 3.0f * frameTime);
}

// A pause in the frame between the opening's end and the start of play: the
// banner, the guide and the hint the start brings are held from their first
// frame.
TEST_F(BattleTest, WhatTheStartBringsWhilePausedWaitsForTheResume)
{
    Start(Core::EGameMode::AroundTheClock, Core::EDifficulty::Easy, 0.0f, true, false);
    ASSERT_TRUE(harness->backend().StepUntil([&] { return !setup()->anim->enabled(); }, 600));
    ASSERT_FALSE(battle()->start);
    frame()->OnBackPressed();
    ASSERT_TRUE(harness->backend().StepUntil([&] { return battle()->start; }, 2));
    ASSERT_TRUE(battle()->Paused);
    const UI::CommonBattleUI& hud = *battle()->commonBattleUI;
    const UI::HighlightControl& hints = *battle()->highlightControl;
    ASSERT_TRUE(setup()->guideShown());
    ASSERT_TRUE(hud.roundTxtCanvas->gameObject()->activeSelf());
    ASSERT_EQ(hints.shownImages().size(), 1u);
    const auto shade = [&] { return UI::HighlightControl::OverlayColor(hints.shownImages()[0].get()).a; };
    const std::vector<float> banner = AnchoredAt(hud.roundTxtCanvas.get());
    const std::vector<float> finger = AnchoredAt(setup()->finger.get());
    const float hint = shade();
    // Long enough for each to have ended a pass had it run (the finger's
    // loop starts over every three seconds).
    Idle(2.5f);
    EXPECT_EQ(AnchoredAt(hud.roundTxtCanvas.get()), banner);
    EXPECT_EQ(AnchoredAt(setup()->finger.get()), finger);
    EXPECT_EQ(shade(), hint);
    EXPECT_TRUE(hud.roundTxtCanvas->gameObject()->activeSelf());

    frame()->OnBackPressed();
    Idle(0.5f);
    EXPECT_NE(AnchoredAt(hud.roundTxtCanvas.get()), banner);
    EXPECT_NE(shade(), hint);
    Idle(1.5f);
    EXPECT_FALSE(hud.roundTxtCanvas->gameObject()->activeSelf());
    EXPECT_NE(AnchoredAt(setup()->finger.get()), finger);
}

struct LeaveMoment {
    const char* name;
    Core::EGameMode mode;
    // Paused in the round-end close-up; otherwise with the banner and the
    // guide of the start still moving.
    bool inTheCloseUp;
};

void PrintTo(const LeaveMoment& moment, std::ostream* out) { *out << moment.name; }

class LeaveWhilePausedTest : public BattleTest, public ::testing::WithParamInterface<LeaveMoment> {};

// Left from the pause window, the battle takes what it held with it: once its
// scene is unloaded no tween of it waits for a resume that never comes.
TEST_P(LeaveWhilePausedTest, NothingHeldOutlivesTheBattle)
{
    Start(GetParam().mode, Core::EDifficulty::Easy);
    if (GetParam().inTheCloseUp) {
        ASSERT_TRUE(PlayUntil([&] { return landings.size() == 3; }, 1200));
        Idle(1.5f);
        ASSERT_TRUE(battle()->cameraPerspec->enabled());
    } else {
        Idle(0.3f);
    }
    setup()->OnPause();
    ASSERT_TRUE(battle()->Paused);
    ASSERT_GT(engine::TweenManager::Default().ActiveCount(), 0);
    Idle(1.0f);
    frame()->ExitBattle();
    // As the game frame does with the scene it loaded itself.
    harness->runtime().scenes().UnloadScene(harness->battleScene());
    Idle(1.0f);
    EXPECT_EQ(engine::TweenManager::Default().ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, LeaveWhilePausedTest,
                         ::testing::Values(LeaveMoment{"WithTheBannerAndGuideUp", Core::EGameMode::Battle_501, false},
                                           LeaveMoment{"WithCricketsPanelSlidingIn", Core::EGameMode::Criket, false},
                                           LeaveMoment{"DuringTheRoundEndCloseUp", Core::EGameMode::Practice, true}),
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
