// The main menu's and the difficulty choice's dealings with the host:
// rewarded videos for coins and for a free entry, and the remove-ads purchase.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/util.h"
#include "darts/battle/battle_base.h"
#include "darts/ui/screens/coin_shop_ui_scene.h"
#include "darts/ui/screens/dart_shop_ui_scene.h"
#include "darts/ui/screens/difficulty_choose_ui_scene.h"
#include "darts/ui/screens/main_ui_scene.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/headless/touch_script.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/app_platform.h"
#include "platform/sdk_manager.h"
#include "tests/e2e_menus/menu_fixture.h"
#include "tests/e2e_menus/menu_host.h"

namespace e2e_menus {
namespace {

using Ovrant::Common::AppPlatform;
using Ovrant::Common::RuntimePlatform;
using Ovrant::Common::SDKManager;
using Ovrant::Darts::GameLogic::Core::EDifficulty;
using Ovrant::Darts::GameLogic::UI::CoinShopUIScene;
using Ovrant::Darts::GameLogic::UI::DifficultyChooseUIScene;
using Ovrant::Darts::GameLogic::UI::MainUIScene;
using Ovrant::Darts::GameLogic::UI::ShopUIScene;

class RewardsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    AppPlatform::Set(RuntimePlatform::Android);
    SDKManager::SetHost(host);
  }
  void TearDown() override {
    SDKManager::SetHost(nullptr);
    AppPlatform::Reset();
    MenuTest::TearDown();
  }

  MainUIScene* Menu() const { return static_cast<MainUIScene*>(WindowOf(Window::MainUIScene)); }
  int Coins() const { return Frame()->playerProfile()->Gold(); }
  std::string ToastText() const {
    engine::Text* toast = Frame()->messageText.get();
    return toast->gameObject()->activeSelf() ? toast->text() : std::string();
  }
  // The host's callback, delivered as the engine delivers it: at the next frame.
  void HostSays(const char* method, const char* text = "") {
    runtime().PostMessage(SDKManager::kObjectName, method, std::string(text));
    Step();
  }

  std::shared_ptr<MenuHost> host = std::make_shared<MenuHost>();
};

TEST_F(RewardsTest, AFinishedVideoOnTheMenuPaysItsCoinsAndNoVideoPaysNothing) {
  StartAtMainMenu();
  const int before = Coins();
  TapButton("WatchVideoButton");
  EXPECT_EQ(ToastText(), "Video is not available");
  EXPECT_EQ(host->videosPlayed, 0);
  EXPECT_EQ(Coins(), before);

  host->videoReady = true;
  TapButton("WatchVideoButton");
  EXPECT_EQ(host->videosPlayed, 1);
  EXPECT_EQ(Coins(), before) << "nothing until the video has been watched";
  HostSays("PlayVedioCallBack");
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_EQ(ToastText(), "reward 100 coins!");
  EXPECT_EQ(Menu()->coinText->text(), Ovrant::Common::Utility::Util::FormatGold(before + 100));
}

TEST_F(RewardsTest, AVideoEntersThePaidDifficultyItWasAskedForWithoutCharge) {
  host->videoReady = true;
  StartAtMainMenu();
  const int before = Coins();
  OpenByTap("StartButton", Window::LevelChooseUIScene);
  OpenByTap("CountUpMode", Window::DifficultyChooseUIScene);
  TapButton("HardButtonVideo");
  EXPECT_EQ(host->videosPlayed, 1);
  EXPECT_EQ(Frame()->GetCurDifficulty(), EDifficulty::Hard) << "set before the video";
  EXPECT_TRUE(IsCurrent(Window::DifficultyChooseUIScene)) << "the window waits for the video";
  HostSays("PlayVedioCallBack");
  EXPECT_TRUE(IsCurrent(Window::LoadingUIScene));
  ASSERT_TRUE(StepUntil([&] { return Frame()->CurrentBattle() != nullptr; }));
  EXPECT_EQ(Frame()->CurrentBattle()->Difficulty, EDifficulty::Hard);
  EXPECT_EQ(Coins(), before);
}

