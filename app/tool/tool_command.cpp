/*
 * Turns a subcommand's raw arguments into flags, named values and positionals, and turns results
 * back into JSON. The constructor sorts the arguments and refuses unknown options at once, while
 * values stay text until a getter asks for them, so a malformed number surfaces only then.
 * Numbers, alone or inside a vector, pass through ParseNumber, and bad input is thrown as
 * UsageError for the caller to report.
 */
#include "tool_command.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace DartsTool {

ToolArgs::ToolArgs(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                   const std::set<std::string>& flagOptions)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single dash does not make an option, so negative coordinates such as "-0.1" stay
        // positional; so does a bare "--".
        const bool isOption = arg.size() > 2 && arg.compare(0, 2, "--") == 0;
        if (!isOption) {
            m_positional.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(2);
        if (flagOptions.count(name) != 0) {
            m_flags.insert(name);
        } else if (valueOptions.count(name) != 0) {
            // The next argument is taken as the value whatever it looks like, so "--start-x -0.1"
            // works, and "--config --fly" names a file called "--fly".
            if (i + 1 >= args.size())
                throw UsageError("--" + name + " needs a value");
            if (m_values.count(name) != 0)
                throw UsageError("--" + name + " given twice");
            // An empty --config would quietly mean the shipped asset.
            if (args[i + 1].empty())
                throw UsageError("--" + name + " needs a value, not an empty one");
            m_values[name] = args[++i];
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
}

bool ToolArgs::Has(const std::string& name) const { return m_values.count(name) != 0; }

std::string ToolArgs::Text(const std::string& name) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end())
        throw UsageError("--" + name + " is required");
    return found->second;
}

float ToolArgs::Number(const std::string& name) const { return ParseNumber(Text(name), "--" + name); }

// The fallback covers only an absent option; one that is present but malformed still throws.
float ToolArgs::NumberOr(const std::string& name, float fallback) const
{
    return Has(name) ? Number(name) : fallback;
}

glm::vec3 ToolArgs::Vector(const std::string& name) const
{
    const std::string text = Text(name);
    glm::vec3 value(0.0f);
    size_t begin = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const size_t comma = text.find(',', begin);
        const bool last = axis == 2;
        // A comma must follow the first two numbers and none the third: "1,2" fails at axis 1 and
        // "1,2,3,4" at axis 2. An empty piece, as in "1,,3", gets past this and is refused by
        // ParseNumber.
        if (last != (comma == std::string::npos))
            throw UsageError("--" + name + " must be x,y,z");
        value[axis] = ParseNumber(text.substr(begin, last ? std::string::npos : comma - begin), "--" + name);
        begin = comma + 1;
    }
    return value;
}

float ParseNumber(const std::string& text, const std::string& fieldName)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also accepts "nan" and "inf" and returns infinity for 1e999, so the finite test is
    // needed besides the one for leftover characters. 1e39 passes here and fails the float limit
    // below.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
        throw UsageError(fieldName + " must be a number, not \"" + text + "\"");
    // Finite as a double is not enough: the answer is computed in floats.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        throw UsageError(fieldName + " is too large: \"" + text + "\"");
    return static_cast<float>(value);
}

nlohmann::json JsonNumber(float value)
{
    if (!std::isfinite(value))
        return nullptr;
    char buffer[32];
    // Without a precision, to_chars writes the shortest digits that identify the float. Reading
    // them back as a double, rather than widening the float directly, is what keeps the extra
    // digits out of the output. The buffer leaves room for the terminator strtod needs.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

nlohmann::json JsonVector(const glm::vec3& value)
{
    return nlohmann::json::array({JsonNumber(value.x), JsonNumber(value.y), JsonNumber(value.z)});
}

void PrintAnswer(const nlohmann::json& answer) { std::cout << answer.dump() << std::endl; }

}  // namespace DartsTool
