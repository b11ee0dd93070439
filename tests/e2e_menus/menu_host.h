#pragma once
// A test host for the ad and quit requests of the menus: it counts the quit
// dialogs, interstitials and videos it was asked for, answers whether a
// video is ready as told, and has no native advertisement. Everything else
// is accepted and ignored.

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

  void OpenQuitAlert() override { ++quitDialogs; }
  void ShowInterstitial(int page) override { interstitialPages.push_back(page); }
  int CanPlayVideo() override { return videoReady ? 1 : 0; }
  void PlayVideo() override { ++videosPlayed; }

  void ShowBanner() override {}
  void HideBanner() override {}
  void HomeShowInterstitial(int) override {}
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
