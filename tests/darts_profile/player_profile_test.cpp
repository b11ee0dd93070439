#include "darts/core/player_profile.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Ovrant::Darts::GameLogic::Battle::Player::PlayerProfile;
using Ovrant::Darts::GameLogic::Core::DartType;
using Ovrant::Darts::GameLogic::Core::GameConfiguration;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PlayerProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.initOwnGold = 200;
    config_.dartConfiguration.defaultDart = DartType{3, "icon/default", "tex/default"};
    config_.dartConfiguration.allDartList = {DartType{3, "icon/dup", "tex/dup-of-default"},
                                             DartType{7, "icon/7", "tex/7"},
                                             DartType{12, "icon/12", "tex/12"},
                                             DartType{12, "icon/12b", "tex/12-second"}};
    OpenStore();
  }
  void TearDown() override { store_.reset(); }

  // A fresh store on the same folder: what the next run of the game would read.
  void OpenStore() {
    store_ = std::make_unique<PreferenceStore>();
    store_->Open(dir_);
  }
  PlayerProfile NewProfile() { return PlayerProfile(config_, *store_); }

  test_support::ScratchDir scratch_{"darts-profile"};
  const fs::path& dir_ = scratch_.path();
  GameConfiguration config_;
  std::unique_ptr<PreferenceStore> store_;
  LogCapture log_;
};

TEST_F(PlayerProfileTest, FirstRunStartsWithTheDefaults) {
  const PlayerProfile profile = NewProfile();
  EXPECT_EQ(profile.Gold(), 200);
  EXPECT_EQ(profile.curUseDartID(), 3);
  EXPECT_TRUE(profile.IsDartOwned(3));
  EXPECT_FALSE(profile.IsDartOwned(7));
  EXPECT_TRUE(profile.FirstShoot());
  EXPECT_FALSE(profile.Rated());
  EXPECT_EQ(profile.PlayRound(), 0);
  EXPECT_EQ(profile.FullScreenWatchCnt(), 0);

  // Only the equipped dart is written on creation; the default dart never gets an ownership key.
  OpenStore();
  EXPECT_EQ(store_->GetInt("use_dart_id", -1), 3);
  for (const char* key : {"player_gold", "play_round", "rate_game", "first_shoot", "fullscreen_watch_count", "dart_id3"}) {
    EXPECT_FALSE(store_->HasKey(key)) << key;
  }
}

TEST_F(PlayerProfileTest, EveryChangeIsSavedWithoutAnExplicitSaveStep) {
  // The child plays a session and dies without any shutdown; the parent is the next run.
  store_.reset();  // the child is the one copy that owns the profile
  ASSERT_EQ(test_support::RunInDyingChild([&] {
              PreferenceStore store;
              if (!store.Open(dir_)) return 2;
              PlayerProfile profile(config_, store);
              profile.GainGold(650);
              profile.ConsumeGold(500);
              profile.BuyDart(12);
              profile.curUseDartID(12);
              profile.IncrementPlayRound();
              profile.IncrementPlayRound();
              profile.RatedGame();
              profile.ShootDart();
              profile.FullScreenWatchCnt(2);
              return 0;
            }),
            0);

  OpenStore();
  const PlayerProfile next = NewProfile();
  EXPECT_EQ(next.Gold(), 350);
  EXPECT_EQ(next.curUseDartID(), 12);
  EXPECT_TRUE(next.IsDartOwned(12));
  EXPECT_FALSE(next.IsDartOwned(7));
  EXPECT_EQ(next.PlayRound(), 2);
  EXPECT_TRUE(next.Rated());
  EXPECT_FALSE(next.FirstShoot());
  EXPECT_EQ(next.FullScreenWatchCnt(), 2);
  EXPECT_EQ(next.UseDartTexture(), "tex/12");
}

TEST_F(PlayerProfileTest, SpendingNeverGoesBelowZeroAndGainsDoNotWrap) {
  PlayerProfile profile = NewProfile();
  profile.ConsumeGold(250);
  EXPECT_EQ(profile.Gold(), 0);
  profile.GainGold(INT_MAX);
  profile.GainGold(100);
  EXPECT_EQ(profile.Gold(), INT_MAX);
  OpenStore();
  EXPECT_EQ(store_->GetInt("player_gold"), INT_MAX);
}


// Two matches decided in one run before either result window paid (one left
// from its pause window as it was decided): both are owed, and collecting
// pays them once.
TEST_F(PlayerProfileTest, OwedMatchCoinsAddUpAndArePaidOnce) {
  PlayerProfile profile = NewProfile();
  EXPECT_EQ(profile.CollectMatchReward(), 0) << "nothing owed, nothing paid";
  profile.OweMatchReward(10);
  profile.OweMatchReward(20);
  EXPECT_EQ(profile.CollectMatchReward(), 30);
  EXPECT_EQ(profile.CollectMatchReward(), 0);
  EXPECT_EQ(profile.Gold(), 230);
  OpenStore();
  EXPECT_EQ(NewProfile().Gold(), 230);
}
TEST_F(PlayerProfileTest, AMatchCountStoredAtTheTopStaysThere) {
  store_->SetInt("play_round", INT_MAX);
  ASSERT_TRUE(store_->Save());
  PlayerProfile profile = NewProfile();
  profile.IncrementPlayRound();
  EXPECT_EQ(profile.PlayRound(), INT_MAX);
  OpenStore();
  EXPECT_EQ(store_->GetInt("play_round"), INT_MAX);
}

