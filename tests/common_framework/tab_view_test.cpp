/*
 * Drives a TabViewManager with three panels and three toggles through the start, animated and
 * instant switches, and requests that must be ignored. A toggle's change event passes its index to
 * the manager, which starts the old panel's exit and the new panel's enter in the same call and
 * moves its current index when the animated switch is over. The panels count frames instead of
 * animating, so a test can stop between the end of one animation and the end of the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ui/tab_view.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"

namespace {

using Ovrant::Common::UI::TabView;
using Ovrant::Common::UI::TabViewManager;

constexpr float kFrame = 1.0f / 60.0f;

class Panel : public TabView {
 public:
  int enterFrames = 1;
  int exitFrames = 1;
  int resets = 0;
  // Waits one frame per pass, so enterFrames is the length in frames; 0 ends it without waiting.
  engine::Routine EnterAnimation() override {
    for (int i = 0; i < enterFrames; ++i) co_await engine::NextFrame();
  }
  engine::Routine ExitAnimation() override {
    for (int i = 0; i < exitFrames; ++i) co_await engine::NextFrame();
  }
  void OnResetState() override { ++resets; }
};

class TabViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* root = engine::GameObject::CreateUI("Tabs");
    manager = root->AddComponent<TabViewManager>();
    // Not 0, so showing the first panel by mistake would be noticed.
    manager->defaultViewIndex = 1;
    for (int i = 0; i < 3; ++i) {
      auto* panel = engine::GameObject::CreateUI("Panel" + std::to_string(i), root->transform())
                        ->AddComponent<Panel>();
      // Different lengths make the exit end one frame before the enter, a gap the switch test
      // stops in.
      panel->enterFrames = 3;
      panel->exitFrames = 2;
      panels.push_back(panel);
      manager->tabViews.emplace_back(panel);
      auto* toggle = engine::GameObject::CreateUI("Toggle" + std::to_string(i), root->transform())
                         ->AddComponent<engine::Toggle>();
      // Fires for on and off alike and hands over only the index.
      toggle->onValueChanged.AddListener([this, i](bool) { manager->OnToggleValueChanged(i); });
      toggles.push_back(toggle);
      manager->toggles.emplace_back(toggle);
    }
    runtime.Frame(kFrame);  // start hooks
  }

  // A leaving panel is still active but no longer showing, so both are needed to tell a shown
  // panel.
  bool Shown(int index) const {
    return panels[index]->gameObject()->activeSelf() && panels[index]->showing();
  }
  int ActivePanels() const {
    int active = 0;
    for (const Panel* panel : panels) active += panel->gameObject()->activeSelf() ? 1 : 0;
    return active;
  }

  engine::Runtime runtime;
  TabViewManager* manager = nullptr;
  std::vector<Panel*> panels;
  std::vector<engine::Toggle*> toggles;
};

TEST_F(TabViewTest, StartShowsOnlyTheDefaultPanelAtOnce) {
  EXPECT_TRUE(Shown(1));
  EXPECT_EQ(ActivePanels(), 1);
  EXPECT_TRUE(panels[1]->interactable());
  EXPECT_FALSE(panels[1]->animating());
  EXPECT_EQ(manager->currentIndex(), 1);
  EXPECT_TRUE(manager->interactable());
}

TEST_F(TabViewTest, ToggleSwitchesWithBothAnimationsSideBySide) {
  toggles[2]->set_isOn(true);
  EXPECT_FALSE(manager->interactable());
  // Toggles stop taking touches during a switch, so a second tab can't be tapped meanwhile.
  EXPECT_FALSE(engine::CanvasGroup::GroupBlocksRaycasts(toggles[0]->gameObject()));
  EXPECT_TRUE(manager->animating());
  EXPECT_FALSE(panels[1]->showing());  // leaving already
  EXPECT_TRUE(panels[2]->gameObject()->activeSelf());
  EXPECT_FALSE(panels[2]->interactable());
  EXPECT_EQ(manager->currentIndex(), 1);

  runtime.Frames(2, kFrame);  // the exit is over, the enter is not
  EXPECT_FALSE(panels[1]->gameObject()->activeSelf());
  EXPECT_TRUE(panels[2]->animating());
  EXPECT_EQ(manager->currentIndex(), 1);

  // Four frames in all, past the three of the enter.
  runtime.Frames(2, kFrame);
  EXPECT_TRUE(Shown(2));
  EXPECT_TRUE(panels[2]->interactable());
  EXPECT_EQ(ActivePanels(), 1);
  EXPECT_EQ(manager->currentIndex(), 2);
  EXPECT_TRUE(manager->interactable());
  EXPECT_EQ(runtime.routineCount(), 0);
}

TEST_F(TabViewTest, RequestsThatChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(TabViewManager&, std::vector<engine::Toggle*>&)> act;
  };
  // Cases run one after another on the same manager; this works because each must leave panel 1
  // shown. With three panels the valid indices are 0 to 2, so -1 and 3 lie just outside.
  const std::vector<Case> cases = {
      {"the shown tab", [](TabViewManager& m, auto&) { m.ShowTabView(1, false); }},
      {"below the panels", [](TabViewManager& m, auto&) { m.ShowTabView(-1, false); }},
      {"past the panels", [](TabViewManager& m, auto&) { m.ShowTabView(3, true); }},
      {"past the toggles", [](TabViewManager& m, auto&) { m.OnToggleValueChanged(7); }},
      {"a toggle turning off", [](TabViewManager&, auto& toggles) {
         // Turned on silently first, so that turning it off is a real change that reaches the
         // listener.
         toggles[0]->SetIsOnWithoutNotify(true);
         toggles[0]->set_isOn(false);
       }},
  };
  for (const Case& c : cases) {
    c.act(*manager, toggles);
    runtime.Frames(5, kFrame);
    EXPECT_TRUE(Shown(1)) << c.what;
    EXPECT_EQ(ActivePanels(), 1) << c.what;
    EXPECT_EQ(manager->currentIndex(), 1) << c.what;
    EXPECT_EQ(panels[1]->resets, 1) << c.what;  // only the instant show at start
  }
}

TEST_F(TabViewTest, SelectingDuringASwitchIsIgnored) {
  manager->ShowTabView(0, false);
  runtime.Frame(kFrame);
  // Panel 0 is one frame into its three-frame enter here. Both requests are dropped, not queued:
  // five frames later panel 2 is still inactive.
  manager->ShowTabView(2, false);
  manager->ShowTabView(2, true);
  runtime.Frames(5, kFrame);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(panels[2]->gameObject()->activeSelf());
  EXPECT_EQ(manager->currentIndex(), 0);
}

TEST_F(TabViewTest, InstantSwitchAndHide) {
  manager->ShowTabView(0, true);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(panels[1]->gameObject()->activeSelf());
  EXPECT_FALSE(panels[1]->interactable());
  EXPECT_EQ(manager->currentIndex(), 0);
  panels[0]->HideTabView();
  EXPECT_FALSE(panels[0]->gameObject()->activeSelf());
  EXPECT_FALSE(panels[0]->showing());
  // Hidden, it can be shown again.
  panels[0]->ShowView(false);
  runtime.Frames(4, kFrame);
  EXPECT_TRUE(Shown(0));
}

}  // namespace
