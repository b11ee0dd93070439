/*
 * Switches between panels, each of which runs its own enter or exit coroutine and reports through
 * showing_ and animating_. Start and the toggles both go through ShowTabView. Its instant path
 * closes the old panel and opens the next within the call; the animated path starts both hand-over
 * halves and polls the panels each frame until neither animates. Requests made while a panel
 * animates are dropped, not queued.
 */
#include "common/ui/tab_view.h"

#include <algorithm>

namespace Ovrant::Common::UI {

// --- TabView -------------------------------------------------------------------

void TabView::ShowView(bool instant) {
  if (showing_ || animating_) return;
  gameObject()->SetActive(true);
  if (instant) {
    StopAllCoroutines();
    OnResetState();
    set_interactable(true);
    showing_ = true;
    animating_ = false;
    return;
  }
  StartCoroutine(ShowRoutine());
}

void TabView::CloseView(bool instant) {
  if (!showing_ || animating_) return;
  if (instant) {
    StopAllCoroutines();
    OnResetState();
    set_interactable(false);
    showing_ = false;
    animating_ = false;
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  StartCoroutine(ExitRoutine());
}

// Unlike CloseView, this acts in whatever state the panel is, cutting a running animation short.
void TabView::HideTabView() {
  StopAllCoroutines();
  OnResetState();
  showing_ = false;
  animating_ = false;
  gameObject()->SetActive(false);
}

void TabView::ResetState() {
  StopAllCoroutines();
  OnResetState();
}

engine::Routine TabView::EnterAnimation() { co_await engine::NextFrame(); }
engine::Routine TabView::ExitAnimation() { co_await engine::NextFrame(); }

engine::Routine TabView::ShowRoutine() {
  set_interactable(false);
  animating_ = true;
  co_await EnterAnimation();
  // Set only once the enter animation ends, while ExitRoutine clears it before its own, so a panel
  // in motion reads as animating and not showing.
  showing_ = true;
  animating_ = false;
  set_interactable(true);
}

engine::Routine TabView::ExitRoutine() {
  set_interactable(false);
  showing_ = false;
  animating_ = true;
  co_await ExitAnimation();
  animating_ = false;
  set_interactable(true);
  gameObject()->SetActive(false);
  StopAllCoroutines();
  OnResetState();
}

// --- TabViewManager ------------------------------------------------------------

void TabViewManager::RemapReferences(const engine::CloneMap& map) {
  // The base remaps the canvas group; the loops then point the copied lists at the copied panels
  // and toggles.
  Interactable::RemapReferences(map);
  for (auto& view : tabViews) view = map.Remap(view);
  for (auto& toggle : toggles) toggle = map.Remap(toggle);
}

TabView* TabViewManager::View(int index) const {
  if (index < 0 || index >= static_cast<int>(tabViews.size())) return nullptr;
  return tabViews[index].get();
}

bool TabViewManager::animating() const {
  return std::any_of(tabViews.begin(), tabViews.end(),
                     [](const auto& view) { return view && view->animating(); });
}

void TabViewManager::Start() {
  // Switched off directly because CloseView ignores a panel whose showing_ is false, even if its
  // object is active.
  for (const auto& view : tabViews) {
    if (view) view->gameObject()->SetActive(false);
  }
  ShowTabView(defaultViewIndex, true);
}

void TabViewManager::ShowTabView(int index, bool instant) {
  TabView* next = View(index);
  if (!next || next->showing() || animating()) return;
  if (!instant) {
    StartCoroutine(StartShowTabView(index));
    return;
  }
  if (TabView* current = View(currentIndex_); current && (current->showing() || current->animating())) {
    current->CloseView(true);
  }
  next->ShowView(true);
  currentIndex_ = index;
  set_interactable(true);
}

void TabViewManager::OnToggleValueChanged(int index) {
  if (index < 0 || index >= static_cast<int>(toggles.size())) return;
  const engine::Toggle* toggle = toggles[index].get();
  if (toggle && toggle->isOn()) ShowTabView(index, false);
}

engine::Routine TabViewManager::StartShowTabView(int index) {
  set_interactable(false);
  // Held as weak handles because the wait spans frames: a panel destroyed meanwhile reads as
  // absent and no longer holds up the loop.
  const engine::Ref<TabView> current(View(currentIndex_));
  const engine::Ref<TabView> next(View(index));
  if (current && current->showing()) current->CloseView(false);
  next->ShowView(false);
  while ((current && current->animating()) || (next && next->animating())) {
    co_await engine::NextFrame();
  }
  // Updated only when the hand-over is over, so currentIndex() names the old panel until then.
  currentIndex_ = index;
  set_interactable(true);
}

}  // namespace Ovrant::Common::UI
