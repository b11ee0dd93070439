/*
 * Keeps an on/off state, shows it through a graphic and settles it with an optional group. State
 * changes go through one private setter, which asks the group to turn the other toggles off. The
 * group holds plain pointers to its enabled toggles, so they register on enable and unregister on
 * disable and destruction.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  graphic = map.Remap(graphic);
  group_ = map.Remap(group_);
}

void Toggle::set_group(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = group;
  // A disabled toggle only stores the group; OnEnable registers it later.
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  ToggleGroup* g = group_.get();
  // The toggle that is on in a group that must keep one on stays on.
  if (!value && g && !g->allowSwitchOff && isActiveAndEnabled() && !g->allowSwitchOffBusy()) return;
  // Set before the group is told, so listeners of the toggle going off already see this one on.
  // With A on and B clicked, A raises false first, then B raises true.
  isOn_ = value;
  if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->set_enabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this, true);
  }
}

// The on state is kept, so enabling the toggle again turns off whichever one came on in the
// meantime.
void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (Toggle* t : toggles_) {
    if (t->isOn()) return t;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // Lifts the rule in Toggle::Set that would otherwise refuse to turn a toggle off when
  // allowSwitchOff is false.
  switchingOff_ = true;
  const std::vector<Toggle*> toggles = toggles_;
  for (Toggle* t : toggles) {
    if (sendCallback) {
      t->set_isOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  switchingOff_ = false;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  switchingOff_ = true;
  // Iterates a copy because listeners run inside the loop and may register or unregister toggles,
  // which would invalidate iterators into toggles_.
  const std::vector<Toggle*> toggles = toggles_;
  for (Toggle* t : toggles) {
    if (t == toggle) continue;
    if (sendCallback) {
      t->set_isOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  switchingOff_ = false;
}

}  // namespace engine
