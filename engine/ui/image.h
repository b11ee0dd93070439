#pragma once
// Images draw a sprite (or a plain colour without one) over their rectangle.
// A filled image draws only the part given by its fill amount. Raw images
// draw a texture, or what a camera renders into a render texture.

#include <memory>

#include "engine/core/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Texture;
class RenderTexture;

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 /
  // Top 1; radial ones start at BottomLeft 0, TopLeft 1, TopRight 2,
  // BottomRight 3 (Radial90) or Bottom 0, Left 1, Top 2, Right 3 (Radial180, Radial360).

  Image() = default;
  Image(const Image& other) = default;
  ENGINE_CLONEABLE(Image)

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // The part drawn by a filled image, clamped to [0, 1].
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float amount);

  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

 private:
  float fillAmount_ = 1.0f;
};

class RawImage : public Graphic {
 public:
  RawImage() = default;
  RawImage(const RawImage& other) = default;
  ENGINE_CLONEABLE(RawImage)

  // One of the two is drawn; the render texture wins when both are set.
  std::shared_ptr<Texture> texture;
  std::shared_ptr<RenderTexture> renderTexture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
