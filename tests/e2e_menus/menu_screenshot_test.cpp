// The menu screens as the player sees them, in a real window (Xvfb and Mesa
// when there is no screen): each screen is reached the way the game reaches
// it and a pixel inside its main control must show that control's colour.
// DARTS_SHOT_DIR keeps a picture of every screen for a look.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ui/ui_manager.h"
#include "content/scenes/main_scene.h"
#include "darts/battle/battle_base.h"
#include "darts/core/game_frame.h"
#include "darts/ui/screens/level_choose_ui_scene.h"
#include "darts/ui/screens/main_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/platform/headless/touch_script.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "tests/render/screenshot_window.h"

namespace {

using Ovrant::Common::UI::UIManager;
using Ovrant::Darts::GameLogic::Core::GameFrame;
using Window = UIManager::EUISceneEnum;

// Dark goes by brightness alone, while the three colours go by one channel's lead over the other
// two. Other also stands for a control that could not be found or has no graphic.
enum class Hue { Green, Blue, Red, Dark, Other };

Hue HueOf(float r, float g, float b) {
  // Must come first: the ratios below would call a near-black (0.01, 0.03, 0.01) Green.
  if (std::max({r, g, b}) < 0.2f) return Hue::Dark;
  if (g > 1.4f * r && g > 1.3f * b) return Hue::Green;
  if (b > 1.5f * r && b > 1.1f * g) return Hue::Blue;
  if (r > 1.8f * g && r > 1.8f * b) return Hue::Red;
  return Hue::Other;
}

class MenuScreenshotTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  void SetUp() override {
    // A skip here leaves out the test body, but TearDown still runs, with the platform not
    // attached.
    if (const std::string why = screenshot_test::OpenFixedWindow(platform_, kWidth, kHeight); !why.empty()) {
      GTEST_SKIP() << why;
    }
    // The store is shared by the whole process, so it is emptied before the scene loads and again
    // in TearDown; saved values carry neither in nor out.
    engine::PreferenceStore::Shared().DeleteAll();
    platform_.Attach(runtime_);
    Ovrant::Darts::Content::RegisterGameScenes();
    ASSERT_NE(runtime_.scenes().LoadSceneNow(Ovrant::Darts::Content::kMainScenePath), nullptr);
  }

  void TearDown() override {
    platform_.Detach();
    runtime_.scenes().Clear();
    engine::PreferenceStore::Shared().DeleteAll();
  }

  void RenderSeconds(float seconds) {
    // Counts 60 frames to a second, plus one so that even 0 seconds draws a picture: 0.5 gives 31
    // frames.
    const int frames = static_cast<int>(seconds * 60.0f) + 1;
    pixels_ = screenshot_test::RenderAndRead(runtime_, platform_, frames);
  }

  void Keep(const std::string& name) const {
    screenshot_test::KeepPicture(name, kWidth, kHeight, pixels_);
  }

  // The hue of a named control on the last picture, near its left edge and
  // low: the labels start further in, the button's shine runs along the top.
  Hue HueAt(const std::string& objectName) const {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    // No check expects Other, so a missing control fails its expectation instead of crashing the
    // run.
    if (!object) return Hue::Other;
    // A button's face is its target graphic; other elements draw themselves.
    const engine::Button* button = object->GetComponent<engine::Button>();
    engine::Graphic* face = button ? button->targetGraphic.get() : object->GetComponent<engine::Graphic>();
    if (!face) return Hue::Other;
    engine::Vec3 corners[4];
    face->GetWorldCorners(corners);
    const engine::Vec3 size = corners[2] - corners[0];
    // World units serve directly as window pixels, and the index is not range-checked, so the
    // control must be on screen and a picture already rendered. A face from (100, 200) to (300,
    // 300) is sampled at (108, 230), four bytes per pixel: index (230 * 540 + 108) * 4 = 497232.
    const int x = static_cast<int>(corners[0].x + 0.04f * size.x);
    const int y = static_cast<int>(corners[0].y + 0.3f * size.y);
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return HueOf(pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f);
  }

  static UIManager& Manager() { return *UIManager::Instance(); }
  static GameFrame& Frame() { return *GameFrame::Instance(); }

  engine::Runtime runtime_;
  engine::sdl::SdlPlatform platform_;
  std::vector<uint8_t> pixels_;
};

// One continuous run: each step starts from the screen the previous one left, so the order
// matters. Colour mismatches don't stop it, and the later pictures are still kept.
TEST_F(MenuScreenshotTest, EveryMenuScreenShowsItsControls) {
  RenderSeconds(0.5f);
  Keep("loading");
  EXPECT_EQ(HueAt("LoadingUIScene"), Hue::Dark) << "the loading window covers the screen";

  RenderSeconds(2.5f);
  Keep("main_menu");
  EXPECT_EQ(HueAt("StartButton"), Hue::Green);
  EXPECT_EQ(HueAt("ShopButton"), Hue::Blue);

  // The window's own method is called instead of sending a touch, so this covers what is drawn,
  // not tap handling.
  static_cast<Ovrant::Darts::GameLogic::UI::MainUIScene*>(Manager().GetUIWindow(Window::MainUIScene))->StartGame();
  RenderSeconds(2.0f);
  Keep("mode_choice");
  EXPECT_EQ(HueAt("Mode301"), Hue::Blue);
  EXPECT_EQ(HueAt("AroundTheClockMode"), Hue::Red);

  static_cast<Ovrant::Darts::GameLogic::UI::LevelChooseUIScene*>(Manager().GetUIWindow(Window::LevelChooseUIScene))
      ->ChooseBattle501();
  RenderSeconds(1.0f);
  Keep("difficulty_choice");
  EXPECT_EQ(HueAt("EasyButton"), Hue::Green);
  EXPECT_EQ(HueAt("HardButton"), Hue::Red);

  // The toast is only kept as a picture; no colour is checked.
  Frame().ShowMessage("You don't have enough coins.");
  RenderSeconds(0.6f);
  Keep("toast");

  Frame().SetDifficulty(Ovrant::Darts::GameLogic::Core::EDifficulty::Easy);
  Frame().LoadBattle();
  RenderSeconds(4.0f);
  // Fatal, unlike the colour checks, because the next line dereferences the battle.
  ASSERT_NE(Frame().CurrentBattle(), nullptr);
  Frame().CurrentBattle()->PauseGame();
  RenderSeconds(1.0f);
  Keep("pause");
  EXPECT_EQ(HueAt("ResumeButton"), Hue::Green);
  EXPECT_EQ(HueAt("ExitButton"), Hue::Red);

  Frame().CurrentBattle()->ResumeGame();
  // No match is played out: the win is set by hand and the result window opened directly.
  Frame().CurrentBattle()->PlayerWin = true;
  Manager().ShowUIWindow(Window::ResultUIScene);
  RenderSeconds(1.0f);
  Keep("result");
  EXPECT_EQ(HueAt("RetryButton"), Hue::Blue);
  EXPECT_EQ(HueAt("HomeButton"), Hue::Green);
}

}  // namespace
