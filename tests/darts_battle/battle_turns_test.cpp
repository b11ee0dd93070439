// Turns inside a running battle: the computer's darts as its aim chooses
// them, the hand-over between the sides, the human's hints at the start of a
// turn and between darts, the end of a Count Up match and the score popup.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/signal/signal_mgr.h"
#include "darts/battle/battle_around_the_clock.h"
#include "darts/battle/battle_count_up.h"
#include "darts/battle/battle_cricket.h"
#include "darts/battle/battle_practice.h"
#include "darts/battle/battle_x01.h"
#include "darts/battle/x01_rules.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/game_util.h"
#include "darts/ui/common_battle_ui.h"
#include "darts/ui/highlight_control.h"
#include "darts/ui/player_score_control.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "tests/darts_battle/battle_rules_fixture.h"

namespace {

using namespace battle_rules;
using Battle::ELockSign;
using Core::EPlayer;
using Core::EScoreZone;
using Core::ETimesZone;
using Core::TargetZone;
namespace Signal = Ovrant::Common::Signal;

// A computer that always finds what it looks for (or never, with detect 0)
// and always hits it, whatever the round.
void SureShot(Core::ArtificialIntelligence& tuning, float detect)
{
    tuning.SetDetectTargetChance(detect);
    tuning.SetShootAccuracy(100.0f);
    tuning.interlligenceCurve = engine::AnimationCurve::Constant(0.0f, 8.0f, 0.0f);
    tuning.accuracyCurve = engine::AnimationCurve::Constant(0.0f, 8.0f, 0.0f);
}

struct Hit {
    ETargetZone zone;
    int score;
    bool operator==(const Hit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Hit& hit)
{
    return out << static_cast<int>(hit.zone) << "/" << hit.score;
}

class BattleTurnsTest : public BattleRulesTest {
protected:
    void SetUp() override
    {
        Signal::SignalMgr::instance().Subscribe(Signal::GAME_EVT::ON_DART_SHOOT_TARGET,
                                                Signal::funsig<Core::ShootResult>(this, &BattleTurnsTest::Heard));
    }
    void TearDown() override
    {
        Signal::SignalMgr::instance().Unsubscribe(Signal::GAME_EVT::ON_DART_SHOOT_TARGET,
                                                  Signal::funsig<Core::ShootResult>(this, &BattleTurnsTest::Heard));
        harness.reset();
    }
    void Heard(Core::ShootResult result)
    {
        if (harness && harness->battle() && harness->battle()->CurPlayer == EPlayer::AI)
            computerHits.push_back({result.zone, result.score});
    }
    bool StepUntil(const std::function<bool()>& condition, float seconds = 20.0f)
    {
        return harness->backend().StepUntil(condition, static_cast<int>(seconds * 60.0f));
    }
    // The human's three darts, then the frames until the computer throws.
    void PlayerMisses(const Battle::BattleBase& battle)
    {
        for (int dart = 0; dart < 3; ++dart)
            Land(Landing(ETargetZone::Miss));
        ASSERT_TRUE(StepUntil([&] { return battle.CurPlayer == EPlayer::AI; }));
    }
    size_t ShownHints() const { return harness->battle()->highlightControl->shownImages().size(); }

