#pragma once
// The Android host: every request is a static method of the host activity's
// class, called by name with Java int and String arguments. The names here are
// the host's contract and must not change.

#include <string>
#include <variant>
#include <vector>

#include "platform/native_host.h"

namespace Ovrant::Common {

// One argument of a static call: a Java int or a Java String.
using JavaArg = std::variant<int, std::string>;

// Calls a static method of the host activity's class. The implementation
// looks the activity up on every call (the player class's currentActivity),
// releases both references whether the call succeeded or not, and lets a
// failure propagate as an exception; it neither retries nor caches.
class JavaStaticMethods {
 public:
  virtual ~JavaStaticMethods() = default;
  virtual void CallStatic(const std::string& method, const std::vector<JavaArg>& args) = 0;
  virtual int CallStaticInt(const std::string& method, const std::vector<JavaArg>& args) = 0;
};

class AndroidActivityHost final : public NativeHost {
 public:
  // `activity` must outlive the host.
  explicit AndroidActivityHost(JavaStaticMethods& activity) : activity_(activity) {}

  void ShowBanner() override;
  void HideBanner() override;
  void HomeShowInterstitial(int enable) override;
  void ShowInterstitial(int page) override;
  int CanPlayVideo() override;
  void PlayVideo() override;
  int CanPlayNativeAd() override;
  void PlayNativeAd(int width, int height, int x, int y) override;
  void HideNative() override;
  void Pay(const std::string& productId) override;
  void CommentApp() override;
  void OpenQuitAlert() override;
  int IsGiftAdAvailable() override;
  void ShowGiftAd() override;
  int HasIcon() override;
  void IconClick() override;
  void UmengStartLevel(const std::string& level) override;
  void UmengFinishLevel(const std::string& level) override;
  void UmengFailLevel(const std::string& level) override;

  // The activity has no plugin entries; the bridge never sends these on Android.
  void IosShowInterstitial(const std::string&) override {}
  void IosPlayNative(const std::string&) override {}

 private:
  JavaStaticMethods& activity_;
};

}  // namespace Ovrant::Common
