#pragma once
// The one place where the game talks to the native host: advertisements,
// store purchases, the rating page, the quit dialog and level analytics. The
// operations are static; the persistent "sdkmanager" object receives the
// host's answers and holds the listener slots that screens fill before a
// request. The bridge also owns the ads-removed state, which every ad
// operation obeys.
//
// Only Android and iOS have a host. Everywhere else every call is skipped and
// every availability query answers false, so the game runs without ads.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "platform/native_ad_rect.h"
#include "platform/native_host.h"
#include "platform/page_param.h"

namespace Ovrant::Common {

class SDKManager : public engine::Behaviour {
 public:
  using OnPayResult = std::function<void(const std::string&)>;
  using OnVideoSuccess = std::function<void()>;

  // The object the Android host sends its callbacks to.
  static constexpr const char* kObjectName = "sdkmanager";
  // Preference key of the ads-removed state (0 or 1).
  static constexpr const char* kRemoveAdKey = "remove_ad";

  // The bridge object, created on first use. When ads are removed the host is
  // told at once to stop its home interstitial.
  static SDKManager* GetInstance();

  // The host the Android and iOS paths talk to; shared so a backend (or a
  // test) can keep its own handle. Null means no host is attached.
  static void SetHost(std::shared_ptr<NativeHost> host);
  static NativeHost* Host();

  // Ads-removed state.
  static bool AdRemoved();
  static void OnRemoveAD();
  // OnRemoveAD without the host call: the state set and saved, for a purchase
  // that saves it with what it bought before anything goes to the host.
  static void KeepAdRemoved();

  // Advertisements.
  static void ShowBanner();
  static void HideBanner();
  static void HomeShowInterstitial(int enable);
  static void ShowInterstitial(int page);
  static void ShowInterstitial(EPageParam page) { ShowInterstitial(static_cast<int>(page)); }
  static bool IsVedioAble();
  static void PlayVedio();
  static bool IsNativeAble();
  static void PlayNative(int width, int height, int x, int y);
  static void PlayNative(const NativeAdRect& rect) {
    PlayNative(rect.width, rect.height, rect.x, rect.y);
  }
  static void HideNative();
  static bool IsGiftAvilable();
  static void ShowGiftAd();
  static bool GetDevAdSwitch();
  static void DecAdClick();
  static void ShowLoadingAD();
  static void ShowPopNative();
  static void ShowWinNative();
  static bool GetNativeWithBanner() { return false; }
  static bool GetNativeWithNgs() { return true; }

  // Store, rating page, quit.
  static void Buy(const std::string& productId);
  // The host answers a restore through the pay-success callback on its own.
  static void RestoreProduct() {}
  static void Comment();
  static void Exit();

  // Level analytics; the numbered forms report "Level_007" for level 7.
  static void StartLevel(const std::string& level);
  static void FinishLevel(const std::string& level);
  static void FailLevel(const std::string& level);
  static void StartLevel(int level);
  static void FinishLevel(int level);
  static void FailLevel(int level);
  static std::string LevelName(int level);

  // Kept for the host's older entry points; they report nothing.
  static void Init() {}
  static void RecordEvent(const std::string& key, int count) {}
  static void RecordEvent(const std::string& key, const std::map<std::string, std::string>& values,
                          int count) {}
  static void EnterScene(const std::string& name) {}
  static void ExitScene(const std::string& name) {}
  static void RecordStar(int star) {}

  // Host callbacks, also reachable as messages to "sdkmanager".
  void OnPaySuccess(const std::string& s);
  void OnPayFailed(const std::string& s);
  void PlayVedioCallBack(const std::string& s);
  void OnGiftSuccess();

  bool ReceiveMessage(std::string_view method, const std::optional<std::string>& text) override;
  void OnDestroy() override;

  // Listener slots: one listener each, overwritten by every request. The pay
  // slots keep their listener; the video slot empties once it has run.
  OnPayResult onPaySuccessDelegate;
  OnPayResult onPayFailedDelegate;
  OnVideoSuccess onVideoSuccessDelegate;

  // Purchases asked of the store and not answered yet, by product id, kept
  // with the profile across runs: a success that answers none (a repeated or
  // replayed answer) must not pay a second time. Buy opens one and whoever
  // grants a success takes one. A failure closes none: a store may still
  // complete a purchase it first reported as failed (a payment held for
  // approval), and that one is owed.
  bool TakeOpenPurchase(std::string_view productId);
  bool HasOpenPurchase(std::string_view productId) const;

 private:
  // 1 when ads are removed; loaded from the preference store when the bridge
  // object is created.
  static inline int RemoveAD = 0;
};

}  // namespace Ovrant::Common
