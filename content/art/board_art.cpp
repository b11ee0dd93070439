#include "content/art/board_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "darts/core/game_const_define.h"
#include "darts/core/game_enums.h"
#include "engine/render/font.h"

namespace Ovrant::Darts::Art {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using engine::Vertex;

constexpr int kSegments = 20;
constexpr float kSegmentDegrees = 18.0f;
constexpr int kSlicesPerSegment = 6;  // keeps ring edges round at phone resolution
constexpr int kCircleSlices = kSegments * kSlicesPerSegment;
const Vec3 kFaceNormal(0.0f, 0.0f, 1.0f);

const Color kBlack(0.045f, 0.045f, 0.05f, 1.0f);
const Color kCream(0.90f, 0.83f, 0.66f, 1.0f);
const Color kRed(0.80f, 0.08f, 0.09f, 1.0f);
const Color kGreen(0.02f, 0.50f, 0.22f, 1.0f);
const Color kNumberRing(0.028f, 0.028f, 0.03f, 1.0f);
const Color kWire(0.80f, 0.80f, 0.82f, 1.0f);
const Color kNumberPaint(0.95f, 0.95f, 0.93f, 1.0f);

Vec2 FaceUv(const Vec3& p, float faceRadius) { return Vec2(p.x, p.y) / (2.0f * faceRadius) + 0.5f; }

// A round wire lying on the face along a path, with a half-round profile so
// that it catches the light along its crest.
void AppendWire(Mesh& mesh, const std::vector<Vec3>& path, const std::vector<Vec3>& sideways, float radius) {
  // Two edges and the crest: a wire is a few pixels wide, and every extra
  // strip along it is a row of slivers that a software rasteriser pays for
  // several times over.
  constexpr int kProfile = 3;
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (size_t i = 0; i < path.size(); ++i) {
    for (int k = 0; k < kProfile; ++k) {
      const float a = engine::math::kPi * static_cast<float>(k) / static_cast<float>(kProfile - 1);
      const Vec3 n = sideways[i] * std::cos(a) + kFaceNormal * std::sin(a);
      Vec3 p = path[i] + n * radius;
      p.z = std::max(p.z, 0.0002f);  // sit on the face, never under it
      mesh.vertices.push_back(Vertex{p, n, Vec2(0.0f), kWire});
    }
    if (i > 0) {
      const uint32_t row = base + static_cast<uint32_t>(i * kProfile);
      for (int k = 0; k + 1 < kProfile; ++k) {
        const uint32_t a = row - kProfile + k, b = row + k;
        mesh.AddQuad(a, b, b + 1, a + 1);
      }
    }
  }
}

void AppendRingWire(Mesh& mesh, float radius, float wireRadius) {
  std::vector<Vec3> path, sideways;
  // Pieces about 8 mm long: still round in the closest close-up (the chord
  // strays from the circle by under 0.1 mm) without thousands of slivers.
  const int slices = std::max(24, static_cast<int>(std::ceil(2.0f * engine::math::kPi * radius / 0.008f)));
  for (int k = 0; k <= slices; ++k) {
    const float a = 360.0f * static_cast<float>(k) / static_cast<float>(slices);
    path.push_back(FacePoint(radius, a) + Vec3(0.0f, 0.0f, wireRadius * 0.3f));
    sideways.push_back(glm::normalize(FacePoint(1.0f, a)));
  }
  AppendWire(mesh, path, sideways, wireRadius);
}

void AppendRadialWire(Mesh& mesh, float r0, float r1, float degrees, float wireRadius) {
  const Vec3 along = FacePoint(1.0f, degrees);
  const Vec3 side = glm::normalize(glm::cross(kFaceNormal, along));
  std::vector<Vec3> path{FacePoint(r0, degrees), FacePoint(r1, degrees)};
  for (Vec3& p : path) p.z = wireRadius * 0.3f;
  AppendWire(mesh, path, {side, side}, wireRadius);
}

// Small deterministic generator so the grain is the same on every run.
struct Lcg {
  unsigned state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
  }
};

}  // namespace

