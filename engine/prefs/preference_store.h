#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// The name of the folder the game keeps its saved state in, below the user's data directory.
inline constexpr const char* kGameDataFolder = "darts";

// Where saved state lives: an explicit directory (the game's --data-dir) wins, then the
// DARTS_DATA_DIR environment variable, then $XDG_DATA_HOME/darts, then ~/.local/share/darts.
std::filesystem::path ResolveDataDirectory(std::string_view explicitDirectory = {});

// Key-value preferences with 32-bit integer values. Reads come from memory; SetInt only
// changes memory; Save writes every pending change in one transaction and returns once it
// is on disk. A store that cannot be opened keeps working in memory (defaults, no
// persistence) after one error line, so the game never stops over its save file; a corrupt
// file is renamed aside rather than deleted, so the player's data stays recoverable.
// The desktop keeps the values in a SQLite file; the browser build keeps them in the
// page's localStorage under the same name (engine/platform/web).
class PreferenceStore {
 public:
  // One process owns a store at a time: Open takes an exclusive lock beside the file.
  // A second copy of the game on the same profile finds it taken, loads the saved
  // values read-only (so the player still sees their coins) and writes nothing
  // (ReadOnly). A file that another program keeps locked past a short wait at start-up
  // is not replaced by defaults: the store reports InUse and holds nothing. Saves of
  // the owner never wait on a lock: a busy file keeps the changes pending for the next
  // save, and closing gives a failed save one last try.
  enum class State { NotOpened, Persistent, MemoryOnly, ReadOnly, InUse };

  static constexpr const char* kFileName = "preferences.db";

  PreferenceStore() = default;
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The store the game shares; in memory until the application opens it.
  static PreferenceStore& Shared();

  // Opens (creating if needed) the store file in directory and loads every value.
  // Returns false when the store fell back to memory only; the reason has been logged.
  bool Open(const std::filesystem::path& directory);
  // Drops the file and every value; pending changes are lost unless saved first.
  void Close();

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes pending changes durably. False when nothing could be written (memory-only
  // store, or a failed write, which is logged and retried by the next Save), and while
  // a SaveTogether holds the saves back.
  bool Save();

  // Holds back every Save made while it lives and makes them one save when the last one
  // ends: the values of one change that touches several keys (the coins paid and the dart
  // they bought) reach storage in one transaction, so a crash keeps all or none of them.
  class SaveTogether {
   public:
    explicit SaveTogether(PreferenceStore& store) : store_(store) { ++store_.heldSaves_; }
    ~SaveTogether();
    SaveTogether(const SaveTogether&) = delete;
    SaveTogether& operator=(const SaveTogether&) = delete;

   private:
    PreferenceStore& store_;
  };
  bool savesHeld() const { return heldSaves_ > 0; }

  State state() const { return state_; }
  bool isPersistent() const { return state_ == State::Persistent; }
  // Another copy of the game holds the profile: the values are its, nothing is saved.
  bool isHeldElsewhere() const { return state_ == State::ReadOnly; }
  const std::filesystem::path& filePath() const { return filePath_; }
  // Where the last corrupt file was moved, empty when none was.
  const std::filesystem::path& movedAsidePath() const { return movedAsidePath_; }
  bool hasPendingChanges() const { return !dirtyKeys_.empty() || clearAll_; }
  // The player's progress is not reaching storage: the store was opened but keeps
  // memory only, another copy holds it, or the last save failed.
  bool isNotSaving() const {
    return state_ == State::MemoryOnly || state_ == State::ReadOnly ||
           (state_ == State::Persistent && lastSaveFailed_);
  }

 private:
  enum class OpenResult { Ok, Corrupt, Unavailable, Busy };
  enum class LockResult { Owned, HeldElsewhere, Unsupported };

  LockResult TakeOwnerLock(const std::filesystem::path& directory, std::string& reason);
  void ReleaseOwnerLock();
  bool OpenHeldElsewhere();
  void CloseConnection();
  OpenResult OpenDatabase(std::string& reason);
  OpenResult LoadAllValues(std::string& reason);
  bool MoveCorruptFileAside(std::string& reason);
  bool WritePending(std::string& reason);
  // Before a save: a file deleted or replaced since it was opened is made anew at its
  // path with every value in memory. False (with the reason) when that failed.
  bool ReopenIfMoved(std::string& reason);
  void CloseDatabase();
  void FallBackToMemory();
  // ".corrupt-<UTC time>": the name a corrupt store's copy is kept under.
  static std::string CorruptCopySuffix();

  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  State state_ = State::NotOpened;
  std::filesystem::path filePath_;
  std::filesystem::path movedAsidePath_;
  std::map<std::string, int, std::less<>> values_;
  std::set<std::string, std::less<>> dirtyKeys_;  // set or deleted since the last save
  bool clearAll_ = false;
  bool lastSaveFailed_ = false;
  int heldSaves_ = 0;
  bool saveAsked_ = false;  // a Save came while held
};

}  // namespace engine
