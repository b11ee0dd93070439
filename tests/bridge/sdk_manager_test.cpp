// The bridge against a recording host: which requests reach the host, with
// ads shown and with ads removed, on each platform, and what the host's
// callbacks do to the listener slots.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge_fixture.h"
#include "common/signal/signal_mgr.h"
#include "engine/core/rect_transform.h"

namespace bridge_test {
namespace {

using namespace Ovrant::Common;

// --- ads shown and ads removed ------------------------------------------

struct AdRequestCase {
  // Names the row in failure messages, since the loops run many rows through the same two checks.
  const char* what;
  std::function<bool()> request;  // answers the query, false for plain requests
  // The exact host calls in order; an extra, missing or reordered call fails the row.
  std::vector<HostCall> withAds;
  bool answerWithAds;
  // The same request after OnRemoveAD. An empty list means that the host must not hear of it.
  std::vector<HostCall> adsRemoved;
  bool answerAdsRemoved;
};

// Gives a void request the bool result that AdRequestCase::request needs. The constant false
// matches the expected answer of rows that ask nothing.
bool Plain(void (*request)()) {
  request();
  return false;
}

// Each row is run twice, before and after ads are removed. Video and purchase rows expect the same
// calls both times, because they are started by the player and survive the removal.
// HomeShowInterstitial still reaches the host afterwards, but its argument turns from 1 into 0.
// Native rectangles are expected in final screen numbers.
std::vector<AdRequestCase> AdRequestCases() {
  // The default screen is 1080 x 1920.
  return {
      {"ShowBanner", [] { return Plain(SDKManager::ShowBanner); }, {Call("ShowBanner")}, false, {}, false},
      {"ShowInterstitial", [] { SDKManager::ShowInterstitial(EPageParam::pause); return false; },
       {Call("ShowInterstitial", {2})}, false, {}, false},
      {"PlayNative", [] { SDKManager::PlayNative(300, 200, 10, 20); return false; },
       {Call("PlayNativeAd", {300, 200, 10, 20})}, false, {}, false},
      {"ShowWinNative", [] { return Plain(SDKManager::ShowWinNative); },
       {Call("PlayNativeAd", {899, 609, 91, 685})}, false, {}, false},
      {"ShowLoadingAD", [] { return Plain(SDKManager::ShowLoadingAD); },
       {Call("CanPlayNativeAd"), Call("HideBanner"), Call("PlayNativeAd", {933, 576, 73, 351})},
       false, {}, false},
      {"HomeShowInterstitial", [] { SDKManager::HomeShowInterstitial(1); return false; },
       {Call("HomeShowInterstitial", {1})}, false, {Call("HomeShowInterstitial", {0})}, false},
      {"IsNativeAble", SDKManager::IsNativeAble, {Call("CanPlayNativeAd")}, true, {}, false},
      {"IsGiftAvilable", SDKManager::IsGiftAvilable, {Call("IsGiftAdAvailable")}, true, {}, false},
      {"IsVedioAble", SDKManager::IsVedioAble, {Call("CanPlayVideo")}, true, {Call("CanPlayVideo")}, true},
      {"PlayVedio", [] { return Plain(SDKManager::PlayVedio); }, {Call("PlayVideo")}, false,
       {Call("PlayVideo")}, false},
      {"Buy", [] { SDKManager::Buy("tarnwick.zuzarudo.free.499"); return false; },
       {Call("Pay", {"tarnwick.zuzarudo.free.499"})}, false,
       {Call("Pay", {"tarnwick.zuzarudo.free.499"})}, false},
  };
}

TEST_F(BridgeTest, AdsRemovedKeepsEveryAdRequestFromTheHost) {
  // The host says yes to each query, so a false answer after the removal can only come from the
  // bridge itself.
  host->answers = {{"CanPlayNativeAd", 1}, {"IsGiftAdAvailable", 1}, {"CanPlayVideo", 1}};
  StartBridge();
  const std::vector<AdRequestCase> cases = AdRequestCases();
  for (const AdRequestCase& c : cases) {
    // Drops what start-up or the previous row sent, so the comparison sees this request alone.
    host->calls.clear();
    EXPECT_EQ(c.request(), c.answerWithAds) << c.what;
    EXPECT_EQ(host->calls, c.withAds) << c.what << " with ads";
  }

  // The removal itself sends HideBanner to the host, which is why the loop below also clears the
  // calls before each request.
  SDKManager::OnRemoveAD();
  ASSERT_TRUE(SDKManager::AdRemoved());
  for (const AdRequestCase& c : cases) {
    host->calls.clear();
    EXPECT_EQ(c.request(), c.answerAdsRemoved) << c.what;
    EXPECT_EQ(host->calls, c.adsRemoved) << c.what << " with ads removed";
  }
}

TEST_F(BridgeTest, RemovingAdsHidesTheBannerPersistsAndIsReadBackAtTheNextStart) {
  // The process id keeps test runs that happen at the same time out of each other's directory.
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("bridge_prefs_" + std::to_string(::getpid()));
  // A directory left by an aborted run with the same id could already hold the key and spoil the
  // first start.
  std::filesystem::remove_all(dataDir);
  engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();
  // The store has to be open before GetInstance, because the bridge looks for the key while it
  // starts.
  ASSERT_TRUE(prefs.Open(dataDir));

  // Without the key, start-up sends nothing.
  SDKManager::GetInstance();
  EXPECT_TRUE(host->calls.empty());
  EXPECT_FALSE(SDKManager::AdRemoved());

  SDKManager::OnRemoveAD();
  EXPECT_EQ(host->calls, std::vector<HostCall>{Call("HideBanner")});

  // Close drops what was not saved, so reopening shows what reached disk.
  prefs.Close();
  // The test never saves by itself, so the 1 read below is there only if OnRemoveAD wrote it to
  // disk.
  ASSERT_TRUE(prefs.Open(dataDir));
  EXPECT_EQ(prefs.GetInt(SDKManager::kRemoveAdKey), 1);

  // Takes the first bridge away so that GetInstance has to build another, which then starts with
  // the stored key as a new run of the game would.
  DestroyBridgeObjects();
  host->calls.clear();
  SDKManager::GetInstance();
  EXPECT_TRUE(SDKManager::AdRemoved());
  // With the key set, start-up tells the host 0, the same call that HomeShowInterstitial makes
  // once ads are removed.
  EXPECT_EQ(host->calls, std::vector<HostCall>{Call("HomeShowInterstitial", {0})});

  // The store is closed first, so that it no longer works on files that are about to be deleted.
  prefs.Close();
  std::filesystem::remove_all(dataDir);
}

// --- listener slots and host callbacks ----------------------------------

TEST_F(BridgeTest, PaySlotsKeepTheirListenerUntilReplaced) {
  SDKManager* bridge = StartBridge();
  std::vector<std::string> first, second, failed;
  // The listeners capture local vectors by reference, so no pay callback may arrive after this
  // test's scope ends.
  bridge->onPaySuccessDelegate = [&](const std::string& id) { first.push_back(id); };
  bridge->onPayFailedDelegate = [&](const std::string& id) { failed.push_back(id); };

  SendFromHost("sdkmanager", "OnPaySuccess", "tarnwick.zuzarudo.free.199");
  // A second answer reaches the same listener: unlike the video slot, a pay slot is not emptied by
  // a delivery.
  SendFromHost("sdkmanager", "OnPaySuccess", "tarnwick.zuzarudo.free.999");
  EXPECT_EQ(first, (std::vector<std::string>{"tarnwick.zuzarudo.free.199",
                                             "tarnwick.zuzarudo.free.999"}));

  // Assigning replaces the listener instead of adding one, so first stays at two entries while
  // second gets the third id.
  bridge->onPaySuccessDelegate = [&](const std::string& id) { second.push_back(id); };
  SendFromHost("sdkmanager", "OnPaySuccess", "tarnwick.removeads.free.099");
  SendFromHost("sdkmanager", "OnPayFailed", "tarnwick.zuzarudo.free.4999");
  EXPECT_EQ(first.size(), 2u);
  EXPECT_EQ(second, std::vector<std::string>{"tarnwick.removeads.free.099"});
  EXPECT_EQ(failed, std::vector<std::string>{"tarnwick.zuzarudo.free.4999"});
}

// A host answer may come when no screen is listening. That is normal, so it must leave neither a
// warning nor an error.
TEST_F(BridgeTest, CallbacksWithAnEmptySlotAreIgnoredQuietly) {
  StartBridge();
  engine::LogCapture log;
  SendFromHost("sdkmanager", "OnPaySuccess", "tarnwick.zuzarudo.free.199");
  SendFromHost("sdkmanager", "OnPayFailed", "tarnwick.zuzarudo.free.199");
  SendFromHost("sdkmanager", "PlayVedioCallBack", "done");
  // This callback raises a signal instead of calling a slot, and here nothing is subscribed to it.
  SendFromHost("sdkmanager", "OnGiftSuccess");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_TRUE(host->calls.empty());
}

// A reward is granted at most once per stored listener. The callback empties the slot, so a
// repeated report finds nothing to call. The text sent along does not matter: "ok" and no text
// lead to the same path.
TEST_F(BridgeTest, VideoSlotRunsOnceThenEmpties) {
  SDKManager* bridge = StartBridge();
  int rewards = 0;
  bridge->onVideoSuccessDelegate = [&] { ++rewards; };
  SendFromHost("sdkmanager", "PlayVedioCallBack", "ok");
  SendFromHost("sdkmanager", "PlayVedioCallBack");  // a second report of the same video
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(bridge->onVideoSuccessDelegate);

  // A cleared slot grants nothing.
  bridge->onVideoSuccessDelegate = [&] { ++rewards; };
  bridge->onVideoSuccessDelegate = nullptr;
  SendFromHost("sdkmanager", "PlayVedioCallBack", "ok");
  EXPECT_EQ(rewards, 1);
}

// The slot has to be emptied before the listener runs. If it were cleared afterwards, the listener
// stored from inside the first one would be wiped and nextRewards would stay 0.
TEST_F(BridgeTest, VideoListenerCanQueueTheNextVideo) {
  SDKManager* bridge = StartBridge();
  int firstRewards = 0, nextRewards = 0;
  bridge->onVideoSuccessDelegate = [&] {
    ++firstRewards;
    bridge->onVideoSuccessDelegate = [&] { ++nextRewards; };
  };
  // Called directly rather than through the host message, so that only the slot handling is at
  // work.
  bridge->PlayVedioCallBack("");
  ASSERT_TRUE(bridge->onVideoSuccessDelegate);
  bridge->PlayVedioCallBack("");
  EXPECT_EQ(firstRewards, 1);
  EXPECT_EQ(nextRewards, 1);
}

// The other reason to empty the slot before the call: a listener that throws after granting its
// reward would otherwise still be stored, and the next report would grant it again.
TEST_F(BridgeTest, VideoListenerThatFailsIsNotGrantedTwice) {
  SDKManager* bridge = StartBridge();
  int rewards = 0;
  bridge->onVideoSuccessDelegate = [&] {
    ++rewards;
    throw std::runtime_error("reward screen gone");
  };
  // A direct call lets the exception through to the caller. When the same callback arrives as a
  // runtime message, the exception ends as a log line, as the pay test below shows.
  EXPECT_THROW(bridge->PlayVedioCallBack(""), std::runtime_error);
  bridge->PlayVedioCallBack("");
  EXPECT_EQ(rewards, 1);
}

// A screen's handler that throws costs its own answer and nothing else: one
// error line naming the callback, no second delivery of it, and the next
// answer arrives as usual.
TEST_F(BridgeTest, AThrowingPayListenerLosesOnlyItsOwnAnswer) {
  SDKManager* bridge = StartBridge();
  std::vector<std::string> heard;
  bridge->onPaySuccessDelegate = [&](const std::string& id) {
    // Recorded before the throw, so that a second delivery of the same answer would show up in the
    // list.
    heard.push_back(id);
    if (id == "tarnwick.zuzarudo.free.199") throw std::runtime_error("coin display gone");
  };
  bridge->onPayFailedDelegate = [&](const std::string& id) { heard.push_back("failed " + id); };
  engine::LogCapture log;
  // Both messages are queued before the frame runs, so the second one is still waiting when the
  // first listener throws.
  runtime.PostMessage("sdkmanager", "OnPaySuccess", std::string("tarnwick.zuzarudo.free.199"));
  runtime.PostMessage("sdkmanager", "OnPayFailed", std::string("tarnwick.zuzarudo.free.999"));
  EXPECT_NO_THROW(runtime.Frame(1.0f / 60.0f));
  SendFromHost("sdkmanager", "OnPaySuccess", "tarnwick.zuzarudo.free.499");
  // One more frame, in which a wrongly kept message would be delivered again.
  runtime.Frame(1.0f / 60.0f);

  EXPECT_EQ(heard, (std::vector<std::string>{"tarnwick.zuzarudo.free.199", "failed tarnwick.zuzarudo.free.999",
                                             "tarnwick.zuzarudo.free.499"}));
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("'OnPaySuccess'"));
  EXPECT_TRUE(log.Contains("coin display gone"));
}

TEST_F(BridgeTest, GiftSuccessRaisesItsSignal) {
  StartBridge();
  int raised = 0;
  // The two pointers identify the listener to the bus, since a lambda cannot be compared.
  // Unsubscribe below finds it by them.
  const Signal::funsig<> listener(this, &raised, [&] { ++raised; });
  Signal::SignalMgr::instance().Subscribe(Signal::GAME_EVT::ON_GIFT_SUCCESS, listener);
  SendFromHost("sdkmanager", "OnGiftSuccess");
  // The bus is shared by the whole process and outlives this test, while the lambda refers to a
  // local counter. Left subscribed, it would write to a dead variable at the next raise.
  Signal::SignalMgr::instance().Unsubscribe(Signal::GAME_EVT::ON_GIFT_SUCCESS, listener);
  EXPECT_EQ(raised, 1);
}

// One message as the host sends it: a method name and an optional argument.
struct HostMessage {
  const char* method;
  // No value means a message without an argument, which is kept apart from an argument that is
  // empty.
  std::optional<std::string> text;
};

TEST_F(BridgeTest, MalformedCallbacksLogOneErrorAndChangeNothing) {
  SDKManager* bridge = StartBridge();
  int paid = 0, failed = 0, rewarded = 0;
  bridge->onPaySuccessDelegate = [&](const std::string&) { ++paid; };
  bridge->onPayFailedDelegate = [&](const std::string&) { ++failed; };
  bridge->onVideoSuccessDelegate = [&] { ++rewarded; };

  // One name that the bridge does not have, and one that differs from a real callback only in its
  // letter case, so the lookup must be case-sensitive.
  const HostMessage malformed[] = {
      {"GrantCoins", "100000"},
      {"onpaysuccess", "tarnwick.zuzarudo.free.199"},
  };
  for (const HostMessage& message : malformed) {
    // A new capture for each message makes the count belong to that message alone.
    engine::LogCapture log;
    SendFromHost("sdkmanager", message.method, message.text);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << message.method;
  }
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(rewarded, 0);
  // A rejected message must not use up the one-shot video listener either.
  EXPECT_TRUE(bridge->onVideoSuccessDelegate);
  EXPECT_FALSE(SDKManager::AdRemoved());
  EXPECT_TRUE(host->calls.empty());
}

// The store may answer without naming the product: the screen still hears
// of the success or the failure, with an empty text.
TEST_F(BridgeTest, PayAnswersWithoutTextStillReachTheirListeners) {
  SDKManager* bridge = StartBridge();
  std::vector<std::string> paid, failed;
  bridge->onPaySuccessDelegate = [&](const std::string& s) { paid.push_back(s); };
  bridge->onPayFailedDelegate = [&](const std::string& s) { failed.push_back(s); };
  engine::LogCapture log;
  // A missing argument and an empty one are both delivered as "", so each listener expects exactly
  // two empty strings and cannot tell them apart.
  for (const HostMessage& message : {HostMessage{"OnPaySuccess", std::nullopt}, HostMessage{"OnPaySuccess", ""},
                                     HostMessage{"OnPayFailed", std::nullopt}, HostMessage{"OnPayFailed", ""}}) {
    SendFromHost("sdkmanager", message.method, message.text);
  }
  EXPECT_EQ(paid, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(failed, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Listeners belong to one bridge object and do not carry over, so a screen that outlives the
// bridge has to assign its slots again.
TEST_F(BridgeTest, DestroyingTheBridgeTakesItsObjectAndTheNextUseMakesANewOne) {
  SDKManager* first = StartBridge();
  first->onPaySuccessDelegate = [](const std::string&) {};
  engine::Destroy(first);
  // The object is looked up only after a frame has passed since Destroy.
  runtime.Frame(1.0f / 60.0f);
  EXPECT_EQ(engine::GameObject::Find(SDKManager::kObjectName), nullptr);

  SDKManager* second = SDKManager::GetInstance();
  ASSERT_NE(engine::GameObject::Find(SDKManager::kObjectName), nullptr);
  EXPECT_FALSE(second->onPaySuccessDelegate);
}

// --- the native-ad placeholder -------------------------------------------

TEST_F(BridgeTest, PlaceholderElementScalesToTheScreen) {
  // The screen size is set before the rectangle is read, because NativeRectOf scales with it: 900
  // * 1440 / 1080 = 1200.
  runtime.screenWidth = 1440;
  runtime.screenHeight = 2960;
  engine::GameObject* panel = engine::GameObject::CreateUI("nativePlaceholder");
  auto* placeholder = static_cast<engine::RectTransform*>(panel->transform());
  placeholder->SetSize({900.0f, 600.0f});
  placeholder->set_anchoredPosition({90.0f, -300.0f});
  EXPECT_EQ(NativeRectOf(*placeholder), (NativeAdRect{1200, 925, 120, -463}));

  StartBridge();
  // The rectangle is already in screen numbers and must go out unchanged. Scaling it once more
  // would turn the width 1200 into 1600.
  SDKManager::PlayNative(NativeRectOf(*placeholder));
  EXPECT_EQ(host->calls, std::vector<HostCall>{Call("PlayNativeAd", {1200, 925, 120, -463})});
}

}  // namespace
}  // namespace bridge_test
