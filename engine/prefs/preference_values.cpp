/*
 * Edits change the value map at once and mark the key dirty; Save passes both to WritePending and
 * drops the marks only once it succeeds. A dirty key missing from the map tells the write to
 * delete that row. SaveTogether counts its holders in the store, so saves asked for meanwhile
 * become one.
 */
#include "engine/prefs/preference_store.h"

#include <chrono>
#include <ctime>

#include "engine/core/log.h"

// What every store keeps the same: the values in memory, the pending-change
// book-keeping and the save's error reporting. Where the values live on
// storage (a SQLite file, the browser's storage) is the other half.

namespace engine {

std::string PreferenceStore::CorruptCopySuffix() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return std::string(".corrupt-") + text;
}

PreferenceStore& PreferenceStore::Shared() {
  static PreferenceStore shared;
  return shared;
}

void PreferenceStore::Close() {
  // Must come before the clearing below: it may retry a failed save, which reads the state, values
  // and marks.
  CloseDatabase();
  state_ = State::NotOpened;
  values_.clear();
  dirtyKeys_.clear();
  clearAll_ = false;
  lastSaveFailed_ = false;
  movedAsidePath_.clear();
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    found->second = value;
  }
  dirtyKeys_.emplace(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  dirtyKeys_.emplace(key);
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // Older marks are needless, since the write empties the table first; keys set after this are
  // marked again and inserted afterwards.
  dirtyKeys_.clear();
  clearAll_ = true;
}

bool PreferenceStore::Save() {
  if (heldSaves_ > 0) {
    saveAsked_ = true;
    return false;
  }
  if (state_ != State::Persistent) return false;
  if (!hasPendingChanges()) return true;

  std::string reason;
  if (!WritePending(reason)) {
    // Only the first of a run of failures is logged; a successful save rearms the message.
    if (!lastSaveFailed_) {
      Log::Error("Preferences could not be saved to " + filePath_.string() + " (" + reason +
                 "); the changes are kept and retried on the next save");
    }
    lastSaveFailed_ = true;
    return false;
  }
  dirtyKeys_.clear();
  clearAll_ = false;
  lastSaveFailed_ = false;
  return true;
}

PreferenceStore::SaveTogether::~SaveTogether() {
  // With two holders, the first to end takes the count from 2 to 1 and returns; the second reaches
  // 0 and saves, if asked.
  if (--store_.heldSaves_ > 0 || !store_.saveAsked_) return;
  store_.saveAsked_ = false;
  store_.Save();
}

void PreferenceStore::FallBackToMemory() { state_ = State::MemoryOnly; }

}  // namespace engine
