#pragma once
// The transform of a UI element: a rectangle placed by anchors in its
// parent's rectangle. The anchored position moves the pivot relative to the
// anchor reference point; local x/y follow from it.

#include "engine/core/transform.h"

namespace engine {

struct Rect {
  float x = 0.0f;  // left, in the element's local space
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vec2& p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

class RectTransform : public Transform {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other) = default;
  ENGINE_CLONEABLE(RectTransform)
  bool IsRect() const override { return true; }

  const Vec2& anchorMin() const { return anchorMin_; }
  const Vec2& anchorMax() const { return anchorMax_; }
  const Vec2& pivot() const { return pivot_; }
  const Vec2& sizeDelta() const { return sizeDelta_; }
  const Vec2& anchoredPosition() const { return anchoredPosition_; }
  void set_anchorMin(const Vec2& v) { anchorMin_ = v; Relayout(); }
  void set_anchorMax(const Vec2& v) { anchorMax_ = v; Relayout(); }
  void set_pivot(const Vec2& v) { pivot_ = v; Relayout(); }
  void set_sizeDelta(const Vec2& v) { sizeDelta_ = v; Relayout(); }
  void set_anchoredPosition(const Vec2& v) { anchoredPosition_ = v; Relayout(); }
  // Anchors both corners at one point of the parent.
  void SetAnchors(const Vec2& min, const Vec2& max) { anchorMin_ = min; anchorMax_ = max; Relayout(); }
  // Sets the size of the rectangle whatever the anchors.
  void SetSize(const Vec2& size);

  // The rectangle in local space (pivot at the origin).
  Rect rect() const;
  // Size of the parent's rectangle; the screen's when the parent has none.
  Vec2 parentSize() const;
  // Recomputes local x/y from the anchors (call when a parent's size changed).
  void Relayout();
  // Relayout of this element and every rect transform below it.
  void RelayoutTree();
  // Whether a world point projected on the element's plane lies inside it.
  bool ContainsWorldPoint(const Vec3& world) const;

 protected:
  void OnParentChanged() override { Relayout(); }

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  Vec2 anchoredPosition_{0.0f, 0.0f};
};

}  // namespace engine
