/*
 * Splits the iOS plugin's "code,payload" texts for IOSAdManager, and checks at build time that
 * five command codes keep their numbers.
 */
#include "platform/nimbrel.h"

#include <cctype>
#include <charconv>

namespace Ovrant::Common {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  // isspace is undefined for a negative char, which a byte above 127 can be, hence the cast.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<int32_t> ParseDecimal(std::string_view text) {
  text = TrimBlanks(text);
  // from_chars accepts a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, value, 10);
  // The whole text must be the number: "12a" stops before its end and "2147483648" overflows
  // int32_t, so both give nothing.
  if (text.empty() || status != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::string Nimbrel::invokeMeta(int32_t type, const std::string& msg) { return {}; }

std::optional<IosCallback> ParseIosCallback(std::string_view msg, std::string& error) {
  const size_t comma = msg.find(',');
  if (comma == std::string_view::npos) {
    error = "no comma after the code";
    return std::nullopt;
  }
  const std::optional<int32_t> code = ParseDecimal(msg.substr(0, comma));
  if (!code) {
    error = "the code is not a decimal integer";
    return std::nullopt;
  }
  // The payload begins at the comma itself: "2097153,true" gives code 2097153 and payload ",true".
  return IosCallback{*code, std::string(msg.substr(comma))};
}

}  // namespace Ovrant::Common

// The plugin's callbacks carry these numbers; pin them.
static_assert(Ovrant::Common::Nimbrel::KZ_HAS_INTERSTITIAL_GIFT == 1048580);
// Group 2, number 1: 2 << 20 is 2097152, plus 1.
static_assert(Ovrant::Common::Nimbrel::KZ_HAS_VIDEO == 2097153);
static_assert(Ovrant::Common::Nimbrel::KZ_SHOW_VIDEO == 2097154);
static_assert(Ovrant::Common::Nimbrel::KZ_HAS_NATIVE == 3145729);
static_assert(Ovrant::Common::Nimbrel::KZ_INIT_PLUGIN == 1118481);
