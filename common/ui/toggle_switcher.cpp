#include "common/ui/toggle_switcher.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace Ovrant::Common::UI {

namespace {

constexpr float kArrivedSquaredDistance = 1e-10f;

bool IsPrimaryPointer(int pointerId) { return pointerId >= 0 || pointerId == engine::kMousePointerLeft; }

}  // namespace

void ToggleSwitcher::RemapReferences(const engine::CloneMap& map) {
  Selectable::RemapReferences(map);
  Switcher = map.Remap(Switcher);
  backgroundImg = map.Remap(backgroundImg);
  iconImg = map.Remap(iconImg);
}

void ToggleSwitcher::Set(bool value, bool sendCallback) {
  if (value == m_IsOn) return;
  m_IsOn = value;
  ShowPictures();
  MoveKnob();
  if (sendCallback) onValueChanged.Invoke(m_IsOn);
}

void ToggleSwitcher::ShowPictures() {
  if (engine::Image* background = backgroundImg.get()) {
    background->sprite = m_IsOn ? backgrouondOnSpt : backgroundOffSpt;
  }
  if (engine::Image* icon = iconImg.get()) icon->sprite = m_IsOn ? iconOnSpt : iconOffSpt;
}

void ToggleSwitcher::OnPointerClick(const engine::PointerEventData& event) {
  if (!IsPrimaryPointer(event.pointerId)) return;
  Flip();
}

void ToggleSwitcher::OnSubmit() { Flip(); }

void ToggleSwitcher::Flip() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Set(!m_IsOn, true);
}

void ToggleSwitcher::OnEnable() {
  Selectable::OnEnable();
  MoveKnob();
}

void ToggleSwitcher::Start() { MoveKnob(); }

void ToggleSwitcher::GetOnPos() {
  if (Switcher) IsOnPosition = Switcher->anchoredPosition();
}

void ToggleSwitcher::GetOffPos() {
  if (Switcher) IsOffPosition = Switcher->anchoredPosition();
}

void ToggleSwitcher::MoveKnob() {
  engine::RectTransform* knob = Switcher.get();
  if (!knob) return;
  const engine::Vec2 target = m_IsOn ? IsOnPosition : IsOffPosition;
  // A switch that is not running (built inactive, or hidden) is laid out at
  // once; it glides from there when it shows.
  if (!isActiveAndEnabled()) {
    knob->set_anchoredPosition(target);
    return;
  }
  StopAllCoroutines();
  StartCoroutine(Glide(target));
}

engine::Routine ToggleSwitcher::Glide(engine::Vec2 target) {
  for (;;) {
    engine::RectTransform* knob = Switcher.get();
    if (!knob) co_return;
    const engine::Vec2 position = knob->anchoredPosition();
    const engine::Vec2 offset = target - position;
    if (glm::dot(offset, offset) < kArrivedSquaredDistance) co_return;
    const float step = std::clamp(engine::Time::deltaTime() * LerpSwitch * 2.0f, 0.0f, 1.0f);
    const engine::Vec2 next = position + offset * step;
    // Far from the origin a tiny step can round to nothing; the knob would
    // then sit a hair short of its place for ever. Such a step arrives.
    if (next == position && step > 0.0f) {
      knob->set_anchoredPosition(target);
      co_return;
    }
    knob->set_anchoredPosition(next);
    co_await engine::NextFrame();
  }
}

}  // namespace Ovrant::Common::UI
