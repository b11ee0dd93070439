#pragma once
// A test host that answers "no" to every query and counts the quit dialogs
// it was asked to open; everything else is accepted and ignored.

#include "platform/native_host.h"

namespace e2e_menus {

class QuitCountingHost : public Ovrant::Common::NativeHost {
 public:
  int quitDialogs = 0;

  void OpenQuitAlert() override { ++quitDialogs; }

  void ShowBanner() override {}
  void HideBanner() override {}
  void HomeShowInterstitial(int) override {}
  void ShowInterstitial(int) override {}
  int CanPlayVideo() override { return 0; }
  void PlayVideo() override {}
  int CanPlayNativeAd() override { return 0; }
  void PlayNativeAd(int, int, int, int) override {}
  void HideNative() override {}
  void Pay(const std::string&) override {}
  void CommentApp() override {}
  int IsGiftAdAvailable() override { return 0; }
  void ShowGiftAd() override {}
  int HasIcon() override { return 0; }
  void IconClick() override {}
  void UmengStartLevel(const std::string&) override {}
  void UmengFinishLevel(const std::string&) override {}
  void UmengFailLevel(const std::string&) override {}
  void IosShowInterstitial(const std::string&) override {}
  void IosPlayNative(const std::string&) override {}
};

}  // namespace e2e_menus
