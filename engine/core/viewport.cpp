/*
 * Fits the game's rectangle into a window within a range of aspect ratios, and restates the
 * window's insets relative to that rectangle. It also tests whether a window pixel falls inside
 * the rectangle and reads insets from text.
 */
#include "engine/core/viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

bool GameViewport::Contains(Vec2 windowPixel) const {
  // Both edges count as inside: with x 0 and width 100, pixel 100 is still contained.
  return windowPixel.x >= static_cast<float>(x) && windowPixel.x <= static_cast<float>(x + width) &&
         windowPixel.y >= static_cast<float>(y) && windowPixel.y <= static_cast<float>(y + height);
}

GameViewport FitGameViewport(int windowWidth, int windowHeight, const Insets& windowInsets) {
  GameViewport viewport;
  // A size of at least 1 keeps the aspect divisions defined for an empty window.
  viewport.windowWidth = std::max(1, windowWidth);
  viewport.windowHeight = std::max(1, windowHeight);
  const float w = static_cast<float>(viewport.windowWidth);
  const float h = static_cast<float>(viewport.windowHeight);
  const float aspect = std::clamp(w / h, kNarrowestGameAspect, kWidestGameAspect);
  // Whole pixels, and the full window side wherever the shape already fits.
  viewport.width = std::min(viewport.windowWidth, std::max(1, static_cast<int>(std::lround(h * aspect))));
  // At a clamped aspect of 2, a 3000x1000 window gets width 2000, and the height of 1500 is cut to
  // 1000.
  viewport.height = std::min(viewport.windowHeight, std::max(1, static_cast<int>(std::lround(w / aspect))));
  // Centres the rectangle; an odd spare pixel falls on the far side, as 5 / 2 gives 2 before and 3
  // after.
  viewport.x = (viewport.windowWidth - viewport.width) / 2;
  viewport.y = (viewport.windowHeight - viewport.height) / 2;

  const float safeLeft = std::max(0.0f, windowInsets.left);
  const float safeRight = w - std::max(0.0f, windowInsets.right);
  const float safeBottom = std::max(0.0f, windowInsets.bottom);
  const float safeTop = h - std::max(0.0f, windowInsets.top);
  const float left = static_cast<float>(viewport.x);
  const float bottom = static_cast<float>(viewport.y);
  const float right = left + static_cast<float>(viewport.width);
  const float top = bottom + static_cast<float>(viewport.height);
  // Only the part of an inset reaching past the bar counts: with a bar of 500, an inset of 80
  // gives 0 and one of 600 gives 100. Negative insets were already raised to 0.
  viewport.safeArea.left = std::clamp(safeLeft - left, 0.0f, static_cast<float>(viewport.width));
  viewport.safeArea.right = std::clamp(right - safeRight, 0.0f, static_cast<float>(viewport.width));
  viewport.safeArea.bottom = std::clamp(safeBottom - bottom, 0.0f, static_cast<float>(viewport.height));
  viewport.safeArea.top = std::clamp(top - safeTop, 0.0f, static_cast<float>(viewport.height));
  return viewport;
}

// Accepts exactly two or four comma-separated numbers and leaves out untouched on failure.
bool ParseInsets(const char* text, Insets& out) {
  if (text == nullptr) return false;
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int count = 0;
  bool finished = false;
  const char* at = text;
  while (count < 4 && !finished) {
    char* end = nullptr;
    v[count] = std::strtof(at, &end);
    // Fails when no number was read. The negated range test also rejects NaN, for which both
    // comparisons are false.
    if (end == at || !(v[count] >= 0.0f && v[count] <= 4096.0f)) return false;
    ++count;
    finished = *end == '\0';
    if (!finished && *end != ',') return false;
    at = end + 1;
  }
  // Reached with four numbers read and a comma still following, as in "1,2,3,4,5".
  if (!finished) return false;
  if (count == 2) {
    // Two values fill the second and fourth fields: "10,20" gives 0, 10, 0, 20.
    out = Insets{0.0f, v[0], 0.0f, v[1]};
  } else if (count == 4) {
    out = Insets{v[0], v[1], v[2], v[3]};
  } else {
    return false;
  }
  return true;
}

}  // namespace engine
