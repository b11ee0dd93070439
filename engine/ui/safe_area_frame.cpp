/*
 * Fits elements into the safe part of their canvas by resizing and shifting them within their
 * parent. Enabled frames sit in one shared list, joined on enable and left on disable or
 * destruction, and the per-frame pass walks that list. Each pass recomputes the placement from the
 * current insets, but writes it and lays out the subtree again only when something differs.
 */
#include "engine/ui/safe_area_frame.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

std::vector<SafeAreaFrame*>& EnabledFrames() {
  static std::vector<SafeAreaFrame*> frames;
  return frames;
}

// Every frame runs this for every safe-area frame: the enabled canvases are
// looked up in their list rather than by casting each ancestor's components.
const Canvas* RootCanvasAbove(const Transform* transform) {
  // Overwritten on the way up, so the topmost enabled canvas wins; stays null when there is none.
  const Canvas* root = nullptr;
  for (const Transform* t = transform; t; t = t->parent()) {
    if (const Canvas* canvas = Canvas::EnabledOn(t->gameObject())) root = canvas;
  }
  return root;
}

}  // namespace

SafeAreaFrame::~SafeAreaFrame() { std::erase(EnabledFrames(), this); }

void SafeAreaFrame::OnEnable() {
  // Erasing first keeps a frame from being listed twice.
  std::erase(EnabledFrames(), this);
  EnabledFrames().push_back(this);
  Apply();
}

void SafeAreaFrame::OnDisable() { std::erase(EnabledFrames(), this); }

void SafeAreaFrame::ApplyAll() {
  for (SafeAreaFrame* frame : EnabledFrames()) {
    if (frame->isActiveAndEnabled()) frame->Apply();
  }
}

void SafeAreaFrame::Apply() {
  Transform* own = transform();
  if (!own || !own->IsRect()) return;
  auto* rect = static_cast<RectTransform*>(own);
  const Canvas* canvas = RootCanvasAbove(own);
  const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
  const Vec2 area = rect->parentSize();
  const Insets insets = Screen::safeArea();
  // Insets are divided by the canvas scale to match the parent's units. A left inset of 120 at
  // scale 2 is 60 units: in a parent 1000 wide the frame becomes 940 wide and its centre moves
  // right by 30, leaving the gap of 60 on the left.
  const float left = insets.left / scale, right = insets.right / scale;
  const float top = insets.top / scale, bottom = insets.bottom / scale;
  Vec2 size(std::max(0.0f, area.x - left - right), std::max(0.0f, area.y - top - bottom));
  if (maxSize.x > 0.0f) size.x = std::min(size.x, maxSize.x);
  if (maxSize.y > 0.0f) size.y = std::min(size.y, maxSize.y);
  const Vec2 centre((left - right) * 0.5f, (bottom - top) * 0.5f);
  // Exact comparison works because unchanged inputs give the same floats again. Without this
  // return the subtree would be laid out every frame.
  if (rect->anchorMin() == Vec2(0.5f) && rect->anchorMax() == Vec2(0.5f) && rect->pivot() == Vec2(0.5f) &&
      rect->sizeDelta() == size && rect->anchoredPosition() == centre) {
    return;
  }
  rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  rect->set_pivot(Vec2(0.5f));
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(centre);
  rect->RelayoutTree();
}

}  // namespace engine
