#pragma once
// The room behind the board: the wall, the cabinet the board hangs in, the
// catch ring around it, the floor and the throw line. Built in the board's
// world frame with the board centre at the origin and the thrower on -z.

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace Ovrant::Darts::Art {

struct RoomLight {
  engine::Vec3 position{0.0f};
  engine::Color color{1.0f};
  float range = 3.0f;
};

struct RoomLighting {
  engine::Color ambient{0.25f, 0.24f, 0.23f, 1.0f};
  std::vector<RoomLight> lights;
};

// What the lit shader would give a surface (normal n at p), baked into vertex
// colours for the large surfaces, which are then drawn unlit.
engine::Color BakedLight(const RoomLighting& lighting, const engine::Vec3& p, const engine::Vec3& n);

constexpr float kBoardCentreHeight = 1.73f;  // above the floor
constexpr float kThrowLineDistance = 2.37f;  // from the face to the oche
constexpr float kWallDepth = 0.06f;          // the wall plane behind the face

// The wall, with a hole of holeHalfSize (half width, half height) behind the cabinet.
engine::MeshPtr BuildBackWall(const RoomLighting& lighting, const engine::Vec2& holeHalfSize);
engine::MeshPtr BuildFloor(const RoomLighting& lighting);
// The open cabinet: sides, top and bottom, and the two doors folded back.
engine::MeshPtr BuildCabinet(float innerSize);
// The cabinet's back panel around the catch ring, with a round hole of
// holeRadius behind the ring and the board.
engine::MeshPtr BuildCabinetBack(float innerSize, float holeRadius);
// Half the width and height that the open cabinet and its doors cover on the wall.
engine::Vec2 CabinetHalfSize(float innerSize);
// The chalk scoreboards on the inside of the doors.
engine::MeshPtr BuildChalkboards(float innerSize);
// The black catch ring around the board.
engine::MeshPtr BuildSurround(float innerRadius, float outerRadius);
engine::MeshPtr BuildThrowLine();

engine::TexturePtr MakeWallTexture(unsigned seed);
engine::TexturePtr MakeWoodTexture(unsigned seed, const engine::Color& tone);

}  // namespace Ovrant::Darts::Art
