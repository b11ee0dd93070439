// The statistics screen over a profile with records: the table shows the
// chosen rule set's records per difficulty, the tabs switch rule sets and
// the back button returns to the window below.

#include <gtest/gtest.h>

#include <climits>

#include "darts/core/match_records.h"
#include "darts/ui/screens/stats_ui_scene.h"
#include "engine/core/rect_transform.h"
#include "engine/render/font.h"
#include "engine/ui/text.h"
#include "screens_fixture.h"

namespace screens_test {
namespace {

using Ovrant::Darts::GameLogic::Core::AverageKindOf;
using Ovrant::Darts::GameLogic::Core::EDifficulty;
using Ovrant::Darts::GameLogic::Core::EGameMode;
using Ovrant::Darts::GameLogic::Core::MatchRecord;
using Ovrant::Darts::GameLogic::UI::StatsUIScene;
using Row = StatsUIScene::ERow;

class StatsScreenTest : public ScreensTest {
 protected:
  std::string Cell(Row row, EDifficulty difficulty) const {
    return stats->cells[static_cast<size_t>(row)][static_cast<size_t>(difficulty)]->text();
  }
  StatsUIScene* stats = nullptr;
};

TEST_F(StatsScreenTest, TheTableShowsTheRecordsOfTheChosenRuleSet) {
  auto& records = profile().Records();
  records.Add(EGameMode::Battle_501, EDifficulty::Hard, true, {501, 15, 121, 1});
  records.Add(EGameMode::Battle_501, EDifficulty::Hard, false, {380, 27, 0, 0});
  records.Add(EGameMode::Criket, EDifficulty::Easy, true, {18, 24, 0, 0});
  frame->SetGameMode(EGameMode::Criket);

  stats = Open<StatsUIScene>(Scene::StatsUIScene);
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->shownMode(), EGameMode::Criket) << "opens on the rule set last played";
  EXPECT_EQ(stats->ruleSetTxt->text(), "CRICKET");
  EXPECT_EQ(stats->averageKindTxt->text(), "MARKS PER ROUND");
  EXPECT_EQ(Cell(Row::Played, EDifficulty::Easy), "1");
  EXPECT_EQ(Cell(Row::BestAverage, EDifficulty::Easy), "2.25");
  EXPECT_EQ(Cell(Row::BestCheckout, EDifficulty::Easy), "-") << "Cricket has no checkout";
  EXPECT_EQ(Cell(Row::Played, EDifficulty::Hard), "0");
  EXPECT_EQ(Cell(Row::LifetimeAverage, EDifficulty::Hard), "-");

  Tap(stats, "Tab501");
  EXPECT_EQ(stats->shownMode(), EGameMode::Battle_501);
  EXPECT_EQ(stats->ruleSetTxt->text(), "501");
  EXPECT_EQ(Cell(Row::Played, EDifficulty::Hard), "2");
  EXPECT_EQ(Cell(Row::Won, EDifficulty::Hard), "1");
  EXPECT_EQ(Cell(Row::WinRate, EDifficulty::Hard), "50%");
  EXPECT_EQ(Cell(Row::BestAverage, EDifficulty::Hard), "100.20");
  // 881 points in 42 darts.
  EXPECT_EQ(Cell(Row::LifetimeAverage, EDifficulty::Hard), "62.93");
  EXPECT_EQ(Cell(Row::BestCheckout, EDifficulty::Hard), "121");
  EXPECT_EQ(Cell(Row::Visits180, EDifficulty::Hard), "1");
  EXPECT_EQ(Cell(Row::Played, EDifficulty::Easy), "0");
  EXPECT_EQ(Cell(Row::WinRate, EDifficulty::Easy), "-");
  EXPECT_FALSE(Find(stats, "TabMark")->activeSelf()) << "the first mark is 301's, not shown";

