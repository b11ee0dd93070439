#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>

#include "engine/core/log.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string EnvValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool IsCorruption(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Opening happens before the first frame, so it may wait out another program's
// transaction; a save happens inside a frame and never waits.
constexpr int kOpenPatienceMs = 3000;
constexpr int kClosePatienceMs = 1000;
constexpr const char* kLockFileName = "preferences.lock";
constexpr const char* kUpsertSql =
    "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// A prepared statement that finalizes itself, so every early return cleans up.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool prepared() const { return rc_ == SQLITE_OK; }
  int prepareResult() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

int Execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

}  // namespace

fs::path ResolveDataDirectory(std::string_view explicitDirectory) {
  if (!explicitDirectory.empty()) return fs::path(explicitDirectory);
  if (const std::string fromEnv = EnvValue("DARTS_DATA_DIR"); !fromEnv.empty())
    return fs::path(fromEnv);
  if (const std::string xdg = EnvValue("XDG_DATA_HOME"); !xdg.empty())
    return fs::path(xdg) / kGameDataFolder;
  const std::string home = EnvValue("HOME");
  const fs::path base = home.empty() ? fs::current_path() : fs::path(home);
  return base / ".local" / "share" / kGameDataFolder;
}

PreferenceStore::~PreferenceStore() { CloseDatabase(); }

bool PreferenceStore::Open(const fs::path& directory) {
  Close();
  filePath_ = directory / kFileName;

  std::error_code error;
  fs::create_directories(directory, error);
  if (error) {
    Log::Error("Preferences unavailable: cannot create folder " + directory.string() + " (" +
               error.message() + "); playing with defaults, progress will not be saved");
    FallBackToMemory();
    return false;
  }

  std::string reason;
  switch (TakeOwnerLock(directory, reason)) {
    case LockResult::Owned: break;
    case LockResult::HeldElsewhere: return OpenHeldElsewhere();
    case LockResult::Unsupported:
      Log::Warning("Preferences: cannot lock " + (directory / kLockFileName).string() + " (" + reason +
                   "); two copies of the game could share the profile");
      break;
  }
  OpenResult result = OpenDatabase(reason);
  if (result == OpenResult::Corrupt) {
    const std::string corruption = reason;
    CloseConnection();  // the lock stays: the fresh file is this process's too
    values_.clear();
    if (!MoveCorruptFileAside(reason)) {
      Log::Error("Preference file " + filePath_.string() + " is corrupt (" + corruption +
                 ") and could not be moved aside (" + reason +
                 "); playing with defaults, progress will not be saved");
      FallBackToMemory();
      return false;
    }
    Log::Error("Preference file " + filePath_.string() + " is corrupt (" + corruption +
               "); moved aside to " + movedAsidePath_.string() + ", starting from defaults");
    result = OpenDatabase(reason);
  }
  if (result == OpenResult::Busy) {
    // Defaults in place of the saved coins would look like lost progress.
    Log::Error("Preference file " + filePath_.string() + " is locked by another program (" + reason +
               "); close it and start the game again");
    CloseDatabase();
    values_.clear();
    state_ = State::InUse;
    return false;
  }
  if (result != OpenResult::Ok) {
    Log::Error("Preferences unavailable: cannot open " + filePath_.string() + " (" + reason +
               "); playing with defaults, progress will not be saved");
    CloseDatabase();
    values_.clear();
    FallBackToMemory();
    return false;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    // The values are still worth showing; only writing them back is impossible.
    Log::Error("Preference file " + filePath_.string() +
               " is read-only; progress will not be saved");
    CloseDatabase();
    FallBackToMemory();
    return false;
  }
#ifndef __EMSCRIPTEN__
  // A save needs its journal beside the file: a folder that takes no new file
  // would let the game play on and fail at the first coin it tries to keep.
  if (::access(directory.c_str(), W_OK) != 0) {
    const int accessError = errno;
    Log::Error("Preference folder " + directory.string() + " is read-only (" + std::strerror(accessError) +
               "); progress will not be saved");
    CloseDatabase();
    FallBackToMemory();
    return false;
  }
#endif
  sqlite3_busy_timeout(db_, 0);
  state_ = State::Persistent;
  return true;
}

PreferenceStore::LockResult PreferenceStore::TakeOwnerLock(const fs::path& directory, std::string& reason) {
#ifdef __EMSCRIPTEN__
  (void)directory;
  reason = "one page holds the store";
  return LockResult::Owned;
#else
  const fs::path lockPath = directory / kLockFileName;
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = std::strerror(errno);
    return LockResult::Unsupported;
  }
  // Held for as long as the store is open; the kernel lets go if the process dies.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    reason = std::strerror(error);
    return error == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Unsupported;
  }
  lockFd_ = fd;
  return LockResult::Owned;
#endif
}

void PreferenceStore::ReleaseOwnerLock() {
#ifndef __EMSCRIPTEN__
  if (lockFd_ >= 0) ::close(lockFd_);
#endif
  lockFd_ = -1;
}

