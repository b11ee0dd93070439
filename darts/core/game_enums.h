#pragma once

#include <cstdint>
#include <string>

// The small enumerations that every part of the game passes around. Their
// values are stored in preferences and used as table indices, so each member
// keeps the exact value written here.
namespace Ovrant::Darts::GameLogic::Core {

// The ring a dart hit, from the centre outwards.
enum class ETargetZone : int32_t {
    Bullseye = 0,
    SingleBull = 1,
    InnerZone = 2,
    TrippleZone = 3,
    OutterZone = 4,
    DoubleZone = 5,
    Miss = 6,
};

// The number of a segment; the bull counts as 25.
enum class EScoreZone : int32_t {
    Score_01 = 1, Score_02, Score_03, Score_04, Score_05,
    Score_06, Score_07, Score_08, Score_09, Score_10,
    Score_11, Score_12, Score_13, Score_14, Score_15,
    Score_16, Score_17, Score_18, Score_19, Score_20,
    Score_Bullseye = 25,
};

// The multiplier class of a target. All accepts any ring of the number.
enum class ETimesZone : int32_t {
    Single = 1,
    Double = 2,
    Tripple = 3,
    All = 4,
};

enum class EPlayer : int32_t {
    Player = 0,
    AI = 1,
};

// Battles expose this as BattleBase::EDifficulty; it lives here so that the
// configuration and the profile can name it without the battle headers.
enum class EDifficulty : int32_t {
    Easy = 0,
    Normal = 1,
    Hard = 2,
};

// The game frame exposes this as GameFrame::EGameMode.
enum class EGameMode : int32_t {
    Practice = 0,
    Battle_301 = 1,
    Battle_501 = 2,
    CountUp = 3,
    Criket = 4,
    AroundTheClock = 5,
};

// Member names as written in log lines and tool output; a value outside the
// enumeration gives its decimal number, so a corrupt value still shows.
std::string ToString(ETargetZone zone);
std::string ToString(EScoreZone scoreZone);
std::string ToString(ETimesZone timesZone);
std::string ToString(EPlayer player);
std::string ToString(EDifficulty difficulty);
std::string ToString(EGameMode mode);

}  // namespace Ovrant::Darts::GameLogic::Core
