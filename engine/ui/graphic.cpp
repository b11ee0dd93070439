#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace engine {

Color Graphic::drawColor() const {
  Color c = color_ * tint_;
  if (gameObject()) c.a *= CanvasGroup::GroupAlpha(gameObject());
  return c;
}

RectTransform* Graphic::rectTransform() const {
  Transform* t = transform();
  return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

Canvas* Graphic::canvas() const {
  Canvas* found = gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
  return found ? found->rootCanvas() : nullptr;
}

void Graphic::GetWorldCorners(Vec3 corners[4]) const {
  const RectTransform* rect = rectTransform();
  if (!rect) {
    for (int i = 0; i < 4; ++i) corners[i] = transform() ? transform()->position() : Vec3(0.0f);
    return;
  }
  const Rect r = rect->rect();
  corners[0] = rect->TransformPoint(Vec3(r.x, r.y, 0.0f));
  corners[1] = rect->TransformPoint(Vec3(r.x, r.y + r.height, 0.0f));
  corners[2] = rect->TransformPoint(Vec3(r.x + r.width, r.y + r.height, 0.0f));
  corners[3] = rect->TransformPoint(Vec3(r.x + r.width, r.y, 0.0f));
}

bool Graphic::ReceivesTouchAt(Vec2 screenPoint) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const RectTransform* rect = rectTransform();
  if (!rect || !CanvasGroup::GroupBlocksRaycasts(gameObject())) return false;
  return rect->ContainsWorldPoint(Vec3(screenPoint, 0.0f));
}

}  // namespace engine
