// The rule sets inside a running battle: landings are raised on the signal
// bus as the board raises them, and the battle's rules, sides, HUD and
// hints answer. The swipe that leads to a landing is the end-to-end suite's.

#include <gtest/gtest.h>

#include <functional>

#include "common/game_log.h"
#include "common/signal/signal_mgr.h"
#include "content/scenes/battle_scene.h"
#include "darts/battle/battle_around_the_clock.h"
#include "darts/battle/battle_count_up.h"
#include "darts/battle/battle_cricket.h"
#include "darts/battle/battle_harness.h"
#include "darts/battle/battle_practice.h"
#include "darts/battle/battle_x01.h"
#include "darts/battle/generate_battle_control.h"
#include "darts/core/game_configuration_loader.h"
#include "darts/core/game_frame.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/cricket_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "darts/ui/player_score_control.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "tests/darts_battle/battle_rules_fixture.h"

namespace {

using namespace battle_rules;
using Battle::ELockSign;

TEST_F(BattleRulesTest, BustGivesTheTurnsPointsBackAndPassesTheTurn)
{
    auto* battle = Start<Battle::Battle501>(EGameMode::Battle_501);
    ASSERT_NE(battle, nullptr);
    // Set before the first dart, so 43 is also the score that a bust returns to.
    battle->player->CurrentScore = 43;
    Land(Landing(ETargetZone::InnerZone, 20));
    Land(Landing(ETargetZone::InnerZone, 20));
    EXPECT_EQ(battle->player->CurrentScore, 3);
    // 43 - 20 - 20 leaves 3, and 5 is more than that. The score goes back to 43, where the turn
    // began, and not to the 3 before this dart.
    Land(Landing(ETargetZone::InnerZone, 5));
    EXPECT_EQ(battle->player->CurrentScore, 43);
    EXPECT_EQ(battle->player->CurShootIndex, 0);
    EXPECT_EQ(Popup(), "Bust!");
    // The hand-over is timed, so frames have to pass before the computer is up.
    Idle(3.0f);
    EXPECT_EQ(battle->CurPlayer, Core::EPlayer::AI);
}

TEST_F(BattleRulesTest, DoubleOutWinsAndAnOuterBullFinishBusts)
{
    auto* battle = Start<Battle::Battle301>(EGameMode::Battle_301);
    ASSERT_NE(battle, nullptr);
    battle->player->CurrentScore = 25;
    // The outer bull's 25 would bring 25 down to exactly 0, but it is not a double, so the dart
    // busts and the score stays.
    Land(Landing(ETargetZone::SingleBull));
    EXPECT_EQ(battle->player->CurrentScore, 25);
    EXPECT_FALSE(battle->isBattleOver);
    Idle(3.0f);  // the bust's turn change
    Idle(6.0f);  // the computer's turn
    // Fatal, because a landing counts for the side whose turn it is; the winning dart below must
    // be the human's.
    ASSERT_EQ(battle->CurPlayer, Core::EPlayer::Player);
    battle->player->CurrentScore = 40;
    // Double 20 takes off 40 and reaches 0 on a double, which is the one way to win here.
    Land(Landing(ETargetZone::DoubleZone, 20));
    EXPECT_TRUE(battle->isBattleOver);
    EXPECT_TRUE(battle->PlayerWin);
    EXPECT_EQ(battle->player->CurrentScore, 0);
}

TEST_F(BattleRulesTest, CheckoutHintOnlyBelowHard)
{
    for (const EDifficulty difficulty : {EDifficulty::Normal, EDifficulty::Hard}) {
        auto* battle = Start<Battle::Battle501>(EGameMode::Battle_501, difficulty);
        ASSERT_NE(battle, nullptr);
        battle->player->CurrentScore = 52;
        // Leaves 32, which double 16 finishes with one dart, so a single highlight is expected
        // below Hard.
        Land(Landing(ETargetZone::InnerZone, 20));
        const auto& shown = battle->highlightControl->shownImages();
        if (difficulty == EDifficulty::Hard) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown.front()->gameObject()->name(), "DoubleZone");
            // The plan is indexed by the dart within the turn. One dart has been thrown, so the
            // zone for the next one is at index 1.
            EXPECT_EQ(battle->playerRemainZone[1],
                      (Core::TargetZone{Core::EScoreZone::Score_16, Core::ETimesZone::Double}));
        }
    }
}

