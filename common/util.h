#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Ovrant::Common::Utility {

class Util {
public:
    Util() = delete;

    // Decimal digits with "," before every group of three from the right:
    // 1234567 -> "1,234,567". Meant for coin amounts, which are never negative.
    static std::string FormatGold(int gold);

    // Depth-first, pre-order: the parent itself when its name matches.
    static engine::Transform* FindChild(engine::Transform* parent, std::string_view childName);
    static engine::GameObject* FindChild(engine::GameObject* parent, std::string_view childName);

    // Distance between a and b along direction (normalised here), unsigned and signed.
    static float GetDirectionDistance(const glm::vec3& a, const glm::vec3& b, const glm::vec3& direction);
    static float GetDirectionDistanceValue(const glm::vec3& a, const glm::vec3& b, const glm::vec3& direction);
};

}  // namespace Ovrant::Common::Utility
