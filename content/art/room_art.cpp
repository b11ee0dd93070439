#include "content/art/room_art.h"

#include <algorithm>
#include <cmath>

namespace Ovrant::Darts::Art {
namespace {

using engine::Color;
using engine::Mat4;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vertex;

struct Lcg {
  unsigned state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  }
};

// A grid of quads over a rectangle (origin + u * s + v * t), lit per vertex.
void AppendLitGrid(Mesh& mesh, const Vec3& origin, const Vec3& u, const Vec3& v, int nu, int nv, const Vec2& uvScale,
                   const RoomLighting& lighting) {
  const Vec3 normal = glm::normalize(glm::cross(u, v));
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (int j = 0; j <= nv; ++j) {
    for (int i = 0; i <= nu; ++i) {
      const float s = static_cast<float>(i) / nu, t = static_cast<float>(j) / nv;
      const Vec3 p = origin + u * s + v * t;
      mesh.vertices.push_back(Vertex{p, normal, Vec2(s, t) * uvScale, BakedLight(lighting, p, normal)});
    }
  }
  const uint32_t row = static_cast<uint32_t>(nu + 1);
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      const uint32_t a = base + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
      mesh.AddQuad(a, a + 1, a + 1 + row, a + row);
    }
  }
}

// A wooden box of the cabinet without its side against the wall (+z), which
// no camera in the room can see: drawn, it would be shaded before the front
// that covers it.
void AppendBox(Mesh& mesh, const Vec3& centre, const Vec3& size, const Color& color) {
  engine::MeshPtr box = engine::shapes::Box(size, color);
  // Wood grain runs along the longest side.
  for (Vertex& v : box->vertices) v.uv *= Vec2(std::max(size.x, size.y) * 2.0f, 0.5f);
  std::vector<uint32_t> seen;
  for (size_t i = 0; i + 2 < box->indices.size(); i += 3) {
    if (box->vertices[box->indices[i]].normal.z > 0.5f) continue;
    seen.insert(seen.end(), box->indices.begin() + static_cast<std::ptrdiff_t>(i),
                box->indices.begin() + static_cast<std::ptrdiff_t>(i) + 3);
  }
  box->indices = std::move(seen);
  mesh.Append(*box, glm::translate(Mat4(1.0f), centre));
}

}  // namespace

Color BakedLight(const RoomLighting& lighting, const Vec3& p, const Vec3& n) {
  Vec3 light(lighting.ambient);
  for (const RoomLight& l : lighting.lights) {
    const Vec3 d = l.position - p;
    const float r = glm::length(d) / l.range;
    float attenuation = std::clamp(1.0f - r * r, 0.0f, 1.0f);
    attenuation *= attenuation;
    light += Vec3(l.color) * std::max(0.0f, glm::dot(n, glm::normalize(d))) * attenuation;
  }
  return Color(light, 1.0f);
}

engine::MeshPtr BuildBackWall(const RoomLighting& lighting, const Vec2& holeHalfSize) {
  auto mesh = std::make_shared<Mesh>("BackWall");
  const float halfWidth = 3.0f, below = kBoardCentreHeight, above = 1.3f;
  // The wall leaves a hole behind the cabinet: a software rasteriser pays for
  // every covered pixel, hidden or not.
  const float hx = holeHalfSize.x, hy = holeHalfSize.y;
  const float uvPerMetre = 1.2f;
  const auto strip = [&](float x0, float y0, float x1, float y1, int nu, int nv) {
    const uint32_t first = static_cast<uint32_t>(mesh->vertices.size());
    AppendLitGrid(*mesh, Vec3(x1, y0, kWallDepth), Vec3(x0 - x1, 0, 0), Vec3(0, y1 - y0, 0), nu, nv,
                  Vec2(x1 - x0, y1 - y0) * uvPerMetre, lighting);
    // Keep the texture continuous across the strips: uv from the position.
    for (size_t i = first; i < mesh->vertices.size(); ++i) {
      const Vec3& p = mesh->vertices[i].position;
      mesh->vertices[i].uv = Vec2(-p.x, p.y) * uvPerMetre;
    }
  };
  // Cells of about 30 cm: enough vertices for the lamp's pool of light, and
  // few enough edges (each costs partly shaded pixel blocks) to stay cheap.
  strip(-halfWidth, hy, halfWidth, above, 20, 4);     // above the cabinet
  strip(-halfWidth, -below, halfWidth, -hy, 20, 6);   // below it
  strip(-halfWidth, -hy, -hx, hy, 8, 3);              // left of it
  strip(hx, -hy, halfWidth, hy, 8, 3);                // right of it
  return mesh;
}

