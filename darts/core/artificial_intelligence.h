#pragma once

#include <vector>

#include "darts/core/target_zone.h"
#include "engine/anim/animation_curve.h"

namespace Ovrant::Darts::GameLogic::Core {

// One tier of target zones: the computer picks from it once its detection
// chance reaches detectInterlligence.
struct AIAvailableDetectZone {
    float detectInterlligence = 0.0f;
    std::vector<TargetZone> detectZoneList;
};

// The computer opponent's tuning for one rule set and difficulty. Chances and
// accuracies are percent; the curves run over the round number and add percent.
class ArtificialIntelligence {
public:
    ArtificialIntelligence();
    ArtificialIntelligence(float detectTargetChance, float shootAccuracy);
    virtual ~ArtificialIntelligence() = default;

    engine::AnimationCurve interlligenceCurve;
    engine::AnimationCurve accuracyCurve;

    float DetectTargetChance() const { return detectTargetChance; }
    float ShootAccuracy() const { return shootAccuracy; }
    void SetDetectTargetChance(float chance) { detectTargetChance = chance; }
    void SetShootAccuracy(float accuracy) { shootAccuracy = accuracy; }

    // Clamped to [0, 100].
    float GetRoundDetectChance(int round) const;
    float GetRoundAccuracy(int round) const;

    // Draws U[0, 100] from the engine's generator and compares it with the chance.
    bool DetectTargetZone(int round) const;
    bool ShootTarget(int round) const;

private:
    float detectTargetChance = 0.0f;
    float shootAccuracy = 0.0f;
};

// A tuning that also lists the tiers of target zones to aim at.
class AIDetectTargetZone : public ArtificialIntelligence {
public:
    using ArtificialIntelligence::ArtificialIntelligence;

    std::vector<AIAvailableDetectZone> availiableZoneList;

    // Sorts the tiers by threshold (in place, not stably) and returns the one
    // with the highest threshold that detectChance reaches (a threshold equal
    // to the chance counts), or null when even the lowest lies above it. The
    // caller logs its own line for the null case.
    const AIAvailableDetectZone* SelectDetectZoneTier(float detectChance);
};

}  // namespace Ovrant::Darts::GameLogic::Core
