/*
 * Maps a sideways swipe to an aim offset and a match result to coins, using the record's own
 * tuning values.
 */
#include "darts/core/game_configuration.h"

#include <algorithm>
#include <cmath>

namespace Ovrant::Darts::GameLogic::Core {

GameConfiguration::GameConfiguration()
    : heightCurve(engine::AnimationCurve::EaseInOut(0.0f, -0.5f, 1.0f, 1.0f)),
      heightOffsetCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.1f, 1.0f, 0.8f)),
      horizonOffsetCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.3f))
{
}

float GameConfiguration::GetHorizonOffset(float swipeSpeedX) const
{
    if (swipeSpeedXMax <= 0.0f)
        return horizonOffsetCurve.Evaluate(0.0f);
    // A swipe of -50 with limits 0 and 200 reads the curve at 50 / 200 = 0.25; anything faster
    // than 200 reads it at 1.
    const float clamped = std::clamp(std::fabs(swipeSpeedX), swipeSpeedXMin, swipeSpeedXMax);
    return horizonOffsetCurve.Evaluate(clamped / swipeSpeedXMax);
}

int32_t GameConfiguration::MatchReward(EDifficulty difficulty, bool won) const
{
    switch (difficulty) {
    case EDifficulty::Easy: return won ? easyWinGold : easyLoseGold;
    case EDifficulty::Normal: return won ? normalWinGold : normalLoseGold;
    // Anything but Easy and Normal pays the hard rewards.
    default: return won ? hardWinGold : hardLoseGold;
    }
}

}  // namespace Ovrant::Darts::GameLogic::Core