BoardRings BoardRings::From(const GameLogic::Battle::BoardRadii& radii) {
  BoardRings rings;
  rings.innerBull = radii.InnerCircleRadius;
  rings.outerBull = radii.OutterCircleRadius;
  rings.trebleInner = radii.TrippleZoneInnerRadius;
  rings.trebleOuter = radii.TrippleZoneOutterRaidus;
  rings.doubleInner = radii.DoubleZoneInnerRadius;
  rings.doubleOuter = radii.DoubleZoneOutterRadius;
  rings.faceRadius = radii.TargetRadius;
  const auto& order = GameLogic::Core::GameConstDefine::DARTS_TARGET;
  for (size_t i = 0; i < order.size(); ++i) rings.order[i] = order[i];
  return rings;
}

Vec3 FacePoint(float radius, float degreesClockwise) {
  // Clockwise from the top as the thrower sees it: the thrower's right is the board's -x.
  const float a = degreesClockwise * engine::math::kDeg2Rad;
  return Vec3(-std::sin(a) * radius, std::cos(a) * radius, 0.0f);
}

Color BandColor(BoardBand band, int segmentIndex) {
  const bool dark = segmentIndex % 2 == 0;  // 20 sits on a black segment
  switch (band) {
    case BoardBand::InnerBull: return kRed;
    case BoardBand::OuterBull: return kGreen;
    case BoardBand::InnerSingle:
    case BoardBand::OuterSingle: return dark ? kBlack : kCream;
    case BoardBand::Treble:
    case BoardBand::Double: return dark ? kRed : kGreen;
    case BoardBand::NumberRing: return kNumberRing;
  }
  return kBlack;
}

namespace {

// The outline polygons of the face: fat triangles, the round edges being the
// paint's (each polygon circumscribes its circle).
constexpr int kOutline = 32;

float Circumscribed(float radius) { return radius / std::cos(engine::math::kPi / kOutline); }

// Where the painted disc ends and the plain number ring begins: a little
// outside the double ring, so that the whole double and its wire lie on paint.
float PaintedRadius(const BoardRings& rings) { return Circumscribed(rings.doubleOuter + 0.002f); }

// A ring of kOutline fat quads between two polygons of the outline.
void AppendOutlineRing(Mesh& mesh, float inner, float outer, float faceRadius) {
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  for (const float radius : {inner, outer}) {
    for (int k = 0; k < kOutline; ++k) {
      const Vec3 p = FacePoint(radius, 360.0f * static_cast<float>(k) / kOutline);
      mesh.vertices.push_back(Vertex{p, kFaceNormal, FaceUv(p, faceRadius), Color(1.0f)});
    }
  }
  for (uint32_t k = 0; k < kOutline; ++k) {
    const uint32_t next = (k + 1) % kOutline;
    mesh.AddQuad(base + k, base + kOutline + k, base + kOutline + next, base + next);
  }
}

}  // namespace

engine::MeshPtr BuildBoardFace(const BoardRings& rings) {
  auto mesh = std::make_shared<Mesh>("BoardFace");
  // The rings and segments are in the texture, so the mesh is only the
  // outline: a software rasteriser shades every 4 x 4 block a triangle
  // touches, and thin slivers cost several times their area. A ring of
  // vertices halfway out keeps the lamp's falloff in the per-vertex light.
  const float R = rings.faceRadius;
  const float edge = PaintedRadius(rings);
  mesh->vertices.push_back(Vertex{Vec3(0.0f), kFaceNormal, FaceUv(Vec3(0.0f), R), Color(1.0f)});
  for (int k = 0; k < kOutline; ++k) {
    const Vec3 p = FacePoint(Circumscribed(R) * 0.5f, 360.0f * static_cast<float>(k) / kOutline);
    mesh->vertices.push_back(Vertex{p, kFaceNormal, FaceUv(p, R), Color(1.0f)});
  }
  for (uint32_t k = 0; k < kOutline; ++k) mesh->AddTriangle(0, 1 + k, 1 + (k + 1) % kOutline);
  AppendOutlineRing(*mesh, Circumscribed(R) * 0.5f, edge, R);
  mesh->MarkChanged();
  return mesh;
}

engine::MeshPtr BuildBoardNumberRing(const BoardRings& rings) {
  auto mesh = std::make_shared<Mesh>("BoardNumberRing");
  // Its inner edge is the painted disc's, vertex for vertex, so the two meet
  // without a seam in position or light.
  AppendOutlineRing(*mesh, PaintedRadius(rings), Circumscribed(rings.faceRadius), rings.faceRadius);
  mesh->MarkChanged();
  return mesh;
}

Color NumberRingColor() { return kNumberRing; }

