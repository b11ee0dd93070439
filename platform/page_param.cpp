/*
 * Maps interstitial page numbers to names and wraps a name in the one-key text of the iOS request;
 * a number outside 0 to 7 gives nothing.
 */
#include "platform/page_param.h"

#include <array>

namespace Ovrant::Common {
namespace {

// Indexed by page number, so the order must match EPageParam: 2 is "pause".
constexpr std::array<std::string_view, 8> kPageNames = {
    "home", "main", "pause", "exit", "gift", "switchin", "success", "fail"};

}  // namespace

std::optional<std::string_view> PageName(int page) {
  if (page < 0 || page >= static_cast<int>(kPageNames.size())) return std::nullopt;
  return kPageNames[static_cast<size_t>(page)];
}

std::optional<std::string> IosPageText(int page) {
  const std::optional<std::string_view> name = PageName(page);
  if (!name) return std::nullopt;
  std::string text = "{\"page\":\"";
  text += *name;
  text += "\"}";
  return text;
}

}  // namespace Ovrant::Common
