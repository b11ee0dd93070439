/*
 * Maps platform touch identifiers to small ids through two parallel arrays, where an owner entry
 * counts only while its held flag is set.
 */
#include "engine/input/finger_ids.h"

namespace engine {

int FingerIds::IdFor(int64_t identifier, bool landing) {
  for (int id = 0; id < kMaxTouches; ++id) {
    if (held_[id] && owners_[id] == identifier) return id;
  }
  if (!landing) return -1;
  for (int id = 0; id < kMaxTouches; ++id) {
    // Release alone does not make an id available; its touch must also have left the feed.
    if (!held_[id] && !feed_.state().FindTouch(id)) {
      held_[id] = true;
      owners_[id] = identifier;
      return id;
    }
  }
  return -1;
}

void FingerIds::Release(int64_t identifier) {
  for (int id = 0; id < kMaxTouches; ++id) {
    if (held_[id] && owners_[id] == identifier) held_[id] = false;
  }
}

void FingerIds::ReleaseAll() { held_.fill(false); }

}  // namespace engine