engine::MeshPtr BuildFloor(const RoomLighting& lighting) {
  auto mesh = std::make_shared<Mesh>("Floor");
  const float width = 6.0f, depth = 4.0f;
  AppendLitGrid(*mesh, Vec3(-width * 0.5f, -kBoardCentreHeight, kWallDepth), Vec3(width, 0, 0), Vec3(0, 0, -depth), 24,
                16, Vec2(width, depth) * 0.8f, lighting);
  return mesh;
}

Vec2 CabinetHalfSize(float innerSize) {
  const float wall = 0.022f, half = innerSize * 0.5f;
  return Vec2(half + wall + (half + wall), half + wall);
}

engine::MeshPtr BuildCabinet(float innerSize) {
  auto mesh = std::make_shared<Mesh>("Cabinet");
  const float half = innerSize * 0.5f, wall = 0.022f, depth = 0.11f;
  const Color wood(1.0f);
  const float backZ = kWallDepth - 0.012f;
  const float sideZ = backZ - depth * 0.5f;
  AppendBox(*mesh, Vec3(half + wall * 0.5f, 0, sideZ), Vec3(wall, innerSize + 2 * wall, depth), wood);
  AppendBox(*mesh, Vec3(-half - wall * 0.5f, 0, sideZ), Vec3(wall, innerSize + 2 * wall, depth), wood);
  AppendBox(*mesh, Vec3(0, half + wall * 0.5f, sideZ), Vec3(innerSize, wall, depth), wood);
  AppendBox(*mesh, Vec3(0, -half - wall * 0.5f, sideZ), Vec3(innerSize, wall, depth), wood);
  // Doors folded back flat against the wall on either side.
  const float doorWidth = half + wall;
  for (float side : {1.0f, -1.0f}) {
    AppendBox(*mesh, Vec3(side * (half + wall + doorWidth * 0.5f), 0, kWallDepth - 0.012f),
              Vec3(doorWidth, innerSize + 2 * wall, 0.02f), wood * 0.9f);
  }
  mesh->FaceAlongNormals();
  return mesh;
}

engine::MeshPtr BuildCabinetBack(float innerSize, float holeRadius) {
  auto mesh = std::make_shared<Mesh>("CabinetBack");
  const float wall = 0.022f, backZ = kWallDepth - 0.012f - 0.01f;
  const float half = innerSize * 0.5f + wall;
  // A square with a round hole where the catch ring covers it; rows of
  // vertices from the hole out to the edge so per-vertex lighting shows the
  // lamp's pool of light.
  constexpr int kSlices = 48, kRows = 3;
  const Vec3 normal(0.0f, 0.0f, -1.0f);
  for (int k = 0; k <= kSlices; ++k) {
    const float a = 2.0f * engine::math::kPi * static_cast<float>(k) / kSlices;
    const Vec2 dir(std::cos(a), std::sin(a));
    const float toEdge = half / std::max(std::abs(dir.x), std::abs(dir.y));
    for (int r = 0; r <= kRows; ++r) {
      const float t = static_cast<float>(r) / kRows;
      const Vec2 p = dir * (holeRadius + (toEdge - holeRadius) * t);
      mesh->AddVertex({Vec3(p, backZ), normal, Vec2(-p.x, p.y) * 2.0f, Color(0.8f, 0.8f, 0.8f, 1.0f)});
    }
  }
  const uint32_t column = kRows + 1;
  for (int k = 0; k < kSlices; ++k) {
    for (int r = 0; r < kRows; ++r) {
      const uint32_t a = static_cast<uint32_t>(k) * column + static_cast<uint32_t>(r);
      mesh->AddQuad(a, a + 1, a + 1 + column, a + column);
    }
  }
  mesh->FaceAlongNormals();
  return mesh;
}

