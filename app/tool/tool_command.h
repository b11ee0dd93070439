#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

// What every darts-tool subcommand shares: argument parsing with usage
// errors, and printing one JSON object per answer.
namespace DartsTool {

// Exit status of a bad command line or a broken configuration asset.
constexpr int kExitUsage = 2;

// Thrown for a bad command line; main prints the command's usage line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options given as "--name value" or bare "--flag", plus positional values.
class ToolArgs {
public:
    // valueOptions take a value; flagOptions take none. Anything else is a usage error.
    ToolArgs(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
             const std::set<std::string>& flagOptions);

    const std::vector<std::string>& positional() const { return m_positional; }
    bool Has(const std::string& name) const;
    bool Flag(const std::string& name) const { return m_flags.count(name) != 0; }

    std::string Text(const std::string& name) const;
    // A finite number; missing or malformed is a usage error.
    float Number(const std::string& name) const;
    float NumberOr(const std::string& name, float fallback) const;
    // "x,y,z".
    glm::vec3 Vector(const std::string& name) const;

private:
    std::map<std::string, std::string> m_values;
    std::set<std::string> m_flags;
    std::vector<std::string> m_positional;
};

// Parses a whole finite number from text; fieldName names it in the error.
float ParseNumber(const std::string& text, const std::string& fieldName);

// A float as JSON, written with the digits that read back as the same float
// (0.45 rather than 0.449999988); not-a-number and infinities as null.
nlohmann::json JsonNumber(float value);
nlohmann::json JsonVector(const glm::vec3& value);

// One JSON object on one line of stdout.
void PrintAnswer(const nlohmann::json& answer);

}  // namespace DartsTool
