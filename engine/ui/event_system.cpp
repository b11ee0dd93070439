/*
 * Turns committed touch and mouse input into down, enter, exit, up and click calls on pointer
 * handlers. Process feeds Press, Drag and Release, which keep one slot per pointer holding the
 * handler it pressed. RaycastTopmost finds the graphic under a point, and FindHandler climbs from
 * it to the control that should respond. Attach puts this work, and the late layout of the
 * canvases, into a runtime's frame stages. The slots and the attached runtime are static state,
 * cleared when that runtime drops its system entries.
 */
#include "engine/ui/event_system.h"

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

Runtime* g_attached = nullptr;

// Lives inside the runtime's system entries: when the runtime goes away,
// the event system learns that it is no longer attached.
struct Attachment {
  Runtime* runtime;
  ~Attachment() {
    // A token from another runtime must not detach the current one, so only the matching runtime
    // clears the state.
    if (g_attached == runtime) {
      g_attached = nullptr;
      EventSystem::Reset();
    }
  }
};

// One buffer reused by every raycast, so a query normally allocates nothing. Its contents last
// only until the next raycast.
std::vector<Canvas*>& CanvasScratch() {
  static std::vector<Canvas*> canvases = [] {
    std::vector<Canvas*> v;
    v.reserve(32);
    return v;
  }();
  return canvases;
}

// The index is the drawing position, so a higher rank lies on top. A canvas outside the list gives
// -1.
int RankOf(const Canvas* canvas, const std::vector<Canvas*>& canvases) {
  for (size_t i = 0; i < canvases.size(); ++i) {
    if (canvases[i] == canvas) return static_cast<int>(i);
  }
  return -1;
}

// The first active, enabled pointer handler on the object or above it.
Component* FindHandler(GameObject* object) {
  // A disabled handler is passed over and the climb continues, so a control further up can take
  // the press. Interactability is not checked here: a button that is not interactable still
  // captures the pointer and refuses the click in its own Press.
  for (GameObject* go = object; go;) {
    for (const auto& component : go->components()) {
      if (!dynamic_cast<PointerHandler*>(component.get())) continue;
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      if (behaviour && behaviour->isActiveAndEnabled()) return component.get();
    }
    Transform* parent = go->transform()->parent();
    go = parent ? parent->gameObject() : nullptr;
  }
  return nullptr;
}

// Presses are stored as components so that a Ref can track them; this casts back to the handler
// interface.
PointerHandler* AsHandler(Component* component) { return dynamic_cast<PointerHandler*>(component); }

}  // namespace

std::array<EventSystem::PointerState, EventSystem::kMaxPointers>& EventSystem::Pointers() {
  static std::array<PointerState, kMaxPointers> pointers;
  return pointers;
}

Graphic* EventSystem::RaycastTopmost(Vec2 screenPoint) {
  std::vector<Canvas*>& canvases = CanvasScratch();
  Canvas::GetRootCanvases(canvases);
  if (canvases.empty()) return nullptr;
  const Vec3 point(screenPoint, 0.0f);
  // Every enabled graphic is tested against the point; only the few that
  // contain it pay for finding their canvas, their groups and their order.
  Graphic* best = nullptr;
  // Starting at -1 means the first accepted graphic wins on rank alone, so best is set before
  // DrawsAfter dereferences it.
  int bestRank = -1;
  for (Graphic* graphic : Graphic::enabledGraphics()) {
    if (!graphic->raycastTarget || !graphic->gameObject()->activeInHierarchy()) continue;
    const RectTransform* rect = graphic->rectTransform();
    if (!rect || !rect->ContainsWorldPoint(point)) continue;
    const int rank = RankOf(graphic->canvas(), canvases);
    // Equal ranks go on to the draw-order test below, since both graphics share a root canvas.
    if (rank < 0 || rank < bestRank) continue;
    // A graphic whose group lets touches through is skipped, leaving a graphic beneath it free to
    // win.
    if (!CanvasGroup::GroupBlocksRaycasts(graphic->gameObject())) continue;
    if (rank > bestRank || graphic->DrawsAfter(*best)) {
      best = graphic;
      bestRank = rank;
    }
  }
  return best;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  // Negative ids stand for the mouse, which has a position even with no button down; other ids
  // need a current touch.
  if (pointerId < 0) return RaycastTopmost(Input::mousePosition()) != nullptr;
  const Touch* touch = Input::FindTouch(pointerId);
  return touch && RaycastTopmost(touch->position) != nullptr;
}

void EventSystem::Attach(Runtime& runtime) {
  if (g_attached == &runtime) return;
  // The temporary Attachment is destroyed at the end of this statement and runs the destructor
  // above. It matches nothing because g_attached is assigned last; setting it earlier would detach
  // the runtime immediately. The two lambdas share the remaining token, which lives until both are
  // gone.
  auto token = std::make_shared<Attachment>(Attachment{&runtime});
  runtime.AddSystem(FrameStage::Update, [token](Runtime&) { Process(); });
  runtime.AddSystem(FrameStage::LateUpdate, [token](Runtime&) { Canvas::ApplyAllLayouts(); });
  g_attached = &runtime;
}

void EventSystem::EnsureAttached() {
  if (Runtime* current = Runtime::TryCurrent(); current && current != g_attached) Attach(*current);
}

