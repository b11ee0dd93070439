#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace Ovrant::Darts::GameLogic::Core {

// Numbers in log lines: the shortest text that reads back as the same float.
std::string FormatNumber(float value);
// "(0.00, 3.74, 5.00)": a vector in log lines, two decimals per component.
std::string FormatVector(const glm::vec3& value);

}  // namespace Ovrant::Darts::GameLogic::Core
