/*
 * Turns pointer events, the interactable switch and canvas groups into one selection state, and
 * that state into a tint on the target graphic. Pointer handlers refresh the tint at once;
 * LateUpdate compares the current state with the last one shown to catch changes that arrive
 * without a call here, such as a group being switched off.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

// Press and shown state are left at their defaults, so a copy made during a press does not start
// out pressed.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void Selectable::RemapReferences(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic); }

void Selectable::set_interactable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // Dropping the press means that switching the control back on under a held finger does not show
  // it pressed again.
  if (!value) pressed_ = false;
  RefreshTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && gameObject() && CanvasGroup::GroupAllowsInteraction(gameObject());
}

// Disabled is tested first and so outranks a press. Highlighted and Selected are not produced
// here.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPressed()) return SelectionState::Pressed;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  // A press starts over the control, so inside is set here without waiting for an enter event.
  // Dragging off then shows Normal, and dragging back shows Pressed again.
  pointerInside_ = true;
  RefreshTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  RefreshTransition();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  pointerInside_ = true;
  RefreshTransition();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  pointerInside_ = false;
  RefreshTransition();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  shown_ = false;
  RefreshTransition();
}

void Selectable::OnDisable() {
  pressed_ = false;
  pointerInside_ = false;
  if (Graphic* graphic = targetGraphic.get(); graphic && transition == Transition::ColorTint) {
    // Takes the state tint off the graphic, which may stay visible while this component is
    // disabled. Clearing shown_ below makes the next refresh due whatever the state.
    graphic->set_tint(Color(1.0f));
  }
  shown_ = false;
}

void Selectable::LateUpdate() {
  if (!shown_ || currentSelectionState() != shownState_) RefreshTransition();
}

void Selectable::RefreshTransition() {
  const SelectionState state = currentSelectionState();
  shownState_ = state;
  shown_ = true;
  if (transition != Transition::ColorTint) return;
  Graphic* graphic = targetGraphic.get();
  if (!graphic) return;
  Color tint = colors.normalColor;
  switch (state) {
    case SelectionState::Normal: tint = colors.normalColor; break;
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Selected: tint = colors.selectedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
  }
  graphic->set_tint(tint * colors.colorMultiplier);
}

}  // namespace engine
