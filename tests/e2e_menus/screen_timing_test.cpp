// The timings and orders of the boot logos, the loading window's march, the
// showcase's animations and the menu slides.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "common/boot_script.h"
#include "darts/ui/screens/level_choose_ui_scene.h"
#include "darts/ui/screens/loading_ui_scene.h"
#include "darts/ui/screens/main_ui_scene.h"
#include "darts/ui/show_main_scene_control.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/e2e_menus/menu_fixture.h"

namespace e2e_menus {
namespace {

using Ovrant::Common::BootScript;
using Ovrant::Darts::GameLogic::ShowMainSceneControl;
using Ovrant::Darts::GameLogic::UI::LevelChooseUIScene;
using Ovrant::Darts::GameLogic::UI::LoadingUIScene;
using Ovrant::Darts::GameLogic::UI::MainUIScene;

// Adds a running clock to the menu fixture, so that a test can name moments in seconds. Only
// StepTo moves that clock: frames run by a bare Step, a tap helper or StepUntil are not counted,
// so a test that mixes them must allow for the difference.
class ScreenTimingTest : public MenuTest {
 protected:
  // Steps to a moment after the start (the first frame is time 0).
  void StepTo(float seconds) {
    // Stops on the frame nearest to the moment. The half frame absorbs rounding in the summed
    // floats: for a target of three frames, a sum a hair under three would otherwise run a fourth.
    // A moment already passed runs no frame.
    while (elapsed_ + kFrame * 0.5f < seconds) {
      Step();
      elapsed_ += kFrame;
    }
  }
  float elapsed_ = 0.0f;
};

TEST_F(ScreenTimingTest, BootFadesTwoLogosInTurnThenLoadsTheMainScene) {
  runtime().scenes().LoadSceneNow(Ovrant::Darts::Content::kBootScenePath);
  auto* boot = engine::GameObject::Find("Boot")->GetComponent<BootScript>();
  ASSERT_EQ(boot->logoImages.size(), 2u);
  const auto alpha = [&](int logo) { return boot->logoImages[logo].canvasGroup->alpha(); };
  EXPECT_FLOAT_EQ(boot->BootDuration(), 3.5f);
  EXPECT_FLOAT_EQ(alpha(0), 1.0f) << "the first logo shows at once";
  EXPECT_FLOAT_EQ(alpha(1), 0.0f);

  // Fades use the default ease, out-quad: half way through a fade the
  // picture is three quarters of the way.
  struct Moment {
    float time;
    float first;
    float second;
  };
  // A fade lasts 0.5 s, so 1.25 s is half way through the first logo's fade from 1.0 s to 1.5 s:
  // out-quad is then 1 - 0.5 * 0.5 = 0.75 of the way, which leaves alpha 0.25. The second logo
  // fades in from 1.5 s and out from 3.0 s. The rows must be in rising time, as StepTo cannot go
  // back.
  const Moment moments[] = {{0.95f, 1.0f, 0.0f}, {1.25f, 0.25f, 0.0f}, {1.75f, 0.0f, 0.75f},
                            {2.5f, 0.0f, 1.0f},  {3.25f, 0.0f, 0.25f}};
  for (const Moment& moment : moments) {
    StepTo(moment.time);
    // Half way through a fade alpha changes by about 2 a second, so 0.06 forgives a slip of about
    // 0.03 s.
    EXPECT_NEAR(alpha(0), moment.first, 0.06f) << "at " << moment.time;
    EXPECT_NEAR(alpha(1), moment.second, 0.06f) << "at " << moment.time;
  }
  // At 3.25 s the last fade is still running, so the scene must not be there yet. The loop below
  // goes on one frame at a time and gives up at 4 s, so a scene that does not load cannot hang the
  // test.
  EXPECT_EQ(runtime().scenes().GetSceneByName("MainScene"), nullptr);
  while (runtime().scenes().GetSceneByName("MainScene") == nullptr && elapsed_ < 4.0f) StepTo(elapsed_ + kFrame);
  EXPECT_NEAR(elapsed_, 3.5f, 5.0f * kFrame) << "the main scene follows the last fade";
}

// A loading window of its own: three images in a row, 0.2 s apart, 0.5 s moves.
class LoadingMarchTest : public ScreenTimingTest {
 protected:
  void SetUp() override {
    ScreenTimingTest::SetUp();
    engine::GameObject* root = engine::GameObject::CreateUI("Canvas");
    root->AddComponent<engine::Canvas>();
    engine::GameObject* object = engine::GameObject::CreateUI("Loading", root->transform());
    // Kept inactive until the images and fields are set, so that the window does not become active
    // half filled.
    object->SetActive(false);
    window = object->AddComponent<LoadingUIScene>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* image = engine::GameObject::CreateUI("Img" + std::to_string(i), object->transform());
      // The resting places are x = -100, 0 and 100. The height of 40 lets the test see that the
      // march leaves y alone.
      Rect(image)->set_anchoredPosition({-100.0f + 100.0f * static_cast<float>(i), 40.0f});
      window->loadingImgs.push_back(image->AddComponent<engine::Image>());
    }
    window->startPosX = -600.0f;
    window->endPosX = 600.0f;
    window->enterDelay = 0.2f;
    window->enterDuration = 0.5f;
    // Linear moves keep the position proportional to time: 0.1 s into its entry the first image
    // has gone a fifth of the way from -600 to -100 and stands at -500.
    window->enterEaseType = engine::Ease::Linear;
    window->leaveEaseType = engine::Ease::Linear;
    object->SetActive(true);
  }
  // The cast is unchecked, so pass only objects made with CreateUI.
  static engine::RectTransform* Rect(engine::GameObject* object) {
    return static_cast<engine::RectTransform*>(object->transform());
  }
  float X(int image) const { return window->loadingImgs[image]->rectTransform()->anchoredPosition().x; }

