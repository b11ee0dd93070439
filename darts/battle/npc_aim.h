#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "darts/battle/game_util.h"
#include "darts/core/target_zone.h"

namespace Ovrant::Darts::GameLogic::Battle {

// Where the computer's dart is sent. Each function turns a target, the
// hit-or-miss decision the caller already drew and an accuracy (percent)
// into a point on the board face, drawing its own random numbers from the
// engine's generator in a fixed order. They allocate nothing; their
// diagnostic lines are built only when information logging is on.

// How far beyond a ring a planned miss lands: the threshold at accuracy 100,
// the board's miss radius at accuracy 0 and below.
float NpcMissOffset(const BoardRadii& radii, float accuracy);
// The angle beyond a segment's edge of a planned miss of a single target.
float NpcMissAngle(const glm::vec2& missAngleRange, float accuracy);
// The same interpolated as an angle, the shorter way round.
float NpcMissAngleAround(const glm::vec2& missAngleRange, float accuracy);

// The general aim model of the versus-computer battles.
glm::vec3 NpcShootTargetZone(const BoardFrame& board, const glm::vec2& missAngleRange,
                             const Core::TargetZone& targetZone, bool shootTarget, float accuracy);

// The 301/501 checkout aim: a missed double always stays inside the ring
// (the single of the same number), a missed triple stays in its band.
glm::vec3 NpcShootCheckoutZone(const BoardFrame& board, const glm::vec2& missAngleRange,
                               const Core::TargetZone& targetZone, bool shootTarget, float accuracy);

// Around the Clock: target is 1-20 or 25; without detection the dart goes
// anywhere on the scoring rings.
glm::vec3 NpcShootAroundClock(const BoardFrame& board, const glm::vec2& missAngleRange, int target,
                              bool detect, bool shootTarget, float accuracy);

// The battle's own aim when a rule set gives none: anywhere on the face.
glm::vec3 NpcShootAnywhere(const BoardFrame& board);

}  // namespace Ovrant::Darts::GameLogic::Battle