TEST_F(PlayerProfileTest, StoredValuesAreReadByTheirRules) {
  struct Stored {
    const char* key;
    int value;
  };
  const Stored odd[] = {{"rate_game", 2},         {"first_shoot", 2},          {"dart_id7", 2},
                        {"dart_id12", 1},         {"player_gold", INT_MIN},    {"play_round", -5},
                        {"fullscreen_watch_count", -99999}};
  for (const Stored& entry : odd) store_->SetInt(entry.key, entry.value);
  ASSERT_TRUE(store_->Save());

  const PlayerProfile profile = NewProfile();
  EXPECT_EQ(profile.Gold(), 0) << "never a negative balance";
  EXPECT_EQ(profile.PlayRound(), 0);
  EXPECT_EQ(profile.FullScreenWatchCnt(), 0);
  EXPECT_FALSE(profile.Rated()) << "only 1 means rated";
  EXPECT_FALSE(profile.FirstShoot()) << "anything but 0 means a dart was thrown";
  EXPECT_FALSE(profile.IsDartOwned(7)) << "only 1 means owned";
  EXPECT_TRUE(profile.IsDartOwned(12));
}

TEST_F(PlayerProfileTest, ADartBoughtNowIsOwnedAtOnceButNotEquipped) {
  PlayerProfile profile = NewProfile();
  profile.BuyDart(7);
  EXPECT_TRUE(profile.IsDartOwned(7));
  EXPECT_EQ(profile.curUseDartID(), 3);
  EXPECT_EQ(profile.Gold(), 200) << "buying does not charge";
}

TEST_F(PlayerProfileTest, FirstThrowIsWrittenOnlyOnce) {
  PlayerProfile profile = NewProfile();
  profile.ShootDart();
  EXPECT_FALSE(profile.FirstShoot());
  EXPECT_EQ(store_->GetInt("first_shoot"), 1);
  store_->DeleteKey("first_shoot");
  profile.ShootDart();
  EXPECT_FALSE(store_->HasKey("first_shoot"));
}

TEST_F(PlayerProfileTest, EquippedTextureComesFromTheDefaultOrTheFirstMatchingSkin) {
  PlayerProfile profile = NewProfile();
  const std::pair<int, const char*> cases[] = {
      {3, "tex/default"}, {7, "tex/7"}, {12, "tex/12"}, {99, ""}};
  for (const auto& [id, texture] : cases) {
    profile.curUseDartID(id);
    EXPECT_EQ(profile.UseDartTexture(), texture) << "dart " << id;
  }
}

// A damaged save must never quietly turn into a new player: the run says so in one error line
// and the damaged file is kept, untouched, next to the fresh one.
TEST_F(PlayerProfileTest, CorruptStoreIsReportedAndTheOldCoinsStayRecoverable) {
  NewProfile().GainGold(4800);
  store_.reset();
  const fs::path file = dir_ / PreferenceStore::kFileName;
  std::string bytes = ReadWholeFile(file);
  const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  for (size_t i = 0; i < pageSize; ++i) bytes[i] ^= 0x5a;  // destroy the header page
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  OpenStore();
  PlayerProfile profile = NewProfile();
  EXPECT_EQ(profile.Gold(), 200);
  ASSERT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log_.Contains("corrupt"));
  ASSERT_FALSE(store_->movedAsidePath().empty());
  EXPECT_TRUE(log_.Contains(store_->movedAsidePath().string()));

  // Undoing the damage on the kept copy gives the coins back.
  profile.GainGold(1);
  std::string kept = ReadWholeFile(store_->movedAsidePath());
  ASSERT_EQ(kept, bytes) << "the new run's writes never touch the kept file";
  for (size_t i = 0; i < pageSize; ++i) kept[i] ^= 0x5a;
  const fs::path repairedDir = dir_ / "repaired";
  fs::create_directories(repairedDir);
  std::ofstream(repairedDir / PreferenceStore::kFileName, std::ios::binary) << kept;
  PreferenceStore repaired;
  ASSERT_TRUE(repaired.Open(repairedDir));
  EXPECT_EQ(PlayerProfile(config_, repaired).Gold(), 5000);
}

// A store another process holds locked cannot be read. Defaults in its place would show
// the player reset coins, so the store holds nothing and says it is in use; whatever still
// happens in that run writes nothing, so the coins on disk are there next time.
TEST_F(PlayerProfileTest, UnreadableStoreNeverOverwritesTheSavedCoins) {
  NewProfile().GainGold(800);
  store_.reset();

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / PreferenceStore::kFileName).c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  OpenStore();
  EXPECT_EQ(store_->state(), PreferenceStore::State::InUse);
  EXPECT_FALSE(store_->HasKey("player_gold"));
  {
    PlayerProfile locked = NewProfile();
    locked.ConsumeGold(200);
    EXPECT_EQ(locked.Gold(), 0);
  }
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  OpenStore();
  EXPECT_EQ(NewProfile().Gold(), 1000);
}

}  // namespace
