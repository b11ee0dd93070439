#pragma once
// The coin shop: six coin packs sold for money, and coins for a watched
// rewarded video. Every successful purchase also removes ads.

#include <array>
#include <cstdint>
#include <string>

#include "common/ui/ui_window.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Ovrant::Darts::GameLogic::UI {

class CoinShopUIScene : public Common::UI::UIWindow {
 public:
  struct CoinPack {
    const char* productId;
    int32_t coins;
  };
  // In the order pay callbacks are matched against.
  static const std::array<CoinPack, 6> kCoinPacks;

  engine::Ref<engine::Text> coinText;

  void BeforeEnterWindow() override;

  void OnBuy199();
  void OnBuy499();
  void OnBuy999();
  void OnBuy1999();
  void OnBuy4999();
  void OnBuy9999();
  void OnPaySuccess(const std::string& s);
  void OnPayFailed(const std::string& s);
  void OnWatchVideo();
  void OnVideoSuccess();
  void OnBack();

  // The coins a product id grants; 0 for an id that is no coin pack.
  static int32_t CoinsOf(const std::string& productId);

 private:
  void BuyPack(int index);
  void RefreshCoins();
  void PlayTap();
  void Toast(const std::string& message);
};

}  // namespace Ovrant::Darts::GameLogic::UI