  LoadingUIScene* window = nullptr;
};

TEST_F(LoadingMarchTest, ImagesMarchInOneAfterAnotherLeaveInTheSameOrderAndLoop) {
  window->InitialzeData();
  // The third image starts 0.4 s after the first and moves for 0.5 s, so entering takes 0.9 s.
  // Leaving takes as long again, which makes 1.8 s.
  EXPECT_FLOAT_EQ(window->MarchLoopDuration(), 1.8f);
  EXPECT_FLOAT_EQ(window->loadingImgs[0]->rectTransform()->anchoredPosition().y, 40.0f);
  Step();  // the march's first step is its time 0
  StepTo(0.1f);
  EXPECT_GT(X(0), -600.0f);
  EXPECT_FLOAT_EQ(X(1), -600.0f) << "the second starts at 0.2 s";
  StepTo(0.3f);
  EXPECT_GT(X(1), -600.0f);
  EXPECT_FLOAT_EQ(X(2), -600.0f) << "the third starts at 0.4 s";
  StepTo(0.85f);
  EXPECT_NEAR(X(0), -100.0f, 0.5f) << "in place until its leave at 0.9 s";
  StepTo(1.0f);
  EXPECT_GT(X(0), -100.0f);
  EXPECT_NEAR(X(1), 0.0f, 0.5f) << "the second leaves at 1.1 s";
  StepTo(1.75f);
  // The third image leaves at 1.3 s, so by now it has covered nine tenths of the way from 100 to
  // 600 and is near 550.
  EXPECT_GT(X(2), 500.0f);
  StepTo(1.9f);
  EXPECT_LT(X(0), -100.0f) << "a new loop began at 1.8 s, from the start";

  // Shown again: the same march restarts instead of a second one.
  const engine::Sequence first = window->sequence;
  window->InitialzeData();
  EXPECT_TRUE(window->sequence == first);
  // No frame has run since the call, so the restart itself must put the image back.
  EXPECT_FLOAT_EQ(X(0), -600.0f);
}

TEST_F(ScreenTimingTest, TheShowcasePlaysEveryShowClipOncePerRoundAndNothingElse) {
  auto controller = std::make_shared<engine::AnimatorController>("Showcase");
  for (const char* name : {"ShowA", "Idle", "ShowB", "ShowC"})
    controller->AddState(name, std::make_shared<engine::AnimationClip>(name, 1.0f));
  engine::GameObject* object = engine::GameObject::Create("Showcase");
  object->AddComponent<engine::Animator>(controller);
  auto* showcase = object->AddComponent<ShowMainSceneControl>();
  // The list is filled as soon as the control is added, from the animator already on the object,
  // and Idle is left out.
  ASSERT_EQ(showcase->clipList.size(), 3u);

  for (int round = 0; round < 20; ++round) {
    std::set<std::string> picked;
    // A repeat within a round would leave fewer than three names in the set. Independent draws
    // would give three different clips in only 6 of 27 rounds, so 20 rounds in a row rule out
    // luck.
    for (int i = 0; i < 3; ++i) picked.insert(showcase->GetRandomClip()->name());
    EXPECT_EQ(picked, (std::set<std::string>{"ShowA", "ShowB", "ShowC"}));
  }
  showcase->Hide();
  EXPECT_FALSE(object->activeSelf());
  showcase->Show();
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(showcase->anim->enabled());
  // Which clip starts is random, so one of the three is accepted, but not Idle.
  const std::string playing = showcase->anim->GetCurrentAnimatorStateInfo(0).IsName("ShowA")   ? "ShowA"
                              : showcase->anim->GetCurrentAnimatorStateInfo(0).IsName("ShowB") ? "ShowB"
                              : showcase->anim->GetCurrentAnimatorStateInfo(0).IsName("ShowC") ? "ShowC"
                                                                                                : "";
  EXPECT_FALSE(playing.empty()) << "a Show clip starts at once";
  EXPECT_NEAR(showcase->anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-4f);
}

TEST_F(ScreenTimingTest, MenusSlideLeftTowardsTheModeChoiceAndBackFromIt) {
  StartAtMainMenu();
  // This pointer and the one to the mode choice are read again after their windows were left, so
  // the test relies on windows being hidden rather than destroyed.
  auto* menu = static_cast<MainUIScene*>(WindowOf(Window::MainUIScene));
  OpenByTap("StartButton", Window::LevelChooseUIScene);
  auto* modes = static_cast<LevelChooseUIScene*>(WindowOf(Window::LevelChooseUIScene));
  EXPECT_FLOAT_EQ(menu->windowLeavePos.x, -menu->offsetPos) << "the menu leaves to the left";
  // The side depends on where the player comes from: a step deeper into the menus enters from the
  // right, a step back from the left.
  EXPECT_TRUE(modes->enterFromRight);
  EXPECT_FLOAT_EQ(modes->windowStartPos.x, modes->offsetPos);
  for (const engine::Vec2& start : modes->modesStartPos) EXPECT_FLOAT_EQ(start.x, modes->offsetPos);

  OpenByTap("Mode501", Window::DifficultyChooseUIScene);
  EXPECT_FLOAT_EQ(modes->windowLeavePos.x, -modes->offsetPos);
  TapButton("BackButton");
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::LevelChooseUIScene); }));
  EXPECT_FALSE(modes->enterFromRight) << "back from the difficulty choice it comes in from the left";
  EXPECT_FLOAT_EQ(modes->windowStartPos.x, -modes->offsetPos);

  TapButton("BackButton");
  ASSERT_TRUE(StepUntil([&] { return IsReady(Window::MainUIScene); }));
  EXPECT_FLOAT_EQ(modes->windowLeavePos.x, modes->offsetPos) << "towards the menu it leaves to the right";
  EXPECT_FLOAT_EQ(menu->windowStartPos.x, -menu->offsetPos) << "and the menu comes back from the left";
  // Both lists are indexed in step, so there must be a shown place for each mode. After the slide
  // out the modes must stand there again, not where the slide left them.
  for (size_t i = 0; i < modes->modesTrans.size(); ++i)
    EXPECT_EQ(modes->modesTrans[i]->anchoredPosition(), modes->modesShowPos[i]) << "reset to its place";
}

}  // namespace
}  // namespace e2e_menus
