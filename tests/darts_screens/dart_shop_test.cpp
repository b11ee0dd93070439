// The dart shop: buying skins with coins and with money, putting one in
// use, and what the list and its buttons show for each skin.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/scene_management/scene_manager.h"
#include "content/scenes/show_scenes.h"
#include "darts/core/game_const_define.h"
#include "darts/ui/shop_show_scene_control.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "darts/ui/screens/coin_shop_ui_scene.h"
#include "darts/ui/screens/dart_shop_ui_scene.h"
#include "darts/ui/screens/options_ui_scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "screens_fixture.h"
#include "support/shared_store_scratch.h"
#include "support/store_writes.h"

namespace screens_test {
namespace {

using Ovrant::Darts::GameLogic::ShopShowSceneControl;
using Ovrant::Darts::GameLogic::Core::GameConstDefine;
using Ovrant::Darts::GameLogic::UI::CoinShopUIScene;
using Ovrant::Darts::GameLogic::UI::OptionUIScene;
using Ovrant::Darts::GameLogic::UI::ShopItem;
using Ovrant::Darts::GameLogic::UI::ShopUIScene;

class DartShopTest : public ScreensTest {
 public:
  using ScreensTest::Open;

  void SetUp() override {
    ScreensTest::SetUp();
    shop = Open<ShopUIScene>(Scene::ShopUIScene);
    ASSERT_NE(shop, nullptr);
  }

  void SetGold(int gold) {
    profile().ConsumeGold(profile().Gold());
    profile().GainGold(gold);
  }

  ShopItem* Cell(int index) const { return shop->items().at(static_cast<size_t>(index)).get(); }

  void Select(int index) {
    ASSERT_TRUE(engine::TapOn(backend, *Cell(index)->gameObject()));
    backend.Step();
  }

  std::string MainButtonText() const { return shop->buttonText->text(); }
  bool CoinButtonShown() const { return shop->buyButtonGold->gameObject()->activeSelf(); }

  ShopUIScene* shop = nullptr;
};

TEST_F(DartShopTest, ListsTheDefaultDartFirstSelectedAndInUse) {
  ASSERT_EQ(shop->items().size(), 4u);
  std::vector<int> ids;
  for (const auto& item : shop->items()) ids.push_back(item->data.id);
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));

  EXPECT_TRUE(Cell(0)->isSelected());
  EXPECT_TRUE(Cell(0)->isInUse());
  EXPECT_FALSE(Cell(1)->isSelected() || Cell(1)->isInUse());
  EXPECT_EQ(MainButtonText(), "Using");
  EXPECT_FALSE(shop->buyButton->interactable());
  EXPECT_FALSE(CoinButtonShown());
  EXPECT_EQ(shop->goldBtnText->text(), "500");
  EXPECT_EQ(shop->ownGoldText->text(), Ovrant::Common::Utility::Util::FormatGold(profile().Gold()));
}

TEST_F(DartShopTest, AnUnownedSkinOffersBothPrices) {
  Select(2);
  EXPECT_TRUE(Cell(2)->isSelected());
  EXPECT_FALSE(Cell(0)->isSelected());
  EXPECT_EQ(MainButtonText(), "$0.99");
  EXPECT_TRUE(shop->buyButton->interactable());
  EXPECT_TRUE(CoinButtonShown());

  // Selecting it again does not run the selection a second time.
  shop->buttonText->set_text("stale");
  Select(2);
  EXPECT_EQ(MainButtonText(), "stale");
  EXPECT_TRUE(Cell(2)->isSelected());
}

struct CoinPurchase {
  int gold;
  bool bought;
  const char* toast;
  int goldAfter;
};

std::ostream& operator<<(std::ostream& out, const CoinPurchase& c) { return out << c.gold << " coins"; }

class DartShopCoinTest : public DartShopTest, public ::testing::WithParamInterface<CoinPurchase> {};

