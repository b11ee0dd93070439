#pragma once
// The overlay shapes of the zone highlight, cut from the same ring radii that
// score a landing so that a lit zone covers exactly the zone that counts.
//
// Meshes are in the board's own frame, as the board art is: the face is the
// plane z = 0 facing +z (towards the thrower), up is +y and +x is the
// thrower's left. The numbered kinds cover the top segment (centred on the
// board's up, 9 degrees either side); the highlight turns them onto a number.

#include "darts/battle/game_util.h"
#include "engine/render/mesh.h"

namespace Ovrant::Darts::GameLogic::UI {

enum class HighlightShape {
    SingleZone,      // both single areas of the top segment
    DoubleZone,      // the double ring of the top segment
    TrippleZone,     // the triple ring of the top segment
    SingleBullseye,  // the outer bull
    Bullseye,        // the inner bull
    AllZone,         // the whole top segment, outer bull to double ring
};

// Height of the overlay above the face, clear of the wires.
constexpr float kHighlightLift = 0.0025f;

engine::MeshPtr BuildHighlightMesh(HighlightShape shape, const Battle::BoardRadii& radii);

// The point of the face at `radius` and `degreesClockwise` from the top as the
// thrower sees it, in the board's frame.
engine::Vec3 HighlightFacePoint(float radius, float degreesClockwise);

}  // namespace Ovrant::Darts::GameLogic::UI
