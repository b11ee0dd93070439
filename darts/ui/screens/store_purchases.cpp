#include "darts/ui/screens/store_purchases.h"

#include "common/game_log.h"
#include "common/ui/ui_manager.h"
#include "darts/core/game_const_define.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "darts/ui/screens/coin_shop_ui_scene.h"
#include "darts/ui/screens/dart_shop_ui_scene.h"
#include "engine/prefs/preference_store.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

using Common::SDKManager;
using Common::UI::UIManager;
using Core::GameConstDefine;

namespace {

Battle::Player::PlayerProfile* Profile() {
  Core::GameFrame* frame = Core::GameFrame::Instance();
  return frame ? frame->playerProfile() : nullptr;
}

// The dart shop while it waits for the dart product's answer, else null. The
// shop remembers the skin that was selected when it asked (buyDartID).
ShopUIScene* DartShopAwaitingAnswer() {
  UIManager* manager = UIManager::Instance();
  auto* shop = manager ? dynamic_cast<ShopUIScene*>(manager->GetUIWindow(UIManager::EUISceneEnum::ShopUIScene))
                       : nullptr;
  return shop && shop->awaitingDartAnswer ? shop : nullptr;
}

bool IsDartProduct(const std::string& productId) { return productId == GameConstDefine::buyItemString; }

}  // namespace

StorePurchases::Grant StorePurchases::PaySuccess(const std::string& productId) {
  Grant grant;
  Battle::Player::PlayerProfile* profile = Profile();
  SDKManager* bridge = SDKManager::GetInstance();
  const auto grantAll = [&] {
    if (const int32_t coins = CoinShopUIScene::CoinsOf(productId); coins > 0) {
      // Paid once for each purchase asked: a host that repeats its answer, or
      // replays an old one, pays nothing more.
      if (bridge && bridge->TakeOpenPurchase(productId)) {
        grant.coins = coins;
        if (profile) profile->GainGold(coins);
      } else {
        Common::GameLog::LogError("Pay success for " + productId + " answers no purchase asked for; no coins granted");
      }
    } else {
      // Any other answer (a dart, the ad removal) closes its purchase too, so that
      // no count is left open for ever.
      if (bridge) bridge->TakeOpenPurchase(productId);
    }
    if (IsDartProduct(productId)) {
      // Granted once: a repeated answer finds the shop no longer waiting and
      // no skin kept. A skin kept but no shop waiting was asked in an earlier run.
      engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();
      if (ShopUIScene* shop = DartShopAwaitingAnswer()) {
        shop->awaitingDartAnswer = false;
        grant.dart = shop->buyDartID;
      } else if (prefs.HasKey(kAwaitedDartKey)) {
        grant.dart = prefs.GetInt(kAwaitedDartKey);
      }
      prefs.DeleteKey(kAwaitedDartKey);
      if (grant.dart && profile) profile->BuyDart(*grant.dart);
    }
    SDKManager::KeepAdRemoved();
  };
  // One save for the whole purchase: the order closed, what it bought and the ads
  // removed reach storage together, so a crash in between can neither lose what was
  // paid for (the order closed, the coins not yet given) nor keep half of it.
  if (profile) {
    profile->ChangeTogether(grantAll);
  } else {
    engine::PreferenceStore::SaveTogether together(engine::PreferenceStore::Shared());
    grantAll();
  }
  SDKManager::HideBanner();
  SDKManager::HomeShowInterstitial(0);
  return grant;
}

void StorePurchases::PayFailed(const std::string& productId) {
  const bool namesAnotherProduct =
      CoinShopUIScene::CoinsOf(productId) > 0 || productId == GameConstDefine::removeAdItemString;
  if (namesAnotherProduct) return;
  if (ShopUIScene* shop = DartShopAwaitingAnswer()) shop->awaitingDartAnswer = false;
  engine::PreferenceStore& prefs = engine::PreferenceStore::Shared();
  if (prefs.HasKey(kAwaitedDartKey)) {
    prefs.DeleteKey(kAwaitedDartKey);
    prefs.Save();
  }
}

bool StorePurchases::WouldGrant(const std::string& productId) {
  const SDKManager* bridge = SDKManager::GetInstance();
  const bool coinPackAsked = CoinShopUIScene::CoinsOf(productId) > 0 && bridge && bridge->HasOpenPurchase(productId);
  const bool dartAsked = DartShopAwaitingAnswer() || engine::PreferenceStore::Shared().HasKey(kAwaitedDartKey);
  return coinPackAsked || (IsDartProduct(productId) && dartAsked);
}

void StorePurchases::AskForDart(int32_t dartId) {
  // Buy saves the open order, and this with it, before the host is asked.
  engine::PreferenceStore::Shared().SetInt(kAwaitedDartKey, dartId);
  SDKManager::Buy(GameConstDefine::buyItemString);
}

}  // namespace Ovrant::Darts::GameLogic::UI
