/*
 * Walks the object trees under the root canvases, gathers the controls a touch could reach and can
 * write them out as JSON. One recursive pass tests a control, measures it and picks its label,
 * appending to the caller's vector; the JSON function runs that pass on a fresh vector and formats
 * the result by hand. Nothing is cached, so a result holds for the layout at the moment of the
 * call.
 */
#include "engine/ui/interactable_rects.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// A control can be pressed only where a graphic of its own takes touches.
bool HasTouchTarget(const GameObject* object) {
  for (const auto& component : object->components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) return true;
  }
  for (Transform* child : object->transform()->children()) {
    if (child->gameObject()->activeInHierarchy() && HasTouchTarget(child->gameObject())) return true;
  }
  return false;
}

// Depth-first, parent first: text on the object itself wins over its children's, and an earlier
// child's subtree over a later one's. Empty strings are passed over.
const Text* FirstText(const GameObject* object) {
  if (const auto* text = object->GetComponent<Text>(); text && !text->text().empty()) return text;
  for (Transform* child : object->transform()->children()) {
    if (!child->gameObject()->activeInHierarchy()) continue;
    if (const Text* text = FirstText(child->gameObject())) return text;
  }
  return nullptr;
}

// Takes the extremes of the four transformed corners, so a turned or mirrored rectangle still gets
// a width and height of zero or more. A 100 by 100 square turned 45 degrees comes out about 141 by
// 141.
Rect ScreenBounds(const RectTransform& rect) {
  const Rect local = rect.rect();
  const Vec3 corners[4] = {rect.TransformPoint(Vec3(local.x, local.y, 0.0f)),
                           rect.TransformPoint(Vec3(local.x, local.y + local.height, 0.0f)),
                           rect.TransformPoint(Vec3(local.x + local.width, local.y + local.height, 0.0f)),
                           rect.TransformPoint(Vec3(local.x + local.width, local.y, 0.0f))};
  Vec2 low(corners[0]), high(corners[0]);
  for (const Vec3& corner : corners) {
    low = glm::min(low, Vec2(corner));
    high = glm::max(high, Vec2(corner));
  }
  return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// The comparisons are strict, so a rectangle that merely touches an edge is off screen: x = -50
// with width 50 ends at 0 and fails, width 51 passes.
bool OnScreen(const Rect& rect) {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  return rect.x < width && rect.y < height && rect.x + rect.width > 0.0f && rect.y + rect.height > 0.0f;
}

void Collect(const GameObject* object, const std::string& group, std::vector<InteractableRect>& out) {
  if (!object->activeInHierarchy()) return;
  if (const auto* control = object->GetComponent<Selectable>();
      control && control->isActiveAndEnabled() && control->IsInteractable() && object->transform()->IsRect() &&
      CanvasGroup::GroupBlocksRaycasts(object) && CanvasGroup::GroupAlpha(object) > 0.01f && HasTouchTarget(object)) {
    const Rect bounds = ScreenBounds(*static_cast<const RectTransform*>(object->transform()));
    if (OnScreen(bounds)) {
      const Text* text = FirstText(object);
      out.push_back({group, object->name(), text ? text->text() : std::string(), bounds});
    }
  }
  // Runs whether or not this object was reported, so controls nested in another control, or below
  // one that failed a test, get their own check.
  for (Transform* child : object->transform()->children()) Collect(child->gameObject(), group, out);
}

void AppendEscaped(std::string& json, const std::string& text) {
  json += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      json += escaped;
    } else {
      json += c;
    }
  }
  json += '"';
}

// "key":value pairs joined by commas.
void AppendNumbers(std::string& json, std::initializer_list<std::pair<const char*, float>> fields) {
  bool first = true;
  for (const auto& [key, value] : fields) {
    // The longest key used, windowHeight, with the longest finite float takes 58 characters, so it
    // fits. snprintf cuts off what does not, so a much longer key needs a larger buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%s\"%s\":%.1f", first ? "" : ",", key, value);
    json += text;
    first = false;
  }
}

}  // namespace

void FindVisibleInteractables(std::vector<InteractableRect>& out) {
  out.clear();
  std::vector<Canvas*> canvases;
  Canvas::GetRootCanvases(canvases);
  for (const Canvas* canvas : canvases) {
    const GameObject* root = canvas->gameObject();
    // Starts below the canvas object, so a control on the root itself is not reported. The child's
    // name goes down unchanged as the group of its whole subtree.
    for (Transform* child : root->transform()->children()) Collect(child->gameObject(), child->gameObject()->name(), out);
  }
}

std::string VisibleInteractablesJson() {
  std::vector<InteractableRect> controls;
  FindVisibleInteractables(controls);
  const GameViewport viewport = Screen::viewport();
  std::string json = "{\"screen\":{";
  AppendNumbers(json, {{"width", static_cast<float>(viewport.width)},
                       {"height", static_cast<float>(viewport.height)},
                       {"x", static_cast<float>(viewport.x)},
                       {"y", static_cast<float>(viewport.y)},
                       {"windowWidth", static_cast<float>(viewport.windowWidth)},
                       {"windowHeight", static_cast<float>(viewport.windowHeight)}});
  json += ",\"safe\":{";
  AppendNumbers(json, {{"left", viewport.safeArea.left},
                       {"top", viewport.safeArea.top},
                       {"right", viewport.safeArea.right},
                       {"bottom", viewport.safeArea.bottom}});
  json += "}},\"controls\":[";
  for (size_t i = 0; i < controls.size(); ++i) {
    const InteractableRect& control = controls[i];
    if (i > 0) json += ',';
    json += "{\"group\":";
    AppendEscaped(json, control.group);
    json += ",\"name\":";
    AppendEscaped(json, control.name);
    json += ",\"label\":";
    AppendEscaped(json, control.label);
    json += ',';
    AppendNumbers(json, {{"x", control.rect.x},
                         {"y", control.rect.y},
                         {"width", control.rect.width},
                         {"height", control.rect.height}});
    json += '}';
  }
  json += "]}";
  return json;
}

}  // namespace engine
