#pragma once
// The base of every screen. Showing, being covered, closing and reappearing
// are three transitions (enter, leave, revert), each a routine that calls a
// fixed sequence of hooks around an animation routine. Screens override the
// hooks; the window manager decides which transition runs and when.

#include <cstdint>
#include <string>

#include "common/ui/interactable.h"
#include "engine/core/routine.h"

namespace Ovrant::Common::UI {

class UIWindow : public Interactable {
 public:
  enum class EWindowMode : int32_t {
    Popup = 0,      // opens over the current full-cover window, off the history stack
    FullCover = 1,  // replaces the current full-cover window, on the stack
  };

  EWindowMode windowMode = EWindowMode::Popup;
  // The scene path the window came from; set when the manager registers it.
  std::string sceneName;

  // Called by the manager. Initialize: data, activation, enter transition.
  void Initialize();
  // Leave transition, or only a reset when the window is not showing.
  void ExitUIWindow();
  // Reappears with the revert transition after the window above it closed.
  void RevertUIWindow();
  void ShowUIWindow(bool visible);
  // Asks the manager to close this window; the manager chooses by mode.
  void CloseWindow();

  void OnAwake() override {}

  // Hooks, in the order screens see them declared.
  virtual void InitialzeData() {}
  virtual void BeforeLeaveWindow() {}
  virtual void AfterLeaveWindow() {}
  virtual void BeforeEnterWindow() {}
  virtual void AfterEnterWindow() {}
  // Each waits one frame in the base.
  virtual engine::Routine EnterAnimation();
  virtual engine::Routine ExitAnimation();
  virtual engine::Routine RevertAnimation();
  virtual void ResetState() {}

 private:
  engine::Routine EnterWindow();
  engine::Routine ExitWindow();
  engine::Routine RevertWindow();
  // At the end of an entry: touches on, unless a pop-up is open over it.
  void TakeTouchesIfFree();
  // Runs the animation as a routine of its own, so that a later transition
  // can stop it together with the transition that waits for it.
  engine::RoutineHandle StartAnimation(engine::Routine animation);
  // A window runs one transition at a time: a new one ends the one in
  // progress, whose remaining hooks would otherwise undo it (a leave that
  // finishes after the window was shown again would hide it on screen).
  void BeginTransition(engine::Routine transition);
  void StopTransition();

  engine::RoutineHandle transition_;
  engine::RoutineHandle animation_;
};

}  // namespace Ovrant::Common::UI
