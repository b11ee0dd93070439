// Real matches played by the scripted player, to the result window: the
// window's table shows the battle's own figures for both sides, the
// lifetime record of the rule set and difficulty takes the match once, and
// the statistics screen shows that record.

#include <algorithm>
#include <cmath>
#include <string>

#include "battle_fixture.h"
#include "common/util.h"
#include "screen_rect.h"
#include "content/windows/stats_window.h"
#include "darts/core/match_records.h"
#include "darts/ui/screens/battle_windows.h"
#include "darts/ui/screens/stats_ui_scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/app_platform.h"
#include "platform/sdk_manager.h"
#include "tests/e2e_menus/menu_host.h"
#include "tests/support/scratch_dir.h"

namespace e2e_battle {
namespace {

using Core::EDifficulty;
using Core::EGameMode;
using UI::ResultUIScene;
using UI::StatsUIScene;

constexpr int kMatchFrames = 60 * 60 * 20;

struct RecordCase {
    EGameMode mode;
    const char* name;
    // The first row of the result window's table and of the lifetime average.
    const char* firstRow;
};

// The rule set's average worked from the battle's own counts, in hundredths.
int32_t ExpectedAverage(EGameMode mode, const Battle::SideStats& side)
{
    switch (mode) {
    case EGameMode::Criket: return static_cast<int32_t>(std::lround(300.0 * side.marks / side.dartsThrown));
    case EGameMode::AroundTheClock: return side.dartsToFinish * 100;
    default: return static_cast<int32_t>(std::lround(300.0 * side.pointsScored / side.dartsThrown));
    }
}

class MatchRecordsFlowTest : public BattleTest, public ::testing::WithParamInterface<RecordCase> {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        Ovrant::Darts::Content::Windows::RegisterStatsWindowScene();
    }

    void Start(EGameMode mode)
    {
        BattleTest::Start(mode, EDifficulty::Normal, 6.0f);
        AddWindowManagerCanvas();
    }

    // Plays the match out and waits for the result window.
    ResultUIScene* PlayToResult()
    {
        EXPECT_TRUE(PlayUntil([&] { return battle()->isBattleOver; }, kMatchFrames));
        EXPECT_TRUE(harness->backend().StepUntil([&] { return WindowShown(EUISceneEnum::ResultUIScene); }, 600));
        return static_cast<ResultUIScene*>(UIManager::Instance()->GetUIWindow(EUISceneEnum::ResultUIScene));
    }

