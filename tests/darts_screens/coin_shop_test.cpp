// The coin shop: each pack pays its own amount once the store confirms it,
// unknown or malformed answers pay nothing, and a watched video pays the
// configured reward.

#include <ostream>
#include <string>
#include <vector>

#include "darts/ui/screens/coin_shop_ui_scene.h"
#include "darts/ui/screens/dart_shop_ui_scene.h"
#include "screens_fixture.h"
#include "tests/support/shared_store_scratch.h"
#include "tests/support/store_writes.h"

namespace screens_test {
namespace {

using Ovrant::Common::Utility::Util;
using Ovrant::Darts::GameLogic::UI::CoinShopUIScene;
using Ovrant::Darts::GameLogic::UI::ShopUIScene;

class CoinShopTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    shop = Open<CoinShopUIScene>(Scene::CoinShopUIScene);
    ASSERT_NE(shop, nullptr);
    goldBefore = profile().Gold();
  }

  // The buy button of a pack card ("Pack4999").
  void TapBuy(const char* card) {
    engine::GameObject* plate = Find(shop, card);
    ASSERT_NE(plate, nullptr) << card;
    engine::GameObject* button = Ovrant::Common::Utility::Util::FindChild(plate, "BuyButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::TapOn(backend, *button));
    backend.Step();
  }

  CoinShopUIScene* shop = nullptr;
  int goldBefore = 0;
};

struct Pack {
  const char* card;
  const char* productId;
  int coins;
};

std::ostream& operator<<(std::ostream& out, const Pack& p) { return out << p.card; }

class CoinPackTest : public CoinShopTest, public ::testing::WithParamInterface<Pack> {};

TEST_P(CoinPackTest, PaysThePackAmountWhenTheStoreConfirms) {
  const Pack& pack = GetParam();
  TapBuy(pack.card);
  ASSERT_EQ(host->calls, (std::vector<std::string>{"Pay(" + std::string(pack.productId) + ")"}));
  EXPECT_EQ(profile().Gold(), goldBefore) << "nothing is paid before the store answers";

  SendFromHost("OnPaySuccess", pack.productId);
  EXPECT_EQ(profile().Gold(), goldBefore + pack.coins);
  EXPECT_EQ(Stored("player_gold"), goldBefore + pack.coins);
  EXPECT_EQ(shop->coinText->text(), Util::FormatGold(goldBefore + pack.coins));
  EXPECT_EQ(Toast(), "purchase success");
  EXPECT_TRUE(SDKManager::AdRemoved());
  EXPECT_EQ(host->Count("HomeShowInterstitial(0)"), 1);
}

INSTANTIATE_TEST_SUITE_P(Packs, CoinPackTest,
                         ::testing::Values(Pack{"Pack199", "tarnwick.zuzarudo.free.199", 11000},
                                           Pack{"Pack499", "tarnwick.zuzarudo.free.499", 27500},
                                           Pack{"Pack999", "tarnwick.zuzarudo.free.999", 60000},
                                           Pack{"Pack1999", "tarnwick.zuzarudo.free.1999", 125000},
                                           Pack{"Pack4999", "tarnwick.zuzarudo.free.4999", 375000},
                                           Pack{"Pack9999", "tarnwick.zuzarudo.free.9999", 850000}));

TEST_F(CoinShopTest, TheBalanceShowsWithCommaGroups) {
  profile().ConsumeGold(profile().Gold());
  TapBuy("Pack4999");
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.4999");
  EXPECT_EQ(shop->coinText->text(), "375,000");
}

TEST_F(CoinShopTest, AnUnknownProductPaysNothingButRemovesAds) {
  TapBuy("Pack199");
  for (const char* id : {"tarnwick.zuzarudo.free.4999 ", "TARNWICK.ZUZARUDO.FREE.199", "tarnwick.zuzarudo.free.099"}) {
    SendFromHost("OnPaySuccess", id);
    EXPECT_EQ(profile().Gold(), goldBefore) << id;
    EXPECT_TRUE(log.Contains(std::string("Pay success but id is not match: ") + id)) << id;
  }
  EXPECT_TRUE(SDKManager::AdRemoved());
  EXPECT_EQ(shop->coinText->text(), Util::FormatGold(goldBefore));
}

TEST_F(CoinShopTest, AFailedAnswerPaysNothingAndSaysSoEvenWithoutText) {
  TapBuy("Pack999");
  for (const std::optional<std::string>& text :
       {std::optional<std::string>("tarnwick.zuzarudo.free.999"), std::optional<std::string>(""),
        std::optional<std::string>()}) {
    frame->messageText->gameObject()->SetActive(false);
    SendFromHost("OnPayFailed", text);
    EXPECT_EQ(Toast(), "purchase failed") << text.value_or("(no text)");
  }
  EXPECT_EQ(profile().Gold(), goldBefore);
  EXPECT_FALSE(SDKManager::AdRemoved());
}

TEST_F(CoinShopTest, ALateAnswerIsPaidAfterTheShopClosed) {
  TapBuy("Pack499");
  Tap(shop, "BackButton");
  backend.StepSeconds(1.0f);
  ASSERT_FALSE(IsShowing(Scene::CoinShopUIScene));

  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  EXPECT_EQ(profile().Gold(), goldBefore + 27500);
}

TEST_F(CoinShopTest, AWindowThatAsksLaterTakesTheAnswerAndPaysWhatItNames) {
  TapBuy("Pack499");
  Tap(shop, "BackButton");
  backend.StepSeconds(1.0f);
  // The dart shop's own purchase replaces the coin shop's handlers.
  auto* darts = Open<ShopUIScene>(Scene::ShopUIScene);
  ASSERT_NE(darts, nullptr);
  darts->OnItemSelected(darts->items().at(1).get());
  darts->OnButtonClick();

  // The coin pack's late answer still pays its coins, and is no dart.
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  EXPECT_EQ(profile().Gold(), goldBefore + 27500);
  EXPECT_EQ(Stored("player_gold"), goldBefore + 27500);
  EXPECT_FALSE(profile().IsDartOwned(1));

  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.099");
  EXPECT_TRUE(profile().IsDartOwned(1));
  EXPECT_EQ(profile().Gold(), goldBefore + 27500);
}

// A host may repeat its answer, or replay an old one: a pack is paid once for
// each purchase asked, and a pack never asked for is not paid at all.
TEST_F(CoinShopTest, EachPurchaseIsPaidOnceHoweverOftenTheStoreAnswers) {
  TapBuy("Pack499");
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.9999");
  EXPECT_EQ(profile().Gold(), goldBefore + 27500);
  EXPECT_EQ(Stored("player_gold"), goldBefore + 27500);
  EXPECT_EQ(shop->coinText->text(), Util::FormatGold(goldBefore + 27500));
  EXPECT_TRUE(log.Contains("Pay success for tarnwick.zuzarudo.free.499 answers no purchase asked for"));
  EXPECT_FALSE(log.Contains("id is not match")) << "the ids name packs";

  // Two purchases of one pack are two answers, each paid.
  TapBuy("Pack199");
  TapBuy("Pack199");
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.199");
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.199");
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.199");
  EXPECT_EQ(profile().Gold(), goldBefore + 27500 + 2 * 11000);
}

// The store may complete a purchase after the game stopped (killed before the
// answer, a payment held for approval): the purchase asked is kept with the
// profile, so its answer in a later run is paid, once, when the shop listens
// again. A repeated answer pays nothing and says no "purchase success".
TEST_F(CoinShopTest, APurchaseAnsweredInALaterRunIsPaidOnce) {
  const test_support::SharedStoreScratch scratch("darts-coin-shop-later-run");
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  ASSERT_TRUE(store.Open(scratch.path()));
  TapBuy("Pack499");
  // What a restart leaves: the stored profile only.
  store.Close();
  engine::DestroyImmediate(engine::GameObject::Find(SDKManager::kObjectName));
  ASSERT_TRUE(store.Open(scratch.path()));

  const int gold = profile().Gold();
  TapBuy("Pack499");  // the shop listens again, for a purchase of its own
  frame->messageText->gameObject()->SetActive(false);
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");  // the earlier run's
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");  // this run's
  EXPECT_EQ(profile().Gold(), gold + 2 * 27500);
  EXPECT_EQ(Toast(), "purchase success");
  frame->messageText->gameObject()->SetActive(false);
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  EXPECT_EQ(profile().Gold(), gold + 2 * 27500);
  EXPECT_EQ(Toast(), "") << "a repeated answer is no purchase";
  store.Close();
}

// A paid pack closes its order, pays its coins and removes ads in one write of the
// profile: between two writes a crash would leave the order closed and its coins
// unpaid, and the store's answer repeated in the next run would pay nothing.
TEST_F(CoinShopTest, APaidPackReachesTheProfileInOneWrite) {
  const test_support::SharedStoreScratch scratch("darts-coin-shop-one-write");
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  ASSERT_TRUE(store.Open(scratch.path()));
  const std::filesystem::path file = scratch.path() / engine::PreferenceStore::kFileName;
  TapBuy("Pack999");
  const int gold = profile().Gold();
  const uint32_t writes = test_support::StoreWrites(file);
  SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.999");
  EXPECT_EQ(test_support::StoreWrites(file), writes + 1);
  EXPECT_FALSE(store.hasPendingChanges());
  engine::PreferenceStore onDisk;  // read as a second copy would
  onDisk.Open(scratch.path());
  EXPECT_EQ(onDisk.GetInt("player_gold"), gold + 60000);
  EXPECT_FALSE(onDisk.HasKey("open_purchase.tarnwick.zuzarudo.free.999"));
  EXPECT_EQ(onDisk.GetInt(SDKManager::kRemoveAdKey), 1);
  EXPECT_EQ(host->calls.back(), "HomeShowInterstitial(0)");
  store.Close();
}

// The ad-removal requests that follow a coin purchase may fail on a broken
// host; the coins are the player's all the same.
TEST_F(CoinShopTest, AFailingAdRemovalRequestCostsNoCoins) {
  for (const char* failing : {"HideBanner()", "HomeShowInterstitial(0)"}) {
    host->failing = failing;
    TapBuy("Pack999");
    const int before = profile().Gold();
    SendFromHost("OnPaySuccess", "tarnwick.zuzarudo.free.999");
    EXPECT_EQ(profile().Gold(), before + 60000) << failing;
    EXPECT_EQ(Stored("player_gold"), before + 60000) << failing;
    EXPECT_EQ(shop->coinText->text(), Util::FormatGold(before + 60000)) << failing;
    EXPECT_TRUE(log.Contains("failed")) << failing;
  }
}

TEST_F(CoinShopTest, NoVideoOnlyTellsThePlayer) {
  host->videoAvailable = 0;
  Tap(shop, "WatchVideo");
  EXPECT_EQ(Toast(), "Video is not available");
  EXPECT_EQ(host->Count("PlayVideo()"), 0);
  EXPECT_EQ(profile().Gold(), goldBefore);
}

TEST_F(CoinShopTest, AWatchedVideoPaysItsRewardOnce) {
  host->videoAvailable = 1;
  Tap(shop, "WatchVideo");
  EXPECT_EQ(host->Count("PlayVideo()"), 1);
  EXPECT_EQ(profile().Gold(), goldBefore) << "paid only when the video has been watched";

  SendFromHost("PlayVedioCallBack", "");
  EXPECT_EQ(profile().Gold(), goldBefore + 100);
  EXPECT_EQ(Toast(), "reward 100 coins!");
  EXPECT_EQ(shop->coinText->text(), Util::FormatGold(goldBefore + 100));

  SendFromHost("PlayVedioCallBack", "");
  EXPECT_EQ(profile().Gold(), goldBefore + 100);
}

TEST_F(CoinShopTest, TheVideoRewardFollowsTheConfiguration) {
  frame->Configuration().watchVideoGold = 250;
  host->videoAvailable = 1;
  Tap(shop, "WatchVideo");
  SendFromHost("PlayVedioCallBack", "");
  EXPECT_EQ(profile().Gold(), goldBefore + 250);
  EXPECT_EQ(Toast(), "reward 250 coins!");
}

TEST_F(CoinShopTest, OnDesktopThereIsNoVideoAndNoStore) {
  AppPlatform::Set(RuntimePlatform::Desktop);
  host->videoAvailable = 1;
  Tap(shop, "WatchVideo");
  EXPECT_EQ(Toast(), "Video is not available");
  TapBuy("Pack199");
  EXPECT_TRUE(host->calls.empty());
}

}  // namespace
}  // namespace screens_test
