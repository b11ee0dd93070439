/*
 * Decides by percent chance whether the computer finds a target and whether it hits. Each base
 * chance is shifted by a curve over the round, clamped to 0 to 100 and compared with a random
 * draw, while SelectDetectZoneTier turns a chance into a tier of zones to aim at.
 */
#include "darts/core/artificial_intelligence.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace Ovrant::Darts::GameLogic::Core {

namespace {

// A new tuning changes nothing over the rounds.
engine::AnimationCurve FlatRoundCurve()
{
    return engine::AnimationCurve({engine::Keyframe(0.0f, 0.0f), engine::Keyframe(8.0f, 0.0f)});
}

float ClampPercent(float value) { return std::clamp(value, 0.0f, 100.0f); }

}  // namespace

ArtificialIntelligence::ArtificialIntelligence()
    : interlligenceCurve(FlatRoundCurve()), accuracyCurve(FlatRoundCurve())
{
}

ArtificialIntelligence::ArtificialIntelligence(float detectTargetChance, float shootAccuracy)
    : interlligenceCurve(FlatRoundCurve()),
      accuracyCurve(FlatRoundCurve()),
      detectTargetChance(detectTargetChance),
      shootAccuracy(shootAccuracy)
{
}

float ArtificialIntelligence::GetRoundDetectChance(int round) const
{
    return ClampPercent(detectTargetChance + interlligenceCurve.Evaluate(static_cast<float>(round)));
}

float ArtificialIntelligence::GetRoundAccuracy(int round) const
{
    return ClampPercent(shootAccuracy + accuracyCurve.Evaluate(static_cast<float>(round)));
}

bool ArtificialIntelligence::DetectTargetZone(int round) const
{
    // Strictly less, so a chance of 0 always fails.
    return engine::Random::Range(0.0f, 100.0f) < GetRoundDetectChance(round);
}

bool ArtificialIntelligence::ShootTarget(int round) const
{
    return engine::Random::Range(0.0f, 100.0f) < GetRoundAccuracy(round);
}

const AIAvailableDetectZone* AIDetectTargetZone::SelectDetectZoneTier(float detectChance)
{
    std::sort(availiableZoneList.begin(), availiableZoneList.end(),
              [](const AIAvailableDetectZone& a, const AIAvailableDetectZone& b) {
                  return a.detectInterlligence < b.detectInterlligence;
              });
    // Counts the tiers the chance reaches: with thresholds 0, 40 and 70 a chance of 40 stops at 2,
    // so the tier at index 1 is returned.
    size_t firstAbove = 0;
    while (firstAbove < availiableZoneList.size() &&
           !(availiableZoneList[firstAbove].detectInterlligence > detectChance))
        ++firstAbove;
    if (firstAbove == 0)
        return nullptr;
    // Points into availiableZoneList, so it holds only until that list is changed or sorted again.
    return &availiableZoneList[firstAbove - 1];
}

}  // namespace Ovrant::Darts::GameLogic::Core
