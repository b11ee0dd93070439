#pragma once
// A test host for the ad and quit requests of the menus: it counts the quit
// dialogs, interstitials and videos it was asked for, answers whether a
// video or a native advertisement is ready as told (none by default), and
// keeps whether the banner and the native advertisement are on screen.
// Everything else is accepted and ignored.

#include <string>
#include <vector>

#include "platform/native_host.h"

namespace e2e_menus {

class MenuHost : public Ovrant::Common::NativeHost {
 public:
  int quitDialogs = 0;
  int videosPlayed = 0;
  std::vector<int> interstitialPages;
  bool videoReady = false;
  bool nativeReady = false;
  bool bannerShown = false;
  bool nativeShown = false;

  void OpenQuitAlert() override { ++quitDialogs; }
  void ShowInterstitial(int page) override { interstitialPages.push_back(page); }
  int CanPlayVideo() override { return videoReady ? 1 : 0; }
  void PlayVideo() override { ++videosPlayed; }

  void ShowBanner() override { bannerShown = true; }
  void HideBanner() override { bannerShown = false; }
  void HomeShowInterstitial(int) override {}
  int CanPlayNativeAd() override { return nativeReady ? 1 : 0; }
  void PlayNativeAd(int, int, int, int) override { nativeShown = true; }
  void HideNative() override { nativeShown = false; }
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
