/*
 * Turns anchors, pivot, size and offset into a local rectangle and local x/y, measured against the
 * parent's rectangle, or the screen when the parent has none.
 */
#include "engine/core/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

Vec2 RectTransform::parentSize() const {
  if (const Transform* p = parent(); p && p->IsRect()) {
    return static_cast<const RectTransform*>(p)->rect().size();
  }
  return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Rect RectTransform::rect() const {
  // With a parent 800 wide, anchors at 0 and 1 and a sizeDelta of -20, the width is 800 - 20 =
  // 780; SetSize solves the same equation for sizeDelta.
  const Vec2 size = (anchorMax_ - anchorMin_) * parentSize() + sizeDelta_;
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(const Vec2& size) {
  sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentSize();
  Relayout();
}

void RectTransform::Relayout() {
  const Vec2 parentSz = parentSize();
  // The parent's rectangle in its own local space.
  Vec2 parentMin = -0.5f * parentSz;
  if (const Transform* p = parent(); p && p->IsRect()) {
    parentMin = static_cast<const RectTransform*>(p)->rect().min();
  }
  // For a parent spanning -400 to 400, anchors at 0 and 1 and a pivot of 0.25 give -400 + 800 *
  // 0.25 = -200. Local z is kept.
  const Vec2 anchorRef = parentMin + parentSz * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  const Vec2 local = anchorRef + anchoredPosition_;
  Vec3 position = localPosition();
  position.x = local.x;
  position.y = local.y;
  set_localPosition(position);
}

void RectTransform::RelayoutTree() {
  Relayout();
  for (Transform* child : children()) {
    if (child->IsRect()) static_cast<RectTransform*>(child)->RelayoutTree();
  }
}

bool RectTransform::ContainsWorldPoint(const Vec3& world) const {
  const Vec3 local = InverseTransformPoint(world);
  return rect().Contains(Vec2(local.x, local.y));
}

}  // namespace engine
