#pragma once

#include <glm/vec2.hpp>

namespace Ovrant::Darts::GameLogic::Core {

// The measurements of one throwing swipe, in screen pixels (origin bottom-left,
// y up) and seconds. The flight derives its swipe speeds from the counted part.
struct ShootParameters {
    float accumulateTime = 0.0f;
    float startTouchPosY = 0.0f;
    float endTouchPosY = 0.0f;
    float startTouchPosX = 0.0f;
    float endTouchPosX = 0.0f;
    // Kept for diagnostics; no calculation reads them.
    float lastDeltaTime = 0.0f;
    glm::vec2 lastDeltaPos{0.0f};
};

}  // namespace Ovrant::Darts::GameLogic::Core
