#pragma once
// Where a native advertisement goes on the screen, in pixels. The windows
// that show one lay out a placeholder image in a 1080 x 1920 design space;
// the host wants the same place scaled to the real screen.

#include <string>

namespace engine {
class RectTransform;
}

namespace Ovrant::Common {

struct NativeAdRect {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;

  bool operator==(const NativeAdRect&) const = default;
};

inline constexpr float kNativeDesignWidth = 1080.0f;
inline constexpr float kNativeDesignHeight = 1920.0f;

// The placeholder's size and anchored position, scaled from the design space
// to a screen of screenWidth x screenHeight pixels and floored. The anchored
// position keeps its meaning (relative to the image's anchor).
NativeAdRect NativeRectFromDesign(float imageWidth, float imageHeight, float anchoredX,
                                  float anchoredY, int screenWidth, int screenHeight);

// The same for a placeholder element on the current screen: its rectangle's
// size and its anchored position.
NativeAdRect NativeRectOf(const engine::RectTransform& placeholder);

// A rectangle given as fractions of the screen, truncated toward zero.
struct NativeRectFactors {
  float width;
  float height;
  float x;
  float y;
};

NativeAdRect NativeRectFromFactors(const NativeRectFactors& factors, int screenWidth,
                                   int screenHeight);

// The fixed rectangles of the loading, pop-up and win natives.
inline constexpr NativeRectFactors kLoadingNativeFactors{0.864f, 0.3f, 0.068f, 0.183f};
inline constexpr NativeRectFactors kPopNativeFactors{0.9259f, 0.353f, 0.03888f, 0.39635f};
inline constexpr NativeRectFactors kWinNativeFactors{0.8333f, 0.3177f, 0.085f, 0.35729f};

// The iOS plugin's request text:
// {"x":"<x>", "y":"<y>","width":"<w>", "height":"<h>"}
std::string IosNativeRectText(const NativeAdRect& rect);

}  // namespace Ovrant::Common
