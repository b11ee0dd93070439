#pragma once
// A fresh runtime, an empty preference store and a recording host for each
// test; the platform is Android unless the test switches it.

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "platform/app_platform.h"
#include "platform/ios_ad_manager.h"
#include "platform/sdk_manager.h"
#include "recording_host.h"

namespace bridge_test {

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PreferenceStore::Shared().DeleteAll();
    Ovrant::Common::AppPlatform::Set(Ovrant::Common::RuntimePlatform::Android);
    Ovrant::Common::SDKManager::SetHost(host);
  }

  void TearDown() override {
    DestroyBridgeObjects();
    Ovrant::Common::SDKManager::SetHost(nullptr);
    Ovrant::Common::AppPlatform::Reset();
    engine::PreferenceStore::Shared().DeleteAll();
  }

  // The bridge as the game frame gets it at start-up, with the host's log
  // of the start-up calls cleared.
  Ovrant::Common::SDKManager* StartBridge() {
    Ovrant::Common::SDKManager* bridge = Ovrant::Common::SDKManager::GetInstance();
    host->calls.clear();
    return bridge;
  }

  // What a restart of the application leaves: the persisted preferences only.
  static void DestroyBridgeObjects() {
    for (const char* name : {Ovrant::Common::SDKManager::kObjectName,
                             Ovrant::Common::IOSAdManager::kObjectName}) {
      if (engine::GameObject* object = engine::GameObject::Find(name)) {
        engine::DestroyImmediate(object);
      }
    }
  }

  // Delivers a host callback the way the engine does: queued, then handed
  // over at the start of the next frame.
  void SendFromHost(const char* object, const char* method,
                    std::optional<std::string> text = std::nullopt) {
    runtime.PostMessage(object, method, std::move(text));
    runtime.Frame(1.0f / 60.0f);
  }

  engine::Runtime runtime;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

inline HostCall Call(std::string name, std::vector<JavaArg> args = {}) {
  return {std::move(name), std::move(args)};
}

}  // namespace bridge_test
