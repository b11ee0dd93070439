#include "content/art/dart_art.h"

#include <algorithm>
#include <cmath>

namespace Ovrant::Darts::Art {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vertex;

// The turned profile of tip, barrel and shaft: (z, radius, v).
struct ProfilePoint {
  float z;
  float radius;
  float v;
};

constexpr ProfilePoint kProfile[] = {
    {0.008f, 0.00025f, 0.00f},  // the point, buried a little in the board
    {-0.022f, 0.0011f, 0.06f},  // steel tip
    {-0.024f, 0.0023f, 0.08f},  // barrel nose
    {-0.030f, 0.0034f, 0.12f},
    {-0.062f, 0.0034f, 0.30f},
    {-0.068f, 0.0024f, 0.33f},  // barrel tail
    {-0.070f, 0.0015f, 0.34f},  // shaft
    {-0.108f, 0.0014f, 0.46f},
    {-0.110f, 0.0009f, 0.48f},
};

void AppendLathe(Mesh& mesh, int sides) {
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  constexpr int rows = static_cast<int>(sizeof(kProfile) / sizeof(kProfile[0]));
  for (int r = 0; r < rows; ++r) {
    // Normal from the profile's slope at this row.
    const ProfilePoint& prev = kProfile[std::max(0, r - 1)];
    const ProfilePoint& next = kProfile[std::min(rows - 1, r + 1)];
    // The profile runs towards -z; its outward normal in the (z, r) plane is (dr, -dz).
    const float dz = next.z - prev.z, dr = next.radius - prev.radius;
    for (int s = 0; s <= sides; ++s) {
      const float a = 2.0f * engine::math::kPi * static_cast<float>(s) / static_cast<float>(sides);
      const Vec2 dir(std::cos(a), std::sin(a));
      const Vec3 n = glm::normalize(Vec3(dir * -dz, dr));
      mesh.vertices.push_back(Vertex{Vec3(dir * kProfile[r].radius, kProfile[r].z), n,
                                     Vec2(static_cast<float>(s) / static_cast<float>(sides), kProfile[r].v),
                                     Color(1.0f)});
    }
  }
  const uint32_t ring = static_cast<uint32_t>(sides + 1);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < sides; ++s) {
      const uint32_t a = base + static_cast<uint32_t>(r) * ring + static_cast<uint32_t>(s);
      mesh.AddQuad(a, a + 1, a + 1 + ring, a + ring);
    }
  }
}

