// The preference store of the browser build: the values live in the page's
// localStorage as one JSON object under the store's name, so one Save is one
// atomic setItem. localStorage is written synchronously into the browser's
// own process, which keeps it when the page reloads or its tab is killed.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"

namespace engine {
namespace {

// Status of a storage call: the item, no item, or no storage at all (a
// privacy mode or a full quota throws).
enum StorageStatus { kStorageOk = 0, kStorageAbsent = 1, kStorageUnavailable = 2 };

// clang-format off
EM_JS(char*, BrowserStorageGet, (const char* key, int* status), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) { HEAP32[status >> 2] = 1; return 0; }
    HEAP32[status >> 2] = 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    HEAP32[status >> 2] = 2;
    return 0;
  }
});

EM_JS(int, BrowserStorageSet, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 0;
  } catch (e) {
    return 2;
  }
});
// clang-format on

StorageStatus ReadItem(const std::string& key, std::string& text) {
  int status = kStorageUnavailable;
  char* value = BrowserStorageGet(key.c_str(), &status);
  if (value) {
    text = value;
    std::free(value);
  }
  return static_cast<StorageStatus>(status);
}

}  // namespace

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::Open(const std::filesystem::path& directory) {
  Close();
  filePath_ = directory / kFileName;
  std::string reason;
  OpenResult result = OpenDatabase(reason);
  if (result == OpenResult::Corrupt) {
    const std::string corruption = reason;
    values_.clear();
    if (!MoveCorruptFileAside(reason)) {
      Log::Error("Stored preferences " + filePath_.string() + " are corrupt (" + corruption +
                 ") and could not be kept aside (" + reason +
                 "); playing with defaults, progress will not be saved");
      FallBackToMemory();
      return false;
    }
    Log::Error("Stored preferences " + filePath_.string() + " are corrupt (" + corruption + "); kept aside as " +
               movedAsidePath_.string() + ", starting from defaults");
    result = OpenResult::Ok;
  }
  if (result != OpenResult::Ok) {
    Log::Error("Preferences unavailable: the browser's storage cannot be used (" + reason +
               "); playing with defaults, progress will not be saved");
    values_.clear();
    FallBackToMemory();
    return false;
  }
  state_ = State::Persistent;
  return true;
}

PreferenceStore::OpenResult PreferenceStore::OpenDatabase(std::string& reason) { return LoadAllValues(reason); }

// The whole record in one read: its shape is checked, then its values taken.
PreferenceStore::OpenResult PreferenceStore::LoadAllValues(std::string& reason) {
  std::string text;
  const StorageStatus status = ReadItem(filePath_.string(), text);
  if (status == kStorageUnavailable) {
    reason = "localStorage refused access";
    return OpenResult::Unavailable;
  }
  values_.clear();
  if (status == kStorageAbsent) return OpenResult::Ok;
  const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
  if (stored.is_discarded() || !stored.is_object()) {
    reason = "not a JSON object";
    return OpenResult::Corrupt;
  }
  for (const auto& [key, value] : stored.items()) {
    if (!value.is_number()) {
      // Dropped from the record at the next save; the default stands meanwhile.
      Log::Warning("Preference \"" + key + "\" in " + filePath_.string() + " is not a number; its default is used");
      continue;
    }
    // A number past the 32-bit range (or with a fraction) is held at the nearest
    // value the game keeps: read as the default, it would hand the player the
    // starting coins at the next save.
    int held = 0;
    bool exact = true;
    if (value.is_number_unsigned()) {
      const unsigned long long number = value.get<unsigned long long>();
      exact = number <= static_cast<unsigned long long>(INT_MAX);
      held = exact ? static_cast<int>(number) : INT_MAX;
    } else if (value.is_number_integer()) {
      const long long number = value.get<long long>();
      held = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
      exact = held == number;
    } else {
      held = static_cast<int>(std::clamp(std::trunc(value.get<double>()), double{INT_MIN}, double{INT_MAX}));
      exact = false;
    }
    if (!exact) {
      Log::Warning("Preference \"" + key + "\" in " + filePath_.string() + " is not a 32-bit integer; it is read as " +
                   std::to_string(held));
    }
    values_.emplace(key, held);
  }
  return OpenResult::Ok;
}

bool PreferenceStore::MoveCorruptFileAside(std::string& reason) {
  std::string text;
  if (ReadItem(filePath_.string(), text) != kStorageOk) {
    reason = "it could not be read again";
    return false;
  }
  const std::string base = filePath_.string() + CorruptCopySuffix();
  std::string target = base;
  std::string existing;
  for (int attempt = 2; ReadItem(target, existing) == kStorageOk; ++attempt) target = base + "-" + std::to_string(attempt);
  // The copy goes first: the record is replaced only once its old text is safe.
  if (BrowserStorageSet(target.c_str(), text.c_str()) != kStorageOk ||
      BrowserStorageSet(filePath_.c_str(), "{}") != kStorageOk) {
    reason = "the browser's storage is full or refused the write";
    return false;
  }
  movedAsidePath_ = target;
  return true;
}

bool PreferenceStore::WritePending(std::string& reason) {
  nlohmann::json record = nlohmann::json::object();
  for (const auto& [key, value] : values_) record[key] = value;
  if (BrowserStorageSet(filePath_.c_str(), record.dump().c_str()) != kStorageOk) {
    reason = "the browser's storage is full or refused the write";
    return false;
  }
  return true;
}

void PreferenceStore::CloseDatabase() {}

}  // namespace engine
