/*
 * Prints a recorded call in readable form for failed comparisons, with text arguments quoted:
 * PlayNativeAd(300, 200, 10, -20) or UmengStartLevel("Level_007").
 */
#include "recording_host.h"

#include <ostream>

namespace bridge_test {

std::ostream& operator<<(std::ostream& out, const HostCall& call) {
  out << call.name << "(";
  for (size_t i = 0; i < call.args.size(); ++i) {
    if (i > 0) out << ", ";
    if (const int* number = std::get_if<int>(&call.args[i])) {
      out << *number;
    } else {
      out << '"' << std::get<std::string>(call.args[i]) << '"';
    }
  }
  return out << ")";
}

}  // namespace bridge_test
