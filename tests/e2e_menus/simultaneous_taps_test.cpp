// Two buttons of one window pressed together (two fingers lifted in the same
// frame, or two touches ending in one browser frame): the first press opens
// its window and the second is ignored, because a window is now opening,
// whether that window still has to load or was loaded before. The back key
// pressed while a window is on its way is ignored until it has opened.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "darts/core/game_enums.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless/touch_script.h"
#include "platform/app_platform.h"
#include "platform/sdk_manager.h"
#include "tests/e2e_menus/menu_fixture.h"
#include "tests/e2e_menus/menu_host.h"

namespace e2e_menus {
namespace {

using Ovrant::Common::AppPlatform;
using Ovrant::Common::RuntimePlatform;
using Ovrant::Common::SDKManager;
using Ovrant::Darts::GameLogic::Core::EGameMode;

constexpr Window kMenuWindows[] = {Window::LevelChooseUIScene, Window::OptionUIScene, Window::ShopUIScene,
                                   Window::CoinShopUIScene,    Window::CommentUIScene, Window::StatsUIScene};

class TogetherTest : public MenuTest {
 protected:
  engine::Vec2 CentreOf(const std::string& name) {
    engine::GameObject* button = engine::GameObject::Find(name);
    engine::Vec2 point{0.0f};
    EXPECT_NE(button, nullptr) << name;
    if (button) EXPECT_TRUE(engine::ScreenCentreOf(*button, point)) << name;
    return point;
  }
  // Both fingers down in one frame and up together in the next.
  void TapTogether(const std::string& first, const std::string& second) {
    const engine::Vec2 a = CentreOf(first), b = CentreOf(second);
    backend.input().TouchDown(0, a);
    backend.input().TouchDown(1, b);
    Step();
    backend.input().TouchUp(0, a);
    backend.input().TouchUp(1, b);
    Step();
  }
  bool Shown(Window window) const {
    UIWindow* w = WindowOf(window);
    return w && w->gameObject()->activeInHierarchy();
  }
  std::vector<Window> ShownMenuWindows() const {
    std::vector<Window> shown;
    for (Window window : kMenuWindows) {
      if (Shown(window)) shown.push_back(window);
    }
    return shown;
  }
  // Every window the main menu opens, visited and closed again.
  void LoadEveryMenuWindow() {
    for (const char* button : {"StartButton", "OptionButton", "ShopButton", "CoinBadge", "StatsButton", "RateButton"}) {
      TapButton(button);
      ASSERT_TRUE(StepUntil([&] { return ShownMenuWindows().size() == 1 && !IsReady(Window::MainUIScene); })) << button;
      StepSeconds(0.6f);
      PressBack();
      ASSERT_TRUE(StepUntil([&] { return ShownMenuWindows().empty() && IsReady(Window::MainUIScene); })) << button;
      StepSeconds(0.6f);
    }
  }
};

struct PairCase {
  const char* first;
  const char* second;
  Window opens;
  bool loadedBefore;
};

std::ostream& operator<<(std::ostream& out, const PairCase& c) {
  return out << c.first << '+' << c.second << (c.loadedBefore ? " (loaded)" : " (first visit)");
}

class MainMenuPairTest : public TogetherTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(MainMenuPairTest, OnlyTheFirstPressOpensItsWindow) {
  const PairCase& c = GetParam();
  StartAtMainMenu();
  if (c.loadedBefore) LoadEveryMenuWindow();
  const size_t stackDepth = Manager()->fullCoverWindows.size();

  TapTogether(c.first, c.second);
  StepSeconds(2.0f);
  EXPECT_EQ(ShownMenuWindows(), std::vector<Window>{c.opens});
  EXPECT_TRUE(IsReady(c.opens));
  const bool popup = WindowOf(c.opens)->windowMode == UIWindow::EWindowMode::Popup;
  EXPECT_EQ(Manager()->fullCoverWindows.size(), stackDepth + (popup ? 0 : 1));
  // One window on its way back: the menu is there again, alone.
  PressBack();
  ASSERT_TRUE(StepUntil([&] { return ShownMenuWindows().empty() && IsReady(Window::MainUIScene); }));
  EXPECT_TRUE(IsCurrent(Window::MainUIScene));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MainMenuPairTest,
    ::testing::Values(PairCase{"StartButton", "OptionButton", Window::LevelChooseUIScene, false},
                      PairCase{"StartButton", "OptionButton", Window::LevelChooseUIScene, true},
                      PairCase{"OptionButton", "StartButton", Window::OptionUIScene, false},
                      PairCase{"ShopButton", "CoinBadge", Window::ShopUIScene, false},
                      PairCase{"ShopButton", "CoinBadge", Window::ShopUIScene, true},
                      PairCase{"RateButton", "StatsButton", Window::CommentUIScene, false},
                      PairCase{"RateButton", "StatsButton", Window::CommentUIScene, true}),
    [](const auto& info) {
      return std::string(info.param.first) + "Then" + info.param.second +
             (info.param.loadedBefore ? "Loaded" : "FirstVisit");
    });

// The mode is the first button's: the difficulty choice that opens is for it.
TEST_F(TogetherTest, TwoModesTogetherChooseTheFirst) {
  StartAtMainMenu();
  OpenByTap("StartButton", Window::LevelChooseUIScene);
  TapTogether("Mode301", "Mode501");
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::DifficultyChooseUIScene) && IsReady(Window::DifficultyChooseUIScene); }));
  EXPECT_EQ(Frame()->GetGameMode(), EGameMode::Battle_301);
}

// Back in the frame after PLAY, while the mode choice still loads: the mode
// choice opens and stays, and nobody is asked to quit.
TEST_F(TogetherTest, BackWhileTheNextWindowLoadsIsIgnored) {
  auto host = std::make_shared<MenuHost>();
  AppPlatform::Set(RuntimePlatform::Android);
  SDKManager::SetHost(host);
  StartAtMainMenu();
  TapButton("StartButton");
  ASSERT_TRUE(Manager()->IsOpeningWindow()) << "the mode choice loads over a few frames";
  PressBack();
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::LevelChooseUIScene); }));
  StepSeconds(0.5f);
  EXPECT_TRUE(IsCurrent(Window::LevelChooseUIScene));
  EXPECT_EQ(host->quitDialogs, 0);
  SDKManager::SetHost(nullptr);
  AppPlatform::Reset();
}

}  // namespace
}  // namespace e2e_menus
