/*
 * Turns enumeration values into text. The enumerations without gaps each keep a table of names in
 * value order and share one lookup, so a member added or moved in the header needs the same change
 * in its table here. Segment names are built from their digits instead.
 */
#include "darts/core/game_enums.h"

#include <array>

namespace Ovrant::Darts::GameLogic::Core {

namespace {

// first is the value that names[0] stands for. A table slot left without a name is null and gives
// the number too.
template <size_t N>
std::string NameAt(const std::array<const char*, N>& names, int32_t value, int32_t first)
{
    const int32_t index = value - first;
    if (index >= 0 && index < static_cast<int32_t>(N) && names[index] != nullptr)
        return names[index];
    return std::to_string(value);
}

}  // namespace

std::string ToString(ETargetZone zone)
{
    static constexpr std::array<const char*, 7> names = {
        "Bullseye", "SingleBull", "InnerZone", "TrippleZone", "OutterZone", "DoubleZone", "Miss"};
    return NameAt(names, static_cast<int32_t>(zone), 0);
}

std::string ToString(EScoreZone scoreZone)
{
    const int32_t value = static_cast<int32_t>(scoreZone);
    if (value == static_cast<int32_t>(EScoreZone::Score_Bullseye))
        return "Score_Bullseye";
    if (value >= 1 && value <= 20) {
        // The two zeros are overwritten in place: 7 gives Score_07 and 20 gives Score_20, while 21
        // to 24 never get here and print as plain numbers.
        char name[] = "Score_00";
        name[6] = static_cast<char>('0' + value / 10);
        name[7] = static_cast<char>('0' + value % 10);
        return name;
    }
    return std::to_string(value);
}

std::string ToString(ETimesZone timesZone)
{
    static constexpr std::array<const char*, 4> names = {"Single", "Double", "Tripple", "All"};
    // Values start at 1 here, so Tripple (3) reads index 2, and 0 becomes index -1 and prints as
    // "0".
    return NameAt(names, static_cast<int32_t>(timesZone), 1);
}

std::string ToString(EPlayer player)
{
    static constexpr std::array<const char*, 2> names = {"Player", "AI"};
    return NameAt(names, static_cast<int32_t>(player), 0);
}

std::string ToString(EDifficulty difficulty)
{
    static constexpr std::array<const char*, 3> names = {"Easy", "Normal", "Hard"};
    return NameAt(names, static_cast<int32_t>(difficulty), 0);
}

std::string ToString(EGameMode mode)
{
    static constexpr std::array<const char*, 6> names = {
        "Practice", "Battle_301", "Battle_501", "CountUp", "Criket", "AroundTheClock"};
    return NameAt(names, static_cast<int32_t>(mode), 0);
}

}  // namespace Ovrant::Darts::GameLogic::Core
