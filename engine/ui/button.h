#pragma once
// A button: a click fires on release over the button that was pressed,
// when the button is active and interactable.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
 public:
  Button() = default;
  Button(const Button& other) = default;
  ENGINE_CLONEABLE(Button)

  UiEvent<> onClick;

  void OnPointerClick(const PointerEventData& event) override;
  // The click as a submit action (keyboard, tools): same conditions.
  void Press();
};

}  // namespace engine
