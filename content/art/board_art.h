#pragma once
// The dartboard, built from the same ring radii and segment order that score
// a landing, so that a dart seen in a ring is scored in that ring.
//
// Meshes are in the board's own frame: the face lies in the plane z = 0 and
// faces +z (the board's forward, towards the thrower); the board's up is +y
// and its right (+x) is the thrower's left. Segment i of the order is centred
// i x 18 degrees clockwise from the top as the thrower sees it.

#include <array>

#include "darts/battle/game_util.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {
class Font;
}

namespace Ovrant::Darts::Art {

// The ring borders the art is cut along: those of the board's scoring.
struct BoardRings {
  float innerBull = 0.0f;
  float outerBull = 0.0f;
  float trebleInner = 0.0f;
  float trebleOuter = 0.0f;
  float doubleInner = 0.0f;
  float doubleOuter = 0.0f;
  float faceRadius = 0.0f;
  std::array<int, 20> order{};

  static BoardRings From(const GameLogic::Battle::BoardRadii& radii);
};

// The painted bands of the face, from the centre out.
enum class BoardBand { InnerBull, OuterBull, InnerSingle, Treble, OuterSingle, Double, NumberRing };

// The paint of a band in a segment (segment index into the order, 0 at the top).
engine::Color BandColor(BoardBand band, int segmentIndex);
// Point on the face at `radius` and `degrees` clockwise from the top (thrower's view).
engine::Vec3 FacePoint(float radius, float degreesClockwise);

// The painted face out to just past the double ring, cut into fat triangles,
// uv-mapped onto the face texture; fat triangles keep a software rasteriser quick.
engine::MeshPtr BuildBoardFace(const BoardRings& rings);
// The rest of the face, the number ring, which is one plain paint
// (`NumberRingColor`): drawn without the texture, whose fetch is most of a
// pixel's cost on a software rasteriser.
engine::MeshPtr BuildBoardNumberRing(const BoardRings& rings);
engine::Color NumberRingColor();
// The painted face: every texel takes the paint of the zone that the board's
// own scoring gives its centre, over the sisal grain. `radii` are the board's.
engine::TexturePtr PaintBoardFace(const GameLogic::Battle::BoardRadii& radii, const engine::Texture& sisal, int size);
// The black singles again, in plain paint, a tenth of a millimetre in front
// of the painted face and a millimetre clear of every wire. Drawn before the
// face, they spare its texture fetch under them (the depth test turns the
// face's pixels away there), the dearest part of its pixels on a software
// rasteriser. On black paint the sisal's grain shows as a level or two of
// 255, so the paint is black times `grain`, the sisal's mean shade.
engine::MeshPtr BuildBoardDarkPatches(const BoardRings& rings, float grain);
// The mean of a texture's red channel: the sisal's shade on average.
float MeanShade(const engine::Texture& texture);
// The metal spider: ring wires and the radial wires between segments.
engine::MeshPtr BuildBoardWire(const BoardRings& rings);
// The board's rim and back, from the face back to the wall.
engine::MeshPtr BuildBoardBody(const BoardRings& rings, float depth);
// The twenty numbers around the number ring, uv-mapped onto the font's atlas.
engine::MeshPtr BuildBoardNumbers(const BoardRings& rings, const engine::Font& font);
// Fine fibre grain that tiles over the face (multiplied into the paint).
engine::TexturePtr MakeSisalTexture(int size, unsigned seed);

}  // namespace Ovrant::Darts::Art
