#include "platform/sdk_manager.h"

#include <algorithm>
#include <limits>
#include <type_traits>

#include "common/game_log.h"
#include "common/signal/signal_mgr.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "platform/app_platform.h"
#include "platform/ios_ad_manager.h"

namespace Ovrant::Common {
namespace {

engine::Ref<SDKManager> g_instance;
std::shared_ptr<NativeHost> g_host;
bool g_reportedMissingHost = false;

// The host for this platform's calls, or null when the call is to be skipped.
NativeHost* HostOn(RuntimePlatform platform) {
  if (AppPlatform::Current() != platform) return nullptr;
  if (!g_host && !g_reportedMissingHost) {
    g_reportedMissingHost = true;
    GameLog::LogError(std::string("SDKManager: no native host attached on ") +
                      PlatformName(platform) + "; host calls are skipped");
  }
  return g_host.get();
}

NativeHost* AndroidHost() { return HostOn(RuntimePlatform::Android); }
NativeHost* IosHost() { return HostOn(RuntimePlatform::IPhonePlayer); }

bool AnswersYes(int hostAnswer) { return hostAnswer == 1; }

// Every request to the host goes through here. A host call that throws ends
// neither the screen that asked nor the frame: it is written to the error log
// under the host method's name, and a query then answers 0 (no).
template <class Call>
auto HostCall(const char* hostMethod, Call&& call) -> decltype(call()) {
  try {
    return call();
  } catch (...) {
    GameLog::LogError(std::string("SDKManager: host call \"") + hostMethod +
                      "\" failed: " + engine::CurrentExceptionText());
  }
  if constexpr (!std::is_void_v<decltype(call())>) return {};
}

NativeAdRect FixedRect(const NativeRectFactors& factors) {
  return NativeRectFromFactors(factors, engine::Screen::width(), engine::Screen::height());
}

}  // namespace

SDKManager* SDKManager::GetInstance() {
  if (SDKManager* live = g_instance.get()) return live;
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  engine::DontDestroyOnLoad(object);
  g_instance = object->AddComponent<SDKManager>();
  RemoveAD = engine::PreferenceStore::Shared().GetInt(kRemoveAdKey, 0);
  if (AdRemoved()) HomeShowInterstitial(0);
  return g_instance.get();
}

void SDKManager::SetHost(std::shared_ptr<NativeHost> host) {
  g_host = std::move(host);
  g_reportedMissingHost = false;
}

NativeHost* SDKManager::Host() { return g_host.get(); }

bool SDKManager::AdRemoved() { return RemoveAD == 1; }

void SDKManager::OnRemoveAD() {
  HideBanner();
  KeepAdRemoved();
}

void SDKManager::KeepAdRemoved() {
  RemoveAD = 1;
  engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();
  prefs.SetInt(kRemoveAdKey, 1);
  prefs.Save();
}

void SDKManager::ShowBanner() {
  if (AdRemoved()) return;
  if (NativeHost* host = AndroidHost()) HostCall("showBanner", [&] { host->ShowBanner(); });
}

void SDKManager::HideBanner() {
  if (NativeHost* host = AndroidHost()) HostCall("hideBanner", [&] { host->HideBanner(); });
}

void SDKManager::HomeShowInterstitial(int enable) {
  if (NativeHost* host = AndroidHost())
    HostCall("HomeShowInterstitial", [&] { host->HomeShowInterstitial(AdRemoved() ? 0 : enable); });
}

void SDKManager::ShowInterstitial(int page) {
  if (AdRemoved()) return;
  if (NativeHost* host = AndroidHost()) {
    HostCall("ShowInterstitial", [&] { host->ShowInterstitial(page); });
    return;
  }
  if (NativeHost* host = IosHost()) {
    const std::optional<std::string> pageText = IosPageText(page);
    if (!pageText) {
      GameLog::LogError("SDKManager: no interstitial page numbered " + std::to_string(page));
      return;
    }
    HostCall("ShowInterstitial", [&] { host->IosShowInterstitial(*pageText); });
  }
}

bool SDKManager::IsVedioAble() {
  if (NativeHost* host = AndroidHost())
    return AnswersYes(HostCall("canPlayVideo", [&] { return host->CanPlayVideo(); }));
  if (AppPlatform::IsIOS()) return IOSAdManager::GetInstance()->hasVideo;
  return false;
}

void SDKManager::PlayVedio() {
  if (NativeHost* host = AndroidHost()) HostCall("playVideo", [&] { host->PlayVideo(); });
}

bool SDKManager::IsNativeAble() {
  if (AdRemoved()) return false;
  if (NativeHost* host = AndroidHost())
    return AnswersYes(HostCall("canPlayNativeAd", [&] { return host->CanPlayNativeAd(); }));
  if (AppPlatform::IsIOS()) return IOSAdManager::GetInstance()->hasNative;
  return false;
}

void SDKManager::PlayNative(int width, int height, int x, int y) {
  if (AdRemoved()) return;
  if (NativeHost* host = AndroidHost()) {
    HostCall("playNativeAd", [&] { host->PlayNativeAd(width, height, x, y); });
    return;
  }
  if (NativeHost* host = IosHost())
    HostCall("playNativeAd", [&] {
      host->IosPlayNative(IosNativeRectText({width, height, x, y}));
    });
}

void SDKManager::HideNative() {
  if (NativeHost* host = AndroidHost()) HostCall("hideNative", [&] { host->HideNative(); });
}

bool SDKManager::IsGiftAvilable() {
  if (AdRemoved()) return false;
  if (NativeHost* host = AndroidHost())
    return AnswersYes(HostCall("isGiftAdAvailable", [&] { return host->IsGiftAdAvailable(); }));
  if (AppPlatform::IsIOS()) return IOSAdManager::GetInstance()->hasGiftAd;
  return false;
}

void SDKManager::ShowGiftAd() {
  if (NativeHost* host = AndroidHost()) HostCall("showGiftAd", [&] { host->ShowGiftAd(); });
}

bool SDKManager::GetDevAdSwitch() {
  if (NativeHost* host = AndroidHost())
    return AnswersYes(HostCall("hasIcon", [&] { return host->HasIcon(); }));
  return false;
}

void SDKManager::DecAdClick() {
  if (NativeHost* host = AndroidHost()) HostCall("iconClick", [&] { host->IconClick(); });
}

void SDKManager::ShowLoadingAD() {
  if (!IsNativeAble()) return;
  HideBanner();
  PlayNative(FixedRect(kLoadingNativeFactors));
}

void SDKManager::ShowPopNative() { PlayNative(FixedRect(kPopNativeFactors)); }

void SDKManager::ShowWinNative() { PlayNative(FixedRect(kWinNativeFactors)); }

namespace {

// Kept with the profile, so that a purchase the store completes in a later run
// (the game stopped before the answer, a payment held for approval) is still owed.
std::string OpenPurchaseKey(std::string_view productId) { return "open_purchase." + std::string(productId); }

}  // namespace

void SDKManager::Buy(const std::string& productId) {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();
  const std::string key = OpenPurchaseKey(productId);
  const int open = prefs.GetInt(key, 0);
  prefs.SetInt(key, open < std::numeric_limits<int>::max() ? std::max(open, 0) + 1 : open);
  prefs.Save();
  if (NativeHost* host = AndroidHost()) HostCall("pay", [&] { host->Pay(productId); });
}

bool SDKManager::TakeOpenPurchase(std::string_view productId) {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();
  const std::string key = OpenPurchaseKey(productId);
  const int open = prefs.GetInt(key, 0);
  if (open <= 0) return false;
  if (open == 1) {
    prefs.DeleteKey(key);
  } else {
    prefs.SetInt(key, open - 1);
  }
  prefs.Save();
  return true;
}

bool SDKManager::HasOpenPurchase(std::string_view productId) const {
  return engine::PreferenceStore::Shared().GetInt(OpenPurchaseKey(productId), 0) > 0;
}

void SDKManager::Comment() {
  if (NativeHost* host = AndroidHost()) HostCall("commentApp", [&] { host->CommentApp(); });
}

void SDKManager::Exit() {
  if (NativeHost* host = AndroidHost()) {
    HostCall("openQuitAlert", [&] { host->OpenQuitAlert(); });
    return;
  }
  // iOS has no quit dialog: the back key ends the application.
  if (AppPlatform::IsIOS()) {
    engine::Runtime::Current().Quit();
    return;
  }
  // No host to ask: a browser's page goes back to the page before it.
  engine::Runtime::Current().RequestLeave();
}

void SDKManager::StartLevel(const std::string& level) {
  if (NativeHost* host = AndroidHost())
    HostCall("UmengStartLevel", [&] { host->UmengStartLevel(level); });
}

void SDKManager::FinishLevel(const std::string& level) {
  if (NativeHost* host = AndroidHost())
    HostCall("UmengFinishLevel", [&] { host->UmengFinishLevel(level); });
}

void SDKManager::FailLevel(const std::string& level) {
  if (NativeHost* host = AndroidHost())
    HostCall("UmengFailLevel", [&] { host->UmengFailLevel(level); });
}

void SDKManager::StartLevel(int level) { StartLevel(LevelName(level)); }

void SDKManager::FinishLevel(int level) { FinishLevel(LevelName(level)); }

void SDKManager::FailLevel(int level) { FailLevel(LevelName(level)); }

std::string SDKManager::LevelName(int level) {
  // At least three digits, the sign in front of the padding ("Level_-007").
  const long long magnitude = level < 0 ? -static_cast<long long>(level) : level;
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return std::string("Level_") + (level < 0 ? "-" : "") + digits;
}

// The listener runs from a copy: a screen may register new handlers from
// inside its handler, which would otherwise destroy the running one.
void SDKManager::OnPaySuccess(const std::string& s) {
  if (!onPaySuccessDelegate) return;
  const OnPayResult listener = onPaySuccessDelegate;
  listener(s);
}

void SDKManager::OnPayFailed(const std::string& s) {
  if (!onPayFailedDelegate) return;
  const OnPayResult listener = onPayFailedDelegate;
  listener(s);
}

void SDKManager::PlayVedioCallBack(const std::string& s) {
  if (!onVideoSuccessDelegate) return;
  // Emptied before the call: a listener that throws, or that queues the next
  // video, must not be granted this reward twice or lose its new listener.
  const OnVideoSuccess listener = std::move(onVideoSuccessDelegate);
  onVideoSuccessDelegate = nullptr;
  listener();
}

void SDKManager::OnGiftSuccess() {
  Signal::SignalMgr::instance().Raise(Signal::GAME_EVT::ON_GIFT_SUCCESS);
}

bool SDKManager::ReceiveMessage(std::string_view method, const std::optional<std::string>& text) {
  // A pay answer without its text still reaches the screen: an empty failure
  // is still a failure, an empty success still removes ads.
  if (method == "OnPaySuccess") {
    OnPaySuccess(text.value_or(std::string()));
  } else if (method == "OnPayFailed") {
    OnPayFailed(text.value_or(std::string()));
  } else if (method == "PlayVedioCallBack") {
    PlayVedioCallBack(text.value_or(std::string()));
  } else if (method == "OnGiftSuccess") {
    OnGiftSuccess();
  } else {
    GameLog::LogError("SDKManager: unknown host callback \"" + std::string(method) + "\"",
                      gameObject());
  }
  return true;
}

void SDKManager::OnDestroy() {
  if (g_instance.raw() == this) g_instance.reset();
  // Destroying the bridge alone takes its object along. When the object is
  // already going (scheduled, or torn down at once by a scene unload) the
  // component is not marked on its own and there is nothing left to do.
  if (destroyScheduled_ && gameObject()) engine::Destroy(gameObject());
}

}  // namespace Ovrant::Common
