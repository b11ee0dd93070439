#include "content/art/hand_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace Ovrant::Darts::Art {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kWidth = 192;
constexpr int kHeight = 288;
constexpr float kOutline = 4.0f;

const Color kSkin{0.98f, 0.8f, 0.66f, 1.0f};
const Color kSkinShade{0.9f, 0.66f, 0.52f, 1.0f};
const Color kInk{0.42f, 0.25f, 0.17f, 1.0f};
const Color kNail{1.0f, 0.9f, 0.86f, 1.0f};
const Color kCuff{0.3f, 0.52f, 0.9f, 1.0f};

// Signed distances in pixels, negative inside.
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) - radius;
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p - centre) - (half - Vec2(radius));
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// One shape of the picture: its distance, its fill (lighter towards its
// middle, so it reads as rounded) and whether it carries an ink outline.
struct Layer {
  float (*distance)(Vec2);
  Color fill;
  Color shade;
  bool inked;
};

float Cuff(Vec2 p) { return RoundedBox(p, {104.0f, 18.0f}, {48.0f, 30.0f}, 12.0f); }
float Fist(Vec2 p) { return RoundedBox(p, {106.0f, 104.0f}, {56.0f, 60.0f}, 34.0f); }
// The three curled fingers, their middle joints across the fist's front.
float Curl1(Vec2 p) { return Capsule(p, {104.0f, 146.0f}, {146.0f, 146.0f}, 17.0f); }
float Curl2(Vec2 p) { return Capsule(p, {106.0f, 114.0f}, {150.0f, 114.0f}, 17.0f); }
float Curl3(Vec2 p) { return Capsule(p, {108.0f, 82.0f}, {148.0f, 84.0f}, 16.0f); }
float Index(Vec2 p) { return Capsule(p, {90.0f, 140.0f}, {96.0f, 246.0f}, 24.0f); }
float Nail(Vec2 p) { return std::max(RoundedBox(p, {96.0f, 244.0f}, {13.0f, 17.0f}, 11.0f), Index(p) + 5.0f); }
float Thumb(Vec2 p) { return Capsule(p, {54.0f, 76.0f}, {76.0f, 146.0f}, 19.0f); }

const std::array<Layer, 8> kLayers = {{
    {Cuff, kCuff, Color(0.2f, 0.38f, 0.72f, 1.0f), true},
    {Fist, kSkin, kSkinShade, true},
    {Curl3, kSkin, kSkinShade, true},
    {Curl2, kSkin, kSkinShade, true},
    {Curl1, kSkin, kSkinShade, true},
    {Index, kSkin, kSkinShade, true},
    {Nail, kNail, kSkin, false},
    {Thumb, kSkin, kSkinShade, true},
}};

// A soft shadow down and to the right keeps the hand readable over the dark
// board and the bright wall alike.
float ShadowAlpha(Vec2 p) {
  const Vec2 from = p + Vec2(-7.0f, 7.0f);
  float d = kLayers[0].distance(from);
  for (const Layer& layer : kLayers) d = std::min(d, layer.distance(from));
  return 0.35f * std::clamp(0.5f - d / 6.0f, 0.0f, 1.0f);
}

// The picture at one pixel centre: the layers painted back to front.
Color PaintAt(Vec2 p) {
  float r = 0.0f, g = 0.0f, b = 0.0f;  // premultiplied
  float a = ShadowAlpha(p);
  for (const Layer& layer : kLayers) {
    const float d = layer.distance(p);
    const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
    if (coverage <= 0.0f) continue;
    Color colour = engine::math::Lerp(layer.shade, layer.fill, -d / 14.0f);
    if (layer.inked) colour = engine::math::Lerp(kInk, colour, -d - kOutline + 0.5f);
    r = colour.r * coverage + r * (1.0f - coverage);
    g = colour.g * coverage + g * (1.0f - coverage);
    b = colour.b * coverage + b * (1.0f - coverage);
    a = coverage + a * (1.0f - coverage);
  }
  if (a <= 0.0f) return Color(0.0f, 0.0f, 0.0f, 0.0f);
  return Color(r / a, g / a, b / a, a);
}

}  // namespace

engine::SpritePtr GuideHandSprite() {
  static const engine::SpritePtr sprite = [] {
    auto texture = std::make_shared<engine::Texture>("GuideHand", kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) texture->SetPixel(x, y, PaintAt(Vec2(x + 0.5f, y + 0.5f)));
    }
    texture->filterMode = engine::FilterMode::Bilinear;
    texture->MarkChanged();
    return engine::Sprite::FromTexture(texture, "GuideHand");
  }();
  return sprite;
}

}  // namespace Ovrant::Darts::Art
