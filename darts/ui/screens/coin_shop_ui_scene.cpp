/*
 * Sells coin packs through the store and gives coins for a video, both by way of handlers set on
 * the shared SDK bridge. A buy button registers the pay handlers and then asks for a product id;
 * the answer returns to OnPaySuccess or OnPayFailed, which leave the granting to StorePurchases. A
 * video's reward is credited to the profile right here. Successful answers end by rewriting the
 * balance text.
 */
#include "darts/ui/screens/coin_shop_ui_scene.h"

#include "common/game_log.h"
#include "common/util.h"
#include "darts/audio/audio_manager.h"
#include "darts/core/game_const_define.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "darts/ui/screens/store_purchases.h"
#include "engine/ui/text.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

using Common::SDKManager;
using Core::GameConstDefine;
using Core::GameFrame;

// The buy buttons pick their pack by position, so the order has to match the indices they pass.
// OnBuy999 calls BuyPack(2), which asks for buyCoin999, worth 60000 coins; swapping rows would
// make a button sell another pack.
const std::array<CoinShopUIScene::CoinPack, 6> CoinShopUIScene::kCoinPacks = {{
    {GameConstDefine::buyCoin199, 11000},
    {GameConstDefine::buyCoin499, 27500},
    {GameConstDefine::buyCoin999, 60000},
    {GameConstDefine::buyCoin1999, 125000},
    {GameConstDefine::buyCoin4999, 375000},
    {GameConstDefine::buyCoin9999, 850000},
}};

int32_t CoinShopUIScene::CoinsOf(const std::string& productId) {
  for (const CoinPack& pack : kCoinPacks) {
    if (productId == pack.productId) return pack.coins;
  }
  return 0;
}

void CoinShopUIScene::BeforeEnterWindow() { RefreshCoins(); }

void CoinShopUIScene::OnBuy199() { BuyPack(0); }
void CoinShopUIScene::OnBuy499() { BuyPack(1); }
void CoinShopUIScene::OnBuy999() { BuyPack(2); }
void CoinShopUIScene::OnBuy1999() { BuyPack(3); }
void CoinShopUIScene::OnBuy4999() { BuyPack(4); }
void CoinShopUIScene::OnBuy9999() { BuyPack(5); }

void CoinShopUIScene::BuyPack(int index) {
  PlayTap();
  SDKManager* bridge = SDKManager::GetInstance();
  if (!bridge) return;
  // The handlers outlive the window's visit: a late answer from the store is
  // still credited here, unless another window has registered since.
  engine::Ref<CoinShopUIScene> self(this);
  bridge->onPaySuccessDelegate = [self](const std::string& s) {
    if (self) self->OnPaySuccess(s);
  };
  bridge->onPayFailedDelegate = [self](const std::string& s) {
    if (self) self->OnPayFailed(s);
  };
  SDKManager::Buy(kCoinPacks[static_cast<size_t>(index)].productId);
}

void CoinShopUIScene::OnPaySuccess(const std::string& s) {
  // A pack answered again pays nothing, so it says nothing either.
  if (CoinsOf(s) == 0 || StorePurchases::WouldGrant(s)) Toast("purchase success");
  // The coins are paid before ads are removed, so a failing host request
  // cannot cost them.
  // A pack answered twice is the purchases' own complaint; this is for ids that name no pack.
  if (!StorePurchases::PaySuccess(s).Granted() && CoinsOf(s) == 0)
    Common::GameLog::LogError("Pay success but id is not match: " + s, this);
  RefreshCoins();
}

void CoinShopUIScene::OnPayFailed(const std::string& s) {
  StorePurchases::PayFailed(s);
  Toast("purchase failed");
}

void CoinShopUIScene::OnWatchVideo() {
  PlayTap();
  // Checked before the handler is replaced, so a tap with no video ready leaves the bridge's
  // current handler in place.
  if (!SDKManager::IsVedioAble()) {
    Toast("Video is not available");
    return;
  }
  SDKManager* bridge = SDKManager::GetInstance();
  if (!bridge) return;
  engine::Ref<CoinShopUIScene> self(this);
  bridge->onVideoSuccessDelegate = [self] {
    if (self) self->OnVideoSuccess();
  };
  SDKManager::PlayVedio();
}

void CoinShopUIScene::OnVideoSuccess() {
  GameFrame* frame = GameFrame::Instance();
  // The amount is read when the video reports success, and the message and the credit share that
  // one value.
  const int32_t reward = frame->Configuration().watchVideoGold;
  Toast("reward " + std::to_string(reward) + " coins!");
  if (auto* profile = frame->playerProfile()) profile->GainGold(reward);
  RefreshCoins();
}

void CoinShopUIScene::OnBack() {
  PlayTap();
  CloseWindow();
}

void CoinShopUIScene::RefreshCoins() {
  GameFrame* frame = GameFrame::Instance();
  auto* profile = frame ? frame->playerProfile() : nullptr;
  if (coinText && profile) coinText->set_text(Common::Utility::Util::FormatGold(profile->Gold()));
}

void CoinShopUIScene::PlayTap() {
  GameFrame* frame = GameFrame::Instance();
  if (frame && frame->audioManager) frame->audioManager->PlaySound2D(Darts::Common::Audio::AudioManager::SFX_TAP);
}

void CoinShopUIScene::Toast(const std::string& message) {
  if (GameFrame* frame = GameFrame::Instance()) frame->ShowMessage(message);
}

}  // namespace Ovrant::Darts::GameLogic::UI
