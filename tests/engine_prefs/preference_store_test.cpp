#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "support/child_process.h"
#include "support/profile_holder.h"
#include "support/scratch_dir.h"
#include "support/store_writes.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using test_support::ProfileHolder;

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  fs::path storeFile() const { return dir_ / PreferenceStore::kFileName; }

  test_support::ScratchDir scratch_{"darts-prefs"};
  const fs::path& dir_ = scratch_.path();
  LogCapture log_;
};

TEST_F(PreferenceStoreTest, SavedValuesSurviveReopeningAndUnsavedOnesDoNot) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_));
    EXPECT_FALSE(store.HasKey("player_gold"));
    EXPECT_EQ(store.GetInt("player_gold", 200), 200);
    store.SetInt("player_gold", 1234);
    store.SetInt("dart_id12", 1);
    store.SetInt("negative", -7);
    store.SetInt("doomed", 5);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("doomed");
    store.SetInt("dart_id12", 0);
    ASSERT_TRUE(store.Save());
    store.SetInt("never_saved", 9);
  }
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_EQ(reopened.GetInt("player_gold"), 1234);
  EXPECT_EQ(reopened.GetInt("dart_id12", -1), 0);
  EXPECT_EQ(reopened.GetInt("negative"), -7);
  EXPECT_FALSE(reopened.HasKey("doomed"));
  EXPECT_FALSE(reopened.HasKey("never_saved"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, KeysAreDataNotSql) {
  const std::string hostile = "x'); DROP TABLE preferences; --";
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt(hostile, 3);
    store.SetInt("kept", 4);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_EQ(reopened.GetInt(hostile), 3);
  EXPECT_EQ(reopened.GetInt("kept"), 4);
}

TEST_F(PreferenceStoreTest, DeleteAllClearsTheFileOnSave) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(reopened.GetInt("b"), 2);
}

// Saves made under a SaveTogether wait for its end and then land in one write: a game
// that dies inside one keeps none of its values, one that reaches the end keeps all.
TEST_F(PreferenceStoreTest, SavesMadeTogetherLandInOneWriteOrNotAtAll) {
  const auto buyTogether = [&](PreferenceStore& store, bool dieInside) {
    PreferenceStore::SaveTogether together(store);
    store.SetInt("player_gold", 0);
    store.Save();
    {
      PreferenceStore::SaveTogether inner(store);
      store.SetInt("dart_id3", 1);
      store.Save();
    }
    if (dieInside) _exit(0);
  };
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt("player_gold", 500);
    ASSERT_TRUE(store.Save());
  }
  ASSERT_EQ(test_support::RunInDyingChild([&] {
              PreferenceStore store;
              if (!store.Open(dir_)) return 3;
              buyTogether(store, true);
              return 4;
            }),
            0);
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(store.GetInt("player_gold"), 500) << "nothing of a change cut short";
  EXPECT_FALSE(store.HasKey("dart_id3"));

  const uint32_t writesBefore = test_support::StoreWrites(storeFile());
  buyTogether(store, false);
  EXPECT_FALSE(store.savesHeld());
  EXPECT_FALSE(store.hasPendingChanges());
  EXPECT_EQ(test_support::StoreWrites(storeFile()), writesBefore + 1);
  PreferenceStore copy;  // a second copy reads what is on disk
  copy.Open(dir_);
  EXPECT_EQ(copy.GetInt("player_gold", -1), 0);
  EXPECT_EQ(copy.GetInt("dart_id3"), 1);
}

