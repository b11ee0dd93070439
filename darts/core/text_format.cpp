#include "darts/core/text_format.h"

#include <charconv>
#include <cstdio>

namespace Ovrant::Darts::GameLogic::Core {

std::string FormatNumber(float value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc())
        return "NaN";
    return std::string(buffer, end);
}

std::string FormatVector(const glm::vec3& value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "(%.2f, %.2f, %.2f)", value.x, value.y, value.z);
    return buffer;
}

}  // namespace Ovrant::Darts::GameLogic::Core
