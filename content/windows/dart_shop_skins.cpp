/*
 * Draws the dart skins in code and registers them as textures under the paths the configuration
 * names. A skin's position in the list selects a style; that style feeds both the texture worn by
 * the dart and the shop icon, which keeps the two alike. The icon is made by turning each pixel
 * sample into a position along and across the dart and asking for the colour there. The outline
 * functions work in units of the dart's length, so they do not depend on the icon's size.
 */
#include "content/windows/dart_shop_skins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace Ovrant::Darts::Content::Windows {

using engine::Color;

namespace {

// Each icon takes 192 x 192 x 9 = 331,776 colour samples, so raising this size or the sample count
// soon makes the drawing slow.
constexpr int kIconSize = 192;

// Half-width of the dart's outline at t (0 tip, 1 tail), in units of its length.
float BodyHalfWidth(float t) {
  if (t < 0.13f) return 0.008f + 0.004f * t / 0.13f;     // steel point
  if (t < 0.44f) return 0.034f;                           // barrel
  if (t < 0.62f) return 0.014f;                           // shaft
  return 0.0f;
}

// The flight widens evenly from nothing at 0.56 to 0.2 at 0.82 and keeps that width up to 0.97. At
// 0.69, halfway up the slope, it is 0.1.
float FlightHalfWidth(float t) {
  if (t < 0.56f || t > 0.97f) return 0.0f;
  if (t < 0.82f) return 0.2f * (t - 0.56f) / 0.26f;
  return 0.2f;
}

// Gives either 0 or 1, so the blend in DartColourAt picks one of the two flight colours outright.
// Both coordinates run from 0 to 1 over the flight; a pattern number without a case splits it
// lengthwise into two colours.
float FlightAccent(const Art::DartSkinStyle& style, float along, float across) {
  switch (style.pattern) {
    case 0: return along > 0.45f && along < 0.62f ? 1.0f : 0.0f;
    case 1: return std::abs(std::hypot(along - 0.62f, across - 0.5f) - 0.2f) < 0.08f ? 1.0f : 0.0f;
    case 2: return std::fmod(std::abs(along * 4.0f - across * 1.5f), 1.0f) < 0.35f ? 1.0f : 0.0f;
    default: return across > 0.5f ? 1.0f : 0.0f;
  }
}

// The colour of the dart at (t along, s across), or transparent outside it.
Color DartColourAt(const Art::DartSkinStyle& style, float t, float s) {
  // The flight is tested before the body, so it covers the shaft where they overlap, from 0.56 to
  // 0.62.
  const float flight = FlightHalfWidth(t);
  if (flight > 0.0f && std::abs(s) <= flight) {
    const float along = (t - 0.56f) / 0.41f;
    const float across = std::abs(s) / 0.2f;
    Color c = engine::math::Lerp(style.flight, style.flightAccent, FlightAccent(style, along, across));
    // Darkens a thin rim and the tail end. The alpha is set afresh afterwards, so that scaling the
    // colour cannot leave the rim half transparent.
    if (flight - std::abs(s) < 0.012f || t > 0.955f) c = c * 0.5f;
    c.a = 1.0f;
    return c;
  }
  const float body = BodyHalfWidth(t);
  if (body <= 0.0f || std::abs(s) > body) return Color(0.0f, 0.0f, 0.0f, 0.0f);
  Color c;
  if (t < 0.13f) {
    c = Color(0.8f, 0.81f, 0.85f, 1.0f);
  } else if (t < 0.44f) {
    const bool grip = t > 0.2f && t < 0.38f && std::sin(t * 300.0f) > 0.2f;
    c = grip ? style.grip : style.barrel;
  } else {
    c = style.shaft;
  }
  // Round the barrel with a highlight along one side.
  const float shade = 0.75f + 0.45f * (1.0f - std::abs(s / body + 0.35f));
  // Brightness peaks at 1.2 where s / body is -0.35 and falls to about 0.91 at one edge and 0.59
  // at the other. The early return above guarantees that body is not zero in this division.
  c = c * std::clamp(shade, 0.5f, 1.2f);
  c.a = 1.0f;
  return c;
}

}  // namespace