// A child saves one new key per iteration and reports each Save that returned; it is killed
// at an arbitrary point. Every reported value must be on disk afterwards.
TEST_F(PreferenceStoreTest, KilledWriterLosesNothingThatWasSaved) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    PreferenceStore store;
    if (!store.Open(dir_)) _exit(2);
    for (int i = 1;; ++i) {
      store.SetInt("value_" + std::to_string(i), i);
      store.SetInt("last", i);
      if (!store.Save()) _exit(3);
      if (write(pipeEnds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  close(pipeEnds[1]);
  int acknowledged = 0;
  int received = 0;
  while (acknowledged < 200 && read(pipeEnds[0], &received, sizeof received) == sizeof received) {
    acknowledged = received;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
  // Saves that completed between our last read and the kill count too.
  while (read(pipeEnds[0], &received, sizeof received) == sizeof received) acknowledged = received;
  close(pipeEnds[0]);
  ASSERT_GE(acknowledged, 200);

  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_GE(reopened.GetInt("last"), acknowledged);
  for (int i = 1; i <= acknowledged; ++i) {
    ASSERT_EQ(reopened.GetInt("value_" + std::to_string(i), -1), i) << "value " << i << " was lost";
  }
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

struct Corruption {
  const char* name;
  void (*damage)(const fs::path& file);
};

void ReplaceWithGarbage(const fs::path& file) {
  WriteWholeFile(file, "this is not a preference database, just some bytes\n");
}

// Keeps the valid header and schema page but scrambles the page that holds the rows.
void ScrambleDataPage(const fs::path& file) {
  std::string bytes = ReadWholeFile(file);
  const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
  ASSERT_GE(bytes.size(), 2 * pageSize);
  for (size_t i = pageSize; i < 2 * pageSize; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
  WriteWholeFile(file, bytes);
}

class PreferenceStoreCorruptionTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<Corruption> {};

TEST_P(PreferenceStoreCorruptionTest, CorruptFileIsMovedAsideReportedAndReplaced) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt("player_gold", 777);
    ASSERT_TRUE(store.Save());
  }
  GetParam().damage(storeFile());
  const std::string damaged = ReadWholeFile(storeFile());

  PreferenceStore store;
  EXPECT_TRUE(store.Open(dir_));
  EXPECT_TRUE(store.isPersistent());
  EXPECT_EQ(store.GetInt("player_gold", 200), 200);

  ASSERT_EQ(log_.Count(LogLevel::Error), 1);
  const std::string& line = log_.lines().front().text;
  EXPECT_NE(line.find("corrupt"), std::string::npos) << line;
  EXPECT_NE(line.find(store.movedAsidePath().string()), std::string::npos) << line;

  // The damaged bytes are kept untouched for recovery.
  ASSERT_FALSE(store.movedAsidePath().empty());
  EXPECT_EQ(ReadWholeFile(store.movedAsidePath()), damaged);

  // The fresh store saves normally.
  store.SetInt("player_gold", 5);
  ASSERT_TRUE(store.Save());
  const fs::path firstCopy = store.movedAsidePath();
  store.Close();  // one owner at a time
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_EQ(reopened.GetInt("player_gold"), 5);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);

  // Damaged again and started again, within the same second: one more copy, and
  // the first one (which may hold the coins) is still there as it was.
  reopened.Close();
  GetParam().damage(storeFile());
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_NE(reopened.movedAsidePath(), firstCopy);
  EXPECT_EQ(ReadWholeFile(firstCopy), damaged);
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    copies += entry.path().filename().string().find(".corrupt-") != std::string::npos;
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(log_.Count(LogLevel::Error), 2);
}

INSTANTIATE_TEST_SUITE_P(Damage, PreferenceStoreCorruptionTest,
                         ::testing::Values(Corruption{"Garbage", ReplaceWithGarbage},
                                           Corruption{"ScrambledPage", ScrambleDataPage}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, UnusableLocationsAreReportedAndDefaultsUsed) {
  // Running as root ignores permissions, so use locations no one can write to.
  WriteWholeFile(dir_ / "a-file", "x");
  fs::create_directories(dir_ / "store-is-a-folder" / PreferenceStore::kFileName);
  const fs::path unusable[] = {dir_ / "a-file" / "saves", dir_ / "store-is-a-folder"};
  for (const fs::path& location : unusable) {
    SCOPED_TRACE(location.string());
    log_.Clear();
    PreferenceStore store;
    EXPECT_FALSE(store.Open(location));
    EXPECT_EQ(store.state(), PreferenceStore::State::MemoryOnly);
    ASSERT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_NE(log_.lines().front().text.find(location.string()), std::string::npos);
    EXPECT_TRUE(store.movedAsidePath().empty());

    EXPECT_EQ(store.GetInt("music_on", 1), 1);
    store.SetInt("music_on", 0);
    EXPECT_EQ(store.GetInt("music_on", 1), 0);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log_.Count(LogLevel::Error), 1) << "a known-unusable store reports once";
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "store-is-a-folder" / PreferenceStore::kFileName));
}

// Another process holding the file locked makes a save fail; the change is reported once,
// kept, and written by the next save that can get through.
TEST_F(PreferenceStoreTest, AFailedSaveKeepsItsChangesForTheNextSave) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir_));
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  store.SetInt("player_gold", 300);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.hasPendingChanges());
  ASSERT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log_.Contains("could not be saved"));

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  store.SetInt("play_round", 4);
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.hasPendingChanges());
  store.Close();  // one owner at a time

  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_EQ(reopened.GetInt("player_gold"), 300);
  EXPECT_EQ(reopened.GetInt("play_round"), 4);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
}

