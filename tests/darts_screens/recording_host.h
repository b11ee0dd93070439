/*
 * Turns requests to the native host into lines of text that a test can compare after the fact. The
 * void methods build their line and hand it to Record, which appends it to calls and may then
 * throw; the int queries answer straight away and leave no line. A test sets videoAvailable or
 * failing before it acts, then reads calls or Count. The lines stay in the order the requests were
 * made.
 */
#pragma once
// A test fake of the native host: every request is recorded as one line,
// "Pay(tarnwick.zuzarudo.free.099)", and the video and native-ad queries
// answer what the test sets.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/native_host.h"

namespace screens_test {

class RecordingHost final : public Ovrant::Common::NativeHost {
 public:
  std::vector<std::string> calls;
  int videoAvailable = 0;
  // A request that fails as a broken host fails it: it throws once recorded.
  std::string failing;

  // Compares whole lines, arguments included: "ShowInterstitial(1)" does not count
  // "ShowInterstitial(2)".
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& made : calls) n += made == call ? 1 : 0;
    return n;
  }

  void ShowBanner() override { Record("ShowBanner()"); }
  void HideBanner() override { Record("HideBanner()"); }
  void HomeShowInterstitial(int enable) override { Record("HomeShowInterstitial(" + std::to_string(enable) + ")"); }
  void ShowInterstitial(int page) override { Record("ShowInterstitial(" + std::to_string(page) + ")"); }
  int CanPlayVideo() override { return videoAvailable; }
  void PlayVideo() override { Record("PlayVideo()"); }
  int CanPlayNativeAd() override { return 0; }
  // The rectangle is dropped from the line, unlike in IosPlayNative, which keeps its text.
  void PlayNativeAd(int, int, int, int) override { Record("PlayNativeAd()"); }
  void HideNative() override { Record("HideNative()"); }
  void Pay(const std::string& productId) override { Record("Pay(" + productId + ")"); }
  void CommentApp() override { Record("CommentApp()"); }
  void OpenQuitAlert() override { Record("OpenQuitAlert()"); }
  int IsGiftAdAvailable() override { return 0; }
  void ShowGiftAd() override { Record("ShowGiftAd()"); }
  int HasIcon() override { return 0; }
  void IconClick() override { Record("IconClick()"); }
  void UmengStartLevel(const std::string& level) override { Record("UmengStartLevel(" + level + ")"); }
  void UmengFinishLevel(const std::string& level) override { Record("UmengFinishLevel(" + level + ")"); }
  void UmengFailLevel(const std::string& level) override { Record("UmengFailLevel(" + level + ")"); }
  void IosShowInterstitial(const std::string& pageText) override { Record("IosShowInterstitial(" + pageText + ")"); }
  void IosPlayNative(const std::string& rectText) override { Record("IosPlayNative(" + rectText + ")"); }

 private:
  void Record(std::string call) {
    // Stored as a copy, because the comparison below still needs the text. Appending first means a
    // failed request still shows in calls. To match, failing must hold the complete line, brackets
    // and arguments included.
    calls.push_back(call);
    if (call == failing) throw std::runtime_error("host failed: " + call);
  }
};

}  // namespace screens_test