    const Core::MatchRecord& Record() const { return profile()->Records().Record(GetParam().mode, EDifficulty::Normal); }
};

TEST_P(MatchRecordsFlowTest, TheResultAndTheStatisticsShowTheBattlesFigures)
{
    const RecordCase& c = GetParam();
    Start(c.mode);
    ResultUIScene* result = PlayToResult();
    ASSERT_NE(result, nullptr);
    const Battle::MatchStats stats = battle()->GetMatchStats();
    ASSERT_GT(stats.player.dartsThrown, 0);
    ASSERT_GT(stats.computer.dartsThrown, 0);

    // The table beside the win or loss panel, read off the window's texts.
    EXPECT_TRUE(result->matchStatsPanel->gameObject()->activeInHierarchy());
    EXPECT_EQ(result->statLabels[0]->text(), c.firstRow);
    const std::vector<ResultUIScene::StatLine> lines = ResultUIScene::MatchStatLines(c.mode, stats);
    for (size_t i = 0; i < ResultUIScene::kStatLines; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(result->statRows[i]->activeSelf(), i < lines.size());
        if (i >= lines.size())
            continue;
        EXPECT_EQ(result->statLabels[i]->text(), lines[i].label);
        EXPECT_EQ(result->statPlayer[i]->text(), lines[i].player);
        EXPECT_EQ(result->statComputer[i]->text(), lines[i].computer);
    }
    // The table's plate and frame fit its rows, however many the rule set has.
    const ScreenRect table = OnScreen(*result->matchStatsPanel->gameObject());
    const ScreenRect frame =
        OnScreen(*Ovrant::Common::Utility::Util::FindChild(result->matchStatsPanel->gameObject(), "Edge"));
    EXPECT_TRUE(table.Contains(frame) && frame.Contains(table)) << "the frame does not follow the table";
    const ScreenRect lastRow = OnScreen(*result->statRows[lines.size() - 1]);
    EXPECT_TRUE(table.Contains(lastRow));
    EXPECT_LT(table.bottom, lastRow.bottom) << "the table ends under its last row";
    EXPECT_GT(table.bottom, lastRow.bottom - 40.0f) << "no empty rows under the last one";
    const auto darts = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.label == "Darts thrown"; });
    ASSERT_NE(darts, lines.end());
    EXPECT_EQ(darts->player, std::to_string(stats.player.dartsThrown));
    EXPECT_EQ(darts->computer, std::to_string(stats.computer.dartsThrown));
    if (c.mode != EGameMode::AroundTheClock) {
        EXPECT_EQ(lines[0].player, Core::FormatHundredths(ExpectedAverage(c.mode, stats.player), 2));
        EXPECT_EQ(lines[0].computer, Core::FormatHundredths(ExpectedAverage(c.mode, stats.computer), 2));
    }

    // The lifetime record took the match once, with the battle's figures.
    const bool won = battle()->PlayerWin;
    const bool counted = c.mode != EGameMode::AroundTheClock || stats.player.dartsToFinish > 0;
    EXPECT_EQ(Record().played, 1);
    EXPECT_EQ(Record().won, won ? 1 : 0);
    const Core::AverageKind kind = Core::AverageKindOf(c.mode);
    EXPECT_EQ(Record().LifetimeAverage(kind), counted ? ExpectedAverage(c.mode, stats.player) : 0);
    EXPECT_EQ(Record().bestAverage, Record().LifetimeAverage(kind)) << "one match: its average is the best";
    if (kind.has180s) {
        EXPECT_EQ(Record().visits180, stats.player.visits180);
    }
    if (kind.hasCheckout) {
        EXPECT_EQ(Record().bestCheckout, won ? stats.player.bestCheckout : 0);
    }

    // The statistics screen shows the record under its difficulty.
    UIManager::Instance()->ShowUIWindow(EUISceneEnum::StatsUIScene, false);
    harness->backend().StepSeconds(1.0f);
    auto* screen = static_cast<StatsUIScene*>(UIManager::Instance()->GetUIWindow(EUISceneEnum::StatsUIScene));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->shownMode(), c.mode) << "opens on the rule set just played";
    const size_t normal = static_cast<size_t>(EDifficulty::Normal);
    const auto cell = [&](StatsUIScene::ERow row) { return screen->cells[static_cast<size_t>(row)][normal]->text(); };
    EXPECT_EQ(cell(StatsUIScene::ERow::Played), "1");
    EXPECT_EQ(cell(StatsUIScene::ERow::Won), won ? "1" : "0");
    EXPECT_EQ(cell(StatsUIScene::ERow::LifetimeAverage),
              counted ? Core::FormatHundredths(ExpectedAverage(c.mode, stats.player), kind.decimals) : "-");
    if (c.mode != EGameMode::AroundTheClock) {
        EXPECT_EQ(cell(StatsUIScene::ERow::LifetimeAverage), result->statPlayer[0]->text())
            << "the statistics screen and the result window read the same match alike";
    }
    EXPECT_EQ(screen->cells[static_cast<size_t>(StatsUIScene::ERow::Played)][0]->text(), "0") << "Easy untouched";
    screen->Back();
    harness->backend().StepSeconds(1.0f);

    // A retry starts a new match without counting the old one again.
    result->Retry();
    Idle(3.0f);
    EXPECT_FALSE(battle()->isBattleOver);
    EXPECT_EQ(Record().played, 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchRecordsFlowTest,
                         ::testing::Values(RecordCase{EGameMode::Battle_301, "301", "3-dart average"},
                                           RecordCase{EGameMode::Battle_501, "501", "3-dart average"},
                                           RecordCase{EGameMode::CountUp, "CountUp", "Points per round"},
                                           RecordCase{EGameMode::Criket, "Cricket", "Marks per round"},
                                           RecordCase{EGameMode::AroundTheClock, "AroundTheClock", "Darts to finish"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleTest, AMatchLeftBeforeItsEndKeepsNoRecord)
{
    Start(EGameMode::Battle_501, EDifficulty::Easy, 6.0f);
    ASSERT_TRUE(PlayUntil([&] { return landings.size() >= 9; }, kMatchFrames));
    frame()->ExitBattle();
    Idle(2.0f);
    const Core::MatchRecord& record = profile()->Records().Record(EGameMode::Battle_501, EDifficulty::Easy);
    EXPECT_EQ(record.played, 0);
    EXPECT_EQ(record.averageParts, 0);
    EXPECT_FALSE(prefs.HasKey(Core::MatchRecords::KeyOf(EGameMode::Battle_501, EDifficulty::Easy, "played")));
}

// The game stopped after a match is decided and before its result window pays
// (during the closing close-up, or at the rating prompt that stands in for the
// result): the profile on disk then holds the match's record and its coins as
// owed, and the next start pays them, once. A result window that pays leaves
// nothing owed.
TEST_F(BattleTest, AMatchDecidedButNotShownIsPaidAtTheNextStart)
{
    const test_support::ScratchDir scratch("darts-owed-reward");
    ASSERT_TRUE(prefs.Open(scratch.path()));
    Start(EGameMode::Battle_501, EDifficulty::Normal, 6.0f);
    AddWindowManagerCanvas();
    const int gold = profile()->Gold();
    // What a kill would leave: the file as it stands (every save is durable),
    // read by a profile as the next start reads it.
    const auto nextStartGold = [&](const char* name) {
        const std::filesystem::path copy = scratch.path() / name;
        std::filesystem::create_directories(copy);
        std::filesystem::copy_file(scratch.path() / engine::PreferenceStore::kFileName,
                                   copy / engine::PreferenceStore::kFileName);
        engine::PreferenceStore store;
        EXPECT_TRUE(store.Open(copy));
        const int started = Battle::Player::PlayerProfile(*configuration, store).Gold();
        store.Close();
        EXPECT_TRUE(store.Open(copy));
        EXPECT_EQ(Battle::Player::PlayerProfile(*configuration, store).Gold(), started) << "paid once";
        EXPECT_EQ(store.GetInt("stats_501_normal_played"), 1) << name;
        return started;
    };

    ASSERT_TRUE(PlayUntil([&] { return battle()->isBattleOver; }, kMatchFrames));
    Idle(0.1f);
    ASSERT_FALSE(WindowShown(EUISceneEnum::ResultUIScene));
    const int reward = configuration->MatchReward(EDifficulty::Normal, battle()->PlayerWin);
    EXPECT_EQ(nextStartGold("killed-before-the-result"), gold + reward);

    ASSERT_TRUE(harness->backend().StepUntil([&] { return WindowShown(EUISceneEnum::ResultUIScene); }, 600));
    EXPECT_EQ(profile()->Gold(), gold + reward);
    EXPECT_EQ(nextStartGold("after-the-result"), gold + reward);
    prefs.Close();
}

}  // namespace
}  // namespace e2e_battle

