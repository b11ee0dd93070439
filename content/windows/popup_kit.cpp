/*
 * Supplies the building blocks of the windows: placed rects, sprites drawn in code, images, texts
 * and buttons. Shapes are computed as pixel coverage, turned into white sprites that are shared
 * after their first use, and tinted by the image that shows them. Images and texts ignore presses
 * unless a caller turns that on, as MakeButton does for its face. A window is built between
 * BeginWindowScene, which returns it inactive, and FinishWindowScene, which activates it.
 */
#include "content/windows/popup_kit.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/safe_area_frame.h"

namespace Ovrant::Darts::Content::Windows {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Side of the square in pixels. With a radius of 36 the straight part of a side is 96 - 72 = 24.
constexpr int kRoundSize = 96;
constexpr float kRoundRadius = 36.0f;
constexpr float kOutlineWidth = 7.0f;

// Signed distance from the edge of a rounded square (negative inside).
float RoundedDistance(float x, float y, float size, float radius) {
  // The sums use the inner square that is left when the radius is taken off. For size 96 and
  // radius 36 its half width is 12: the point (48, 95.5) gives qx = -12 and qy = 35.5, so the
  // result is 35.5 - 36 = -0.5, just inside. The corner point (0.5, 0.5) gives about 50.2 - 36 =
  // 14.2, outside.
  const float half = size * 0.5f;
  const float qx = std::abs(x - half) - (half - radius);
  const float qy = std::abs(y - half) - (half - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Draws a square sprite by asking coverage for the opacity at a pixel. The callable may return
// values outside 0 to 1, as they are clamped here, so a shape can return a plain distance.
template <class Coverage>
engine::SpritePtr MakeSprite(const char* name, int size, float border, Coverage coverage,
                             const Color& colour = Color(1.0f)) {
  auto texture = std::make_shared<engine::Texture>(name, size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples the middle of the pixel, which keeps the shapes symmetric.
      const float alpha = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
      texture->SetPixel(x, y, Color(colour.r, colour.g, colour.b, colour.a * alpha));
    }
  }
  texture->filterMode = engine::FilterMode::Bilinear;
  // Comes after the last SetPixel, so the change covers the full picture.
  texture->MarkChanged();
  engine::SpritePtr sprite = engine::Sprite::FromTexture(texture, name);
  sprite->border = engine::Vec4(border);
  return sprite;
}

}  // namespace

// The cast is unchecked: the object must have a rect transform, as those from GameObject::CreateUI
// do.
engine::RectTransform* RectOf(GameObject* object) { return static_cast<engine::RectTransform*>(object->transform()); }

// Both anchors are the same point, so size is the real size and position runs from the anchor to
// the pivot. With anchor and pivot x at 0, a position of 50 is a left margin of 50.
GameObject* Element(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 size, Vec2 position,
                    Vec2 pivot) {
  GameObject* object = GameObject::CreateUI(name, parent);
  engine::RectTransform* rect = RectOf(object);
  rect->SetAnchors(anchor, anchor);
  rect->set_pivot(pivot);
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(position);
  return object;
}

// The anchors are the parent's corners, so sizeDelta is a difference from the parent's size: an
// inset of 8 gives -16, which is 8 on either side.
GameObject* Stretched(const std::string& name, engine::Transform* parent, float inset) {
  GameObject* object = GameObject::CreateUI(name, parent);
  engine::RectTransform* rect = RectOf(object);
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect->set_sizeDelta({-2.0f * inset, -2.0f * inset});
  rect->set_anchoredPosition({0.0f, 0.0f});
  return object;
}

// Drawn on the first call and shared afterwards, so changing this sprite would change the plates
// that use it.
engine::SpritePtr RoundedSprite() {
  static const engine::SpritePtr sprite =
      MakeSprite("UiRounded", kRoundSize, kRoundRadius + 2.0f, [](float x, float y) {
        // Gives 1 from half a pixel inside the edge and 0 from half a pixel outside, a soft rim
        // one pixel wide.
        return 0.5f - RoundedDistance(x, y, kRoundSize, kRoundRadius);
      });
  return sprite;
}

// Unlike RoundedSprite this draws a new texture on every call, so keep the result instead of
// calling it repeatedly.
engine::SpritePtr MakeRoundedSprite(const char* name, const Color& colour) {
  return MakeSprite(
      name, kRoundSize, kRoundRadius + 2.0f,
      [](float x, float y) { return 0.5f - RoundedDistance(x, y, kRoundSize, kRoundRadius); }, colour);
}

engine::SpritePtr OutlineSprite() {
  static const engine::SpritePtr sprite =
      MakeSprite("UiOutline", kRoundSize, kRoundRadius + 2.0f, [](float x, float y) {
        const float d = RoundedDistance(x, y, kRoundSize, kRoundRadius);
        // The smaller of two edges leaves a band 7 wide. At d = -3.5 both are 4, so it is opaque;
        // at d = -20 the second is -12.5, so the middle stays clear.
        return std::min(0.5f - d, d + kOutlineWidth + 0.5f);
      });
  return sprite;
}

engine::SpritePtr DiscSprite() {
  static const engine::SpritePtr sprite = MakeSprite("UiDisc", 128, 0.0f, [](float x, float y) {
    return 64.0f - std::hypot(x - 64.0f, y - 64.0f);
  });
  return sprite;
}

engine::SpritePtr PlaySprite() {
  // A triangle pointing right, its tip at the middle of the right edge.
  static const engine::SpritePtr sprite = MakeSprite("UiPlay", 96, 0.0f, [](float x, float y) {
    // The slope is 0 at mid height and 1 at the top and bottom. At y = 48 the shape reaches to x =
    // 96, at y = 24 only to x = 48. The left side starts at x = 4, and the slanted sides fade over
    // two pixels.
    const float half = 48.0f;
    const float slope = std::abs(y - half) / half;
    const float edge = 96.0f * (1.0f - slope) - x;  // distance to the slanted sides, along x
    return std::min({edge * 0.5f, x - 4.0f, 1.0f});
  });
  return sprite;
}

namespace {

// Raycasts are off so that decoration doesn't take presses meant for a button; callers that need
// them set the flag on the returned image.
engine::Image* AddImage(GameObject* object, const Color& color, engine::SpritePtr sprite, bool sliced) {
  auto* image = object->AddComponent<engine::Image>();
  image->sprite = std::move(sprite);
  image->type = sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
  image->set_color(color);
  image->raycastTarget = false;
  return image;
}

}  // namespace

engine::Image* AddPlate(GameObject* object, const Color& color) { return AddImage(object, color, RoundedSprite(), true); }

engine::Image* AddOutline(GameObject* object, const Color& color) {
  return AddImage(object, color, OutlineSprite(), true);
}

engine::Image* AddFill(GameObject* object, const Color& color) { return AddImage(object, color, nullptr, false); }

engine::Text* AddText(GameObject* object, std::string text, int fontSize, const Color& color,
                      engine::TextAnchor alignment, bool wrap) {
  auto* label = object->AddComponent<engine::Text>();
  label->set_text(std::move(text));
  label->fontSize = fontSize;
  label->set_color(color);
  label->alignment = alignment;
  label->wrap = wrap;
  label->raycastTarget = false;
  return label;
}

namespace {

// Scales the colour but keeps alpha, so the edge is as opaque as the face.
Color Darker(const Color& color, float factor) {
  return Color(color.r * factor, color.g * factor, color.b * factor, color.a);
}

}  // namespace

// The parts are made from back to front: edge, face, gloss, label. The face alone takes presses
// and is the button's target graphic. The label exists even for an empty text, so callers can rely
// on it.
LabelledButton MakeButton(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 size, Vec2 position,
                          const Color& color, const std::string& text, int fontSize) {
  LabelledButton made;
  made.object = Element(name, parent, anchor, size, position);
  // The drop edge under the face makes the button read as something to press.
  GameObject* edge = Element("Edge", made.object->transform(), {0.5f, 0.5f}, size, {0.0f, -10.0f});
  AddPlate(edge, Darker(color, 0.55f));
  GameObject* faceObject = Stretched("Face", made.object->transform());
  engine::Image* face = AddPlate(faceObject, color);
  face->raycastTarget = true;
  // Gloss on coloured faces only: on a dark badge it reads as a smear.
  if (std::max({color.r, color.g, color.b}) > 0.25f) {
    // Keeps 18 free at either side, and the height is capped: a button 230 high would give 69 and
    // gets 40, one 96 high gets 28.8.
    GameObject* shine = Element("Shine", made.object->transform(), {0.5f, 1.0f},
                                {size.x - 36.0f, std::min(size.y * 0.3f, 40.0f)}, {0.0f, -12.0f}, {0.5f, 1.0f});
    AddPlate(shine, Color(1.0f, 1.0f, 1.0f, 0.12f));
  }
  made.button = made.object->AddComponent<engine::Button>();
  made.button->targetGraphic = face;
  GameObject* label = Stretched("Text", made.object->transform(), 8.0f);
  made.label = AddText(label, text, fontSize, Palette::kText);
  return made;
}

LabelledButton MakeBackButton(engine::Transform* parent, Vec2 anchor, Vec2 position) {
  LabelledButton made = MakeButton("BackButton", parent, anchor, {130.0f, 130.0f}, position, Palette::kGrey, "", 10);
  // A chevron of two bars meeting at the left.
  for (float turn : {45.0f, -45.0f}) {
    // A bar 56 long turned by 45 degrees reaches about 20 from its centre both ways. With the
    // centres at 17 and -17, the left ends meet near x = -16 at mid height.
    GameObject* bar = Element("Chevron", made.object->transform(), {0.5f, 0.5f}, {56.0f, 14.0f},
                              {4.0f, turn > 0.0f ? 17.0f : -17.0f});
    bar->transform()->set_localEulerAngles({0.0f, 0.0f, turn});
    AddPlate(bar, Palette::kText);
  }
  return made;
}

// Three discs, with sizes and offsets taken from size, so the coin looks the same at any scale.
GameObject* MakeCoinIcon(const std::string& name, engine::Transform* parent, Vec2 anchor, float size, Vec2 position) {
  GameObject* coin = Element(name, parent, anchor, {size, size}, position);
  AddImage(coin, Color(0.72f, 0.45f, 0.05f, 1.0f), DiscSprite(), false);
  GameObject* face = Element("Face", coin->transform(), {0.5f, 0.5f}, {size * 0.8f, size * 0.8f}, {0.0f, 0.0f});
  AddImage(face, Palette::kGold, DiscSprite(), false);
  GameObject* shine = Element("Shine", coin->transform(), {0.5f, 0.5f}, {size * 0.3f, size * 0.3f},
                              {-size * 0.14f, size * 0.14f});
  AddImage(shine, Color(1.0f, 0.96f, 0.75f, 0.9f), DiscSprite(), false);
  return coin;
}

}  // namespace Ovrant::Darts::Content::Windows

