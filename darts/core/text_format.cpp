#include "darts/core/text_format.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace Ovrant::Darts::GameLogic::Core {

#ifdef __cpp_lib_to_chars
std::string FormatNumber(float value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc())
        return "NaN";
    return std::string(buffer, end);
}
#else
namespace {

// The fewest digits in this printf style that read back as the same float.
std::string ShortestRoundTrip(float value, const char* style)
{
    char buffer[64];
    for (int digits = 0; digits <= 40; ++digits) {
        std::snprintf(buffer, sizeof(buffer), style, digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value)
            return buffer;
    }
    return buffer;
}

}  // namespace

// A library without floating-point to_chars (the browser build's): the same
// shortest text, fixed unless scientific is shorter, as to_chars chooses.
std::string FormatNumber(float value)
{
    if (value != value)
        return "nan";
    const std::string scientific = ShortestRoundTrip(value, "%.*e");
    const std::string fixed = ShortestRoundTrip(value, "%.*f");
    return scientific.size() < fixed.size() ? scientific : fixed;
}
#endif

std::string FormatVector(const glm::vec3& value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "(%.2f, %.2f, %.2f)", value.x, value.y, value.z);
    return buffer;
}

}  // namespace Ovrant::Darts::GameLogic::Core