TEST_P(DartShopCoinTest, BuysWithCoinsOnlyWhenTheyReach) {
  const CoinPurchase& c = GetParam();
  SetGold(c.gold);
  Select(1);
  Tap(shop, "BuyButtonGold");

  EXPECT_EQ(Toast(), c.toast);
  EXPECT_EQ(profile().Gold(), c.goldAfter);
  EXPECT_EQ(Stored("player_gold"), c.goldAfter);
  EXPECT_EQ(profile().IsDartOwned(1), c.bought);
  // Bought is owned but not yet in use.
  EXPECT_EQ(MainButtonText(), c.bought ? "Use" : "$0.99");
  EXPECT_EQ(CoinButtonShown(), !c.bought);
  EXPECT_EQ(profile().curUseDartID(), 0);
  EXPECT_EQ(shop->ownGoldText->text(), Ovrant::Common::Utility::Util::FormatGold(c.goldAfter));
}

INSTANTIATE_TEST_SUITE_P(Prices, DartShopCoinTest,
                         ::testing::Values(CoinPurchase{500, true, "purchase success", 0},
                                           CoinPurchase{499, false, "You don't have enough coins", 499},
                                           CoinPurchase{0, false, "You don't have enough coins", 0},
                                           CoinPurchase{1200, true, "purchase success", 700}));

// The coins a skin costs and the skin are one write of the profile: a crash
// between two writes would keep the payment and lose the skin.
TEST_F(DartShopTest, ASkinBoughtWithCoinsReachesTheProfileInOneWrite) {
  const test_support::SharedStoreScratch scratch("darts-shop-one-write");
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  ASSERT_TRUE(store.Open(scratch.path()));
  const std::filesystem::path file = scratch.path() / engine::PreferenceStore::kFileName;
  SetGold(700);
  Select(1);
  const uint32_t writes = test_support::StoreWrites(file);
  Tap(shop, "BuyButtonGold");
  EXPECT_EQ(Toast(), "purchase success");
  EXPECT_EQ(test_support::StoreWrites(file), writes + 1);
  engine::PreferenceStore onDisk;  // read as a second copy would
  onDisk.Open(scratch.path());
  EXPECT_EQ(onDisk.GetInt("player_gold"), 200);
  EXPECT_EQ(onDisk.GetInt("dart_id1"), 1);
  store.Close();
}

// The shop's own "purchase success" must not hide that the skin and the
// coins it cost will not outlast the run.
TEST_F(DartShopTest, ASkinBoughtWhileTheProfileCannotBeSavedSaysSoLast) {
  const test_support::SharedStoreScratch scratch("darts-shop-not-saving");
  std::filesystem::create_directories(scratch.path() / engine::PreferenceStore::kFileName);
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  ASSERT_FALSE(store.Open(scratch.path()));
  SetGold(500);
  Select(1);
  Tap(shop, "BuyButtonGold");
  EXPECT_TRUE(profile().IsDartOwned(1));
  EXPECT_EQ(Toast(), GameFrame::kProfileNotSavedMessage);
  store.Close();
}

TEST_F(DartShopTest, UsingAnOwnedSkinMovesTheMarkAndPersists) {
  SetGold(500);
  Select(3);
  Tap(shop, "BuyButtonGold");
  Tap(shop, "BuyButton");

  EXPECT_EQ(profile().curUseDartID(), 3);
  EXPECT_EQ(Stored("use_dart_id"), 3);
  EXPECT_EQ(MainButtonText(), "Using");
  EXPECT_FALSE(shop->buyButton->interactable());
  EXPECT_TRUE(Cell(3)->isInUse());
  EXPECT_FALSE(Cell(0)->isInUse());

  // Back to the default dart, which needs no purchase.
  Select(0);
  EXPECT_EQ(MainButtonText(), "Use");
  EXPECT_FALSE(CoinButtonShown()) << "the default dart is never for sale";
  Tap(shop, "BuyButton");
  EXPECT_EQ(profile().curUseDartID(), 0);
  EXPECT_TRUE(Cell(0)->isInUse());
  EXPECT_FALSE(Cell(3)->isInUse());
}