namespace Ovrant::Darts::Content::Windows {

// Places the active children in centred rows, in child order. It reads the active flags when
// called, so it has to run again after a child is shown or hidden. With five active children and
// three columns, the first row stands at -1, 0 and 1 times pitch.x and the second at -0.5 and 0.5.
void RowLayout::Arrange() {
  engine::Transform* self = transform();
  const int count = self->childCount();
  int active = 0;
  for (int i = 0; i < count; ++i) active += self->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  // With nothing to place the children stay where they are; the test on columns also prevents a
  // division by zero below.
  if (active == 0 || columns < 1) return;
  // Rounds up: five children in three columns give (5 + 2) / 3 = 2 rows.
  const int rows = (active + columns - 1) / columns;
  int index = 0;
  for (int i = 0; i < count; ++i) {
    GameObject* child = self->GetChild(i)->gameObject();
    // Skipped before index moves on, so a hidden child leaves no gap.
    if (!child->activeSelf()) continue;
    const int row = index / columns;
    // The last row may be short, and centring it needs its own count: min(3, 5 - 3) = 2.
    const int inRow = std::min(columns, active - row * columns);
    const float x = (static_cast<float>(index % columns) - (inRow - 1) * 0.5f) * pitch.x;
    const float y = ((rows - 1) * 0.5f - static_cast<float>(row)) * pitch.y;
    RectOf(child)->set_anchoredPosition({x, y});
    ++index;
  }
}

// Returns the transform to build on, whose area the SafeAreaFrame governs; a fill put on the cover
// itself is not bound by it.
engine::Transform* SafeContent(GameObject* cover, Vec2 maxSize) {
  GameObject* content = GameObject::CreateUI("SafeContent", cover->transform());
  content->AddComponent<engine::SafeAreaFrame>()->maxSize = maxSize;
  return content->transform();
}

engine::Image* AddBleedFill(GameObject* bar, const Color& color) {
  // Far enough for the widest canvas (3:4 is 1440 wide) and a tall notch.
  constexpr float kBleed = 1200.0f;
  GameObject* bleed = Stretched("Bleed", bar->transform());
  // Adds 1200 at the left and right and 1200 in height. Moving up by half of that keeps the lower
  // edge on the bar's own, so the extra height goes upwards.
  RectOf(bleed)->set_sizeDelta({2.0f * kBleed, kBleed});
  RectOf(bleed)->set_anchoredPosition({0.0f, kBleed * 0.5f});
  return AddFill(bleed, color);
}

void ExpandToFit(engine::Canvas* canvas) { canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand; }

// Returns the window, not the canvas root above it. The root stays active, so activating the
// window is enough to bring it up.
GameObject* BeginWindowScene(const std::string& windowName) {
  GameObject* root = GameObject::CreateUI(windowName + " Root");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 10;
  ExpandToFit(canvas);
  GameObject* window = Stretched(windowName, root->transform());
  // Done before the caller adds components, so they are set up on an inactive object.
  window->SetActive(false);
  return window;
}

// Call this last, once fields and bindings are complete.
void FinishWindowScene(GameObject* window) { window->SetActive(true); }

}  // namespace Ovrant::Darts::Content::Windows