  Tap(stats, "BackButton");
  backend.StepSeconds(1.0f);
  EXPECT_FALSE(IsShowing(Scene::StatsUIScene));
}

// Counts stop at the top of their range rather than wrap; the table still shows them, each
// figure inside its own cell, clear of the next difficulty's column.
TEST_F(StatsScreenTest, TheLargestFiguresStayInsideTheirCells) {
  ASSERT_NE(engine::Font::Default(), nullptr);
  for (EDifficulty difficulty : {EDifficulty::Easy, EDifficulty::Normal, EDifficulty::Hard})
    profile().Records().Add(EGameMode::Battle_501, difficulty, true, {INT_MAX, 1, 170, INT_MAX});
  frame->SetGameMode(EGameMode::Battle_501);
  stats = Open<StatsUIScene>(Scene::StatsUIScene);
  ASSERT_NE(stats, nullptr);
  backend.Step();  // the figures fit themselves at the end of a frame
  EXPECT_EQ(Cell(Row::Visits180, EDifficulty::Normal), "2147483647");
  for (size_t row = 0; row < StatsUIScene::kRows; ++row) {
    for (size_t d = 0; d < StatsUIScene::kDifficulties; ++d) {
      const engine::Text& cell = *stats->cells[row][d];
      const float drawn = engine::Font::Default()->MeasureLine(cell.text(), static_cast<float>(cell.fontSize));
      EXPECT_LE(drawn, cell.rectTransform()->rect().width + 0.5f)
          << StatsUIScene::RowLabel(static_cast<Row>(row)) << " " << d << ": \"" << cell.text() << "\"";
      EXPECT_GE(cell.fontSize, 20) << "still readable";
    }
  }
}

TEST(StatsCells, EachRowReadsTheRecordByTheRuleSetsMeasure) {
  MatchRecord record;
  record.played = 3;
  record.won = 2;
  record.averageTotal = 105;
  record.averageParts = 3;
  record.bestAverage = 3100;
  record.bestCheckout = 0;
  record.visits180 = 4;
  const auto clock = AverageKindOf(EGameMode::AroundTheClock);
  EXPECT_EQ(StatsUIScene::CellText(record, clock, Row::WinRate), "67%");
  EXPECT_EQ(StatsUIScene::CellText(record, clock, Row::BestAverage), "31.0");
  EXPECT_EQ(StatsUIScene::CellText(record, clock, Row::LifetimeAverage), "35.0");
  EXPECT_EQ(StatsUIScene::CellText(record, clock, Row::Visits180), "-");
  const auto countUp = AverageKindOf(EGameMode::CountUp);
  EXPECT_EQ(StatsUIScene::CellText(record, countUp, Row::LifetimeAverage), "105.00");
  EXPECT_EQ(StatsUIScene::CellText(record, countUp, Row::Visits180), "4");
  EXPECT_EQ(StatsUIScene::CellText(record, AverageKindOf(EGameMode::Battle_301), Row::BestCheckout), "-")
      << "no checkout yet";
  record.won = 9;  // a damaged store: never more than all
  EXPECT_EQ(StatsUIScene::CellText(record, countUp, Row::WinRate), "100%");
}

// A rate rounded to a whole percent never claims every match won after a loss, nor none after a win.
TEST(StatsCells, AWinRateReadsAllOrNoneOnlyWhenItIs) {
  struct Case {
    int played, won;
    const char* rate;
  };
  for (const Case& c : {Case{200, 199, "99%"}, Case{201, 1, "1%"}, Case{200, 200, "100%"}, Case{200, 0, "0%"},
                        Case{8, 1, "13%"}}) {
    MatchRecord record;
    record.played = c.played;
    record.won = c.won;
    EXPECT_EQ(StatsUIScene::CellText(record, AverageKindOf(EGameMode::Battle_501), Row::WinRate), c.rate)
        << c.won << " of " << c.played;
  }
}

// A match in which every dart missed was still played: its averages read 0.00, as its result
// window did, and only a record nothing has counted towards shows "-".
TEST(StatsCells, AMatchWithoutAPointAveragesZeroNotNothing) {
  MatchRecord scoreless;
  scoreless.played = 1;
  scoreless.averageParts = 24;
  for (EGameMode mode : {EGameMode::Battle_501, EGameMode::Criket, EGameMode::CountUp}) {
    SCOPED_TRACE(StatsUIScene::RuleSetName(mode));
    EXPECT_EQ(StatsUIScene::CellText(scoreless, AverageKindOf(mode), Row::BestAverage), "0.00");
    EXPECT_EQ(StatsUIScene::CellText(scoreless, AverageKindOf(mode), Row::LifetimeAverage), "0.00");
    EXPECT_EQ(StatsUIScene::CellText(MatchRecord{}, AverageKindOf(mode), Row::LifetimeAverage), "-");
  }
  MatchRecord unfinished;
  unfinished.played = 1;
  EXPECT_EQ(StatsUIScene::CellText(unfinished, AverageKindOf(EGameMode::AroundTheClock), Row::BestAverage), "-")
      << "never reached the bull: no darts to finish";
}

}  // namespace
}  // namespace screens_test