// A free-entry video the player left unfinished may still be reported later,
// once a match chosen another way is under way: it enters nothing then.
TEST_F(RewardsTest, ALateFreeEntryVideoDuringAMatchStartsNoOtherMatch) {
  host->videoReady = true;
  StartAtMainMenu();
  OpenByTap("StartButton", Window::LevelChooseUIScene);
  OpenByTap("CountUpMode", Window::DifficultyChooseUIScene);
  TapButton("HardButtonVideo");
  TapButton("EasyButton");
  ASSERT_TRUE(StepUntil([&] { return Frame()->CurrentBattle() != nullptr && !Frame()->IsLoadingBattle(); }));
  Ovrant::Darts::GameLogic::Battle::BattleBase* battle = Frame()->CurrentBattle();

  HostSays("PlayVedioCallBack");
  EXPECT_FALSE(Frame()->IsLoadingBattle());
  StepSeconds(4.0f);
  EXPECT_EQ(Frame()->CurrentBattle(), battle) << "the match in play goes on";
}

TEST_F(RewardsTest, RemovingAdsDisablesTheButtonAndDropsTheBottomRow) {
  StartAtMainMenu();
  engine::RectTransform* bottom = Menu()->bottomPanel.get();
  ASSERT_GT(bottom->anchoredPosition().y, 0.0f) << "room for the banner while ads are on";
  EXPECT_TRUE(Menu()->removeAdsBtn->interactable());

  TapButton("RemoveAdsButton");
  EXPECT_TRUE(SDKManager::GetInstance()->HasOpenPurchase("tarnwick.removeads.free.099"));
  HostSays("OnPaySuccess", "tarnwick.removeads.free.099");
  EXPECT_EQ(ToastText(), "purchase success");
  EXPECT_FALSE(SDKManager::GetInstance()->HasOpenPurchase("tarnwick.removeads.free.099"))
      << "answered, the purchase is no longer kept open";
  EXPECT_FALSE(Menu()->removeAdsBtn->interactable());
  EXPECT_FLOAT_EQ(bottom->anchoredPosition().y, 0.0f);
  EXPECT_TRUE(SDKManager::AdRemoved());
}

TEST_F(RewardsTest, ARemoveAdsAnswerWithoutTextStillRemovesAds) {
  StartAtMainMenu();
  TapButton("RemoveAdsButton");
  HostSays("OnPaySuccess", "");
  EXPECT_EQ(ToastText(), "purchase success");
  EXPECT_TRUE(SDKManager::AdRemoved());
  EXPECT_FALSE(Menu()->removeAdsBtn->interactable());
  EXPECT_FLOAT_EQ(Menu()->bottomPanel->anchoredPosition().y, 0.0f);
}

TEST_F(RewardsTest, ACoinPacksLateAnswerAfterTheRemoveAdsRequestStillPaysItsCoins) {
  StartAtMainMenu();
  const int before = Coins();
  OpenByTap("CoinBadge", Window::CoinShopUIScene);
  static_cast<CoinShopUIScene*>(WindowOf(Window::CoinShopUIScene))->OnBuy499();
  static_cast<CoinShopUIScene*>(WindowOf(Window::CoinShopUIScene))->OnBack();
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::MainUIScene) && IsReady(Window::MainUIScene); }));
  // The remove-ads request takes the store's answers from here on; the
  // answer to a coin pack bought before it must still pay the pack.
  TapButton("RemoveAdsButton");
  HostSays("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  EXPECT_EQ(Coins(), before + 27500);
  EXPECT_EQ(Menu()->coinText->text(), Ovrant::Common::Utility::Util::FormatGold(before + 27500));
  EXPECT_TRUE(SDKManager::AdRemoved()) << "every purchase removes ads";
}