Art::DartSkinStyle DartSkinStyleAt(int index) {
  Art::DartSkinStyle style = Art::PlayerDartStyle();
  switch (index % 4) {
    case 0: break;
    case 1:
      style.flight = Color(0.85f, 0.1f, 0.12f, 1.0f);
      style.flightAccent = Color(1.0f, 0.82f, 0.18f, 1.0f);
      style.barrel = Color(0.2f, 0.2f, 0.23f, 1.0f);
      style.pattern = 2;
      break;
    case 2:
      style.flight = Color(0.08f, 0.6f, 0.3f, 1.0f);
      style.flightAccent = Color(0.95f, 0.98f, 0.9f, 1.0f);
      style.pattern = 1;
      break;
    default:
      style.flight = Color(0.08f, 0.08f, 0.1f, 1.0f);
      style.flightAccent = Color(1.0f, 0.78f, 0.2f, 1.0f);
      style.barrel = Color(0.78f, 0.62f, 0.3f, 1.0f);
      style.grip = Color(0.5f, 0.38f, 0.16f, 1.0f);
      style.pattern = 3;
      break;
  }
  // Beyond the four looks, later skins turn the flight colours round.
  if (index >= 4) {
    // Only the red and blue of the main flight colour turn; accent, barrel and pattern repeat.
    // Index 5 takes look 1 with a turn of 0.37, so red goes from 0.85 to 0.22 and blue from 0.12
    // to 0.49.
    const float turn = 0.37f * static_cast<float>(index / 4);
    style.flight = Color(std::fmod(style.flight.r + turn, 1.0f), style.flight.g, std::fmod(style.flight.b + turn, 1.0f), 1.0f);
  }
  return style;
}

engine::TexturePtr MakeDartIconTexture(const Art::DartSkinStyle& style, const char* name) {
  auto texture = std::make_shared<engine::Texture>(name, kIconSize, kIconSize);
  // The dart runs from the bottom-left corner to the top-right one.
  const engine::Vec2 tip(0.1f, 0.1f), tail(0.9f, 0.9f);
  // Positions are fractions of the icon, so the dart is 0.8 times the root of 2, about 1.13, long.
  // Dividing by that length below gives t = 0 at the tip and 1 at the tail.
  const engine::Vec2 axis = tail - tip;
  const float length = glm::length(axis);
  const engine::Vec2 along = axis / length, across(-along.y, along.x);
  constexpr int kSamples = 3;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      Color sum(0.0f, 0.0f, 0.0f, 0.0f);
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const engine::Vec2 p((x + (sx + 0.5f) / kSamples) / kIconSize, (y + (sy + 0.5f) / kSamples) / kIconSize);
          const engine::Vec2 d = p - tip;
          const Color c = DartColourAt(style, glm::dot(d, along) / length, glm::dot(d, across) / length);
          // Colours are summed weighted by alpha and divided by the summed alpha later, so empty
          // samples do not darken the rim. With 3 of 9 samples on the dart, the pixel keeps the
          // dart's colour at a third of the opacity.
          sum += Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        }
      }
      const float coverage = sum.a / (kSamples * kSamples);
      const Color pixel = sum.a > 0.0f ? Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, coverage)
                                       : Color(0.0f, 0.0f, 0.0f, 0.0f);
      texture->SetPixel(x, y, pixel);
    }
  }
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->wrapMode = engine::WrapMode::Clamp;
  texture->MarkChanged();
  return texture;
}

namespace {

// The lambdas capture the style and the path by value, because they may run after this function
// has returned; the c_str() pointer is taken from the captured copy.
void RegisterSkin(const GameLogic::Core::DartType& dart, int index) {
  const Art::DartSkinStyle style = DartSkinStyleAt(index);
  const std::string texturePath = dart.dartTexture;
  const std::string iconPath = dart.dartIcon;
  engine::Resources::RegisterAsset<engine::Texture>(
      texturePath, [style, texturePath] { return Art::MakeDartSkinTexture(style, texturePath.c_str()); });
  engine::Resources::RegisterAsset<engine::Texture>(
      iconPath, [style, iconPath] { return MakeDartIconTexture(style, iconPath.c_str()); });
}

}  // namespace

void RegisterDartSkinAssets(const GameLogic::Core::DartConfiguration& darts) {
  RegisterSkin(darts.defaultDart, 0);
  // Index 0 belongs to the default dart, so the first listed skin gets look 1, and the fourth, at
  // index 4, is the first with a turned colour.
  for (size_t i = 0; i < darts.allDartList.size(); ++i) RegisterSkin(darts.allDartList[i], static_cast<int>(i) + 1);
}

}  // namespace Ovrant::Darts::Content::Windows