void SaveProfile(const fs::path& dir, int gold) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir));
  store.SetInt("player_gold", gold);
  store.SetInt("dart_id3", 1);
  ASSERT_TRUE(store.Save());
}

TEST_F(PreferenceStoreTest, ASecondCopyShowsTheSavedProfileAndWritesNothing) {
  SaveProfile(dir_, 4321);
  ProfileHolder first(dir_, ProfileHolder::Kind::GameCopy);
  ASSERT_TRUE(first.ready());

  PreferenceStore second;
  EXPECT_FALSE(second.Open(dir_));
  EXPECT_TRUE(second.isHeldElsewhere());
  EXPECT_EQ(second.GetInt("player_gold", 200), 4321);
  EXPECT_EQ(second.GetInt("dart_id3"), 1);
  EXPECT_TRUE(log_.Contains("another copy of the game"));

  // What the second copy does stays its own; the first copy keeps saving.
  second.SetInt("player_gold", 0);
  EXPECT_FALSE(second.Save());
  EXPECT_EQ(first.Ask('s'), 'y');
  EXPECT_EQ(first.Ask('s'), 'y');
  second.Close();
  EXPECT_EQ(first.Ask('s'), 'y');
}

TEST_F(PreferenceStoreTest, TheOwnerLetsGoWhenItCloses) {
  SaveProfile(dir_, 50);
  {
    ProfileHolder first(dir_, ProfileHolder::Kind::GameCopy);
    ASSERT_TRUE(first.ready());
    EXPECT_EQ(first.Ask('s'), 'y');
  }
  PreferenceStore next;
  EXPECT_TRUE(next.Open(dir_));
  EXPECT_EQ(next.GetInt("player_gold"), 51);
}

TEST_F(PreferenceStoreTest, AFileLockedByAnotherProgramIsNotReplacedByDefaults) {
  SaveProfile(dir_, 4321);
  ProfileHolder foreign(dir_, ProfileHolder::Kind::ForeignExclusiveLock);
  ASSERT_TRUE(foreign.ready());
  ASSERT_EQ(foreign.Ask('l'), 'y');
  PreferenceStore store;
  EXPECT_FALSE(store.Open(dir_));
  EXPECT_EQ(store.state(), PreferenceStore::State::InUse);
  EXPECT_FALSE(store.HasKey("player_gold"));
  EXPECT_TRUE(log_.Contains("locked by another program"));
  EXPECT_EQ(ReadWholeFile(storeFile()).empty(), false);
}