bool PreferenceStore::OpenHeldElsewhere() {
  values_.clear();
  if (!fs::exists(filePath_)) {
    state_ = State::ReadOnly;
  } else {
    int rc = sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string reason;
    OpenResult result = OpenResult::Unavailable;
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db_, kOpenPatienceMs);
      result = LoadAllValues(reason);
    } else {
      reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    // The file is the owner's; this copy keeps no handle on it.
    CloseDatabase();
    if (result != OpenResult::Ok) {
      values_.clear();
      Log::Error("Preference file " + filePath_.string() + " is held by another copy of the game and cannot be read (" +
                 reason + "); close the other copy and start again");
      state_ = State::InUse;
      return false;
    }
    state_ = State::ReadOnly;
  }
  Log::Error("Preference file " + filePath_.string() +
             " is held by another copy of the game; this copy shows the saved values and saves nothing");
  return false;
}

PreferenceStore::OpenResult PreferenceStore::OpenDatabase(std::string& reason) {
  const int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(filePath_.c_str(), &db_, openFlags, nullptr);
  if (rc != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenPatienceMs);

  // FULL makes every committed transaction reach the disk before COMMIT returns, which is
  // what lets a save promise durability.
  rc = Execute(db_, "PRAGMA synchronous=FULL");
  if (rc == SQLITE_OK) {
    Statement check(db_, "PRAGMA quick_check");
    rc = check.prepareResult();
    if (check.prepared()) {
      rc = sqlite3_step(check.get());
      if (rc == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!verdict || std::string_view(verdict) != "ok") {
          reason = verdict ? verdict : "integrity check failed";
          return OpenResult::Corrupt;
        }
        rc = SQLITE_OK;
      }
    }
  }
  if (rc == SQLITE_OK) {
    rc = Execute(db_,
                 "CREATE TABLE IF NOT EXISTS preferences ("
                 " key TEXT PRIMARY KEY NOT NULL,"
                 " value INTEGER NOT NULL) WITHOUT ROWID");
  }
  if (rc == SQLITE_OK) {
    // A table of that name made by something else (no unique key, say) would fail
    // every save; found now, the file is left as it is and the player told at once.
    Statement upsert(db_, kUpsertSql);
    rc = upsert.prepareResult();
  }
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    if (IsBusy(rc)) return OpenResult::Busy;
    return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
  }
  return LoadAllValues(reason);
}

PreferenceStore::OpenResult PreferenceStore::LoadAllValues(std::string& reason) {
  values_.clear();
  Statement select(db_, "SELECT key, value FROM preferences");
  int rc = select.prepareResult();
  if (select.prepared()) {
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
      if (!key) continue;
      // A number kept as text ('5555', by a writer whose column has no integer
      // affinity) is a number all the same: read as the default, it would be
      // overwritten by the starting coins at the next save.
      sqlite3_value* stored = sqlite3_value_dup(sqlite3_column_value(select.get(), 1));
      const int type = stored ? sqlite3_value_numeric_type(stored) : SQLITE_NULL;
      const double number = stored ? sqlite3_value_double(stored) : 0.0;
      const sqlite3_int64 whole = stored ? sqlite3_value_int64(stored) : 0;
      sqlite3_value_free(stored);
      if ((type != SQLITE_INTEGER && type != SQLITE_FLOAT) || std::isnan(number)) {
        // Left in the file untouched until the key is written again, so it can be inspected.
        Log::Warning(std::string("Preference \"") + key + "\" in " + filePath_.string() +
                     " is not a number; its default is used");
        continue;
      }
      // A number past the 32-bit range (or with a fraction) is held at the nearest
      // value the game keeps, as the game holds a balance at the top: reading it as
      // the default would hand the player the starting coins at the next save.
      constexpr int kLowest = std::numeric_limits<int>::min();
      constexpr int kHighest = std::numeric_limits<int>::max();
      int value = 0;
      if (type == SQLITE_INTEGER) {
        value = static_cast<int>(std::clamp<sqlite3_int64>(whole, kLowest, kHighest));
      } else {
        value = static_cast<int>(std::clamp(std::trunc(number), double{kLowest}, double{kHighest}));
      }
      if (type != SQLITE_INTEGER || value != whole) {
        Log::Warning(std::string("Preference \"") + key + "\" in " + filePath_.string() +
                     " is not a 32-bit integer; it is read as " + std::to_string(value));
      }
      values_.emplace(key, value);
    }
    if (rc == SQLITE_DONE) return OpenResult::Ok;
  }
  reason = sqlite3_errmsg(db_);
  if (IsBusy(rc)) return OpenResult::Busy;
  return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
}

bool PreferenceStore::MoveCorruptFileAside(std::string& reason) {
  const fs::path base = WithSuffix(filePath_, CorruptCopySuffix());
  fs::path target = base;
  for (int attempt = 2; fs::exists(target); ++attempt)
    target = WithSuffix(base, "-" + std::to_string(attempt));

  std::error_code error;
  fs::rename(filePath_, target, error);
  if (error) {
    reason = error.message();
    return false;
  }
  // A journal belongs to the file it was written for; keep the pair together.
  for (const char* companion : {"-journal", "-wal", "-shm"}) {
    const fs::path from = WithSuffix(filePath_, companion);
    if (fs::exists(from)) fs::rename(from, WithSuffix(target, companion), error);
  }
  movedAsidePath_ = target;
  return true;
}

