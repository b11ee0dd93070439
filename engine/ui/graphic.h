#pragma once
// The base of everything a canvas draws: a colour, and whether the element
// receives touches (raycastTarget). The renderer draws a graphic's
// rectangle with drawColor(): colour × the selectable tint × the groups'
// alpha.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Graphic() = default;
  Graphic(const Graphic& other) = default;
  ~Graphic() override;

  const Color& color() const { return color_; }
  void set_color(const Color& color) { color_ = color; }
  float alpha() const { return color_.a; }
  void set_alpha(float a) { color_.a = a; }

  // Whether touches stop at this element (with a group that lets them).
  bool raycastTarget = true;

  // Set by a selectable's colour transition; multiplies the colour.
  const Color& tint() const { return tint_; }
  void set_tint(const Color& tint) { tint_ = tint; }

  Color drawColor() const;

  RectTransform* rectTransform() const;
  // The canvas this graphic is drawn by (its root canvas), or null.
  Canvas* canvas() const;
  // Corners in world space (screen pixels on a root canvas): bottom-left,
  // top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;

  // Whether this graphic, now, takes touches at the screen point: active,
  // enabled, a raycast target, not under a group with touch capture off,
  // and the point inside its rectangle.
  bool ReceivesTouchAt(Vec2 screenPoint) const;

  // Whether this graphic is drawn after `other` in their canvas (children
  // after parents, later siblings after earlier ones).
  bool DrawsAfter(const Graphic& other) const;

  // Enabled graphics on active objects, in no particular order. Subclasses
  // that override OnEnable or OnDisable call these.
  static const std::vector<Graphic*>& enabledGraphics();
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
