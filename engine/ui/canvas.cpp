/*
 * Keeps a list of enabled canvases, fits the root ones to the screen and reports what they draw
 * and in which order. Enabling a canvas lists it, attaches the event system and lays it out at
 * once; ApplyAllLayouts then repeats the layout. ApplyScreenLayout takes a cached scale factor and
 * derives the canvas's size, position and local scale from it. The list holds raw pointers, so
 * both disabling and destruction must take a canvas off it.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/insertion_sort.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"  // for remapping the camera handle only
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/safe_area_frame.h"

namespace engine {

namespace {

// Enabled canvases, in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Grows with each enable and is not reused, so re-enabling a canvas moves it above others with an
// equal sorting order.
long long g_enableCounter = 0;

void Unregister(Canvas* canvas) { std::erase(EnabledCanvases(), canvas); }

// Appends in pre-order, which is the drawing order. An inactive object ends the descent for its
// whole subtree, while a disabled graphic is skipped without hiding its children. Nested canvases
// do not stop the walk.
void CollectGraphics(const GameObject* object, std::vector<Graphic*>& out) {
  if (!object->activeInHierarchy()) return;
  for (const auto& component : object->components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) {
      out.push_back(graphic);
    }
  }
  for (Transform* child : object->transform()->children()) CollectGraphics(child->gameObject(), out);
}

}  // namespace

Canvas::~Canvas() { Unregister(this); }

void Canvas::RemapReferences(const CloneMap& map) { worldCamera = map.Remap(worldCamera); }

RectTransform* Canvas::rectTransform() const {
  Transform* t = transform();
  return t && t->IsRect() ? static_cast<RectTransform*>(t) : nullptr;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

// Walks all the way up and keeps the last enabled canvas found, so a disabled canvas in between
// does not cut the chain. With none above, the result is this canvas, even if it is disabled
// itself.
Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent()) {
    if (Canvas* above = t->gameObject()->GetComponent<Canvas>(); above && above->enabled()) root = above;
  }
  return root;
}

// With a 1080x1920 reference on a 2160x1920 screen the ratios are 2 and 1. Expand takes the
// smaller, 1, leaving the canvas 2160 units wide. Matching at 0.5 averages the logarithms 1 and 0,
// giving 2^0.5, about 1.41, instead of the plain average 1.5.
float Canvas::ComputeScaleFactor(Vec2 screenSize) const {
  // Sizes of zero or less would break the divisions and logarithms below; a factor of 1 makes one
  // unit one pixel.
  if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f ||
      screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
    return 1.0f;
  }
  if (screenMatchMode == ScreenMatchMode::Expand) {
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
  }
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// The cached inputs start with a negative screen size, so the first call with a real screen
// computes the factor. A new setting that affects ComputeScaleFactor must also join ScaleInputs,
// or changing it would leave a stale scale.
float Canvas::ScaleFactorFor(Vec2 screenSize) {
  const ScaleInputs inputs{screenSize, referenceResolution, matchWidthOrHeight, screenMatchMode, scaleWithScreenSize};
  if (!(inputs == scaledFor_)) {
    scaledFor_ = inputs;
    scaleFactor_ = ComputeScaleFactor(screenSize);
  }
  return scaleFactor_;
}

void Canvas::ApplyScreenLayout() {
  RectTransform* rect = rectTransform();
  if (!rect || !isRootCanvas()) return;
  const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  scaleFactor_ = ScaleFactorFor(screen);
  // A 2160x3840 screen at factor 2 gives a rectangle of 1080x1920 units, which the local scale
  // below enlarges back to full pixels.
  const Vec2 size = screen / scaleFactor_;
  // Anchors and pivot are compared too, so a change made to them elsewhere is undone here and the
  // children are laid out again.
  const bool resized = size != laidOutSize_ || rect->sizeDelta() != size ||
                       rect->anchorMin() != Vec2(0.5f) || rect->anchorMax() != Vec2(0.5f) ||
                       rect->pivot() != Vec2(0.5f);
  if (resized) {
    rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    rect->set_pivot(Vec2(0.5f));
    rect->set_sizeDelta(size);
  }
  // A screen-space canvas ignores the transforms above it. This runs twice a
  // frame for every canvas: a pose already in place is left alone, so that
  // the world matrices cached below the canvas stay valid.
  Vec3 parentScale(1.0f);
  if (Transform* parent = rect->parent()) parentScale = parent->lossyScale();
  const Vec3 centre(screen * 0.5f, 0.0f);
  const Quat upright(1.0f, 0.0f, 0.0f, 0.0f);
  // Dividing by the parent's scale cancels it: factor 2 under a parent scaled by 4 gives a local
  // scale of 0.5, hence 2 in the world.
  const Vec3 scale = Vec3(scaleFactor_) / parentScale;
  if (rect->position() != centre) rect->set_position(centre);
  if (rect->rotation() != upright) rect->set_rotation(upright);
  if (rect->localScale() != scale) rect->set_localScale(scale);
  if (resized) {
    laidOutSize_ = size;
    for (Transform* child : rect->children()) {
      if (child->IsRect()) static_cast<RectTransform*>(child)->RelayoutTree();
    }
  }
}

void Canvas::OnEnable() {
  if (!rectTransform()) {
    Log::Warning("Canvas '" + gameObject()->name() + "' is on an object without a rect transform: it cannot be laid over the screen", this);
  }
  // Removing first keeps a canvas from being listed twice.
  Unregister(this);
  enableOrder_ = ++g_enableCounter;
  EnabledCanvases().push_back(this);
  EventSystem::EnsureAttached();
  ApplyScreenLayout();
}

void Canvas::OnDisable() { Unregister(this); }

void Canvas::GetRootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* canvas : EnabledCanvases()) {
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) out.push_back(canvas);
  }
  // This runs for every pointer query: a sort that needs no buffer.
  const auto below = [](const Canvas* a, const Canvas* b) {
    const bool aOverlay = !a->drawsWithCamera();
    const bool bOverlay = !b->drawsWithCamera();
    // The mode outweighs the sorting order: a camera canvas with order 10 still sorts below an
    // overlay with order 0.
    if (aOverlay != bOverlay) return bOverlay;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->enableOrder_ < b->enableOrder_;
  };
  InsertionSort(out, below);
}

Canvas* Canvas::EnabledOn(const GameObject* object) {
  for (Canvas* canvas : EnabledCanvases()) {
    if (canvas->gameObject() == object) return canvas;
  }
  return nullptr;
}

void Canvas::ApplyAllLayouts() {
  for (Canvas* canvas : EnabledCanvases()) {
    if (canvas->isActiveAndEnabled()) canvas->ApplyScreenLayout();
  }
  // After the canvases: a frame reads its canvas's size and scale.
  SafeAreaFrame::ApplyAll();
}

void Canvas::GetGraphics(std::vector<Graphic*>& out) const {
  out.clear();
  if (gameObject()) CollectGraphics(gameObject(), out);
}

}  // namespace engine
