#pragma once
// A tabbed-panel widget: a row of toggles selects which one of several panels
// shows, optionally with an animated hand-over in which the old panel plays
// its exit while the new one plays its enter.

#include <vector>

#include "common/ui/interactable.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/toggle.h"

namespace Ovrant::Common::UI {

class TabView : public Interactable {
 public:
  TabView() = default;
  TabView(const TabView& other) = default;
  ENGINE_CLONEABLE(TabView)

  // Shown, and not in its exit.
  bool showing() const { return showing_; }
  bool animating() const { return animating_; }

  // Ignored while showing or animating.
  void ShowView(bool instant);
  // Ignored unless showing and not animating.
  void CloseView(bool instant);
  void HideTabView();
  void ResetState();

  // Each waits one frame in the base.
  virtual engine::Routine EnterAnimation();
  virtual engine::Routine ExitAnimation();
  virtual void OnResetState() {}

 private:
  engine::Routine ShowRoutine();
  engine::Routine ExitRoutine();

  bool showing_ = false;
  bool animating_ = false;
};

class TabViewManager : public Interactable {
 public:
  TabViewManager() = default;
  TabViewManager(const TabViewManager& other) = default;
  ENGINE_CLONEABLE(TabViewManager)
  void RemapReferences(const engine::CloneMap& map) override;

  // Scene-set: the panels, one toggle per panel in the same order, and the
  // panel shown at start.
  std::vector<engine::Ref<TabView>> tabViews;
  std::vector<engine::Ref<engine::Toggle>> toggles;
  int defaultViewIndex = 0;

  int currentIndex() const { return currentIndex_; }
  // Any panel animating.
  bool animating() const;

  void Start() override;
  // Ignored for an index outside the panels, a panel already showing, or
  // while any panel animates.
  void ShowTabView(int index, bool instant);
  // Bound to the toggles' change events: a toggle turning on selects its panel.
  void OnToggleValueChanged(int index);

 private:
  engine::Routine StartShowTabView(int index);
  TabView* View(int index) const;

  int currentIndex_ = 0;
};

}  // namespace Ovrant::Common::UI
