// Lifetime records per rule set and difficulty: what a match adds, how the
// averages and bests are worked out, and that they come back after a crash.

#include "darts/core/match_records.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <vector>

#include "darts/core/game_configuration.h"
#include "darts/core/player_profile.h"
#include "engine/prefs/preference_store.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Ovrant::Darts::GameLogic::Battle::Player::PlayerProfile;
using Ovrant::Darts::GameLogic::Core::AverageKindOf;
using Ovrant::Darts::GameLogic::Core::EDifficulty;
using Ovrant::Darts::GameLogic::Core::EGameMode;
using Ovrant::Darts::GameLogic::Core::FormatHundredths;
using Ovrant::Darts::GameLogic::Core::GameConfiguration;
using Ovrant::Darts::GameLogic::Core::MatchFigures;
using Ovrant::Darts::GameLogic::Core::MatchRecord;
using Ovrant::Darts::GameLogic::Core::MatchRecords;
using engine::PreferenceStore;

class MatchRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reopen(); }
  void TearDown() override { store_.reset(); }
  // What the next run of the game reads.
  void Reopen() {
    store_ = std::make_unique<PreferenceStore>();
    ASSERT_TRUE(store_->Open(dir_));
  }

  test_support::ScratchDir scratch_{"darts-records"};
  const fs::path& dir_ = scratch_.path();
  std::unique_ptr<PreferenceStore> store_;
};

struct Match {
  bool won;
  MatchFigures figures;
};

struct RecordCase {
  const char* name;
  EGameMode mode;
  std::vector<Match> matches;
  // Worked by hand.
  int played, won;
  const char* best;
  const char* lifetime;
  int bestCheckout, visits180;
};

class MatchRecordsCaseTest : public MatchRecordsTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(MatchRecordsCaseTest, MatchesAddUpToTheRecord) {
  const RecordCase& c = GetParam();
  {
    MatchRecords records(*store_);
    for (const Match& match : c.matches) records.Add(c.mode, EDifficulty::Normal, match.won, match.figures);
  }
  Reopen();
  const MatchRecords next(*store_);
  const MatchRecord& record = next.Record(c.mode, EDifficulty::Normal);
  const auto kind = AverageKindOf(c.mode);
  EXPECT_EQ(record.played, c.played);
  EXPECT_EQ(record.won, c.won);
  EXPECT_EQ(record.BestAverageText(kind), c.best);
  EXPECT_EQ(record.LifetimeAverageText(kind), c.lifetime);
  EXPECT_EQ(record.bestCheckout, c.bestCheckout);
  EXPECT_EQ(record.visits180, c.visits180);
  for (EDifficulty other : {EDifficulty::Easy, EDifficulty::Hard}) EXPECT_EQ(next.Record(c.mode, other).played, 0);
}