TEST_F(PreferenceStoreTest, ASaveMeetingABusyFileReturnsAtOnceAndKeepsItsChanges) {
  SaveProfile(dir_, 1);
  // Started first: a child forked later would inherit the store's lock.
  ProfileHolder foreign(dir_, ProfileHolder::Kind::ForeignExclusiveLock);
  ASSERT_TRUE(foreign.ready());
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir_));
  ASSERT_EQ(foreign.Ask('l'), 'y');
  store.SetInt("player_gold", 700);
  // The holder lets go only after this save has given up: a save that waited
  // on the lock would see it freed and succeed, holding up its frame.
  std::thread release([&foreign] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    foreign.Ask('u');
  });
  EXPECT_FALSE(store.Save());
  release.join();
  EXPECT_TRUE(store.hasPendingChanges());
  // Leaving gives the failed save its last chance.
  store.Close();
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_EQ(reopened.GetInt("player_gold"), 700);
}

TEST_F(PreferenceStoreTest, ValueThatIsNotAnIntegerIsReportedAndLeftInTheFile) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_));
    store.SetInt("good", 1);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO preferences VALUES ('player_gold', 'lots'),"
                         " ('blob', X'00ff'), ('nan', 'NaN')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_));
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_FALSE(store.HasKey("player_gold"));
    EXPECT_FALSE(store.HasKey("blob"));
    EXPECT_FALSE(store.HasKey("nan"));
    EXPECT_EQ(log_.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log_.Contains("\"player_gold\""));
    store.SetInt("good", 2);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* check = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &check), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(check, "SELECT value FROM preferences WHERE key = 'player_gold'", -1, &select, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "lots");
  sqlite3_finalize(select);
  sqlite3_close(check);
}

// A store made by another writer may keep its numbers as text (a value column with no
// integer affinity). They are the player's numbers: read as defaults, the starting
// coins would replace the balance at the next save.
TEST_F(PreferenceStoreTest, NumbersKeptAsTextAreReadAsNumbers) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                         "INSERT INTO preferences VALUES ('player_gold', '5555'), ('dart_id2', ' 1 '),"
                         " ('fraction', '250.75'), ('word', 'lots')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_));
    EXPECT_EQ(store.GetInt("player_gold", 200), 5555);
    EXPECT_EQ(store.GetInt("dart_id2"), 1);
    EXPECT_EQ(store.GetInt("fraction"), 250);
    EXPECT_FALSE(store.HasKey("word"));
    store.SetInt("play_round", 1);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_EQ(reopened.GetInt("player_gold", 200), 5555);
  EXPECT_EQ(reopened.GetInt("play_round"), 1);
}

// A number the game could not have written (past the 32-bit range, or with a
// fraction) is held at the nearest value it keeps: read as the default, the
// starting coins would replace the balance at the next save.
struct StoredNumber {
  const char* name;
  const char* sql;
  int expected;
  friend void PrintTo(const StoredNumber& number, std::ostream* out) { *out << number.sql; }
};

class PreferenceStoreNumberTest : public PreferenceStoreTest,
                                  public ::testing::WithParamInterface<StoredNumber> {};

