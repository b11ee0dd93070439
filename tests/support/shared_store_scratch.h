// A scratch folder for a test that opens the shared preference store in it:
// the store is closed before the folder goes, however the test ends, so a
// failed assertion cannot leave it open to write the folder back.

#pragma once

#include "engine/prefs/preference_store.h"
#include "tests/support/scratch_dir.h"

namespace test_support {

class SharedStoreScratch : public ScratchDir {
 public:
  using ScratchDir::ScratchDir;
  ~SharedStoreScratch() { engine::PreferenceStore::Shared().Close(); }
  SharedStoreScratch(const SharedStoreScratch&) = delete;
  SharedStoreScratch& operator=(const SharedStoreScratch&) = delete;
};

}  // namespace test_support
