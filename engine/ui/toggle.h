#pragma once
// An on/off control. A click flips it; in a group that does not allow
// switching off, clicking the toggle that is on keeps it on. The change
// event carries the new state; the graphic (a check mark) shows while on.

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Toggle() = default;
  Toggle(const Toggle& other) = default;
  ~Toggle() override;
  ENGINE_CLONEABLE(Toggle)
  void RemapReferences(const CloneMap& map) override;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the state changes.
  void set_isOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  UiEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

  ToggleGroup* group() const { return group_.get(); }
  void set_group(ToggleGroup* group);

  void OnPointerClick(const PointerEventData& event) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Behaviour {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}
  ENGINE_CLONEABLE(ToggleGroup)

  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  Toggle* FirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  // Used by Toggle.
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns the others off when `toggle` came on.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback);
  // While the group itself switches toggles off, they may go off.
  bool allowSwitchOffBusy() const { return switchingOff_; }

 private:
  std::vector<Toggle*> toggles_;
  bool switchingOff_ = false;
};

}  // namespace engine