TEST_F(BattleRulesTest, CricketMarksPointsPanelAndMisses)
{
    auto* battle = Start<Battle::BattleCricket>(EGameMode::Criket);
    ASSERT_NE(battle, nullptr);
    // A treble counts as three marks, which opens 20 for scoring but earns no points itself; the
    // single that follows is the first to score.
    Land(Landing(ETargetZone::TrippleZone, 20));
    EXPECT_EQ(battle->playerScoreLockSignDict.at(20), ELockSign::Unlock);
    EXPECT_EQ(battle->player->CurrentScore, 0);
    Land(Landing(ETargetZone::InnerZone, 20));
    EXPECT_EQ(battle->player->CurrentScore, 20);
    // Row 6 of the panel is the one that shows 20.
    EXPECT_EQ(battle->cricketBattleUI->Row(Core::EPlayer::Player, 6)->curLockSign, ELockSign::Unlock);
    // 14 is not among the numbers of Cricket, so even its treble reads as a miss and leaves the
    // points at 20.
    Land(Landing(ETargetZone::TrippleZone, 14));
    EXPECT_EQ(Popup(), "Miss");
    EXPECT_EQ(battle->player->CurrentScore, 20);
}

TEST_F(BattleRulesTest, CricketTieGoesToTheSideThatClosesEverything)
{
    auto* battle = Start<Battle::BattleCricket>(EGameMode::Criket);
    ASSERT_NE(battle, nullptr);
    // Every number is finished except the bull, which is one mark short, so a single bull
    // completes the set.
    for (auto& [number, sign] : battle->playerScoreLockSignDict)
        sign = number == 25 ? ELockSign::DoubleLock : ELockSign::Unlock;
    // With the points level at 30, closing everything is what decides the match.
    battle->player->CurrentScore = 30;
    battle->npc->CurrentScore = 30;
    Land(Landing(ETargetZone::SingleBull));
    EXPECT_TRUE(battle->playerUnlockAll);
    EXPECT_TRUE(battle->isBattleOver);
    EXPECT_TRUE(battle->PlayerWin);
}

TEST_F(BattleRulesTest, AroundTheClockHitsAdvanceAndTheBullWins)
{
    auto* battle = Start<Battle::BattleAroundTheClock>(EGameMode::AroundTheClock);
    ASSERT_NE(battle, nullptr);
    // In this mode CurrentScore holds the number to hit next, not a sum of points.
    battle->player->CurrentScore = 7;
    // A treble advances by one number like a single would, from 7 to 8.
    Land(Landing(ETargetZone::TrippleZone, 7));
    EXPECT_EQ(Popup(), "Hit");
    EXPECT_EQ(battle->player->CurrentScore, 8);
    // The bull counts only once it is the target; at 8 it is a miss and the target stays.
    Land(Landing(ETargetZone::Bullseye));
    EXPECT_EQ(Popup(), "Miss");
    EXPECT_EQ(battle->player->CurrentScore, 8);
    Idle(3.0f);
    Idle(6.0f);
    ASSERT_EQ(battle->CurPlayer, Core::EPlayer::Player);
    battle->player->CurrentScore = 20;
    Land(Landing(ETargetZone::DoubleZone, 20));
    // After 20 the target jumps to 25, the bull, which the panel spells out as BULL.
    EXPECT_EQ(battle->player->CurrentScore, 25);
    EXPECT_EQ(battle->commonBattleUI->playerScoreControl->finalScoreTxt->text(), "BULL");
    Land(Landing(ETargetZone::SingleBull));
    EXPECT_EQ(Popup(), "Win!");
    EXPECT_TRUE(battle->PlayerWin);
}

// A turn from 20 to the bull: each dart's slot shows what it hit, the bull
// as 25, with no dart icon left over it, and the total reads the target.
TEST_F(BattleRulesTest, AroundTheClockPanelShowsEachDartOfATurnThatReachesTheBull)
{
    auto* battle = Start<Battle::BattleAroundTheClock>(EGameMode::AroundTheClock);
    ASSERT_NE(battle, nullptr);
    battle->player->CurrentScore = 20;
    const UI::PlayerScoreControl& panel = *battle->commonBattleUI->playerScoreControl;
    // Each slot shows the number hit without its multiplier: double 20 reads 20, and the missed
    // treble 5 still reads 5.
    const struct {
        Core::ShootResult landing;
        const char* popup;
        const char* slot;
        engine::Text* text;
        engine::Image* icon;
    } darts[] = {
        {Landing(ETargetZone::DoubleZone, 20), "Hit", "20", panel.firstShotTxt.get(), panel.firstDart.get()},
        {Landing(ETargetZone::TrippleZone, 5), "Miss", "5", panel.secondShotTxt.get(), panel.secondDart.get()},
        {Landing(ETargetZone::SingleBull), "Win!", "25", panel.thirdShotTxt.get(), panel.thirdDart.get()},
    };
    // The first dart already moves the target from 20 to the bull, and neither the miss nor the
    // winning dart changes it, so the total reads BULL after each of the three.
    for (const auto& dart : darts) {
        SCOPED_TRACE(dart.slot);
        Land(dart.landing);
        EXPECT_EQ(Popup(), dart.popup);
        EXPECT_EQ(dart.text->text(), dart.slot);
        EXPECT_FALSE(dart.icon->gameObject()->activeSelf()) << "a thrown dart's icon covers its number";
        EXPECT_EQ(panel.finalScoreTxt->text(), "BULL");
    }
    EXPECT_TRUE(battle->PlayerWin);
}

