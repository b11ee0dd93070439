/*
 * The two fakes listen at different depths. RecordingHost replaces the whole host and sees
 * requests as the bridge makes them, while RecordingJavaStatics sits beneath a real
 * AndroidActivityHost and sees the Java names it produces. Both append to a public log in call
 * order, queries included, and neither clears it, so a test that wants only its own calls must
 * empty the log first.
 */
#pragma once
// Test fakes for the native host: they record every request with its
// arguments and answer queries from a table the test fills.

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/android_activity_host.h"
#include "platform/native_host.h"

namespace bridge_test {

using Ovrant::Common::JavaArg;

// Equality covers the name, the argument order and each argument's type, so the number 7 does not
// match the text "7".
struct HostCall {
  std::string name;
  std::vector<JavaArg> args;

  bool operator==(const HostCall&) const = default;
};

// Declared in HostCall's own namespace so that GoogleTest finds it when it prints a mismatch.
std::ostream& operator<<(std::ostream& out, const HostCall& call);

// Records NativeHost requests under the request's own name ("ShowBanner").
class RecordingHost final : public Ovrant::Common::NativeHost {
 public:
  std::vector<HostCall> calls;
  // Answers of the queries by request name; 0 when absent.
  std::map<std::string, int> answers;

  void ShowBanner() override { Record("ShowBanner"); }
  void HideBanner() override { Record("HideBanner"); }
  void HomeShowInterstitial(int enable) override { Record("HomeShowInterstitial", {enable}); }
  void ShowInterstitial(int page) override { Record("ShowInterstitial", {page}); }
  int CanPlayVideo() override { return Query("CanPlayVideo"); }
  void PlayVideo() override { Record("PlayVideo"); }
  int CanPlayNativeAd() override { return Query("CanPlayNativeAd"); }
  void PlayNativeAd(int width, int height, int x, int y) override {
    Record("PlayNativeAd", {width, height, x, y});
  }
  void HideNative() override { Record("HideNative"); }
  void Pay(const std::string& productId) override { Record("Pay", {productId}); }
  void CommentApp() override { Record("CommentApp"); }
  void OpenQuitAlert() override { Record("OpenQuitAlert"); }
  int IsGiftAdAvailable() override { return Query("IsGiftAdAvailable"); }
  void ShowGiftAd() override { Record("ShowGiftAd"); }
  int HasIcon() override { return Query("HasIcon"); }
  void IconClick() override { Record("IconClick"); }
  void UmengStartLevel(const std::string& level) override { Record("UmengStartLevel", {level}); }
  void UmengFinishLevel(const std::string& level) override { Record("UmengFinishLevel", {level}); }
  void UmengFailLevel(const std::string& level) override { Record("UmengFailLevel", {level}); }
  void IosShowInterstitial(const std::string& pageText) override {
    Record("IosShowInterstitial", {pageText});
  }
  void IosPlayNative(const std::string& rectText) override { Record("IosPlayNative", {rectText}); }

 private:
  void Record(std::string name, std::vector<JavaArg> args = {}) {
    calls.push_back({std::move(name), std::move(args)});
  }
  // Logs the query before answering, so tests can see that the host was asked. Looking up with
  // find leaves the table unchanged when no answer is set.
  int Query(const std::string& name) {
    Record(name);
    const auto found = answers.find(name);
    return found == answers.end() ? 0 : found->second;
  }
};

// Records the static calls an AndroidActivityHost makes, by Java method name.
class RecordingJavaStatics final : public Ovrant::Common::JavaStaticMethods {
 public:
  std::vector<HostCall> calls;
  std::map<std::string, int> answers;
  // A method whose call fails, as a missing Java method would.
  std::string failingMethod;

  void CallStatic(const std::string& method, const std::vector<JavaArg>& args) override {
    Record(method, args);
  }
  // For failingMethod, Record throws first, so a stored answer is never returned.
  int CallStaticInt(const std::string& method, const std::vector<JavaArg>& args) override {
    Record(method, args);
    const auto found = answers.find(method);
    return found == answers.end() ? 0 : found->second;
  }

 private:
  // The call is logged before the throw, so a failed call still appears in calls. An empty
  // failingMethod matches no real method name.
  void Record(const std::string& method, const std::vector<JavaArg>& args) {
    calls.push_back({method, args});
    if (method == failingMethod) throw std::runtime_error("no static method " + method);
  }
};

}  // namespace bridge_test
