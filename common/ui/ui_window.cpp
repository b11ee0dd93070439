/*
 * Runs a window's enter, leave and revert transitions as routines, with at most one in progress.
 * The manager starts them through Initialize, ExitUIWindow and RevertUIWindow, and each goes
 * through BeginTransition, which stops the previous transition and its animation first. Entering
 * and reverting end by asking the manager whether touches may be switched on; leaving switches
 * them off before it animates.
 */
#include "common/ui/ui_window.h"

#include "common/ui/ui_manager.h"
#include "engine/core/game_object.h"

namespace Ovrant::Common::UI {

void UIWindow::Initialize() {
  InitialzeData();
  ShowUIWindow(true);
  BeginTransition(EnterWindow());
}

void UIWindow::ExitUIWindow() {
  if (gameObject()->activeInHierarchy()) {
    BeginTransition(ExitWindow());
    return;
  }
  // An inactive window skips the leave hooks and animation. Any transition still held is stopped
  // so that it can't resume after the reset.
  StopTransition();
  ShowUIWindow(false);
  ResetState();
}

void UIWindow::RevertUIWindow() {
  ShowUIWindow(true);
  BeginTransition(RevertWindow());
}

void UIWindow::ShowUIWindow(bool visible) { gameObject()->SetActive(visible); }

void UIWindow::CloseWindow() {
  if (UIManager* manager = UIManager::Instance()) manager->CloseUIWindow(this);
}

engine::Routine UIWindow::EnterAnimation() { co_await engine::NextFrame(); }
engine::Routine UIWindow::ExitAnimation() { co_await engine::NextFrame(); }
engine::Routine UIWindow::RevertAnimation() { co_await engine::NextFrame(); }

engine::Routine UIWindow::EnterWindow() {
  BeforeEnterWindow();
  co_await StartAnimation(EnterAnimation());
  TakeTouchesIfFree();
  AfterEnterWindow();
}

engine::Routine UIWindow::ExitWindow() {
  BeforeLeaveWindow();
  set_interactable(false);
  co_await StartAnimation(ExitAnimation());
  AfterLeaveWindow();
  // Hidden only after AfterLeaveWindow, so that hook still sees an active window, while ResetState
  // changes things once nothing is on screen.
  ShowUIWindow(false);
  ResetState();
}

engine::Routine UIWindow::RevertWindow() {
  BeforeEnterWindow();
  ShowUIWindow(true);
  co_await StartAnimation(RevertAnimation());
  TakeTouchesIfFree();
  AfterEnterWindow();
}

void UIWindow::TakeTouchesIfFree() {
  const UIManager* manager = UIManager::Instance();
  set_interactable(!manager || manager->MayTakeTouches(*this));
}

engine::RoutineHandle UIWindow::StartAnimation(engine::Routine animation) {
  animation_ = StartCoroutine(std::move(animation));
  return animation_;
}

void UIWindow::BeginTransition(engine::Routine transition) {
  StopTransition();
  transition_ = StartCoroutine(std::move(transition));
}

void UIWindow::StopTransition() {
  StopCoroutine(animation_);
  StopCoroutine(transition_);
}

}  // namespace Ovrant::Common::UI
