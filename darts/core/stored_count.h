#pragma once
// Counts and balances kept in the profile are 32-bit: raised past the top they
// stay there instead of wrapping round to a negative number.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Ovrant::Darts::GameLogic::Core {

// `value` raised by `add` (a negative `add` counts as 0), held within 0 and the
// top of the 32-bit range.
inline int32_t SaturatingAdd(int32_t value, int64_t add) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(value) + std::max<int64_t>(add, 0), 0,
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace Ovrant::Darts::GameLogic::Core