TEST_F(DartShopTest, MoneyPurchaseGrantsTheSkinSelectedWhenItBegan) {
  Select(1);
  Tap(shop, "BuyButton");
  EXPECT_EQ(host->calls, (std::vector<std::string>{"Pay(tarnwick.zuzarudo.free.099)"}));
  EXPECT_FALSE(profile().IsDartOwned(1)) << "granted only by the store's answer";

  Select(2);
  const int gold = profile().Gold();
  SendFromHost("OnPaySuccess", GameConstDefine::buyItemString);

  EXPECT_TRUE(profile().IsDartOwned(1));
  EXPECT_FALSE(profile().IsDartOwned(2));
  EXPECT_EQ(profile().Gold(), gold);
  EXPECT_EQ(Toast(), "purchase success");
  // The buttons show the cell selected now, still not owned.
  EXPECT_EQ(MainButtonText(), "$0.99");
  // Every successful purchase also removes ads.
  EXPECT_TRUE(SDKManager::AdRemoved());
  EXPECT_EQ(Stored("remove_ad"), 1);
  EXPECT_EQ(host->Count("HomeShowInterstitial(0)"), 1);
}

// The dart shop asks for a skin, then another window asks the store for
// something else and so takes over the bridge's pay handlers. The skin's
// answer still grants that skin, once, wherever it lands, and pays nothing else.
struct Takeover {
  const char* window;
  std::function<void(DartShopTest&)> ask;
};

std::ostream& operator<<(std::ostream& out, const Takeover& t) { return out << t.window; }

class DartAnswerElsewhereTest : public DartShopTest, public ::testing::WithParamInterface<Takeover> {};

TEST_P(DartAnswerElsewhereTest, GrantsTheSkinOnceAndNothingElse) {
  Select(1);
  Tap(shop, "BuyButton");
  GetParam().ask(*this);
  const int gold = profile().Gold();
  log.Clear();

  SendFromHost("OnPaySuccess", GameConstDefine::buyItemString);
  EXPECT_TRUE(profile().IsDartOwned(1));
  EXPECT_EQ(Stored("dart_id1"), 1);
  EXPECT_EQ(profile().Gold(), gold) << "a dart is no coin pack";
  EXPECT_TRUE(SDKManager::AdRemoved());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the answer was recognised";

  // The same answer again grants nothing: no skin was asked for since.
  shop->OnItemSelected(Cell(2));
  SendFromHost("OnPaySuccess", GameConstDefine::buyItemString);
  EXPECT_FALSE(profile().IsDartOwned(2));
  EXPECT_FALSE(profile().IsDartOwned(3));
  EXPECT_EQ(profile().Gold(), gold);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DartAnswerElsewhereTest,
    ::testing::Values(Takeover{"CoinShop",
                               [](DartShopTest& t) {
                                 auto* coins = t.Open<CoinShopUIScene>(Scene::CoinShopUIScene);
                                 ASSERT_NE(coins, nullptr);
                                 coins->OnBuy499();
                               }},
                      Takeover{"Options",
                               [](DartShopTest& t) {
                                 auto* options = t.Open<OptionUIScene>(Scene::OptionUIScene);
                                 ASSERT_NE(options, nullptr);
                                 options->OnRestoreIAP();
                               }},
                      Takeover{"DartShopItself", [](DartShopTest&) {}}),
    [](const auto& info) { return std::string(info.param.window); });

// The game may stop between the skin's purchase and the store's answer (killed,
// a payment held for approval). The skin asked for is kept with the profile, so
// the answer in the next run gives that skin, once, wherever it lands.
TEST_F(DartShopTest, ASkinAnsweredInALaterRunIsGrantedOnce) {
  const test_support::SharedStoreScratch scratch("darts-shop-later-run");
  engine::PreferenceStore& store = engine::PreferenceStore::Shared();
  ASSERT_TRUE(store.Open(scratch.path()));
  Select(2);
  Tap(shop, "BuyButton");
  // What a restart leaves: the stored profile only.
  store.Close();
  engine::DestroyImmediate(engine::GameObject::Find(SDKManager::kObjectName));
  shop->awaitingDartAnswer = false;
  ASSERT_TRUE(store.Open(scratch.path()));

  auto* coins = Open<CoinShopUIScene>(Scene::CoinShopUIScene);
  ASSERT_NE(coins, nullptr);
  coins->OnBuy499();  // a window of the new run listens to the store
  const int gold = profile().Gold();
  SendFromHost("OnPaySuccess", GameConstDefine::buyItemString);
  EXPECT_TRUE(profile().IsDartOwned(2));
  EXPECT_FALSE(profile().IsDartOwned(1));
  EXPECT_EQ(profile().Gold(), gold);
  SendFromHost("OnPaySuccess", GameConstDefine::buyItemString);
  EXPECT_FALSE(profile().IsDartOwned(1));
  EXPECT_FALSE(profile().IsDartOwned(3));
  store.Close();
  ASSERT_TRUE(store.Open(scratch.path()));
  EXPECT_EQ(store.GetInt("dart_id2"), 1);
  EXPECT_FALSE(store.HasKey("awaited_dart_id")) << "nothing left waiting";
  store.Close();
}

