#pragma once
// An on/off slide switch: a knob that glides between an "on" and an "off"
// position, background and icon pictures that follow the state, and a change
// event carrying the new state.

#include "engine/core/rect_transform.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_event.h"

namespace Ovrant::Common::UI {

class ToggleSwitcher : public engine::Selectable {
 public:
  ToggleSwitcher() = default;
  ToggleSwitcher(const ToggleSwitcher& other) = default;
  ENGINE_CLONEABLE(ToggleSwitcher)
  void RemapReferences(const engine::CloneMap& map) override;

  // Scene-set: the knob, its on and off anchored positions, and its speed.
  engine::Ref<engine::RectTransform> Switcher;
  engine::Vec2 IsOnPosition{0.0f};
  engine::Vec2 IsOffPosition{0.0f};
  float LerpSwitch = 3.0f;

  engine::UiEvent<bool> onValueChanged;

  // Scene-set, optional: the pictures shown when on and when off.
  engine::Ref<engine::Image> backgroundImg;
  engine::Ref<engine::Image> iconImg;
  engine::SpritePtr backgrouondOnSpt;
  engine::SpritePtr backgroundOffSpt;
  engine::SpritePtr iconOnSpt;
  engine::SpritePtr iconOffSpt;

  bool isOn() const { return m_IsOn; }
  void set_isOn(bool value) { Set(value, true); }
  void Set(bool value) { Set(value, true); }
  // Nothing when the state is unchanged.
  void Set(bool value, bool sendCallback);

  // A tap with the primary pointer, or a submit, flips the switch.
  void OnPointerClick(const engine::PointerEventData& event) override;
  void OnSubmit();

  void OnEnable() override;
  void Start() override;

  // Layout helpers: take the knob's current position as the on or off one.
  void GetOnPos();
  void GetOffPos();

 private:
  void Flip();
  void ShowPictures();
  void MoveKnob();
  engine::Routine Glide(engine::Vec2 target);

  bool m_IsOn = false;
};

}  // namespace Ovrant::Common::UI