// One flight fin at `degrees` round the axis; `both` makes it span both sides.
void AppendFin(Mesh& mesh, float degrees, bool both) {
  const float a = degrees * engine::math::kDeg2Rad;
  const Vec3 out(std::cos(a), std::sin(a), 0.0f);
  const Vec3 normal(-std::sin(a), std::cos(a), 0.0f);
  const float rootFront = -0.090f, tipFront = -0.113f, back = -0.146f, span = 0.0165f, root = 0.0012f;
  const auto fin = [&](float side) {
    const Vec3 o = out * side;
    const uint32_t i0 = mesh.AddVertex({o * root + Vec3(0, 0, rootFront), normal, {0.50f, 0.52f}, Color(1.0f)});
    const uint32_t i1 = mesh.AddVertex({o * span + Vec3(0, 0, tipFront), normal, {side > 0 ? 1.0f : 0.0f, 0.70f}, Color(1.0f)});
    const uint32_t i2 = mesh.AddVertex({o * span + Vec3(0, 0, back), normal, {side > 0 ? 1.0f : 0.0f, 1.0f}, Color(1.0f)});
    const uint32_t i3 = mesh.AddVertex({o * root + Vec3(0, 0, back), normal, {0.50f, 1.0f}, Color(1.0f)});
    mesh.AddQuad(i0, i1, i2, i3);
    // A card seen from both sides, drawn with its far side culled: each
    // side is its own face, lit as it would be turned to the viewer.
    const uint32_t front[4] = {i0, i1, i2, i3};
    uint32_t b[4];
    for (int k = 0; k < 4; ++k) {
      Vertex flipped = mesh.vertices[front[k]];
      flipped.normal = -normal;
      b[k] = mesh.AddVertex(flipped);
    }
    mesh.AddQuad(b[0], b[3], b[2], b[1]);  // split along the same diagonal, so the skin lies alike
  };
  fin(1.0f);
  if (both) fin(-1.0f);
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

engine::MeshPtr BuildDartMesh(bool lowDetail) {
  auto mesh = std::make_shared<Mesh>(lowDetail ? "DartLow" : "Dart");
  AppendLathe(*mesh, lowDetail ? 6 : 16);
  if (lowDetail) {
    AppendFin(*mesh, 45.0f, true);
    AppendFin(*mesh, 135.0f, true);
  } else {
    for (float d : {45.0f, 135.0f, 225.0f, 315.0f}) AppendFin(*mesh, d, false);
  }
  mesh->FaceAlongNormals();
  return mesh;
}

engine::TexturePtr MakeDartSkinTexture(const DartSkinStyle& style, const char* name) {
  constexpr int kSize = 128;
  auto texture = std::make_shared<engine::Texture>(name, kSize, kSize);
  const Color steel(0.78f, 0.79f, 0.82f, 1.0f);
  for (int y = 0; y < kSize; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / kSize;
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize;
      Color c;
      if (v < 0.08f) {
        c = steel;
      } else if (v < 0.335f) {
        // Knurled grip rings across the middle of the barrel.
        const float band = std::sin(v * 260.0f);
        const bool gripZone = v > 0.14f && v < 0.28f;
        c = gripZone && band > 0.2f ? style.grip : style.barrel;
        c *= 0.92f + 0.08f * std::sin(u * 6.2831853f * 8.0f);
        c.a = 1.0f;
      } else if (v < 0.5f) {
        c = style.shaft;
      } else {
        // Flights: u runs from the root (0.5) out to either edge; w along the fin.
        const float across = std::abs(u - 0.5f) * 2.0f;
        const float along = (v - 0.5f) * 2.0f;
        float accent = 0.0f;
        switch (style.pattern) {
          case 0: accent = Smooth(0.55f, 0.6f, along) * (1.0f - Smooth(0.7f, 0.75f, along)); break;
          case 1: {
            const float d = std::hypot(across - 0.55f, along - 0.6f);
            accent = Smooth(0.22f, 0.18f, d) * Smooth(0.08f, 0.12f, d);
            break;
          }
          case 2: accent = std::fmod(std::abs(along * 4.0f - across * 1.5f), 1.0f) < 0.35f ? 1.0f : 0.0f; break;
          default: accent = across > 0.5f ? 1.0f : 0.0f; break;
        }
        c = engine::math::Lerp(style.flight, style.flightAccent, accent);
        // A thin dark rim so the flight reads against the board.
        if (across > 0.94f || along > 0.97f) c = c * 0.45f;
        c.a = 1.0f;
      }
      texture->SetPixel(x, y, c);
    }
  }
  texture->wrapMode = engine::WrapMode::Clamp;
  texture->MarkChanged();
  return texture;
}

DartSkinStyle PlayerDartStyle() {
  DartSkinStyle style;
  style.flight = Color(0.10f, 0.35f, 0.85f, 1.0f);
  style.flightAccent = Color(0.95f, 0.95f, 1.0f, 1.0f);
  style.pattern = 0;
  return style;
}

DartSkinStyle NpcDartStyle() {
  DartSkinStyle style;
  style.flight = Color(0.86f, 0.14f, 0.10f, 1.0f);
  style.flightAccent = Color(1.0f, 0.85f, 0.2f, 1.0f);
  style.barrel = Color(0.62f, 0.52f, 0.32f, 1.0f);  // brass
  style.pattern = 1;
  return style;
}

engine::TexturePtr MakeSoftSpotTexture(int size) {
  auto texture = std::make_shared<engine::Texture>("SoftSpot", size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float alpha = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 1.6f);
      texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, alpha));
    }
  }
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->MarkChanged();
  return texture;
}

}  // namespace Ovrant::Darts::Art
