#pragma once
// Where the portrait game sits in a window, and which part of it the UI
// keeps clear of a notch or rounded corners. Every backend reports only its
// window size and the window's unsafe edges; the fitting is done here once,
// so that the desktop and the browser letterbox and inset alike.

#include "engine/math/math.h"

namespace engine {

// Distances in from each edge, in pixels.
struct Insets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  bool operator==(const Insets&) const = default;
};

// The game's layouts hold from 9:21 to 3:4 (width : height).
inline constexpr float kNarrowestGameAspect = 9.0f / 21.0f;
inline constexpr float kWidestGameAspect = 3.0f / 4.0f;

struct GameViewport {
  // The whole window (drawable) in pixels.
  int windowWidth = 1080;
  int windowHeight = 1920;
  // The game's screen inside it: bottom-left corner in window pixels from
  // the window's bottom-left, and its size. This is what the game calls
  // the screen.
  int x = 0;
  int y = 0;
  int width = 1080;
  int height = 1920;
  // The part of the game's screen the UI keeps clear, in game pixels.
  Insets safeArea;

  // Bars beside or above and below the game.
  bool boxed() const { return width != windowWidth || height != windowHeight; }
  bool Contains(Vec2 windowPixel) const;
  Vec2 ToGame(Vec2 windowPixel) const { return windowPixel - Vec2(static_cast<float>(x), static_cast<float>(y)); }
  Vec2 ToWindow(Vec2 gamePixel) const { return gamePixel + Vec2(static_cast<float>(x), static_cast<float>(y)); }
  bool operator==(const GameViewport&) const = default;
};

// The game in a window of this size: the whole window when its shape lies
// between 9:21 and 3:4, otherwise the largest portrait rectangle of the
// nearest of those shapes, centred (bars at the sides of a square or
// landscape window, above and below an even narrower one). `windowInsets`
// are the window's unsafe edges; the part of them that reaches into the
// game becomes its safe area.
GameViewport FitGameViewport(int windowWidth, int windowHeight, const Insets& windowInsets = {});

// Parses "T,B" or "L,T,R,B" (pixels, e.g. "0,96,0,64"); false otherwise.
bool ParseInsets(const char* text, Insets& out);

}  // namespace engine
