/*
 * Clamps the fill amount, sizes images to their sprites, and builds sprites from whole textures or
 * parts of them.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

void Image::set_fillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  // Without a rect transform or a sprite the size stays unchanged.
  if (!rect || !sprite) return;
  rect->SetSize(sprite->textureRect.size());
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  if (!texture) return nullptr;
  // The size is read before the texture pointer is moved away.
  const Rect whole{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole, Vec2(0.5f), std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       std::string name) {
  auto sprite = std::make_shared<Sprite>();
  // An empty name falls back to the texture's, read before the pointer moves.
  sprite->name = name.empty() && texture ? texture->name() : std::move(name);
  sprite->texture = std::move(texture);
  sprite->textureRect = rect;
  sprite->pivot = pivot;
  return sprite;
}

}  // namespace engine
