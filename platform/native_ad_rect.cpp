#include "platform/native_ad_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"

namespace Ovrant::Common {
namespace {

// A layout that has gone wrong (an infinite or enormous size) still gives the
// host whole pixels: saturated at the int range, 0 for not-a-number.
int SaturatingInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Single precision on purpose: the host's layout was tuned against these
// exact roundings.
int ScaleFloor(float designValue, float designExtent, int screenExtent) {
  const float scaled = designValue / designExtent * static_cast<float>(screenExtent);
  return SaturatingInt(std::floor(scaled));
}

int ScaleTruncate(float factor, int screenExtent) {
  return SaturatingInt(static_cast<float>(screenExtent) * factor);
}

void AppendQuotedPair(std::string& text, const char* key, int value) {
  text += '"';
  text += key;
  text += "\":\"";
  text += std::to_string(value);
  text += '"';
}

}  // namespace

NativeAdRect NativeRectFromDesign(float imageWidth, float imageHeight, float anchoredX,
                                  float anchoredY, int screenWidth, int screenHeight) {
  NativeAdRect rect;
  rect.width = ScaleFloor(imageWidth, kNativeDesignWidth, screenWidth);
  rect.height = ScaleFloor(imageHeight, kNativeDesignHeight, screenHeight);
  rect.x = ScaleFloor(anchoredX, kNativeDesignWidth, screenWidth);
  rect.y = ScaleFloor(anchoredY, kNativeDesignHeight, screenHeight);
  return rect;
}

NativeAdRect NativeRectOf(const engine::RectTransform& placeholder) {
  const engine::Rect area = placeholder.rect();
  const engine::Vec2& anchored = placeholder.anchoredPosition();
  return NativeRectFromDesign(area.width, area.height, anchored.x, anchored.y,
                              engine::Screen::width(), engine::Screen::height());
}

NativeAdRect NativeRectFromFactors(const NativeRectFactors& factors, int screenWidth,
                                   int screenHeight) {
  NativeAdRect rect;
  rect.width = ScaleTruncate(factors.width, screenWidth);
  rect.height = ScaleTruncate(factors.height, screenHeight);
  rect.x = ScaleTruncate(factors.x, screenWidth);
  rect.y = ScaleTruncate(factors.y, screenHeight);
  return rect;
}

std::string IosNativeRectText(const NativeAdRect& rect) {
  // The separators are uneven, and the plugin's parser expects them so.
  std::string text = "{";
  AppendQuotedPair(text, "x", rect.x);
  text += ", ";
  AppendQuotedPair(text, "y", rect.y);
  text += ",";
  AppendQuotedPair(text, "width", rect.width);
  text += ", ";
  AppendQuotedPair(text, "height", rect.height);
  text += "}";
  return text;
}

}  // namespace Ovrant::Common
