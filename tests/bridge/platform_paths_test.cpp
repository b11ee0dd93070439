// Each platform's path through the bridge: the Android activity's method
// names and arguments, the iOS plugin's requests and callbacks, and a desktop
// that never calls out.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge_fixture.h"

namespace bridge_test {
namespace {

using namespace Ovrant::Common;

// --- Android ------------------------------------------------------------

class AndroidActivityTest : public BridgeTest {
 protected:
  // The base SetUp attaches the RecordingHost, so this one has to run second to replace it with a
  // real AndroidActivityHost writing into activity. Creating the bridge here puts any start-up
  // calls into the log before a test clears it.
  void SetUp() override {
    BridgeTest::SetUp();
    SDKManager::SetHost(std::make_shared<AndroidActivityHost>(activity));
    SDKManager::GetInstance();
  }
  // The host built in SetUp records into this member. The base TearDown detaches the host before
  // the fixture's members are destroyed.
  RecordingJavaStatics activity;
};

// One bridge request and the complete list of Java calls it may cause; an empty list means the
// request must stay silent.
struct ActivityCallCase {
  const char* what;
  std::function<void()> request;
  std::vector<HostCall> expected;
};

// Compares the whole call log for each row, so an extra call fails as much as a missing or
// misnamed one. Level numbers are padded to three digits but not cut: 7 becomes "Level_007" and
// 1234 becomes "Level_1234". OnRemoveAD stays last because it sets the ads-removed state, which
// later ad rows would then obey.
TEST_F(AndroidActivityTest, EachRequestCallsItsStaticMethodWithItsArguments) {
  const ActivityCallCase cases[] = {
      {"ShowBanner", SDKManager::ShowBanner, {Call("showBanner")}},
      {"HideBanner", SDKManager::HideBanner, {Call("hideBanner")}},
      {"HomeShowInterstitial", [] { SDKManager::HomeShowInterstitial(1); },
       {Call("HomeShowInterstitial", {1})}},
      {"ShowInterstitial", [] { SDKManager::ShowInterstitial(EPageParam::fail); },
       {Call("ShowInterstitial", {7})}},
      {"IsVedioAble", [] { SDKManager::IsVedioAble(); }, {Call("canPlayVideo")}},
      {"PlayVedio", SDKManager::PlayVedio, {Call("playVideo")}},
      {"IsNativeAble", [] { SDKManager::IsNativeAble(); }, {Call("canPlayNativeAd")}},
      {"PlayNative", [] { SDKManager::PlayNative(300, 200, 10, -20); },
       {Call("playNativeAd", {300, 200, 10, -20})}},
      {"HideNative", SDKManager::HideNative, {Call("hideNative")}},
      {"Buy", [] { SDKManager::Buy("tarnwick.zuzarudo.free.099"); },
       {Call("pay", {"tarnwick.zuzarudo.free.099"})}},
      {"RestoreProduct", SDKManager::RestoreProduct, {}},
      {"Comment", SDKManager::Comment, {Call("commentApp")}},
      {"Exit", SDKManager::Exit, {Call("openQuitAlert")}},
      {"IsGiftAvilable", [] { SDKManager::IsGiftAvilable(); }, {Call("isGiftAdAvailable")}},
      {"ShowGiftAd", SDKManager::ShowGiftAd, {Call("showGiftAd")}},
      {"GetDevAdSwitch", [] { SDKManager::GetDevAdSwitch(); }, {Call("hasIcon")}},
      {"DecAdClick", SDKManager::DecAdClick, {Call("iconClick")}},
      {"StartLevel", [] { SDKManager::StartLevel(7); }, {Call("UmengStartLevel", {"Level_007"})}},
      {"FinishLevel", [] { SDKManager::FinishLevel("Level_boss"); },
       {Call("UmengFinishLevel", {"Level_boss"})}},
      {"FailLevel", [] { SDKManager::FailLevel(1234); }, {Call("UmengFailLevel", {"Level_1234"})}},
      {"OnRemoveAD", SDKManager::OnRemoveAD, {Call("hideBanner")}},
  };
  for (const ActivityCallCase& c : cases) {
    activity.calls.clear();
    c.request();
    EXPECT_EQ(activity.calls, c.expected) << c.what;
  }
}

// The answers 2 and -1 rule out a plain non-zero check: only exactly 1 counts as yes.
TEST_F(AndroidActivityTest, QueriesAreTrueOnlyWhenTheHostAnswersOne) {
  const std::pair<const char*, std::function<bool()>> queries[] = {
      {"canPlayVideo", SDKManager::IsVedioAble},
      {"canPlayNativeAd", SDKManager::IsNativeAble},
      {"isGiftAdAvailable", SDKManager::IsGiftAvilable},
      {"hasIcon", SDKManager::GetDevAdSwitch},
  };
  for (const auto& [method, query] : queries) {
    for (const int answer : {0, 1, 2, -1}) {
      activity.answers[method] = answer;
      EXPECT_EQ(query(), answer == 1) << method << " answering " << answer;
    }
  }
}

// A failing host call costs the screen nothing: one error line naming the
// host method, and a query answers no.
TEST_F(AndroidActivityTest, AFailedCallIsLoggedOnceAndAnswersNo) {
  // Buy and HideBanner return nothing, so their lambdas return false to share one table and one
  // check with the queries.
  const std::pair<const char*, std::function<bool()>> requests[] = {
      {"pay", [] { SDKManager::Buy("tarnwick.zuzarudo.free.199"); return false; }},
      {"hideBanner", [] { SDKManager::HideBanner(); return false; }},
      {"canPlayVideo", SDKManager::IsVedioAble},
      {"hasIcon", SDKManager::GetDevAdSwitch},
  };
  for (const auto& [method, request] : requests) {
    activity.failingMethod = method;
    // The fake throws before it looks up an answer. With 1 stored here, a query that returns false
    // can only have taken the failure path.
    activity.answers[method] = 1;
    engine::LogCapture log;
    // Starts as true so that a request that throws, and so never assigns it, fails the next check
    // too.
    bool answer = true;
    EXPECT_NO_THROW(answer = request()) << method;
    EXPECT_FALSE(answer) << method;
    // An assertion rather than an expectation, because the lines below index the first log entry.
    ASSERT_EQ(log.lines().size(), 1u) << method;
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(std::string("\"") + method + "\""), std::string::npos) << log.lines()[0].text;
  }
}

// --- iOS ----------------------------------------------------------------

class IosTest : public BridgeTest {
 protected:
  // The base SetUp selects Android, so the switch to iOS must follow it. The RecordingHost stays
  // attached and receives the plugin requests.
  void SetUp() override {
    BridgeTest::SetUp();
    AppPlatform::Set(RuntimePlatform::IPhonePlayer);
  }

