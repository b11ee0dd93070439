/*
 * Formats amounts with thousands separators and measures the distance between two points along an
 * axis.
 */
#include "common/util.h"

#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

namespace Ovrant::Common::Utility {

std::string Util::FormatGold(int gold)
{
    // Widened before taking the magnitude, because the lowest int has no positive counterpart in
    // int.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(gold)));
    std::string text;
    text.reserve(digits.size() + digits.size() / 3 + 1);
    if (gold < 0)
        text.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        const size_t digitsLeft = digits.size() - i;
        // A comma goes in where a multiple of three digits remains: 12345 gets one at i = 2, with
        // three left. The i > 0 test keeps 123456 from starting with a comma.
        if (i > 0 && digitsLeft % 3 == 0)
            text.push_back(',');
        text.push_back(digits[i]);
    }
    return text;
}

float Util::GetDirectionDistance(const glm::vec3& a, const glm::vec3& b, const glm::vec3& direction)
{
    return std::fabs(GetDirectionDistanceValue(a, b, direction));
}

float Util::GetDirectionDistanceValue(const glm::vec3& a, const glm::vec3& b, const glm::vec3& direction)
{
    const float length = glm::length(direction);
    // A zero axis measures nothing; normalising it would spread NaN.
    if (length <= 0.0f)
        return 0.0f;
    // Positive when a lies further along direction than b: with a at x = 5, b at x = 2 and
    // direction (2, 0, 0) the result is 3, and swapping the points gives -3.
    return glm::dot(a - b, direction / length);
}

}  // namespace Ovrant::Common::Utility