engine::MeshPtr BuildBoardDarkPatches(const BoardRings& rings, float grain) {
  auto mesh = std::make_shared<Mesh>("BoardDarkPatches");
  constexpr float kClear = 0.001f;  // from every wire's centre line
  constexpr float kLift = 0.0001f;
  const float halfSegment = 0.5f * kSegmentDegrees * engine::math::kDeg2Rad;
  const Color paint(kBlack.r * grain, kBlack.g * grain, kBlack.b * grain, 1.0f);
  // The inner corners stand far enough out that the chord between them
  // clears the inner ring; the outer corners lie inside the outer one.
  const float bands[2][2] = {{(rings.outerBull + kClear) / std::cos(halfSegment), rings.trebleInner - kClear},
                             {(rings.trebleOuter + kClear) / std::cos(halfSegment), rings.doubleInner - kClear}};
  for (int segment = 0; segment < kSegments; segment += 2) {  // 20 sits on a black segment
    for (const auto& band : bands) {
      const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
      for (const float r : band) {
        // Turned in from the radial wires by the clearance, at this radius.
        const float inset = kClear / r * engine::math::kRad2Deg;
        for (const float side : {-1.0f, 1.0f}) {
          Vec3 p = FacePoint(r, static_cast<float>(segment) * kSegmentDegrees + side * (0.5f * kSegmentDegrees - inset));
          p.z = kLift;
          mesh->vertices.push_back(Vertex{p, kFaceNormal, Vec2(0.0f), paint});
        }
      }
      mesh->AddQuad(base, base + 1, base + 3, base + 2);
    }
  }
  mesh->MarkChanged();
  return mesh;
}

float MeanShade(const engine::Texture& texture) {
  double sum = 0.0;
  for (int y = 0; y < texture.height(); ++y) {
    for (int x = 0; x < texture.width(); ++x) sum += texture.GetPixel(x, y).r;
  }
  const double texels = static_cast<double>(texture.width()) * texture.height();
  return texels > 0.0 ? static_cast<float>(sum / texels) : 1.0f;
}

engine::TexturePtr PaintBoardFace(const GameLogic::Battle::BoardRadii& radii, const engine::Texture& sisal, int size) {
  using GameLogic::Battle::BoardFrame;
  using GameLogic::Battle::GameUtil;
  using GameLogic::Battle::LandingDetail;
  using GameLogic::Core::ETargetZone;
  auto texture = std::make_shared<engine::Texture>("BoardFacePaint", size, size);
  BoardFrame frame = BoardFrame::Facing();
  frame.radii = radii;
  const float R = radii.TargetRadius;
  // The grain tiles about every 6.5 cm of face, as the loose sisal texture did.
  const float grainRepeat = 7.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
      // The board's own +x is the thrower's left, world -x for a board facing the thrower.
      const Vec3 boardPoint((u - 0.5f) * 2.0f * R, (v - 0.5f) * 2.0f * R, 0.0f);
      LandingDetail detail;
      const auto result = GameUtil::ClassifyLanding(frame, Vec3(-boardPoint.x, boardPoint.y, 0.0f), &detail);
      BoardBand band = BoardBand::NumberRing;
      switch (result.zone) {
        case ETargetZone::Bullseye: band = BoardBand::InnerBull; break;
        case ETargetZone::SingleBull: band = BoardBand::OuterBull; break;
        case ETargetZone::InnerZone: band = BoardBand::InnerSingle; break;
        case ETargetZone::TrippleZone: band = BoardBand::Treble; break;
        case ETargetZone::OutterZone: band = BoardBand::OuterSingle; break;
        case ETargetZone::DoubleZone: band = BoardBand::Double; break;
        default: break;
      }
      const int gx = static_cast<int>(u * grainRepeat * sisal.width()) % sisal.width();
      const int gy = static_cast<int>(v * grainRepeat * sisal.height()) % sisal.height();
      const float grain = band == BoardBand::NumberRing ? 1.0f : sisal.GetPixel(gx, gy).r;
      Color paint = BandColor(band, detail.segmentIndex) * grain;
      paint.a = 1.0f;
      texture->SetPixel(x, y, paint);
    }
  }
  // Painted about the size it is seen at rest: bilinear filtering there costs
  // less than the mipmaps a larger picture would need. Kept in 16 bits: the
  // grain hides the steps, and a software rasteriser fetches it cheaper.
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->storage = engine::TextureStorage::Rgb565;
  texture->MarkChanged();
  return texture;
}