  // A snapshot of the three availability flags, compared as a whole so that a change to the wrong
  // flag shows. Values are given by position, in the order gift, native, video.
  struct Flags {
    bool gift, native, video;
    bool operator==(const Flags&) const = default;
  };
  static Flags FlagsOf(const IOSAdManager& manager) {
    return {manager.hasGiftAd, manager.hasNative, manager.hasVideo};
  }
  static void SetFlags(IOSAdManager& manager, Flags flags) {
    manager.hasGiftAd = flags.gift;
    manager.hasNative = flags.native;
    manager.hasVideo = flags.video;
  }
};

struct IosMessageCase {
  const char* msg;
  bool startValue;  // every flag before the message
  bool gift, native, video;
};

// All flags start at the same value, so a message that touches more than its own flag is caught.
// For example, "2097153,false" starts from all true and must clear video alone. A JSON body with
// available set to true counts as true, and the empty text after the comma in "3145729," counts as
// false.
TEST_F(IosTest, AvailabilityMessagesSetTheirOwnFlag) {
  const IosMessageCase cases[] = {
      {"2097153,true", false, false, false, true},
      {"2097153,false", true, true, true, false},
      {"2097153,{\"available\":true}", false, false, false, true},
      {"3145729,true", false, false, true, false},
      {"3145729,", true, true, false, true},
      {"1048580,true", false, true, false, false},
      {"12345,true", false, false, false, false},  // a code the game does not listen to
  };
  IOSAdManager* manager = IOSAdManager::GetInstance();
  engine::LogCapture log;
  for (const IosMessageCase& c : cases) {
    SetFlags(*manager, {c.startValue, c.startValue, c.startValue});
    SendFromHost("Nimbrel", "invokeCallback", c.msg);
    EXPECT_EQ(FlagsOf(*manager), (Flags{c.gift, c.native, c.video})) << c.msg;
  }
  // Covers the unknown code 12345 as well: it is ignored quietly, not reported as an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // Clears the flags so that the true value below can only come from invokeMetaCallback, which
  // takes the same text as invokeCallback.
  SetFlags(*manager, {false, false, false});
  SendFromHost("Nimbrel", "invokeMetaCallback", "2097153,true");
  EXPECT_TRUE(manager->hasVideo);
  EXPECT_EQ(manager->invokeCallback("3145729,true"), "iOS");
}

// On iOS the queries answer from the flags the plugin's messages have set, so video is unavailable
// until its report arrives.
TEST_F(IosTest, QueriesReadThePluginsReports) {
  EXPECT_FALSE(SDKManager::IsVedioAble());
  SendFromHost("Nimbrel", "invokeCallback", "2097153,true");
  SendFromHost("Nimbrel", "invokeCallback", "3145729,true");
  SendFromHost("Nimbrel", "invokeCallback", "1048580,true");
  EXPECT_TRUE(SDKManager::IsVedioAble());
  EXPECT_TRUE(SDKManager::IsNativeAble());
  EXPECT_TRUE(SDKManager::IsGiftAvilable());
  EXPECT_FALSE(SDKManager::GetDevAdSwitch());

  // Removing ads overrules the native and gift flags, which no message has cleared, while video
  // stays available.
  SDKManager::GetInstance();
  SDKManager::OnRemoveAD();
  EXPECT_TRUE(SDKManager::IsVedioAble());
  EXPECT_FALSE(SDKManager::IsNativeAble());
  EXPECT_FALSE(SDKManager::IsGiftAvilable());
}

// Code 2097154 reports the end of a video, and only a true value completes it. The first report
// finds no listener and must still create the bridge. Of the two true reports sent later, the
// first runs the listener and empties the slot, so the second pays nothing and the count stays at
// 1.
TEST_F(IosTest, FinishedVideoCompletesThePendingVideoOnce) {
  // The bridge is created on demand when the report arrives first.
  IOSAdManager::GetInstance();
  SendFromHost("Nimbrel", "invokeCallback", "2097154,true");
  ASSERT_NE(engine::GameObject::Find("sdkmanager"), nullptr);

  int rewards = 0;
  SDKManager::GetInstance()->onVideoSuccessDelegate = [&] { ++rewards; };
  SendFromHost("Nimbrel", "invokeCallback", "2097154,false");
  EXPECT_EQ(rewards, 0);
  SendFromHost("Nimbrel", "invokeCallback", "2097154,true");
  SendFromHost("Nimbrel", "invokeCallback", "2097154,true");
  EXPECT_EQ(rewards, 1);
}

TEST_F(IosTest, MalformedMessagesLogOneErrorAndChangeNothing) {
  IOSAdManager* manager = IOSAdManager::GetInstance();
  int rewards = 0;
  SDKManager::GetInstance()->onVideoSuccessDelegate = [&] { ++rewards; };
  // Video starts as true so that a lenient reading of "2097153 false" would visibly clear it.
  const Flags start{true, false, true};
  SetFlags(*manager, start);

  // Covers a missing comma, a code that is not a number, empty text, no text at all, trailing
  // characters after the code, and an unknown method name. The last two carry 2097154 with true,
  // so accepting either would run the video listener and raise rewards.
  const std::pair<const char*, std::optional<std::string>> malformed[] = {
      {"invokeCallback", "2097153 false"},      {"invokeCallback", "video,false"},
      {"invokeCallback", ""},                   {"invokeCallback", std::nullopt},
      {"invokeMetaCallback", "2097154x,true"},  {"invokeCallbackNow", "2097154,true"},
  };
  for (const auto& [method, text] : malformed) {
    // A new capture for each message, so the count of 1 applies to that message alone.
    engine::LogCapture log;
    SendFromHost("Nimbrel", method, text);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << method << " " << text.value_or("(none)");
    EXPECT_EQ(FlagsOf(*manager), start) << method << " " << text.value_or("(none)");
  }
  EXPECT_EQ(rewards, 0);
}

// The page travels by name, not number, and the rectangle as quoted numbers. PlayNative takes
// width, height, x, y, but the text lists x and y first, so 300, 200, 10, -20 arrives with x "10"
// and width "300".
TEST_F(IosTest, RequestsGoToThePluginAsTexts) {
  SDKManager::GetInstance();
  host->calls.clear();
  SDKManager::ShowInterstitial(EPageParam::pause);
  SDKManager::PlayNative(300, 200, 10, -20);
  EXPECT_EQ(host->calls,
            (std::vector<HostCall>{
                Call("IosShowInterstitial", {"{\"page\":\"pause\"}"}),
                Call("IosPlayNative",
                     {"{\"x\":\"10\", \"y\":\"-20\",\"width\":\"300\", \"height\":\"200\"}"})}));

  // Nothing else reaches the plugin.
  host->calls.clear();
  SDKManager::ShowBanner();
  SDKManager::HideBanner();
  SDKManager::HomeShowInterstitial(1);
  SDKManager::PlayVedio();
  SDKManager::HideNative();
  SDKManager::Buy("tarnwick.zuzarudo.free.199");
  SDKManager::Comment();
  SDKManager::StartLevel(3);
  SDKManager::DecAdClick();
  EXPECT_TRUE(host->calls.empty());
}

// Uses the integer overload to pass 8, which has no page name to send. The request is dropped with
// one error instead of reaching the plugin with a made-up page.
TEST_F(IosTest, UnknownPageIsAnErrorAndNoRequest) {
  engine::LogCapture log;
  SDKManager::ShowInterstitial(8);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(host->calls.empty());
}

// iOS gets no quit dialog: Exit sets the runtime's quitting flag itself and asks the host nothing.
TEST_F(IosTest, ExitQuitsTheApplication) {
  ASSERT_FALSE(runtime.quitting);
  SDKManager::Exit();
  EXPECT_TRUE(runtime.quitting);
  EXPECT_TRUE(host->calls.empty());
}

// --- desktop ------------------------------------------------------------

TEST_F(BridgeTest, DesktopMakesNoHostCallAndAnswersFalse) {
  AppPlatform::Set(RuntimePlatform::Desktop);
  // Every query would be answered yes if it reached the host, so the false results below show that
  // it was not asked.
  host->answers = {{"CanPlayVideo", 1}, {"CanPlayNativeAd", 1}, {"IsGiftAdAvailable", 1},
                   {"HasIcon", 1}};
  // The log is not cleared after this, so the empty-log check also covers calls made while the
  // bridge is created.
  SDKManager* bridge = SDKManager::GetInstance();

  SDKManager::ShowBanner();
  SDKManager::HideBanner();
  SDKManager::HomeShowInterstitial(1);
  SDKManager::ShowInterstitial(EPageParam::home);
  SDKManager::PlayVedio();
  SDKManager::PlayNative(300, 200, 10, 20);
  SDKManager::ShowLoadingAD();
  SDKManager::ShowPopNative();
  SDKManager::HideNative();
  SDKManager::Buy("tarnwick.removeads.free.099");
  SDKManager::Comment();
  SDKManager::ShowGiftAd();
  SDKManager::DecAdClick();
  SDKManager::StartLevel(1);
  SDKManager::Exit();
  EXPECT_FALSE(SDKManager::IsVedioAble());
  EXPECT_FALSE(SDKManager::IsNativeAble());
  EXPECT_FALSE(SDKManager::IsGiftAvilable());
  EXPECT_FALSE(SDKManager::GetDevAdSwitch());

  EXPECT_TRUE(host->calls.empty());
  EXPECT_FALSE(runtime.quitting);
  // The availability queries must not create the iOS callback object on a desktop.
  EXPECT_EQ(engine::GameObject::Find("Nimbrel"), nullptr);

  // The ad-free purchase still counts on a desktop.
  SDKManager::OnRemoveAD();
  // The state changes without the hideBanner call that the same request makes on Android.
  EXPECT_TRUE(SDKManager::AdRemoved());
  EXPECT_TRUE(host->calls.empty());
  EXPECT_NE(bridge, nullptr);
}

// Backing out of the first screen: Android asks its host for the quit dialog,
// iOS quits, and a platform with neither (the browser's page) asks the backend
// to go back where the player came from.
TEST_F(BridgeTest, ExitLeavesThroughTheBackendOnlyWithoutAQuitDialog) {
  // The expected effects of one Exit: calls to the leave handler, the quitting flag and the number
  // of host requests. Each platform uses exactly one of the three ways out.
  struct Case {
    RuntimePlatform platform;
    int leaves;
    bool quits;
    size_t hostCalls;
  };
  for (const Case& c : {Case{RuntimePlatform::Android, 0, false, 1}, Case{RuntimePlatform::IPhonePlayer, 0, true, 0},
                        Case{RuntimePlatform::Desktop, 1, false, 0}}) {
    SCOPED_TRACE(PlatformName(c.platform));
    // A fresh runtime for each platform keeps the quitting flag set by the iOS row from leaking
    // into the desktop row.
    engine::Runtime own;
    int leaves = 0;
    own.leaveHandler = [&] { ++leaves; };
    AppPlatform::Set(c.platform);
    host->calls.clear();
    SDKManager::Exit();
    EXPECT_EQ(leaves, c.leaves);
    EXPECT_EQ(own.quitting, c.quits);
    EXPECT_EQ(host->calls.size(), c.hostCalls);
  }
}

// Three requests without a host give one error between them, not one each, and the query still
// answers false.
TEST_F(BridgeTest, AndroidWithoutAHostSkipsCallsWithOneError) {
  SDKManager::SetHost(nullptr);
  engine::LogCapture log;
  SDKManager::ShowBanner();
  EXPECT_FALSE(SDKManager::IsVedioAble());
  SDKManager::Buy("tarnwick.zuzarudo.free.199");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace bridge_test
