#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "darts/core/game_configuration.h"

namespace Ovrant::Darts::GameLogic::Core {

// A configuration asset that cannot be used. The message names the file and
// the field, so that it can be shown as it stands before the game gives up.
class GameConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Far above any real asset; a longer file is refused rather than read to the end.
inline constexpr size_t kMaxGameConfigurationBytes = 4 * 1024 * 1024;

// The asset that ships with the game.
std::string DefaultGameConfigurationPath();

// Reads and validates the asset at path (the shipped one when path is empty).
// Every field must be present, of its type and within its range; the first
// fault throws GameConfigurationError.
GameConfiguration LoadGameConfiguration(const std::string& path = {});

// The same from text already in memory; sourceName stands for the file in messages.
GameConfiguration ParseGameConfiguration(std::string_view jsonText, const std::string& sourceName);

}  // namespace Ovrant::Darts::GameLogic::Core
