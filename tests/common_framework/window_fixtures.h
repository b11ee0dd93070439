#pragma once
// Test window scenes: small windows that record their hooks (and what the
// manager reports while they run), registered under the window identifiers.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/ui/ui_manager.h"
#include "common/ui/ui_window.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace fixtures {

using Ovrant::Common::UI::UIManager;
using Ovrant::Common::UI::UIWindow;
using Scene = UIManager::EUISceneEnum;
using Mode = UIWindow::EWindowMode;

inline constexpr float kFrame = 1.0f / 60.0f;

// Hook lines of every test window, as "<window>.<hook>".
inline std::vector<std::string> g_trace;
// How often each window scene was built.
inline std::map<std::string, int> g_builds;

class RecordingWindow : public UIWindow {
 public:
  std::string label;
  // Frames each animation waits; 0 keeps the base animation.
  int animationFrames = 0;
  // What the manager reported when the enter and leave hooks ran.
  std::string seenOnEnter;
  std::string seenOnLeave;

  void OnAwake() override { Add("OnAwake"); }
  void InitialzeData() override { Add("InitialzeData"); }
  void BeforeEnterWindow() override {
    Add("BeforeEnterWindow");
    seenOnEnter = ManagerView();
  }
  void AfterEnterWindow() override { Add("AfterEnterWindow"); }
  void BeforeLeaveWindow() override {
    Add("BeforeLeaveWindow");
    seenOnLeave = ManagerView();
  }
  void AfterLeaveWindow() override { Add("AfterLeaveWindow"); }
  void ResetState() override { Add("ResetState"); }
  engine::Routine EnterAnimation() override {
    Add("EnterAnimation");
    return animationFrames == 0 ? UIWindow::EnterAnimation() : WaitFrames(animationFrames);
  }
  engine::Routine ExitAnimation() override {
    Add("ExitAnimation");
    return animationFrames == 0 ? UIWindow::ExitAnimation() : WaitFrames(animationFrames);
  }
  engine::Routine RevertAnimation() override {
    Add("RevertAnimation");
    return animationFrames == 0 ? UIWindow::RevertAnimation() : WaitFrames(animationFrames);
  }

 private:
  engine::Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  }
  void Add(const std::string& hook) { g_trace.push_back(label + "." + hook); }
  static std::string Label(const UIWindow* window) {
    auto* recording = dynamic_cast<const RecordingWindow*>(window);
    return recording ? recording->label : "-";
  }
  static std::string ManagerView() {
    const UIManager* manager = UIManager::Instance();
    return "cur=" + Label(manager->CurFullWindow()) + " last=" + Label(manager->LastFullWindow()) +
           " next=" + Label(manager->NextFullWindow());
  }
};

inline std::string PathOf(Scene scene) {
  return std::string(UIManager::kUISceneFolder) + UIManager::EnumName(scene);
}

// A scene holding one window under a root canvas object, as authored scenes do.
inline void RegisterWindowScene(Scene scene, Mode mode, int animationFrames = 0) {
  const std::string label = UIManager::EnumName(scene);
  engine::SceneRegistry::Register(PathOf(scene), [=](engine::Scene&) {
    ++g_builds[label];
    engine::GameObject* root = engine::GameObject::CreateUI(label + " Root");
    engine::GameObject::CreateUI("Decoration", root->transform());
    engine::GameObject* body = engine::GameObject::CreateUI(label, root->transform());
    engine::GameObject::CreateUI("Button", body->transform());
    auto* window = body->AddComponent<RecordingWindow>();
    window->label = label;
    window->windowMode = mode;
    window->animationFrames = animationFrames;
  });
}

inline void RegisterSceneWithoutWindow(Scene scene) {
  engine::SceneRegistry::Register(PathOf(scene), [](engine::Scene&) {
    engine::GameObject::CreateUI("Only Decoration");
  });
}

// A runtime with a window manager and the test windows registered: four
// full-cover windows and a pop-up (Pause).
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace.clear();
    g_builds.clear();
    for (Scene scene : {Scene::LoadingUIScene, Scene::MainUIScene, Scene::LevelChooseUIScene,
                        Scene::DifficultyChooseUIScene}) {
      RegisterWindowScene(scene, Mode::FullCover);
    }
    RegisterWindowScene(Scene::PauseUIScene, Mode::Popup);
    RegisterSceneWithoutWindow(Scene::ShopUIScene);
    manager = engine::GameObject::CreateUI("UI")->AddComponent<UIManager>();
  }

  void RunFrames(int n) { runtime.Frames(n, kFrame); }

  // Shows a window and lets its load and its transitions finish.
  RecordingWindow* Open(Scene scene) {
    manager->ShowUIWindow(scene, true);
    RunFrames(6);
    return Window(scene);
  }
  RecordingWindow* Window(Scene scene) const {
    return dynamic_cast<RecordingWindow*>(manager->GetUIWindow(scene));
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> labels;
    for (const auto& window : manager->fullCoverWindows) {
      labels.push_back(dynamic_cast<RecordingWindow*>(window.get())->label);
    }
    return labels;
  }
  std::vector<std::string> TakeTrace() {
    std::vector<std::string> taken;
    taken.swap(g_trace);
    return taken;
  }

  engine::Runtime runtime;
  engine::LogCapture log;
  UIManager* manager = nullptr;
};

}  // namespace fixtures
