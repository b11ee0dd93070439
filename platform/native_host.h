#pragma once
// The native host of the app as the game sees it: one call per request the
// game can make. On Android each call is a static method of the host activity
// (AndroidActivityHost turns them into calls by name); on iOS only the two
// plugin requests at the bottom are used. The bridge (SDKManager) decides
// whether a call is made at all; a host only carries it out.
//
// Queries answer the host's int, 1 meaning yes. A call that fails throws; the
// bridge catches it, writes one error line naming the host method, and goes
// on as if the host had answered no.

#include <string>

namespace Ovrant::Common {

class NativeHost {
 public:
  virtual ~NativeHost() = default;

  // Android host activity.
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void HomeShowInterstitial(int enable) = 0;
  virtual void ShowInterstitial(int page) = 0;
  virtual int CanPlayVideo() = 0;
  virtual void PlayVideo() = 0;
  virtual int CanPlayNativeAd() = 0;
  virtual void PlayNativeAd(int width, int height, int x, int y) = 0;
  virtual void HideNative() = 0;
  virtual void Pay(const std::string& productId) = 0;
  virtual void CommentApp() = 0;
  virtual void OpenQuitAlert() = 0;
  virtual int IsGiftAdAvailable() = 0;
  virtual void ShowGiftAd() = 0;
  virtual int HasIcon() = 0;
  virtual void IconClick() = 0;
  virtual void UmengStartLevel(const std::string& level) = 0;
  virtual void UmengFinishLevel(const std::string& level) = 0;
  virtual void UmengFailLevel(const std::string& level) = 0;

  // iOS plugin.
  // The interstitial request, as the one-key page text ({"page":"pause"}).
  virtual void IosShowInterstitial(const std::string& pageText) = 0;
  // The native-ad request, as the four-key rectangle text.
  virtual void IosPlayNative(const std::string& rectText) = 0;
};

}  // namespace Ovrant::Common