namespace e2e_battle {
namespace {

constexpr int kNativeMatchFrames = 60 * 60 * 20;

// A host with a native advertisement ready.
class NativeAdHost : public e2e_menus::MenuHost {
public:
    int CanPlayNativeAd() override { return 1; }
};

TEST_F(BattleTest, WithANativeAdTheMatchsTableGoesAboveIt)
{
    Ovrant::Common::AppPlatform::Set(Ovrant::Common::RuntimePlatform::Android);
    Ovrant::Common::SDKManager::SetHost(std::make_shared<NativeAdHost>());
    Start(EGameMode::Battle_501, EDifficulty::Easy, 6.0f);
    AddWindowManagerCanvas();
    ASSERT_TRUE(PlayUntil([&] { return battle()->isBattleOver; }, kNativeMatchFrames));
    ASSERT_TRUE(harness->backend().StepUntil([&] { return WindowShown(EUISceneEnum::ResultUIScene); }, 600));
    auto* result = static_cast<ResultUIScene*>(UIManager::Instance()->GetUIWindow(EUISceneEnum::ResultUIScene));
    ASSERT_TRUE(result->readyToShowNative);

    const ScreenRect table = OnScreen(*result->matchStatsPanel->gameObject());
    const ScreenRect native = OnScreen(*result->nativeImg->gameObject());
    const ScreenRect screen{0.0f, 0.0f, 1080.0f, 1920.0f};
    EXPECT_TRUE(screen.Contains(table)) << "the table runs off the screen";
    EXPECT_GE(table.bottom, native.top) << "the table covers the advertisement";
    EXPECT_TRUE(result->statRows[ResultUIScene::kStatLines - 1]->activeInHierarchy());

    Ovrant::Common::SDKManager::SetHost(nullptr);
    Ovrant::Common::AppPlatform::Set(Ovrant::Common::RuntimePlatform::Desktop);
}

}  // namespace
}  // namespace e2e_battle
