#pragma once
// The engine's small finger ids for a platform's touch identifiers (SDL's
// large numbers, the browser's reused ones). A landing finger takes the
// smallest id no held finger owns and whose touch is not still in the frame
// being gathered: a finger lifted in that frame still shows there, and a
// landing on its id would overwrite the lift, losing the throw or the click
// it ends.

#include <array>
#include <cstdint>

#include "engine/input/input_feed.h"

namespace engine {

class FingerIds {
 public:
  explicit FingerIds(const InputFeed& feed) : feed_(feed) {}

  // The id the identifier holds; a landing one takes a free id. -1 for a
  // finger the game does not follow (it held nothing when it landed, or its
  // touch was cancelled) and when every id is taken.
  int IdFor(int64_t identifier, bool landing);
  void Release(int64_t identifier);
  // Every id free again: the touches were cancelled, and the fingers still on
  // the screen are no longer followed.
  void ReleaseAll();

 private:
  const InputFeed& feed_;
  std::array<bool, kMaxTouches> held_{};
  std::array<int64_t, kMaxTouches> owners_{};
};

}  // namespace engine
