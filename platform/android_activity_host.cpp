/*
 * Forwards the game's Android requests to static methods of the Java activity, one call per
 * request, with the arguments packed as Java ints or Strings. Nothing is checked, cached or caught
 * here: SDKManager decides beforehand whether to ask, and an exception from the call passes
 * through to its HostCall.
 */
#include "platform/android_activity_host.h"

namespace Ovrant::Common {

void AndroidActivityHost::ShowBanner() { activity_.CallStatic("showBanner", {}); }

void AndroidActivityHost::HideBanner() { activity_.CallStatic("hideBanner", {}); }

// The capital H is part of the lookup: Java method names are case-sensitive, and the strings in
// this class mix both styles.
void AndroidActivityHost::HomeShowInterstitial(int enable) {
  activity_.CallStatic("HomeShowInterstitial", {enable});
}

void AndroidActivityHost::ShowInterstitial(int page) {
  activity_.CallStatic("ShowInterstitial", {page});
}

// The raw int goes back; SDKManager takes only 1 as yes, so 2 or -1 counts as no.
int AndroidActivityHost::CanPlayVideo() { return activity_.CallStaticInt("canPlayVideo", {}); }

void AndroidActivityHost::PlayVideo() { activity_.CallStatic("playVideo", {}); }

int AndroidActivityHost::CanPlayNativeAd() {
  return activity_.CallStaticInt("canPlayNativeAd", {});
}

// Size comes before position. All four are ints, so a swapped pair would still compile and call
// the same method.
void AndroidActivityHost::PlayNativeAd(int width, int height, int x, int y) {
  activity_.CallStatic("playNativeAd", {width, height, x, y});
}

void AndroidActivityHost::HideNative() { activity_.CallStatic("hideNative", {}); }

void AndroidActivityHost::Pay(const std::string& productId) {
  activity_.CallStatic("pay", {productId});
}

void AndroidActivityHost::CommentApp() { activity_.CallStatic("commentApp", {}); }

void AndroidActivityHost::OpenQuitAlert() { activity_.CallStatic("openQuitAlert", {}); }

int AndroidActivityHost::IsGiftAdAvailable() {
  return activity_.CallStaticInt("isGiftAdAvailable", {});
}

void AndroidActivityHost::ShowGiftAd() { activity_.CallStatic("showGiftAd", {}); }

int AndroidActivityHost::HasIcon() { return activity_.CallStaticInt("hasIcon", {}); }

void AndroidActivityHost::IconClick() { activity_.CallStatic("iconClick", {}); }

void AndroidActivityHost::UmengStartLevel(const std::string& level) {
  activity_.CallStatic("UmengStartLevel", {level});
}

void AndroidActivityHost::UmengFinishLevel(const std::string& level) {
  activity_.CallStatic("UmengFinishLevel", {level});
}

void AndroidActivityHost::UmengFailLevel(const std::string& level) {
  activity_.CallStatic("UmengFailLevel", {level});
}

}  // namespace Ovrant::Common
