#pragma once
// The page an interstitial request names: its number goes to the Android
// host, its name into the iOS request text.

#include <optional>
#include <string>
#include <string_view>

namespace Ovrant::Common {

enum class EPageParam : int {
  home = 0,
  main = 1,
  pause = 2,
  exit = 3,
  gift = 4,
  switchin = 5,
  success = 6,
  fail = 7,
};

// The page's name, or nothing for a number that names no page.
std::optional<std::string_view> PageName(int page);

// {"page":"<name>"}, or nothing for a number that names no page.
std::optional<std::string> IosPageText(int page);

}  // namespace Ovrant::Common