// A dart purchase that failed leaves nothing waiting: a later bare dart id
// (a restore report) grants no skin.
TEST_F(DartShopTest, AFailedDartPurchaseIsNotGrantedByALaterAnswer) {
  Select(1);
  Tap(shop, "BuyButton");
  SendFromHost("OnPayFailed", GameConstDefine::buyItemString);
  SendFromHost("OnPaySuccess", GameConstDefine::buyItemString);
  EXPECT_FALSE(profile().IsDartOwned(1));
}

TEST_F(DartShopTest, AFailedPayAnswerGrantsNothingAndSaysSoEvenWithoutText) {
  Select(1);
  Tap(shop, "BuyButton");
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(GameConstDefine::buyItemString), std::optional<std::string>()}) {
    frame->messageText->gameObject()->SetActive(false);
    SendFromHost("OnPayFailed", text);
    EXPECT_EQ(Toast(), "purchase failed");
  }
  EXPECT_FALSE(profile().IsDartOwned(1));
  EXPECT_FALSE(SDKManager::AdRemoved());
  EXPECT_EQ(MainButtonText(), "$0.99");
}

TEST_F(DartShopTest, TheCoinDisplayOpensTheCoinShopAndComesBack) {
  Tap(shop, "OwnGold");
  backend.StepSeconds(1.0f);
  EXPECT_TRUE(IsShowing(Scene::CoinShopUIScene));
  EXPECT_FALSE(IsShowing(Scene::ShopUIScene));

  manager->GetUIWindow(Scene::CoinShopUIScene)->CloseWindow();
  backend.StepSeconds(1.0f);
  EXPECT_TRUE(IsShowing(Scene::ShopUIScene));
  EXPECT_EQ(shop->panelRectTrans->anchoredPosition(), shop->showPos);
}

// With the game's shop showcase loaded behind it, as at start-up.
class DartShopPreviewTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Ovrant::Darts::Content::RegisterShowcaseScenes();
    Ovrant::Common::SceneManagement::SceneManager::Instance()->LoadSceneAsync(GameConstDefine::SHOP_SHOW_SCENE_PATH);
    backend.Step(5);
    preview = frame->ShopShowControl();
    ASSERT_NE(preview, nullptr);
    preview->Hide();
  }

  ShopShowSceneControl* preview = nullptr;
};

TEST_F(DartShopPreviewTest, ThePreviewShowsWithTheShopAndWearsTheSelectedSkin) {
  ShopUIScene* shop = Open<ShopUIScene>(Scene::ShopUIScene);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(preview->gameObject()->activeSelf());
  ASSERT_NE(preview->dartMat, nullptr);
  EXPECT_EQ(preview->dartMat->mainTexture, engine::Resources::LoadAsset<engine::Texture>("Textures/Darts/dart_0"));
  EXPECT_EQ(shop->showImage->renderTexture, preview->showCamera->targetTexture);

  ASSERT_TRUE(engine::TapOn(backend, *shop->items().at(2)->gameObject()));
  backend.Step();
  const engine::TexturePtr skin = engine::Resources::LoadAsset<engine::Texture>("Textures/Darts/dart_2");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(preview->dartMat->mainTexture, skin);

  Tap(shop, "BackButton");
  backend.StepSeconds(1.0f);
  EXPECT_FALSE(preview->gameObject()->activeSelf()) << "the preview outlived the shop";
}

}  // namespace
}  // namespace screens_test
