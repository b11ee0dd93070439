#pragma once
// The main scene as the screens see it, headless on a 1080 x 1920 screen:
// the window manager on its overlay canvas, the game frame with its toast
// and a profile on an empty preference store, four dart skins, the SDK
// bridge on a recording host (Android unless a test switches), and the
// real window scenes. A stand-in result window counts how often it opens.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "common/ui/ui_manager.h"
#include "common/ui/ui_window.h"
#include "common/util.h"
#include "content/windows/coin_shop_window.h"
#include "content/windows/dart_shop_window.h"
#include "content/windows/options_window.h"
#include "content/windows/rating_window.h"
#include "content/windows/stats_window.h"
#include "darts/core/game_configuration.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/headless/headless_backend.h"
#include "engine/platform/headless/touch_script.h"
#include "engine/prefs/preference_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "platform/app_platform.h"
#include "platform/sdk_manager.h"
#include "recording_host.h"

namespace screens_test {

using Ovrant::Common::AppPlatform;
using Ovrant::Common::RuntimePlatform;
using Ovrant::Common::SDKManager;
using Ovrant::Common::UI::UIManager;
using Ovrant::Common::UI::UIWindow;
using Ovrant::Darts::GameLogic::Battle::Player::PlayerProfile;
using Ovrant::Darts::GameLogic::Core::DartType;
using Ovrant::Darts::GameLogic::Core::GameConfiguration;
using Ovrant::Darts::GameLogic::Core::GameFrame;
using Scene = UIManager::EUISceneEnum;

inline int g_resultOpened = 0;

// Stands for the result window, which belongs to the battle's screens.
class ResultStandIn : public UIWindow {
 public:
  void InitialzeData() override { ++g_resultOpened; }
};

inline std::string PathOf(Scene scene) { return std::string(UIManager::kUISceneFolder) + UIManager::EnumName(scene); }

inline DartType Skin(int id) {
  return {id, "Textures/DartIcons/dart_" + std::to_string(id), "Textures/Darts/dart_" + std::to_string(id)};
}

inline std::shared_ptr<GameConfiguration> ShopConfiguration() {
  auto configuration = std::make_shared<GameConfiguration>();
  configuration->dartConfiguration.defaultDart = Skin(0);
  configuration->dartConfiguration.allDartList = {Skin(1), Skin(2), Skin(3)};
  return configuration;
}

inline void RegisterWindowScenes() {
  namespace Windows = Ovrant::Darts::Content::Windows;
  Windows::RegisterShopWindowScene();
  Windows::RegisterCoinShopWindowScene();
  Windows::RegisterOptionWindowScene();
  Windows::RegisterCommentWindowScene();
  Windows::RegisterStatsWindowScene();
  engine::SceneRegistry::Register(PathOf(Scene::ResultUIScene), [](engine::Scene&) {
    engine::GameObject* window = engine::GameObject::CreateUI("ResultUIScene");
    window->AddComponent<ResultStandIn>()->windowMode = UIWindow::EWindowMode::FullCover;
  });
}

// What the main scene gives the windows: the manager on its overlay canvas
// and the game frame with its toast and the four-skin configuration.
struct MainSceneStub {
  UIManager* manager = nullptr;
  GameFrame* frame = nullptr;
};

inline MainSceneStub BuildMainSceneStub() {
  MainSceneStub stub;
  engine::GameObject* ui = engine::GameObject::CreateUI("UI");
  ui->AddComponent<engine::Canvas>();
  stub.manager = ui->AddComponent<UIManager>();

  engine::GameObject* frameObject = engine::GameObject::Create("GameFrame");
  frameObject->SetActive(false);
  stub.frame = frameObject->AddComponent<GameFrame>();
  stub.frame->gameConfiguration = ShopConfiguration();
  stub.frame->messageText = engine::GameObject::CreateUI("Toast", ui->transform())->AddComponent<engine::Text>();
  frameObject->SetActive(true);
  return stub;
}

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::Shared().DeleteAll();
    AppPlatform::Set(RuntimePlatform::Android);
    SDKManager::SetHost(host);
    g_resultOpened = 0;
    RegisterWindowScenes();

    const MainSceneStub stub = BuildMainSceneStub();
    manager = stub.manager;
    frame = stub.frame;
    host->calls.clear();
  }

  void TearDown() override {
    engine::TweenManager::Default().KillAll();
    SDKManager::SetHost(nullptr);
    AppPlatform::Reset();
    engine::PreferenceStore::Shared().DeleteAll();
  }

  // Opens a window and lets its load and its enter transition finish.
  template <class Window>
  Window* Open(Scene scene) {
    manager->ShowUIWindow(scene, true);
    backend.StepSeconds(1.0f);
    return dynamic_cast<Window*>(manager->GetUIWindow(scene));
  }

  bool IsShowing(Scene scene) const {
    UIWindow* window = manager->GetUIWindow(scene);
    return window && window->gameObject()->activeSelf();
  }

  // Taps the centre of a named element of a window, then lets a frame pass.
  void Tap(const UIWindow* window, const char* name) {
    engine::GameObject* element = Find(window, name);
    ASSERT_NE(element, nullptr) << name;
    ASSERT_TRUE(element->activeInHierarchy()) << name << " is hidden";
    ASSERT_TRUE(engine::TapOn(backend, *element)) << name;
    backend.Step();
  }

  static engine::GameObject* Find(const UIWindow* window, const char* name) {
    return Ovrant::Common::Utility::Util::FindChild(window->gameObject(), name);
  }

  // The toast on screen, or empty when none shows.
  std::string Toast() const {
    engine::Text* text = frame->messageText.get();
    return text && text->gameObject()->activeSelf() ? text->text() : std::string();
  }

  // A host callback, delivered as the engine delivers messages.
  void SendFromHost(const char* method, std::optional<std::string> text) {
    backend.runtime().PostMessage(SDKManager::kObjectName, method, std::move(text));
    backend.Step();
  }

  PlayerProfile& profile() const { return *frame->playerProfile(); }
  static int Stored(const char* key) { return engine::PreferenceStore::Shared().GetInt(key, -1); }

  engine::HeadlessBackend backend;
  engine::LogCapture log;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
  UIManager* manager = nullptr;
  GameFrame* frame = nullptr;
};

}  // namespace screens_test
