#pragma once
// A picture: a rectangle of a texture, with a pivot and nine-slice borders.
// Plain data; the renderer uploads and draws the texture.

#include <memory>
#include <string>

#include "engine/core/rect_transform.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect textureRect;     // in texture pixels, from the bottom-left
  Vec2 pivot{0.5f, 0.5f};
  Vec4 border{0.0f};    // left, bottom, right, top, in texture pixels
  float pixelsPerUnit = 100.0f;

  // The whole texture as one sprite; null for a null texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vec2 pivot = Vec2(0.5f), std::string name = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