INSTANTIATE_TEST_SUITE_P(
    RuleSets, MatchRecordsCaseTest,
    ::testing::Values(
        // 501 in 18 darts (83.50), then 400 of 501 in 30 darts (40.00): 901 * 3 / 48 = 56.3125.
        RecordCase{"X01", EGameMode::Battle_501, {{true, {501, 18, 81, 2}}, {false, {400, 30, 0, 0}}},
                   2, 1, "83.50", "56.31", 81, 2},
        // 30 darts without a point: an average of nothing scored, not an empty record.
        RecordCase{"X01Scoreless", EGameMode::Battle_301, {{false, {0, 30, 0, 0}}}, 1, 0, "0.00", "0.00", 0, 0},
        // Cricket: 14 marks in 21 darts (2.00 a round), 9 in 24 (1.125): 23 * 3 / 45 = 1.5333.
        RecordCase{"Cricket", EGameMode::Criket, {{true, {14, 21, 0, 0}}, {false, {9, 24, 0, 0}}},
                   2, 1, "2.00", "1.53", 0, 0},
        // Count Up: 24 darts each, 480 and 600 points: best 75.00, lifetime 1080 * 3 / 48 = 67.50.
        RecordCase{"CountUp", EGameMode::CountUp, {{false, {480, 24, 0, 0}}, {true, {600, 24, 0, 1}}},
                   2, 1, "75.00", "67.50", 0, 1},
        // Around the Clock: fewer darts is better; a match not finished adds to played only.
        RecordCase{"AroundTheClock", EGameMode::AroundTheClock,
                   {{true, {40, 1, 0, 0}}, {true, {31, 1, 0, 0}}, {false, {0, 0, 0, 0}}}, 3, 2, "31.0", "35.5", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchRecordsTest, RecordsOfTheProfileSurviveACrashRightAfterTheMatch) {
  GameConfiguration config;
  // The child finishes two matches and dies without any shutdown; the parent is the next run.
  store_.reset();  // the child is the one copy that owns the profile
  ASSERT_EQ(test_support::RunInDyingChild([&] {
              PreferenceStore store;
              if (!store.Open(dir_)) return 2;
              PlayerProfile profile(config, store);
              profile.Records().Add(EGameMode::Battle_301, EDifficulty::Hard, true, {301, 12, 100, 0});
              profile.Records().Add(EGameMode::Criket, EDifficulty::Easy, false, {6, 30, 0, 0});
              return 0;
            }),
            0);

  Reopen();
  const PlayerProfile next(config, *store_);
  const MatchRecord& x01 = next.Records().Record(EGameMode::Battle_301, EDifficulty::Hard);
  EXPECT_EQ(x01.played, 1);
  EXPECT_EQ(x01.won, 1);
  EXPECT_EQ(x01.bestAverage, 7525);
  EXPECT_EQ(x01.bestCheckout, 100);
  EXPECT_EQ(next.Records().Record(EGameMode::Criket, EDifficulty::Easy).averageParts, 30);
  EXPECT_EQ(store_->GetInt("stats_301_hard_played"), 1);
  EXPECT_EQ(store_->GetInt("stats_cricket_easy_total"), 6);
}

TEST_F(MatchRecordsTest, PracticeAndUnknownValuesKeepNothing) {
  MatchRecords records(*store_);
  records.Add(EGameMode::Practice, EDifficulty::Easy, true, {60, 3, 0, 1});
  records.Add(static_cast<EGameMode>(9), EDifficulty::Easy, true, {60, 3, 0, 1});
  records.Add(EGameMode::Battle_501, static_cast<EDifficulty>(3), true, {60, 3, 0, 1});
  EXPECT_EQ(records.Record(EGameMode::Practice, EDifficulty::Easy).played, 0);
  Reopen();
  EXPECT_FALSE(store_->HasKey(MatchRecords::KeyOf(EGameMode::Practice, EDifficulty::Easy, "played")));
  EXPECT_FALSE(store_->HasKey(MatchRecords::KeyOf(EGameMode::Battle_501, EDifficulty::Easy, "played")));
}

TEST_F(MatchRecordsTest, ADamagedOrFullRecordNeitherWrapsNorLosesItsAverage) {
  const auto key = [](const char* field) { return MatchRecords::KeyOf(EGameMode::Battle_501, EDifficulty::Easy, field); };
  store_->SetInt(key("played"), INT_MAX);
  store_->SetInt(key("won"), -5);
  // Sums near the top, with an average of 60.00.
  store_->SetInt(key("total"), 2000000000);
  store_->SetInt(key("parts"), 100000000);
  store_->SetInt(key("180s"), INT_MAX - 1);
  store_->Save();

  MatchRecords records(*store_);
  EXPECT_EQ(records.Record(EGameMode::Battle_501, EDifficulty::Easy).won, 0) << "a negative count reads as none";
  records.Add(EGameMode::Battle_501, EDifficulty::Easy, true, {INT_MAX / 2, 10000, 0, 5});
  const MatchRecord& record = records.Record(EGameMode::Battle_501, EDifficulty::Easy);
  EXPECT_EQ(record.played, INT_MAX);
  EXPECT_EQ(record.won, 1);
  EXPECT_EQ(record.visits180, INT_MAX);
  EXPECT_GT(record.averageTotal, 0);
  EXPECT_GT(record.averageParts, 0);
  // Halved to 1e9 / 5e7 before the match was added: (1e9 + 1073741823) / (5e7 + 1e4) darts.
  const double expected = 3.0 * (1e9 + 1073741823.0) / (5e7 + 1e4);
  EXPECT_NEAR(record.LifetimeAverage(AverageKindOf(EGameMode::Battle_501)) / 100.0, expected, 0.01);
}

TEST(MatchRecordFormat, AveragesReadWithTheirDecimalsAndADashForNone) {
  EXPECT_EQ(MatchRecord{}.BestAverageText(AverageKindOf(EGameMode::Battle_501)), "-");
  EXPECT_EQ(MatchRecord{}.LifetimeAverageText(AverageKindOf(EGameMode::Battle_501)), "-");
  EXPECT_EQ(FormatHundredths(0, 2), "0.00");
  EXPECT_EQ(FormatHundredths(5467, 2), "54.67");
  EXPECT_EQ(FormatHundredths(3850, 1), "38.5");
  EXPECT_EQ(FormatHundredths(3855, 1), "38.6") << "halves go up";
  EXPECT_EQ(FormatHundredths(7, 2), "0.07");
}

}  // namespace
