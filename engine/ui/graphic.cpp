#include "engine/ui/graphic.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

std::vector<Graphic*>& EnabledGraphics() {
  static std::vector<Graphic*> graphics;
  return graphics;
}

void Unregister(Graphic* graphic) { std::erase(EnabledGraphics(), graphic); }

constexpr int kMaxDepth = 64;

// The transforms from `leaf` up to its root, root last; the count.
int PathToRoot(const Transform* leaf, std::array<const Transform*, kMaxDepth>& path) {
  int n = 0;
  for (const Transform* t = leaf; t && n < kMaxDepth; t = t->parent()) path[n++] = t;
  return n;
}

}  // namespace

Graphic::~Graphic() { Unregister(this); }

const std::vector<Graphic*>& Graphic::enabledGraphics() { return EnabledGraphics(); }

void Graphic::OnEnable() {
  Unregister(this);
  EnabledGraphics().push_back(this);
}

void Graphic::OnDisable() { Unregister(this); }

bool Graphic::DrawsAfter(const Graphic& other) const {
  const Transform* mine = transform();
  const Transform* theirs = other.transform();
  if (mine == theirs) {
    // Two graphics on one object draw in component order.
    for (const auto& c : gameObject()->components()) {
      if (c.get() == this) return false;
      if (c.get() == &other) return true;
    }
    return false;
  }
  std::array<const Transform*, kMaxDepth> a{}, b{};
  int i = PathToRoot(mine, a);
  int j = PathToRoot(theirs, b);
  // Walk down from the roots while the paths agree.
  while (i > 0 && j > 0 && a[i - 1] == b[j - 1]) {
    --i;
    --j;
  }
  if (i == 0) return false;  // this one is an ancestor of the other
  if (j == 0) return true;   // the other is an ancestor of this one
  // Different roots, or siblings below a common parent.
  return a[i - 1]->GetSiblingIndex() > b[j - 1]->GetSiblingIndex();
}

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