engine::MeshPtr BuildBoardWire(const BoardRings& rings) {
  auto mesh = std::make_shared<Mesh>("BoardWire");
  const float wire = 0.0007f;  // a 1.4 mm wire: wide enough not to break up on a phone screen
  for (float r : {rings.innerBull, rings.outerBull, rings.trebleInner, rings.trebleOuter, rings.doubleInner,
                  rings.doubleOuter}) {
    AppendRingWire(*mesh, r, wire);
  }
  for (int i = 0; i < kSegments; ++i) {
    AppendRadialWire(*mesh, rings.outerBull, rings.doubleOuter + 0.004f, i * kSegmentDegrees + kSegmentDegrees * 0.5f,
                     wire);
  }
  mesh->FaceAlongNormals();
  return mesh;
}

engine::MeshPtr BuildBoardBody(const BoardRings& rings, float depth) {
  auto mesh = std::make_shared<Mesh>("BoardBody");
  const Color rim(0.05f, 0.05f, 0.055f, 1.0f);
  const float R = rings.faceRadius;
  // A rounded lip at the face edge, then the straight rim back to the wall.
  engine::shapes::AppendTube(*mesh, 0.0005f, R - 0.0015f, -0.002f, R + 0.001f, kCircleSlices, rim);
  // No back: it hangs against the cabinet, and nobody sees it.
  engine::shapes::AppendTube(*mesh, -0.002f, R + 0.001f, -depth, R + 0.001f, kCircleSlices, rim);
  mesh->FaceAlongNormals();
  return mesh;
}

engine::MeshPtr BuildBoardNumbers(const BoardRings& rings, const engine::Font& font) {
  auto mesh = std::make_shared<Mesh>("BoardNumbers");
  const float ringMiddle = (rings.doubleOuter + rings.faceRadius) * 0.5f;
  const float fontSize = (rings.faceRadius - rings.doubleOuter) * 0.56f;
  for (int i = 0; i < kSegments; ++i) {
    Mesh digits;
    engine::TextLayout layout;
    layout.fontSize = fontSize;
    layout.anchor = engine::TextAnchor::MiddleCenter;
    layout.color = kNumberPaint;
    engine::AppendText(digits, font, std::to_string(rings.order[static_cast<size_t>(i)]), layout);
    // Text is laid out with x to the reader's right; on the board that is -x.
    const Vec3 centre = FacePoint(ringMiddle, i * kSegmentDegrees);
    for (Vertex v : digits.vertices) {
      v.position = Vec3(centre.x - v.position.x, centre.y + v.position.y, 0.0012f);
      v.normal = kFaceNormal;
      mesh->vertices.push_back(v);
    }
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size() - digits.vertices.size());
    for (uint32_t index : digits.indices) mesh->indices.push_back(base + index);
  }
  mesh->MarkChanged();
  return mesh;
}

engine::TexturePtr MakeSisalTexture(int size, unsigned seed) {
  auto texture = std::make_shared<engine::Texture>("Sisal", size, size);
  Lcg rng{seed};
  std::vector<float> value(static_cast<size_t>(size) * size);
  for (float& v : value) v = 0.86f + 0.08f * rng.Next();
  // Short fibre ends, mostly facing the viewer, some lying across the face.
  const int fibres = size * size / 6;
  for (int f = 0; f < fibres; ++f) {
    const float x = rng.Next() * size, y = rng.Next() * size;
    const float angle = rng.Next() * 6.2831853f;
    const float length = 1.0f + rng.Next() * 4.0f;
    const float shade = rng.Next() < 0.5f ? 0.78f + 0.1f * rng.Next() : 0.98f + 0.02f * rng.Next();
    for (float t = 0.0f; t < length; t += 0.7f) {
      const int px = (static_cast<int>(x + std::cos(angle) * t) % size + size) % size;
      const int py = (static_cast<int>(y + std::sin(angle) * t) % size + size) % size;
      float& v = value[static_cast<size_t>(py) * size + px];
      v = v * 0.4f + shade * 0.6f;
    }
  }
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float v = value[static_cast<size_t>(y) * size + x];
      texture->SetPixel(x, y, Color(v, v, v * 0.98f, 1.0f));
    }
  }
  texture->wrapMode = engine::WrapMode::Repeat;
  texture->filterMode = engine::FilterMode::Mipmapped;  // seen at about half its texel size
  texture->MarkChanged();
  return texture;
}

}  // namespace Ovrant::Darts::Art