// A dart bought in the dart shop whose answer arrives after the main menu's
// remove-ads request: the main menu hears it and the skin is still granted.
TEST_F(RewardsTest, ADartsAnswerAtTheMainMenuStillGrantsTheDart) {
  StartAtMainMenu();
  OpenByTap("ShopButton", Window::ShopUIScene);
  auto* shop = static_cast<ShopUIScene*>(WindowOf(Window::ShopUIScene));
  ASSERT_GE(shop->items().size(), 2u);
  const int dart = shop->items()[1]->data.id;
  shop->OnItemSelected(shop->items()[1].get());
  shop->OnButtonClick();
  shop->Back();
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(Window::MainUIScene) && IsReady(Window::MainUIScene); }));
  const int before = Coins();

  TapButton("RemoveAdsButton");
  HostSays("OnPaySuccess", "tarnwick.zuzarudo.free.099");
  EXPECT_TRUE(Frame()->playerProfile()->IsDartOwned(dart));
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(ToastText(), "purchase success");
  EXPECT_TRUE(SDKManager::AdRemoved());
}

// A coin pack bought from a window's coin badge and answered once the player
// is back at that window: the coin shop holds the store's answers and pays
// the pack, and the window's own badge shows the new balance at once.
struct BadgeCase {
  const char* name;
  std::vector<std::pair<const char*, Window>> hops;  // taps from the main menu
  Window window;
  const char* badge;                                  // its way into the coin shop
  engine::Text* (*balance)(UIWindow*);
};

std::ostream& operator<<(std::ostream& out, const BadgeCase& c) { return out << c.name; }

class LateAnswerBadgeTest : public RewardsTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(LateAnswerBadgeTest, TheBadgeOnScreenShowsThePaidCoins) {
  const BadgeCase& c = GetParam();
  StartAtMainMenu();
  for (const auto& [button, opens] : c.hops) OpenByTap(button, opens);
  const int before = Coins();
  OpenByTap(c.badge, Window::CoinShopUIScene);
  engine::GameObject* pack = engine::GameObject::Find("Pack499");
  ASSERT_NE(pack, nullptr);
  ASSERT_TRUE(engine::TapOn(backend, *Ovrant::Common::Utility::Util::FindChild(pack, "BuyButton")));
  PressBack();
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(c.window) && IsReady(c.window); }));
  engine::Text* balance = c.balance(WindowOf(c.window));
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(balance->text(), Ovrant::Common::Utility::Util::FormatGold(before));

  HostSays("OnPaySuccess", "tarnwick.zuzarudo.free.499");
  ASSERT_EQ(Coins(), before + 27500);
  EXPECT_EQ(balance->text(), Ovrant::Common::Utility::Util::FormatGold(before + 27500));
  // A free video's coins, reported while the coin shop's handler is still
  // the registered one, show here as well.
  host->videoReady = true;
  OpenByTap(c.badge, Window::CoinShopUIScene);
  TapButton("WatchVideo");
  StepSeconds(0.5f);  // the back key takes one press in half a second
  PressBack();
  ASSERT_TRUE(StepUntil([&] { return IsCurrent(c.window) && IsReady(c.window); }));
  HostSays("PlayVedioCallBack");
  EXPECT_EQ(balance->text(), Ovrant::Common::Utility::Util::FormatGold(before + 27600));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LateAnswerBadgeTest,
    ::testing::Values(
        BadgeCase{"MainMenu", {}, Window::MainUIScene, "CoinBadge",
                  [](UIWindow* w) { return static_cast<MainUIScene*>(w)->coinText.get(); }},
        BadgeCase{"Difficulty",
                  {{"StartButton", Window::LevelChooseUIScene}, {"Mode501", Window::DifficultyChooseUIScene}},
                  Window::DifficultyChooseUIScene, "CoinBadge",
                  [](UIWindow* w) { return static_cast<DifficultyChooseUIScene*>(w)->coinText.get(); }},
        BadgeCase{"DartShop", {{"ShopButton", Window::ShopUIScene}}, Window::ShopUIScene, "OwnGold",
                  [](UIWindow* w) { return static_cast<ShopUIScene*>(w)->ownGoldText.get(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A new run: only the preference store carries over.
TEST_F(RewardsTest, TheAdsRemovedStateIsReadBackOnTheNextRun) {
  engine::PreferenceStore::Shared().SetInt(SDKManager::kRemoveAdKey, 1);
  StartAtMainMenu();
  EXPECT_FALSE(Menu()->removeAdsBtn->interactable());
  EXPECT_FLOAT_EQ(Menu()->bottomPanel->anchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace e2e_menus