TEST_F(BattleRulesTest, UnknownModeGivesPracticeAndLowDetailLoadsTheLowDarts)
{
    // 42 is a value outside the known modes; a non-null result shows that the battle built for it
    // is a practice one.
    auto* battle = Start<Battle::BattlePractice>(static_cast<EGameMode>(42), EDifficulty::Easy, true);
    ASSERT_NE(battle, nullptr);
    // Compares prefab pointers, which relies on Resources::Load giving the same object for the
    // same path.
    EXPECT_EQ(battle->player->dartPrefab(), engine::Resources::Load("Prefab/PlayerDart_low"));
    ASSERT_EQ(battle->playerDartList.size(), 3u);
}

TEST_F(BattleRulesTest, ANewPopupReplacesARunningOne)
{
    auto* battle = Start<Battle::BattlePractice>(EGameMode::Practice);
    ASSERT_NE(battle, nullptr);
    engine::GameObject* popup = battle->scoreText->gameObject();
    const float fade = battle->scoreTextFadeDuration;
    Land(Landing(ETargetZone::InnerZone, 5));
    // The second dart lands half a fade after the first. The later checks fall at 1.25 fades after
    // the first dart, 0.75 after the second, where the text must still show, and then at 1.25
    // after the second, where it must be gone.
    Idle(fade * 0.5f);
    Land(Landing(ETargetZone::TrippleZone, 20));
    EXPECT_EQ(Popup(), "60");
    // Past the end of the first popup: only the second one may hide the text.
    Idle(fade * 0.75f);
    EXPECT_TRUE(popup->activeSelf());
    Idle(fade * 0.5f);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(BattleRulesTest, LeavingStopsListeningAndTellsTheListeners)
{
    auto* battle = Start<Battle::Battle501>(EGameMode::Battle_501);
    ASSERT_NE(battle, nullptr);
    int told = 0;
    battle->AddLeaveBattleListener([&] { ++told; });
    // Leaving calls the listener before it returns and also ends the subscription, so the treble
    // raised below no longer reaches the rules and the score stays at 501.
    battle->LeavelBattle();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(battle->subscribedToLandings());
    Land(Landing(ETargetZone::TrippleZone, 20));
    EXPECT_EQ(battle->player->CurrentScore, 501);
}

TEST_F(BattleRulesTest, CountUpComputerBelowEveryTierThrowsAtTrebleTwenty)
{
    auto* battle = Start<Battle::BattleCountUp>(EGameMode::CountUp, EDifficulty::Easy, false, [](Core::GameConfiguration& c) {
        Core::AIDetectTargetZone& tuning = c.BattleCountupEasy;
        // A chance of 5 lies below the lowest tier, which starts at 10, so no zone list applies.
        tuning.SetDetectTargetChance(5.0f);
        tuning.SetShootAccuracy(100.0f);
        // Flat at zero, so the round cannot lift the chance into a tier.
        tuning.interlligenceCurve = engine::AnimationCurve::Constant(0.0f, 8.0f, 0.0f);
        tuning.availiableZoneList = {
            {10.0f, {Core::TargetZone{Core::EScoreZone::Score_01, Core::ETimesZone::Single}}},
            {40.0f, {Core::TargetZone{Core::EScoreZone::Score_02, Core::ETimesZone::Single}}}};
    });
    ASSERT_NE(battle, nullptr);
    engine::LogCapture capture;
    // Three misses end the human's turn and hand over to the computer.
    for (int dart = 0; dart < 3; ++dart)
        Land(Landing(ETargetZone::Miss));
    Idle(3.0f);
    ASSERT_EQ(battle->CurPlayer, Core::EPlayer::AI);
    Idle(1.5f);
    // 60 is treble 20; the tiers list only single 1 and single 2, so neither of them could give
    // this score.
    EXPECT_EQ(battle->npc->GetRoundScore(0), 60);
    EXPECT_TRUE(capture.Contains("Cannot find suitable target zones for CountUp ai"));
}

TEST(CharacterBase, RoundScoresOutsideTheTurnAreZeroWithAnError)
{
    engine::Runtime runtime;
    engine::LogCapture capture;
    // One dart is recorded, so index 0 returns its 60. The indices 3 and -1 lie just past either
    // end of a three-dart turn and give 0 with a logged error instead of reading outside it.
    Battle::CharacterBase side(Core::EPlayer::Player);
    side.RecordShootResult(60);
    EXPECT_EQ(side.GetRoundScore(0), 60);
    EXPECT_EQ(side.GetRoundScore(3), 0);
    EXPECT_EQ(side.GetRoundScore(-1), 0);
    EXPECT_TRUE(capture.Contains("Index invalid: 3"));
    EXPECT_TRUE(capture.Contains("Index invalid: -1"));
}

}  // namespace
