// The statistics screen as the player reaches it: the corner button of the
// main menu opens it, the back key and its back button return to the menu.

#include "tests/e2e_menus/menu_fixture.h"

namespace e2e_menus {
namespace {

TEST_F(MenuTest, TheMainMenusStatsButtonOpensTheStatisticsAndBackReturns) {
  StartAtMainMenu();
  OpenByTap("StatsButton", Window::StatsUIScene);
  EXPECT_FALSE(WindowOf(Window::MainUIScene)->gameObject()->activeSelf()) << "a full-cover screen";

  PressBack();
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::MainUIScene) && IsReady(Window::MainUIScene); }));
  EXPECT_FALSE(WindowOf(Window::StatsUIScene)->gameObject()->activeSelf());

  OpenByTap("StatsButton", Window::StatsUIScene);
  TapButton("BackButton");
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::MainUIScene) && IsReady(Window::MainUIScene); }));
}

}  // namespace
}  // namespace e2e_menus
