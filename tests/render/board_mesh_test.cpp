// The board face is drawn as two meshes: the painted disc, and the plain
// number ring around it drawn without the texture. Where they meet nothing
// may show through, and the paint must reach past every scoring ring. Plain
// black patches over the disc must keep to its black paint.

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
  Ovrant::Darts::GameLogic::Battle::BoardRadii radii = Ovrant::Darts::GameLogic::Battle::BoardRadii::Scaled(GetParam());
  BoardRings rings = BoardRings::From(radii);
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

// The plain black patches over the painted face must lie wholly on black
// singles and clear of the wires, and cover most of them.
TEST_P(BoardMeshTest, TheDarkPatchesLieOnBlackSinglesClearOfTheWires) {
  using Ovrant::Darts::GameLogic::Battle::BoardFrame;
  using Ovrant::Darts::GameLogic::Battle::GameUtil;
  using Ovrant::Darts::GameLogic::Battle::LandingDetail;
  using Ovrant::Darts::GameLogic::Core::ETargetZone;
  constexpr float kGrain = 0.9f, kWire = 0.0007f;
  const engine::MeshPtr patches = Ovrant::Darts::Art::BuildBoardDarkPatches(rings, kGrain);
  BoardFrame frame = BoardFrame::Facing();
  frame.radii = radii;
  const engine::Color black = Ovrant::Darts::Art::BandColor(Ovrant::Darts::Art::BoardBand::InnerSingle, 0) * kGrain;
  const float borders[] = {rings.outerBull, rings.trebleInner, rings.trebleOuter, rings.doubleInner};
  float area = 0.0f;
  ASSERT_FALSE(patches->indices.empty());
  for (size_t t = 0; t + 2 < patches->indices.size(); t += 3) {
    const engine::Vertex* v[3];
    for (int k = 0; k < 3; ++k) v[k] = &patches->vertices[patches->indices[t + k]];
    for (const engine::Vertex* corner : v) {
      EXPECT_GT(corner->position.z, 0.0f) << "a patch not in front of the face";
      EXPECT_NEAR(corner->color.r, black.r, 1e-6f);
      EXPECT_NEAR(corner->color.b, black.b, 1e-6f);
    }
    area += 0.5f * glm::length(glm::cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position));
    constexpr int kSteps = 8;
    for (int i = 0; i <= kSteps; ++i) {
      for (int j = 0; i + j <= kSteps; ++j) {
        const float a = static_cast<float>(i) / kSteps, b = static_cast<float>(j) / kSteps;
        const Vec3 p = v[0]->position * (1.0f - a - b) + v[1]->position * a + v[2]->position * b;
        // The board's own +x is the thrower's left, world -x for a board facing the thrower.
        LandingDetail detail;
        const auto result = GameUtil::ClassifyLanding(frame, Vec3(-p.x, p.y, 0.0f), &detail);
        const bool single = result.zone == ETargetZone::InnerZone || result.zone == ETargetZone::OutterZone;
        ASSERT_TRUE(single && detail.segmentIndex % 2 == 0)
            << "a patch strays onto " << result.ToString() << " at " << p.x << ", " << p.y;
        const float r = Radius(p);
        for (const float border : borders) EXPECT_GE(std::abs(r - border), kWire) << "on a ring wire at r " << r;
        const float degrees = std::atan2(-p.x, p.y) * engine::math::kRad2Deg;
        const float fromEdge = std::abs(std::remainder(degrees - 9.0f, 18.0f)) * engine::math::kDeg2Rad * r;
        EXPECT_GE(fromEdge, kWire) << "on a radial wire at " << degrees << " degrees";
      }
    }
  }
  // Ten black segments, each an inner and an outer single.
  const float blackSingles = 0.5f * engine::math::kPi *
                             (rings.trebleInner * rings.trebleInner - rings.outerBull * rings.outerBull +
                              rings.doubleInner * rings.doubleInner - rings.trebleOuter * rings.trebleOuter);
  EXPECT_GT(area, 0.85f * blackSingles) << "the patches cover too little to pay";
  EXPECT_LT(area, blackSingles);
}

INSTANTIATE_TEST_SUITE_P(Scales, BoardMeshTest, ::testing::Values(1.0f, 1.5f));

}  // namespace
