// The board face is drawn as two meshes: the painted disc, and the plain
// number ring around it drawn without the texture. Where they meet nothing
// may show through, and the paint must reach past every scoring ring.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/art/board_art.h"
#include "darts/battle/game_util.h"

namespace {

using Ovrant::Darts::Art::BoardRings;
using engine::Vec3;

float Radius(const Vec3& p) { return std::hypot(p.x, p.y); }

// The vertices at the mesh's smallest or largest distance from the centre.
std::vector<Vec3> Edge(const engine::Mesh& mesh, bool outer) {
  float extreme = outer ? 0.0f : 1e9f;
  for (const engine::Vertex& v : mesh.vertices) {
    const float r = Radius(v.position);
    extreme = outer ? std::max(extreme, r) : std::min(extreme, r);
  }
  std::vector<Vec3> edge;
  for (const engine::Vertex& v : mesh.vertices) {
    if (std::abs(Radius(v.position) - extreme) < 1e-6f) edge.push_back(v.position);
  }
  return edge;
}

// The polygon's nearest approach to the centre: half way along its sides.
float Inscribed(const std::vector<Vec3>& polygon) {
  float nearest = 1e9f;
  for (const Vec3& a : polygon) {
    // The neighbour along the polygon is the nearest other vertex.
    const Vec3* b = nullptr;
    for (const Vec3& c : polygon) {
      if (&c != &a && (!b || glm::distance(a, c) < glm::distance(a, *b))) b = &c;
    }
    nearest = std::min(nearest, Radius((a + *b) * 0.5f));
  }
  return nearest;
}

class BoardMeshTest : public ::testing::TestWithParam<float> {
 protected:
  BoardRings rings = BoardRings::From(Ovrant::Darts::GameLogic::Battle::BoardRadii::Scaled(GetParam()));
};

TEST_P(BoardMeshTest, TheNumberRingMeetsThePaintedDiscVertexForVertex) {
  const engine::MeshPtr face = Ovrant::Darts::Art::BuildBoardFace(rings);
  const engine::MeshPtr ring = Ovrant::Darts::Art::BuildBoardNumberRing(rings);
  const std::vector<Vec3> faceEdge = Edge(*face, true), ringEdge = Edge(*ring, false);
  ASSERT_GE(faceEdge.size(), 16u);
  ASSERT_EQ(faceEdge.size(), ringEdge.size());
  for (const Vec3& p : faceEdge) {
    const bool shared =
        std::any_of(ringEdge.begin(), ringEdge.end(), [&](const Vec3& q) { return glm::distance(p, q) < 1e-6f; });
    EXPECT_TRUE(shared) << "a gap between the disc and the ring at " << p.x << ", " << p.y;
  }
}

TEST_P(BoardMeshTest, ThePaintCoversTheDoubleRingAndTheRingCoversTheFace) {
  const engine::MeshPtr face = Ovrant::Darts::Art::BuildBoardFace(rings);
  const engine::MeshPtr ring = Ovrant::Darts::Art::BuildBoardNumberRing(rings);
  EXPECT_GT(Inscribed(Edge(*face, true)), rings.doubleOuter) << "the plain ring cuts into the double";
  EXPECT_LT(Inscribed(Edge(*face, true)), rings.faceRadius);
  EXPECT_GE(Inscribed(Edge(*ring, true)), rings.faceRadius * 0.9999f) << "the face's round edge falls short";
}

INSTANTIATE_TEST_SUITE_P(Scales, BoardMeshTest, ::testing::Values(1.0f, 1.5f));

}  // namespace
