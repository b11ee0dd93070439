/*
 * Turns the iOS plugin's text messages into three availability flags and the video reward.
 * ReceiveMessage checks the method name and that a text came, ApplyCallback parses the text and
 * switches on its code, and SDKManager reads the flags when asked whether an ad is available. A
 * message that can't be parsed is logged and changes nothing.
 */
#include "platform/ios_ad_manager.h"

#include "common/game_log.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Common {
namespace {

engine::Ref<IOSAdManager> g_instance;

// A search, not a comparison, because the payload still starts with its comma: ",true" is yes, ","
// and ",false" are no.
bool SaysTrue(std::string_view payload) { return payload.find("true") != std::string_view::npos; }

}  // namespace

IOSAdManager* IOSAdManager::GetInstance() {
  if (IOSAdManager* live = g_instance.get()) return live;
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  // The flags live on this object, so it has to outlast scene changes or the reports so far would
  // be lost.
  engine::DontDestroyOnLoad(object);
  g_instance = object->AddComponent<IOSAdManager>();
  return g_instance.get();
}

std::string IOSAdManager::invokeCallback(const std::string& msg) {
  ApplyCallback(msg);
  return "iOS";
}

void IOSAdManager::invokeMetaCallback(const std::string& msg) { ApplyCallback(msg); }

void IOSAdManager::ApplyCallback(std::string_view msg) {
  std::string error;
  const std::optional<IosCallback> callback = ParseIosCallback(msg, error);
  if (!callback) {
    GameLog::LogError("IOSAdManager: ignored plugin callback \"" + std::string(msg) + "\": " + error);
    return;
  }
  switch (callback->code) {
    case KZ_HAS_INTERSTITIAL_GIFT:
      hasGiftAd = SaysTrue(callback->payload);
      break;
    case KZ_HAS_VIDEO:
      hasVideo = SaysTrue(callback->payload);
      break;
    case KZ_HAS_NATIVE:
      hasNative = SaysTrue(callback->payload);
      break;
    case KZ_SHOW_VIDEO:
      // The receiving method ignores its text, so an empty one will do; a payload without "true"
      // grants nothing.
      if (SaysTrue(callback->payload)) SDKManager::GetInstance()->PlayVedioCallBack({});
      break;
    default:
      // The plugin reports more than the game listens to.
      break;
  }
}

bool IOSAdManager::ReceiveMessage(std::string_view method,
                                  const std::optional<std::string>& text) {
  const bool known = method == "invokeCallback" || method == "invokeMetaCallback";
  if (!known) {
    GameLog::LogError("IOSAdManager: unknown plugin callback \"" + std::string(method) + "\"");
    return true;
  }
  if (!text) {
    GameLog::LogError("IOSAdManager: plugin callback \"" + std::string(method) +
                      "\" arrived without its text");
    return true;
  }
  if (method == "invokeCallback") {
    invokeCallback(*text);
  } else {
    invokeMetaCallback(*text);
  }
  return true;
}

void IOSAdManager::OnDestroy() {
  // A second component going away must not clear the slot of the one in use.
  if (g_instance.raw() == this) g_instance.reset();
}

}  // namespace Ovrant::Common