engine::MeshPtr BuildChalkboards(float innerSize) {
  auto mesh = std::make_shared<Mesh>("Chalkboards");
  const float half = innerSize * 0.5f, wall = 0.022f, doorWidth = half + wall, margin = 0.04f;
  for (float side : {1.0f, -1.0f}) {
    engine::MeshPtr board = engine::shapes::Quad(doorWidth - 2 * margin, innerSize - 2 * margin);
    mesh->Append(*board, glm::translate(Mat4(1.0f), Vec3(side * (half + wall + doorWidth * 0.5f), 0, kWallDepth - 0.023f)));
  }
  return mesh;
}

engine::MeshPtr BuildSurround(float innerRadius, float outerRadius) {
  auto mesh = std::make_shared<Mesh>("Surround");
  const int slices = 120;
  const float z = 0.004f;
  for (int k = 0; k <= slices; ++k) {
    const float a = 2.0f * engine::math::kPi * k / slices;
    const Vec2 dir(std::cos(a), std::sin(a));
    // A shallow dish: the outer edge stands a little proud, so the light grades across it.
    const Vec3 tilt = glm::normalize(Vec3(-dir * 0.25f, -1.0f));
    mesh->AddVertex({Vec3(dir * innerRadius, z), tilt, dir * innerRadius * 4.0f, Color(1.0f)});
    mesh->AddVertex({Vec3(dir * outerRadius, z - 0.006f), tilt, dir * outerRadius * 4.0f, Color(1.0f)});
    if (k > 0) {
      const uint32_t i = static_cast<uint32_t>(k * 2);
      mesh->AddQuad(i - 2, i - 1, i + 1, i);
    }
  }
  engine::shapes::AppendTube(*mesh, z - 0.006f, outerRadius, kWallDepth - 0.02f, outerRadius, slices, Color(1.0f));
  mesh->FaceAlongNormals();
  return mesh;
}

engine::MeshPtr BuildThrowLine() {
  auto mesh = std::make_shared<Mesh>("ThrowLine");
  engine::MeshPtr strip = engine::shapes::Box(Vec3(0.9f, 0.012f, 0.04f), Color(0.85f, 0.82f, 0.75f, 1.0f));
  mesh->Append(*strip, glm::translate(Mat4(1.0f), Vec3(0, -kBoardCentreHeight + 0.006f, -kThrowLineDistance)));
  mesh->FaceAlongNormals();
  return mesh;
}

engine::TexturePtr MakeWallTexture(unsigned seed) {
  constexpr int kSize = 128;
  auto texture = std::make_shared<engine::Texture>("Wall", kSize, kSize);
  Lcg rng{seed};
  const Color paint(0.42f, 0.12f, 0.11f, 1.0f);  // deep pub red
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float grain = 0.9f + 0.1f * rng.Next();
      const float wave = 0.97f + 0.03f * std::sin((x + y * 0.3f) * 0.2f);
      Color c = paint * grain * wave;
      c.a = 1.0f;
      texture->SetPixel(x, y, c);
    }
  }
  texture->wrapMode = engine::WrapMode::Repeat;
  texture->filterMode = engine::FilterMode::Bilinear;  // always seen larger than its texels
  texture->MarkChanged();
  return texture;
}

engine::TexturePtr MakeWoodTexture(unsigned seed, const Color& tone) {
  constexpr int kSize = 256;
  auto texture = std::make_shared<engine::Texture>("Wood", kSize, kSize);
  Lcg rng{seed};
  float phase[8];
  for (float& p : phase) p = rng.Next() * 6.2831853f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
      // Rings of the grain along u, wobbling across v.
      // A gentle sway of the grain; strong waves read as a zigzag on a flat panel.
      const float wobble = 0.012f * std::sin(v * 6.2831853f + phase[0]) + 0.003f * std::sin(v * 6.2831853f * 3.0f + phase[1]);
      const float rings = std::sin((u + wobble) * 6.2831853f * 9.0f + phase[2]);
      const float fine = std::sin((u + wobble * 2.0f) * 6.2831853f * 41.0f + phase[3]);
      const float shade = 0.78f + 0.12f * rings + 0.05f * fine + 0.05f * rng.Next();
      Color c = tone * shade;
      c.a = 1.0f;
      texture->SetPixel(x, y, c);
    }
  }
  texture->wrapMode = engine::WrapMode::Repeat;
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->MarkChanged();
  return texture;
}

}  // namespace Ovrant::Darts::Art
