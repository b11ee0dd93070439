#pragma once

#include <cstdint>

namespace Ovrant::Common::Signal {

// The signals of the bus. The values index the bus's table.
enum class GAME_EVT : int32_t {
    ON_DART_SHOOT_TARGET = 0,  // one ShootResult, raised by the board per landing
    ON_BACK_PRESSED = 1,       // the device's back key
    ON_PAY_SUCCESS = 2,
    ON_PAY_FAILED = 3,
    ON_GIFT_SUCCESS = 4,
    ON_VIDEO_SUCCESS = 5,
    MAX = 6,  // number of signals, not a signal
};

}  // namespace Ovrant::Common::Signal