    std::vector<Hit> computerHits;
};

// The checkout plan is searched again before every dart, and the dart goes
// at the plan's zone for the dart about to be thrown: 170 is treble 20,
// treble 20, bull, one zone per dart.
TEST_F(BattleTurnsTest, X01ComputerThrowsItsCheckoutPlanDartByDart)
{
    auto* battle = Start<Battle::Battle501>(EGameMode::Battle_501, EDifficulty::Easy, false,
                                            [](Core::GameConfiguration& c) { SureShot(c.Battle501Easy, 100.0f); });
    ASSERT_NE(battle, nullptr);
    battle->npc->CurrentScore = 170;
    PlayerMisses(*battle);
    ASSERT_TRUE(StepUntil([&] { return battle->isBattleOver; }));
    EXPECT_EQ(computerHits, (std::vector<Hit>{{ETargetZone::TrippleZone, 20},
                                              {ETargetZone::TrippleZone, 20},
                                              {ETargetZone::Bullseye, 0}}));
    EXPECT_EQ(battle->npc->CurrentScore, 0);
    EXPECT_FALSE(battle->PlayerWin);
}

// The plan is only followed when the detection draw succeeds; otherwise the
// computer throws at its tier's zones even with a finish in front of it.
TEST_F(BattleTurnsTest, X01ComputerTakesTheCheckoutOnlyWhenItsDetectionDrawSucceeds)
{
    const struct {
        float detect;
        std::vector<Hit> hits;
        int remaining;
    } cases[] = {
        {100.0f, {{ETargetZone::DoubleZone, 20}}, 0},
        {0.0f, {{ETargetZone::InnerZone, 1}, {ETargetZone::InnerZone, 1}, {ETargetZone::InnerZone, 1}}, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detect);
        computerHits.clear();
        auto* battle = Start<Battle::Battle501>(EGameMode::Battle_501, EDifficulty::Easy, false,
                                                [&](Core::GameConfiguration& config) {
                                                    SureShot(config.Battle501Easy, c.detect);
                                                    config.Battle501Easy.availiableZoneList = {
                                                        {0.0f, {TargetZone{EScoreZone::Score_01, ETimesZone::Single}}}};
                                                });
        ASSERT_NE(battle, nullptr);
        battle->npc->CurrentScore = 40;
        PlayerMisses(*battle);
        ASSERT_TRUE(StepUntil([&] { return battle->isBattleOver || battle->CurPlayer == EPlayer::Player; }));
        // Single 1 lands in the inner or outer single; both score 1.
        for (Hit& hit : computerHits)
            if (hit.zone == ETargetZone::OutterZone)
                hit.zone = ETargetZone::InnerZone;
        EXPECT_EQ(computerHits, c.hits);
        EXPECT_EQ(battle->npc->CurrentScore, c.remaining);
    }
}

// Of the many finishes the search lists, the computer goes for the one a
// player would: 58 is single 18 then double 20, never double 16 first.
TEST_F(BattleTurnsTest, X01ComputerSetsUpItsFinishWithASingle)
{
    auto* battle = Start<Battle::Battle501>(EGameMode::Battle_501, EDifficulty::Hard, false,
                                            [](Core::GameConfiguration& c) { SureShot(c.Battle501Hard, 100.0f); });
    ASSERT_NE(battle, nullptr);
    const struct {
        int remaining;
        int dartIndex;
        std::set<int> numbers;
    } cases[] = {{58, 0, {18}}, {41, 1, {1, 9}}, {60, 1, {20}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        battle->npc->CurrentScore = c.remaining;
        battle->npc->CurShootIndex = c.dartIndex;
        for (int dart = 0; dart < 20; ++dart) {
            const Core::ShootResult landing =
                Battle::GameUtil::ClassifyLanding(battle->dartTarget->Frame(), battle->GetNpcShootDestination());
            EXPECT_TRUE(landing.zone == ETargetZone::InnerZone || landing.zone == ETargetZone::OutterZone)
                << static_cast<int>(landing.zone);
            EXPECT_EQ(c.numbers.count(landing.score), 1u) << landing.score;
        }
    }
}

// A computer that does not go for its finish still never throws for points
// that would bust it: low on points it sets up a double with a single, and
// with 2 left, where every single busts, it throws at the double after all.
struct LowScore {
    int remaining;
    int dartIndex;
    int leaves;  // after the dart; 0 is the win
};

void PrintTo(const LowScore& c, std::ostream* out) { *out << c.remaining << " at dart " << c.dartIndex; }

class X01LowScoreTest : public BattleTurnsTest, public ::testing::WithParamInterface<LowScore> {};

TEST_P(X01LowScoreTest, ComputerNotGoingForTheFinishNeverAimsAtABust)
{
    auto* battle = Start<Battle::Battle501>(EGameMode::Battle_501, EDifficulty::Hard, false,
                                            [](Core::GameConfiguration& config) {
                                                SureShot(config.Battle501Hard, 0.0f);
                                                config.Battle501Hard.availiableZoneList = {
                                                    {0.0f, {TargetZone{EScoreZone::Score_20, ETimesZone::Tripple}}}};
                                            });
    ASSERT_NE(battle, nullptr);
    battle->npc->CurrentScore = GetParam().remaining;
    battle->npc->CurShootIndex = GetParam().dartIndex;
    for (int dart = 0; dart < 20; ++dart) {
        const Core::ShootResult landing =
            Battle::GameUtil::ClassifyLanding(battle->dartTarget->Frame(), battle->GetNpcShootDestination());
        const Battle::EX01Outcome outcome = Battle::JudgeX01Dart(GetParam().remaining, landing);
        ASSERT_NE(outcome, Battle::EX01Outcome::Bust) << "landed " << static_cast<int>(landing.zone) << "/" << landing.score;
        EXPECT_EQ(GetParam().remaining - landing.FinalScore(), GetParam().leaves);
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, X01LowScoreTest,
                         ::testing::Values(LowScore{40, 0, 32}, LowScore{41, 2, 32}, LowScore{23, 1, 16},
                                           LowScore{61, 0, 41}, LowScore{3, 2, 2}, LowScore{2, 0, 0},
                                           // Far enough from 0, the tier's own treble stays.
                                           LowScore{100, 0, 40}));

// Numbers both sides have closed are worth nothing to anyone; a number only
// the human closed can still be closed, one only the computer closed still
// scores for it.
TEST_F(BattleTurnsTest, CricketComputerNeverAimsAtANumberBothSidesClosed)
{
    auto* battle = Start<Battle::BattleCricket>(EGameMode::Criket, EDifficulty::Easy, false, [](Core::GameConfiguration& c) {
        SureShot(c.BattleCricketEasy, 100.0f);
        c.BattleCricketEasy.availiableZoneList = {{0.0f,
                                                   {TargetZone{EScoreZone::Score_20, ETimesZone::Tripple},
                                                    TargetZone{EScoreZone::Score_19, ETimesZone::Tripple},
                                                    TargetZone{EScoreZone::Score_18, ETimesZone::Tripple}}}};
    });
    ASSERT_NE(battle, nullptr);
    battle->playerScoreLockSignDict[20] = ELockSign::Unlock;
    battle->npcScoreLockSignDict[20] = ELockSign::Unlock;
    battle->playerScoreLockSignDict[19] = ELockSign::Unlock;
    battle->npcScoreLockSignDict[18] = ELockSign::Unlock;

    std::multiset<int> aimed;
    for (int dart = 0; dart < 60; ++dart)
        aimed.insert(Battle::GameUtil::ClassifyLanding(battle->dartTarget->Frame(), battle->GetNpcShootDestination()).score);
    EXPECT_EQ(aimed.count(20), 0u);
    EXPECT_GT(aimed.count(19), 0u);
    EXPECT_GT(aimed.count(18), 0u);
    EXPECT_EQ(aimed.count(19) + aimed.count(18), aimed.size());
}

// Points on a number it closed help the computer only while it is not
// ahead: leading, it goes to close the rest; level or behind, it scores too.
// A tier that lists only numbers it closed leaves it nothing to close: it
// still scores there instead of throwing anywhere.
TEST_F(BattleTurnsTest, CricketComputerAheadClosesRatherThanScores)
{
    auto* battle = Start<Battle::BattleCricket>(EGameMode::Criket, EDifficulty::Easy, false, [](Core::GameConfiguration& c) {
        SureShot(c.BattleCricketEasy, 100.0f);
        c.BattleCricketEasy.availiableZoneList = {{0.0f,
                                                   {TargetZone{EScoreZone::Score_20, ETimesZone::Tripple},
                                                    TargetZone{EScoreZone::Score_19, ETimesZone::Tripple}}}};
    });
    ASSERT_NE(battle, nullptr);
    battle->npcScoreLockSignDict[20] = ELockSign::Unlock;
    const struct {
        int computerPoints;
        int humanPoints;
        bool nineteenClosed;
        bool scoresOnTwenty;
    } cases[] = {{60, 0, false, false}, {0, 60, false, true}, {40, 40, false, true}, {60, 0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.computerPoints << " to " << c.humanPoints
                                        << (c.nineteenClosed ? ", 19 closed" : ""));
        battle->npcScoreLockSignDict[19] = c.nineteenClosed ? ELockSign::Unlock : ELockSign::Locked;
        battle->npc->CurrentScore = c.computerPoints;
        battle->player->CurrentScore = c.humanPoints;
        std::multiset<int> aimed;
        for (int dart = 0; dart < 60; ++dart)
            aimed.insert(
                Battle::GameUtil::ClassifyLanding(battle->dartTarget->Frame(), battle->GetNpcShootDestination()).score);
        EXPECT_GT(aimed.count(19), 0u);
        EXPECT_EQ(aimed.count(20) > 0, c.scoresOnTwenty);
        EXPECT_EQ(aimed.count(19) + aimed.count(20), aimed.size());
    }
}

// The tools let a computer throw the human's darts: it then aims by the
// human's score and target, not by its own.
TEST_F(BattleTurnsTest, AComputerThrowingForTheHumanAimsByTheHumansPlace)
{
    {
        auto* battle = Start<Battle::Battle501>(EGameMode::Battle_501, EDifficulty::Easy, false,
                                                [](Core::GameConfiguration& c) { SureShot(c.Battle501Easy, 100.0f); });
        ASSERT_NE(battle, nullptr);
        battle->player->CurrentScore = 40;
        battle->npc->CurrentScore = 501;
        for (int dart = 0; dart < 10; ++dart) {
            const Core::ShootResult landing = Battle::GameUtil::ClassifyLanding(
                battle->dartTarget->Frame(), battle->ComputerAimFor(*battle->player, EDifficulty::Easy));
            EXPECT_EQ(Hit({landing.zone, landing.score}), Hit({ETargetZone::DoubleZone, 20}));
        }
    }
    {
        auto* battle = Start<Battle::BattleAroundTheClock>(
            EGameMode::AroundTheClock, EDifficulty::Easy, false,
            [](Core::GameConfiguration& c) { SureShot(c.BattleAroundClockEasy, 100.0f); });
        ASSERT_NE(battle, nullptr);
        battle->player->CurrentScore = 7;
        battle->npc->CurrentScore = 1;
        for (int dart = 0; dart < 10; ++dart)
            EXPECT_EQ(Battle::GameUtil::ClassifyLanding(battle->dartTarget->Frame(),
                                                        battle->ComputerAimFor(*battle->player, EDifficulty::Easy))
                          .score,
                      7);
    }
}

// At the end of the human's turn the computer's panel starts its turn afresh
// and the round stays; at the end of the computer's turn the round advances,
// its banner shows the new number and the human's panel starts afresh.
TEST_F(BattleTurnsTest, TurnHandOverResetsTheNextSidesPanelAndAnnouncesANewRound)
{
    auto* battle = Start<Battle::BattleCountUp>(EGameMode::CountUp);
    ASSERT_NE(battle, nullptr);
    UI::PlayerScoreControl* human = battle->commonBattleUI->playerScoreControl.get();
    UI::PlayerScoreControl* computer = battle->commonBattleUI->npcScoreControl.get();
    engine::Text* banner = battle->commonBattleUI->roundTxt.get();
    ASSERT_EQ(banner->text(), "1");

    for (int dart = 0; dart < 3; ++dart)
        Land(Landing(ETargetZone::TrippleZone, 20));
    ASSERT_TRUE(StepUntil([&] { return battle->CurPlayer == EPlayer::AI; }));
    EXPECT_EQ(human->thirdShotTxt->text(), "60") << "the finished turn stays on its panel";
    EXPECT_EQ(human->finalScoreTxt->text(), "180");
    EXPECT_EQ(computer->firstShotTxt->text(), "");
    EXPECT_EQ(computer->finalScoreTxt->text(), "0");
    EXPECT_EQ(battle->curRound, 1);
    EXPECT_EQ(banner->text(), "1");

    ASSERT_TRUE(StepUntil([&] { return battle->CurPlayer == EPlayer::Player; }));
    EXPECT_EQ(battle->curRound, 2);
    EXPECT_EQ(banner->text(), "2");
    EXPECT_EQ(human->firstShotTxt->text(), "");
    EXPECT_EQ(human->thirdShotTxt->text(), "");
    EXPECT_EQ(human->finalScoreTxt->text(), "180");
    EXPECT_NE(computer->thirdShotTxt->text(), "") << "the computer's turn stays on its panel";
    EXPECT_TRUE(battle->canShoot);
}

struct HintCase {
    const char* name;
    EGameMode mode;
    EDifficulty difficulty;
    int startScore;  // the human's score before the first dart; 0 keeps the mode's
    Core::ShootResult darts[3];
    // Hints lit at the start, after each of the three darts, at the start of
    // the human's next turn, and after a retry.
    size_t shown[6];
};

class HintTest : public BattleTurnsTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, HintsLightAtTheStartOfATurnAndBetweenDartsButNotAfterTheLast)
{
    const HintCase& c = GetParam();
    Battle::BattleBase* battle = Start<Battle::BattleBase>(c.mode, c.difficulty);
    ASSERT_NE(battle, nullptr);
    if (c.startScore > 0)
        battle->player->CurrentScore = c.startScore;
    EXPECT_EQ(ShownHints(), c.shown[0]) << "at the start";
    for (int dart = 0; dart < 3; ++dart) {
        Land(c.darts[dart]);
        EXPECT_EQ(ShownHints(), c.shown[dart + 1]) << "after dart " << dart + 1;
    }
    ASSERT_TRUE(StepUntil([&] { return battle->CurPlayer == EPlayer::AI; }));
    ASSERT_TRUE(StepUntil([&] { return battle->CurPlayer == EPlayer::Player; }));
    EXPECT_EQ(ShownHints(), c.shown[4]) << "at the next turn";

    battle->RetryBattle();
    harness->backend().Step(2);
    EXPECT_EQ(ShownHints(), c.shown[5]) << "after a retry";
}

const Core::ShootResult kMiss = Landing(ETargetZone::Miss);
const Core::ShootResult kX01Darts[3] = {Landing(ETargetZone::InnerZone, 20), Landing(ETargetZone::TrippleZone, 12),
                                        Landing(ETargetZone::InnerZone, 2)};

// 92: 72 and 36 leave a finish (one double lit), 34 after the last dart
// lights nothing until the next turn begins. Cricket lights its seven
// numbers (the bull with both rings), Around the Clock the number to hit.
INSTANTIATE_TEST_SUITE_P(
    Modes, HintTest,
    ::testing::Values(
        HintCase{"X01", EGameMode::Battle_501, EDifficulty::Easy, 92, {kX01Darts[0], kX01Darts[1], kX01Darts[2]},
                 {0, 1, 1, 0, 1, 0}},
        HintCase{"X01Hard", EGameMode::Battle_501, EDifficulty::Hard, 92, {kX01Darts[0], kX01Darts[1], kX01Darts[2]},
                 {0, 0, 0, 0, 0, 0}},
        HintCase{"Cricket", EGameMode::Criket, EDifficulty::Normal, 0, {kMiss, kMiss, kMiss}, {8, 8, 8, 0, 8, 8}},
        HintCase{"CricketHard", EGameMode::Criket, EDifficulty::Hard, 0, {kMiss, kMiss, kMiss}, {0, 0, 0, 0, 0, 0}},
        HintCase{"AroundTheClock", EGameMode::AroundTheClock, EDifficulty::Easy, 0, {kMiss, kMiss, kMiss},
                 {1, 1, 1, 0, 1, 1}},
        HintCase{"AroundTheClockHard", EGameMode::AroundTheClock, EDifficulty::Hard, 0, {kMiss, kMiss, kMiss},
                 {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LastRoundCase {
    const char* name;
    int computerBehind;  // the computer's total before its last turn, below the human's
    bool humanWins;
};

class CountUpLastRoundTest : public BattleTurnsTest, public ::testing::WithParamInterface<LastRoundCase> {};

// The last round: the human throws 180, the computer three treble 20s. The
// panels read the final totals, the last dart included.
TEST_P(CountUpLastRoundTest, TheFinalTotalsDecideAndATieGoesToTheHuman)
{
    const LastRoundCase& c = GetParam();
    auto* battle = Start<Battle::BattleCountUp>(EGameMode::CountUp, EDifficulty::Easy, false, [](Core::GameConfiguration& config) {
        SureShot(config.BattleCountupEasy, 100.0f);
        config.BattleCountupEasy.availiableZoneList = {{0.0f, {TargetZone{EScoreZone::Score_20, ETimesZone::Tripple}}}};
    });
    ASSERT_NE(battle, nullptr);
    battle->curRound = battle->totalRound;
    battle->player->CurrentScore = 500;
    battle->npc->CurrentScore = 500 - c.computerBehind;
    for (int dart = 0; dart < 3; ++dart)
        Land(Landing(ETargetZone::TrippleZone, 20));
    ASSERT_TRUE(StepUntil([&] { return battle->isBattleOver; }));
    EXPECT_EQ(computerHits.size(), 3u);
    EXPECT_EQ(battle->npc->CurrentScore, 680 - c.computerBehind);
    EXPECT_EQ(battle->PlayerWin, c.humanWins);
    EXPECT_EQ(battle->commonBattleUI->playerScoreControl->finalScoreTxt->text(), "680");
    EXPECT_EQ(battle->commonBattleUI->npcScoreControl->finalScoreTxt->text(), std::to_string(680 - c.computerBehind));
    EXPECT_EQ(battle->commonBattleUI->npcScoreControl->thirdShotTxt->text(), "60");
}

INSTANTIATE_TEST_SUITE_P(Totals, CountUpLastRoundTest,
                         ::testing::Values(LastRoundCase{"Tie", 0, true}, LastRoundCase{"HumanAheadByOne", 1, true},
                                           LastRoundCase{"ComputerAheadByOne", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The popup starts over each landing as the play camera shows it and rises
// by its fixed amount; the next dart, and a retry, start it afresh. The far
// landings fall round the lower half, clear of the band under the HUD.
TEST_F(BattleTurnsTest, ThePopupRisesFromEveryLandingAsTheCameraSeesIt)
{
    auto* battle = Start<Battle::BattlePractice>(EGameMode::Practice);
    ASSERT_NE(battle, nullptr);
    auto* popup = dynamic_cast<engine::RectTransform*>(battle->scoreText->transform());
    ASSERT_NE(popup, nullptr);
    const float scale = battle->scoreCanvas->scaleFactor();
    const Battle::BoardFrame board = battle->dartTarget->Frame();
    const float radii[] = {0.01f, 0.05f, 0.1f, 0.16f, 0.2f, 0.3f};

    for (int dart = 0; dart < 12; ++dart) {
        if (dart == 6) {
            battle->RetryBattle();
            harness->backend().Step(2);
            EXPECT_FALSE(battle->scoreText->gameObject()->activeSelf()) << "a retry clears the last popup";
        }
        SCOPED_TRACE("dart " + std::to_string(dart + 1));
        const glm::vec3 point = Battle::GameUtil::PointOnBoard(board, 180.0f + dart * 67.0f, radii[dart % 6]);
        Land(Battle::GameUtil::ClassifyLanding(board, point));
        const glm::vec3 seen = battle->cameraOrtho->WorldToScreenPoint(point);
        ASSERT_GT(seen.y, 0.0f);
        ASSERT_LT(seen.y, static_cast<float>(engine::Screen::height()));
        EXPECT_NEAR(popup->position().x, seen.x, 1.0f);
        EXPECT_NEAR(popup->position().y, seen.y, 1.0f);

        const float startY = popup->anchoredPosition().y;
        Idle(battle->scoreTextMoveDuration + 0.05f);
        EXPECT_NEAR(popup->anchoredPosition().y - startY, battle->scoreTextOffsetY, 0.5f);
        EXPECT_NEAR(popup->position().y - seen.y, battle->scoreTextOffsetY * scale, 1.0f);
        if (dart % 3 == 2)
            Idle(3.0f);  // the round-end close-up and the next turn
    }
}

}  // namespace

// A dart near the top of the screen puts its points where they can rise
// without coming up under the round counter between the score panels: the
// counter shows the round alone, whatever the landing.
TEST_F(BattleTurnsTest, ThePopupNeverRisesIntoTheRoundCounter)
{
    auto* battle = Start<Battle::Battle501>(EGameMode::Battle_501);
    ASSERT_NE(battle, nullptr);
    auto* popup = dynamic_cast<engine::RectTransform*>(battle->scoreText->transform());
    auto* counter = dynamic_cast<engine::RectTransform*>(battle->commonBattleUI->roundNumGo->transform());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(counter, nullptr);
    const float counterBottom = counter->TransformPoint(glm::vec3(counter->rect().min(), 0.0f)).y;
    const float half = 0.5f * popup->rect().height * battle->scoreCanvas->scaleFactor();
    const float height = static_cast<float>(engine::Screen::height());
    ASSERT_LT(counterBottom, height);
    const Battle::BoardFrame board = battle->dartTarget->Frame();
    // Straight up from the bull: the treble, the double, the number ring, the
    // cabinet above the board, each still on the screen.
    const float radii[] = {0.1f, 0.16f, 0.22f, 0.26f, 0.3f, 0.34f};
    for (int dart = 0; dart < 6; ++dart) {
        SCOPED_TRACE("landing " + std::to_string(radii[dart]) + " m above the bull");
        const glm::vec3 point = Battle::GameUtil::PointOnBoard(board, 0.0f, radii[dart]);
        ASSERT_LT(battle->cameraOrtho->WorldToScreenPoint(point).y, height) << "the point is on screen";
        Land(Battle::GameUtil::ClassifyLanding(board, point));
        Idle(battle->scoreTextMoveDuration * 0.9f);
        ASSERT_TRUE(battle->scoreText->gameObject()->activeSelf());
        EXPECT_LE(popup->position().y + half, counterBottom + 1.0f) << "the points came up under the counter";
        EXPECT_EQ(battle->commonBattleUI->roundTxt->text(), std::to_string(battle->curRound));
        if (dart % 3 == 2) {
            ASSERT_TRUE(StepUntil([&] { return battle->CurPlayer == EPlayer::AI; }));
            ASSERT_TRUE(StepUntil([&] { return battle->CurPlayer == EPlayer::Player && battle->canShoot; }));
        } else {
            Idle(1.0f);
        }
    }
}

// A dart thrown over the top of the screen, or wide of it, leaves the view;
// its points still show, whole and through their rise, at the edge it left by.
TEST_F(BattleTurnsTest, ThePopupOfALandingOffTheScreenStaysOnTheScreen)
{
    auto* battle = Start<Battle::BattlePractice>(EGameMode::Practice);
    ASSERT_NE(battle, nullptr);
    auto* popup = dynamic_cast<engine::RectTransform*>(battle->scoreText->transform());
    ASSERT_NE(popup, nullptr);
    const float scale = battle->scoreCanvas->scaleFactor();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // A dart's points are a digit or two, no wider than the popup's box is high.
    const glm::vec2 half = glm::vec2(popup->rect().height) * (0.5f * scale);
    const Battle::BoardFrame board = battle->dartTarget->Frame();
    struct OffScreen {
        float angle;
        glm::vec2 edge;  // the screen edge the dart left by
    };
    const OffScreen landings[] = {{0.0f, {0.0f, 1.0f}}, {90.0f, {1.0f, 0.0f}}, {270.0f, {-1.0f, 0.0f}},
                                  {180.0f, {0.0f, -1.0f}}, {45.0f, {1.0f, 1.0f}}};
    for (const OffScreen& off : landings) {
        SCOPED_TRACE("landing at " + std::to_string(static_cast<int>(off.angle)) + " degrees");
        const glm::vec3 point = Battle::GameUtil::PointOnBoard(board, off.angle, 0.9f);
        const glm::vec3 seen = battle->cameraOrtho->WorldToScreenPoint(point);
        ASSERT_TRUE(seen.x < 0.0f || seen.x > width || seen.y < 0.0f || seen.y > height) << "the point is on screen";
        Land(Battle::GameUtil::ClassifyLanding(board, point));
        const glm::vec3 start = popup->position();
        EXPECT_GE(start.x - half.x, 0.0f);
        EXPECT_LE(start.x + half.x, width);
        EXPECT_GE(start.y - half.y, 0.0f);
        EXPECT_LE(start.y + half.y + battle->scoreTextOffsetY * scale, height);
        // Near the edge it left by, and where it left along that edge.
        if (off.edge.x == 0.0f) {
            EXPECT_NEAR(start.x, seen.x, 1.0f);
        }
        if (off.edge.y == 0.0f) {
            EXPECT_NEAR(start.y, seen.y, 1.0f);
        }
        if (off.edge.x > 0.0f) {
            EXPECT_GT(start.x, 0.75f * width);
        }
        if (off.edge.x < 0.0f) {
            EXPECT_LT(start.x, 0.25f * width);
        }
        if (off.edge.y > 0.0f) {
            EXPECT_GT(start.y, 0.6f * height);
            EXPECT_LE(start.y + half.y + (battle->scoreTextOffsetY + battle->scoreTextTopClearance) * scale,
                      height + 1.0f) << "it rises behind the score panels";
        }
        if (off.edge.y < 0.0f) {
            EXPECT_LT(start.y, 0.25f * height);
        }
        Idle(battle->scoreTextMoveDuration + 0.05f);
        EXPECT_LE(popup->position().y + half.y, height + 1.0f) << "the rise took it off the top";
        Idle(3.0f);
    }
}