bool PreferenceStore::ReopenIfMoved(std::string& reason) {
  int moved = 0;
  if (db_ && (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || !moved))
    return true;
  // Deleted or replaced under the running game: the open handle would take every save
  // into a file that no later run finds. The values in memory are the profile; they
  // are written whole to a file at the old place.
  if (db_) {
    Log::Error("Preference file " + filePath_.string() +
               " was removed or replaced while the game ran; the profile is written there again");
    CloseConnection();
  }
  std::error_code error;
  fs::create_directories(filePath_.parent_path(), error);
#ifndef __EMSCRIPTEN__
  // Gone with its folder, the lock keeps out no second copy, and one started since
  // may own the file now: the lock is taken again before anything is written, and a
  // profile another copy holds is left to it.
  const fs::path directory = filePath_.parent_path();
  const fs::path lockPath = directory / kLockFileName;
  struct stat held {}, atPlace {};
  if (lockFd_ < 0 || ::fstat(lockFd_, &held) != 0 || ::stat(lockPath.c_str(), &atPlace) != 0 ||
      atPlace.st_ino != held.st_ino || atPlace.st_dev != held.st_dev) {
    ReleaseOwnerLock();
    std::string lockReason;
    const LockResult lock = TakeOwnerLock(directory, lockReason);
    if (lock == LockResult::HeldElsewhere) {
      Log::Error("Preference file " + filePath_.string() +
                 " is held by another copy of the game started since it was removed; this copy saves nothing");
      state_ = State::ReadOnly;
      reason = "held by another copy of the game";
      return false;
    }
    if (lock == LockResult::Unsupported)
      Log::Warning("Preferences: cannot lock " + lockPath.string() + " again (" + lockReason +
                   "); two copies of the game could share the profile");
  }
#endif
  std::map<std::string, int, std::less<>> kept = std::move(values_);
  OpenResult result = OpenDatabase(reason);
  if (result == OpenResult::Corrupt) {
    // What took the profile's place is kept aside, as at start-up; the profile
    // in memory takes the place back.
    const std::string corruption = reason;
    CloseConnection();
    if (MoveCorruptFileAside(reason)) {
      Log::Error("Preference file " + filePath_.string() + " put in the profile's place is corrupt (" + corruption +
                 "); moved aside to " + movedAsidePath_.string());
      result = OpenDatabase(reason);
    }
  }
  values_ = std::move(kept);
  if (result != OpenResult::Ok) {
    CloseConnection();
    return false;  // tried again at the next save
  }
  reason.clear();
  sqlite3_busy_timeout(db_, 0);
  clearAll_ = true;
  for (const auto& entry : values_) dirtyKeys_.insert(entry.first);
  return true;
}

bool PreferenceStore::WritePending(std::string& reason) {
  if (!ReopenIfMoved(reason)) return false;
  int rc = Execute(db_, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && clearAll_) rc = Execute(db_, "DELETE FROM preferences");
  if (rc == SQLITE_OK) {
    Statement upsert(db_, kUpsertSql);
    // The reason is taken where the failure happened: a later call replaces SQLite's message.
    rc = upsert.prepareResult();
    if (rc != SQLITE_OK) reason = sqlite3_errmsg(db_);
    Statement remove(db_, "DELETE FROM preferences WHERE key = ?1");
    if (rc == SQLITE_OK) {
      rc = remove.prepareResult();
      if (rc != SQLITE_OK) reason = sqlite3_errmsg(db_);
    }
    for (auto key = dirtyKeys_.begin(); rc == SQLITE_OK && key != dirtyKeys_.end(); ++key) {
      const auto value = values_.find(*key);
      sqlite3_stmt* statement = value != values_.end() ? upsert.get() : remove.get();
      sqlite3_reset(statement);
      sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
      if (value != values_.end()) sqlite3_bind_int64(statement, 2, value->second);
      rc = sqlite3_step(statement);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
      else reason = sqlite3_errmsg(db_);
    }
  } else {
    reason = sqlite3_errmsg(db_);
  }
  if (rc == SQLITE_OK) rc = Execute(db_, "COMMIT");
  if (rc == SQLITE_OK) return true;

  if (reason.empty()) reason = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) Execute(db_, "ROLLBACK");
  return false;
}

void PreferenceStore::CloseDatabase() {
  if (state_ == State::Persistent && lastSaveFailed_ && hasPendingChanges()) {
    // A save that met a busy file kept its changes for the next one; leaving is the
    // last chance and may wait for the lock. The failure was reported already.
    if (db_) sqlite3_busy_timeout(db_, kClosePatienceMs);
    std::string ignored;
    WritePending(ignored);
  }
  CloseConnection();
  ReleaseOwnerLock();
}

void PreferenceStore::CloseConnection() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace engine
