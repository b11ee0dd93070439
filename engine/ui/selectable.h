#pragma once
// The base of UI controls that take touches: an interactable switch (also
// cut by canvas groups above it), a state, and a colour transition that
// tints a target graphic by state.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

class Selectable : public Behaviour, public PointerHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  Selectable() = default;
  Selectable(const Selectable& other);
  ENGINE_CLONEABLE(Selectable)
  void RemapReferences(const CloneMap& map) override;

  bool interactable() const { return interactable_; }
  void set_interactable(bool value);
  // Interactable, and no group above it says otherwise.
  bool IsInteractable() const;

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  SelectionState currentSelectionState() const;
  // Pressed by a pointer that is still over it.
  bool isPressed() const { return pressed_ && pointerInside_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Follows group changes into the transition.
  void LateUpdate() override;

 protected:
  // Applies the transition for the current state (at once).
  void RefreshTransition();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool pointerInside_ = false;
  SelectionState shownState_ = SelectionState::Normal;
  bool shown_ = false;
};

}  // namespace engine