void EventSystem::Reset() {
  for (PointerState& p : Pointers()) p = PointerState{};
}

EventSystem::PointerState* EventSystem::FindPointer(int pointerId) {
  for (PointerState& p : Pointers()) {
    if (p.active && p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

EventSystem::PointerState* EventSystem::NewPointer(int pointerId) {
  // An id that is already active keeps its slot, so one pointer cannot occupy two. With every slot
  // taken the result is null and Press ignores the pointer.
  if (PointerState* existing = FindPointer(pointerId)) return existing;
  for (PointerState& p : Pointers()) {
    if (!p.active) {
      p = PointerState{};
      p.pointerId = pointerId;
      p.active = true;
      return &p;
    }
  }
  return nullptr;
}

void EventSystem::Press(int pointerId, Vec2 position) {
  PointerState* pointer = NewPointer(pointerId);
  if (!pointer) return;
  pointer->pressPosition = position;
  pointer->press.reset();
  pointer->inside = false;
  Graphic* hit = RaycastTopmost(position);
  Component* handler = hit ? FindHandler(hit->gameObject()) : nullptr;
  // The slot stays active without a press, so sliding onto a control later does not press it.
  if (!handler) return;
  // The press is recorded before the callback, so the slot is already up to date while
  // OnPointerDown runs.
  pointer->press = handler;
  pointer->inside = true;
  const PointerEventData event{pointerId, position, Vec2(0.0f), position, hit->gameObject()};
  AsHandler(handler)->OnPointerDown(event);
}

void EventSystem::Drag(int pointerId, Vec2 position, Vec2 delta) {
  PointerState* pointer = FindPointer(pointerId);
  if (!pointer) return;
  Component* pressed = pointer->press.get();
  if (!pressed) return;
  Graphic* hit = RaycastTopmost(position);
  // Handlers are compared, not graphics: moving from a button's background to its label stays
  // inside when both lead to the same button.
  const bool inside = hit && FindHandler(hit->gameObject()) == pressed;
  // Only crossing the edge sends an event; movement that stays inside or outside sends none.
  if (inside == pointer->inside) return;
  pointer->inside = inside;
  const PointerEventData event{pointerId, position, delta, pointer->pressPosition,
                               hit ? hit->gameObject() : nullptr};
  if (inside) {
    AsHandler(pressed)->OnPointerEnter(event);
  } else {
    AsHandler(pressed)->OnPointerExit(event);
  }
}

// Ends a press with an up event wherever the pointer is. A click follows only if the release was
// not cancelled and its hit leads back to the pressed handler.
void EventSystem::Release(int pointerId, Vec2 position, bool cancelled) {
  PointerState* pointer = FindPointer(pointerId);
  if (!pointer) return;
  Component* pressed = pointer->press.get();
  // Copied out because the slot is cleared next, before the handlers run.
  const Vec2 pressPosition = pointer->pressPosition;
  *pointer = PointerState{};
  if (!pressed) return;
  Graphic* hit = RaycastTopmost(position);
  const PointerEventData event{pointerId, position, Vec2(0.0f), pressPosition,
                               hit ? hit->gameObject() : nullptr};
  // The up handler may destroy or deactivate things: hold the press weakly.
  const Ref<Component> press(pressed);
  AsHandler(pressed)->OnPointerUp(event);
  if (cancelled || !press) return;
  if (hit && FindHandler(hit->gameObject()) == press.get()) AsHandler(press.get())->OnPointerClick(event);
}

void EventSystem::Process() {
  const InputState& input = Input::state();
  // Hit tests need the canvases laid over the current screen; a frame that
  // nothing points at leaves that to the late update.
  bool pointing = input.touchCount > 0 || input.mouseDown[0] || input.mouseHeld[0] || input.mouseUp[0];
  // Active pointers count as well, because a touch that vanished without an end still leads to a
  // release and its hit test below.
  for (const PointerState& pointer : Pointers()) pointing = pointing || pointer.active;
  if (pointing) Canvas::ApplyAllLayouts();
  for (int i = 0; i < input.touchCount; ++i) {
    const Touch& touch = input.touches[i];
    switch (touch.phase) {
      case TouchPhase::Began: Press(touch.fingerId, touch.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Drag(touch.fingerId, touch.position, touch.deltaPosition); break;
      case TouchPhase::Ended: Release(touch.fingerId, touch.position, false); break;
      case TouchPhase::Canceled: Release(touch.fingerId, touch.position, true); break;
    }
  }
  // Touches that vanished without an end are cancelled.
  for (PointerState& pointer : Pointers()) {
    // Ended touches were already freed in the loop above, and the mouse's negative id keeps it out
    // of this check.
    if (pointer.active && pointer.pointerId >= 0 && !input.FindTouch(pointer.pointerId)) {
      Release(pointer.pointerId, pointer.pressPosition, true);
    }
  }
  const Vec2 mouse = input.mousePosition;
  // Down comes before up, so a press and release within one frame still makes a full click. The
  // frame of the press sends no drag.
  if (input.mouseDown[0]) {
    Press(kMousePointerLeft, mouse);
  } else if (input.mouseHeld[0]) {
    Drag(kMousePointerLeft, mouse, Vec2(0.0f));
  }
  if (input.mouseUp[0]) Release(kMousePointerLeft, mouse, false);
}

}  // namespace engine