TEST_P(PreferenceStoreNumberTest, NumbersOutsideTheRangeAreHeldAtItsEnds) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(dir_));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
  const std::string insert = std::string("INSERT INTO preferences VALUES ('player_gold', ") + GetParam().sql + ")";
  ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir_));
  EXPECT_EQ(store.GetInt("player_gold", 200), GetParam().expected);
  ASSERT_EQ(log_.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log_.Contains("read as " + std::to_string(GetParam().expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Stored, PreferenceStoreNumberTest,
    ::testing::Values(StoredNumber{"PastTheTop", "99999999999", std::numeric_limits<int>::max()},
                      StoredNumber{"BelowTheBottom", "-99999999999", std::numeric_limits<int>::min()},
                      StoredNumber{"Fraction", "250.75", 250},
                      StoredNumber{"HugeReal", "1e300", std::numeric_limits<int>::max()},
                      StoredNumber{"Infinite", "-9e999", std::numeric_limits<int>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

// Deleted, or replaced, under the running game: without a look before each
// save, every later save would go into the unlinked file and the next start
// would find the starting coins.
struct LostFile {
  const char* name;
  void (*lose)(const fs::path& dir);
  friend void PrintTo(const LostFile& lost, std::ostream* out) { *out << lost.name; }
};

class PreferenceStoreLostFileTest : public PreferenceStoreTest,
                                    public ::testing::WithParamInterface<LostFile> {};

TEST_P(PreferenceStoreLostFileTest, TheProfileIsWrittenWholeAtItsPlaceAgain) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(dir_));
  store.SetInt("player_gold", 4321);
  store.SetInt("dart_id3", 1);
  ASSERT_TRUE(store.Save());

  GetParam().lose(dir_);
  store.SetInt("play_round", 2);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(log_.Contains("removed or replaced"));
  const int reported = log_.Count(LogLevel::Error);
  store.SetInt("play_round", 3);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(log_.Count(LogLevel::Error), reported) << "reported once";
  {
    PreferenceStore second;
    EXPECT_FALSE(second.Open(dir_));
    EXPECT_TRUE(second.isHeldElsewhere()) << "the profile stays this copy's alone";
  }
  store.Close();

  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_EQ(reopened.GetInt("player_gold"), 4321);
  EXPECT_EQ(reopened.GetInt("dart_id3"), 1);
  EXPECT_EQ(reopened.GetInt("play_round"), 3);
  EXPECT_FALSE(reopened.HasKey("stranger")) << "the game's profile, not the replacement's";
}

INSTANTIATE_TEST_SUITE_P(
    Lost, PreferenceStoreLostFileTest,
    ::testing::Values(LostFile{"FileDeleted", [](const fs::path& dir) { fs::remove(dir / PreferenceStore::kFileName); }},
                      LostFile{"FolderDeleted", [](const fs::path& dir) { fs::remove_all(dir); }},
                      LostFile{"FileReplaced",
                               [](const fs::path& dir) {
                                 const fs::path other = dir / "other.db";
                                 sqlite3* db = nullptr;
                                 sqlite3_open(other.c_str(), &db);
                                 sqlite3_exec(db,
                                              "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL,"
                                              " value INTEGER NOT NULL) WITHOUT ROWID;"
                                              " INSERT INTO preferences VALUES ('stranger', 9)",
                                              nullptr, nullptr, nullptr);
                                 sqlite3_close(db);
                                 fs::rename(other, dir / PreferenceStore::kFileName);
                               }},
                      LostFile{"ReplacedByGarbage",
                               [](const fs::path& dir) {
                                 const fs::path other = dir / "garbage";
                                 WriteWholeFile(other, std::string(8192, '\x5a'));
                                 fs::rename(other, dir / PreferenceStore::kFileName);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy started after the folder went away made a profile of its own there
// and holds it: the first copy's next save must not write over it.
TEST_F(PreferenceStoreTest, AProfileACopyStartedSinceHoldsIsLeftToIt) {
  PreferenceStore first;
  ASSERT_TRUE(first.Open(dir_));
  first.SetInt("player_gold", 4321);
  ASSERT_TRUE(first.Save());
  fs::remove_all(dir_);

  PreferenceStore second;
  ASSERT_TRUE(second.Open(dir_));
  second.SetInt("player_gold", 999);
  second.SetInt("second_only", 1);
  ASSERT_TRUE(second.Save());

  first.SetInt("play_round", 7);
  EXPECT_FALSE(first.Save());
  EXPECT_TRUE(first.isHeldElsewhere());
  EXPECT_TRUE(first.isNotSaving()) << "the window says so";
  EXPECT_EQ(first.GetInt("player_gold"), 4321) << "the first copy still shows its own";
  first.Close();

  second.SetInt("play_round", 2);
  EXPECT_TRUE(second.Save());
  second.Close();
  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(dir_));
  EXPECT_EQ(reopened.GetInt("player_gold"), 999);
  EXPECT_EQ(reopened.GetInt("second_only"), 1);
  EXPECT_EQ(reopened.GetInt("play_round"), 2);
}

// A table of the store's name that another program made: left as it is, and
// the store says at once that it cannot save, rather than failing every save
// with a message that names no cause.
TEST_F(PreferenceStoreTest, ATableOfAnotherShapeIsLeftAsItIsAndReportedAtOpen) {
  const char* shapes[] = {
      "CREATE TABLE preferences (k, v); INSERT INTO preferences VALUES ('player_gold', 5000)",
      "CREATE TABLE preferences (key TEXT, value TEXT); INSERT INTO preferences VALUES ('player_gold', '5000')",
  };
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    fs::remove(storeFile());
    log_.Clear();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, shape, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string before = ReadWholeFile(storeFile());

    PreferenceStore store;
    EXPECT_FALSE(store.Open(dir_));
    EXPECT_EQ(store.state(), PreferenceStore::State::MemoryOnly);
    EXPECT_TRUE(store.isNotSaving());
    ASSERT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains("progress will not be saved"));
    store.SetInt("player_gold", 1);
    EXPECT_FALSE(store.Save());
    store.Close();
    EXPECT_EQ(ReadWholeFile(storeFile()), before);
  }
}

// Saves need a journal beside the file. A folder that takes no new file is
// found at open, so the player learns it before earning anything; the saved
// values are still shown.
TEST_F(PreferenceStoreTest, AReadOnlyFolderIsReportedAtOpenAndItsValuesShown) {
  SaveProfile(dir_, 4321);
  const int result = test_support::RunInDyingChild([this] {
    // Root writes anywhere: the check runs as a user the folder refuses.
    if (geteuid() == 0) {
      for (const fs::path& path : {dir_, storeFile(), dir_ / "preferences.lock"})
        if (chown(path.c_str(), 65534, 65534) != 0) return 10;
      if (setgid(65534) != 0 || setuid(65534) != 0) return 11;
    }
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    PreferenceStore store;
    if (store.Open(dir_)) return 1;
    if (store.state() != PreferenceStore::State::MemoryOnly || !store.isNotSaving()) return 2;
    if (store.GetInt("player_gold", 200) != 4321 || store.GetInt("dart_id3") != 1) return 3;
    if (!log_.Contains("read-only")) return 4;
    return 0;
  });
  fs::permissions(dir_, fs::perms::owner_all);
  EXPECT_EQ(result, 0);
}

TEST(DataDirectoryTest, ExplicitThenEnvironmentThenXdgThenHome) {
  struct SavedEnv {
    const char* name;
    std::string value;
    bool present;
  };
  SavedEnv saved[] = {{"DARTS_DATA_DIR", "", false}, {"XDG_DATA_HOME", "", false}, {"HOME", "", false}};
  for (SavedEnv& env : saved) {
    if (const char* value = std::getenv(env.name)) env = {env.name, value, true};
  }

  setenv("HOME", "/home/player", 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("DARTS_DATA_DIR");
  EXPECT_EQ(engine::ResolveDataDirectory(), fs::path("/home/player/.local/share/darts"));
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(engine::ResolveDataDirectory(), fs::path("/xdg/darts"));
  setenv("DARTS_DATA_DIR", "/env/dir", 1);
  EXPECT_EQ(engine::ResolveDataDirectory(), fs::path("/env/dir"));
  EXPECT_EQ(engine::ResolveDataDirectory("/cli/dir"), fs::path("/cli/dir"));

  for (const SavedEnv& env : saved) {
    if (env.present) {
      setenv(env.name, env.value.c_str(), 1);
    } else {
      unsetenv(env.name);
    }
  }
}

}  // namespace
