#pragma once
// Dart models and their skins. A dart's origin is its tip, its body runs back
// along -z (it flies along +z), and one texture covers it all: the lower half
// of the texture wraps the tip, barrel and shaft (u around, v along), the
// upper half is the flights. A skin is just another such texture.

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Ovrant::Darts::Art {

// Where the fingers hold the dart: the middle of the barrel, on its axis.
constexpr float kDartGripZ = -0.046f;
constexpr float kDartLength = 0.148f;

// Full detail (smooth barrel, four flights) or low detail (six sides, two flights).
engine::MeshPtr BuildDartMesh(bool lowDetail);

struct DartSkinStyle {
  engine::Color barrel{0.55f, 0.56f, 0.60f, 1.0f};  // tungsten
  engine::Color grip{0.30f, 0.31f, 0.34f, 1.0f};    // the knurled rings
  engine::Color shaft{0.08f, 0.08f, 0.09f, 1.0f};
  engine::Color flight{0.85f, 0.12f, 0.12f, 1.0f};
  engine::Color flightAccent{0.98f, 0.98f, 0.98f, 1.0f};
  int pattern = 0;  // 0 stripe, 1 ring, 2 chevron, 3 halves
};

engine::TexturePtr MakeDartSkinTexture(const DartSkinStyle& style, const char* name);
// The look of the player's darts (blue flights) and of the computer's (red).
DartSkinStyle PlayerDartStyle();
DartSkinStyle NpcDartStyle();

// A soft dark blot, the dart's shadow on the face; an alpha texture.
engine::TexturePtr MakeSoftSpotTexture(int size);

}  // namespace Ovrant::Darts::Art
