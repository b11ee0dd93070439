#pragma once
// The real game, headless: every scene registered, the shared preference
// store emptied, 1/60 s frames on a 1080 x 1920 screen. Helpers open the
// menus the way a player does, by tapping the buttons on screen.

#include <gtest/gtest.h>

#include <string>

#include "common/ui/ui_manager.h"
#include "common/ui/ui_window.h"
#include "content/scenes/boot_scene.h"
#include "content/scenes/main_scene.h"
#include "darts/audio/audio_manager.h"
#include "darts/core/game_frame.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/headless/touch_script.h"
#include "engine/prefs/preference_store.h"

namespace e2e_menus {

using Ovrant::Common::UI::UIManager;
using Ovrant::Common::UI::UIWindow;
using Ovrant::Darts::GameLogic::Core::GameFrame;
using Window = UIManager::EUISceneEnum;

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr int kPatience = 60 * 20;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::Shared().DeleteAll();
    engine::Random::InitState(11);
    Ovrant::Darts::Content::RegisterGameScenes();
  }
  void TearDown() override { engine::PreferenceStore::Shared().DeleteAll(); }

  engine::Runtime& runtime() { return backend.runtime(); }
  void Step(int frames = 1) { backend.Step(frames); }
  void StepSeconds(float seconds) { backend.StepSeconds(seconds); }
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = kPatience) {
    return backend.StepUntil(condition, maxFrames);
  }

  GameFrame* Frame() const { return GameFrame::HasInstance() ? GameFrame::Instance() : nullptr; }
  UIManager* Manager() const { return UIManager::HasInstance() ? UIManager::Instance() : nullptr; }
  UIWindow* WindowOf(Window window) const { return Manager() ? Manager()->GetUIWindow(window) : nullptr; }
  bool IsCurrent(Window window) const {
    UIWindow* shown = WindowOf(window);
    return shown && Manager()->CurFullWindow() == shown;
  }
  // Current, on screen and taking touches (its enter transition is over).
  bool IsReady(Window window) const {
    UIWindow* shown = WindowOf(window);
    return shown && shown->gameObject()->activeInHierarchy() && shown->interactable();
  }

  // The main scene as the boot scene leaves it, the main menu on screen.
  void StartAtMainMenu() {
    runtime().scenes().LoadSceneNow(Ovrant::Darts::Content::kMainScenePath);
    ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::MainUIScene) && IsReady(Window::MainUIScene); }));
  }

  // Taps the active object of that name; fails the test when there is none.
  void TapButton(const std::string& name) {
    engine::GameObject* button = engine::GameObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(engine::TapOn(backend, *button)) << name;
  }
  void OpenByTap(const std::string& button, Window window) {
    TapButton(button);
    ASSERT_TRUE(StepUntil([&] { return IsCurrent(window) && IsReady(window); })) << button;
  }

  void PressBack() {
    backend.input().KeyPress(engine::KeyCode::Escape);
    Step();
  }

  const engine::AudioClip* PlayingMusic() const {
    GameFrame* frame = Frame();
    if (!frame || !frame->audioManager) return nullptr;
    const auto* manager = frame->audioManager.get();
    const engine::AudioSource* source = manager->musicSources[manager->activeMusicSourceIndex];
    return source ? source->clip().get() : nullptr;
  }

  engine::LogCapture log;
  engine::HeadlessBackend backend;
};

}  // namespace e2e_menus
