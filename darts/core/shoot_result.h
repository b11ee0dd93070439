#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "darts/core/game_enums.h"

namespace Ovrant::Darts::GameLogic::Core {

// One scored landing, as the board announces it.
struct ShootResult {
    glm::vec3 shootPos{0.0f};
    ETargetZone zone = ETargetZone::Miss;
    // The segment number for the four numbered rings, 0 for the bulls and a miss.
    int32_t score = 0;

    // The points of the landing; a zone outside the enumeration is worth nothing.
    int32_t FinalScore() const;

    // "Zone:TrippleZone/Score:20": the raw segment number, not the points.
    std::string ToString() const;
};

}  // namespace Ovrant::Darts::GameLogic::Core
