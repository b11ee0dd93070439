#pragma once

#include <cstdint>

#include "darts/core/shoot_result.h"

namespace Ovrant::Darts::GameLogic::Battle {

// What one dart does to a 301/501 score under double out.
enum class EX01Outcome : int32_t {
    Continue = 0,  // subtract the points, the turn goes on
    Win = 1,       // exactly 0 with a double or the inner bull
    Bust = 2,      // below 2 any other way: the turn's points come back
};

EX01Outcome JudgeX01Dart(int32_t remainScore, const Core::ShootResult& landing);
// The same for a dart of `points`, `doubleOut` when it lies in a double or the inner bull.
EX01Outcome JudgeX01Points(int32_t remainScore, int32_t points, bool doubleOut);

}  // namespace Ovrant::Darts::GameLogic::Battle
