#pragma once
// Keeps the text on its object showing the player's coins as they are. The
// balance changes in more places than the window that shows it: a store's
// answer lands with the window that asked the store last (the coin shop,
// long after the player went back to the window under it), a video's reward
// with the window that asked for the video. Every coin display on screen
// follows the profile instead of waiting for its own window to write it.

#include <cstdint>
#include <limits>

#include "engine/core/component.h"

namespace Ovrant::Darts::GameLogic::UI {

class CoinBalanceText : public engine::Behaviour {
 public:
  CoinBalanceText() = default;
  CoinBalanceText(const CoinBalanceText& other) : engine::Behaviour(other) {}
  ENGINE_CLONEABLE(CoinBalanceText)

  // Before the late updates, where the text fits itself to its badge.
  void Update() override;

 private:
  // Out of reach of a balance, so that the first update writes.
  int64_t shown_ = std::numeric_limits<int64_t>::min();
};

}  // namespace Ovrant::Darts::GameLogic::UI
