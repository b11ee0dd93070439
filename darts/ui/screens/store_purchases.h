#pragma once
// What a successful store purchase gives, wherever its answer lands. The
// bridge has one pair of pay handlers, and the window that asked the store
// last holds them: it hears every answer from then on, including the answer
// to what another window bought before (a coin pack bought in the coin shop
// and answered at the main menu, the dart product answered in the options).
// So no window grants by itself: each hands the answer here, and the product
// id alone decides what is granted, once.

#include <cstdint>
#include <optional>
#include <string>

namespace Ovrant::Darts::GameLogic::UI {

class StorePurchases {
 public:
  StorePurchases() = delete;

  struct Grant {
    int32_t coins = 0;             // paid to the player (a coin pack)
    std::optional<int32_t> dart;   // given to the player (the dart product)
    bool Granted() const { return coins > 0 || dart.has_value(); }
  };

  // A successful purchase of `productId`: pays a coin pack's coins, or gives
  // the dart the dart shop is waiting for (the dart product), and then
  // removes ads, as every successful purchase does. The order closed, the
  // coins or the dart and the ads-removed state are stored in one save,
  // before the ad-removal requests go to the host.
  static Grant PaySuccess(const std::string& productId);

  // A failed purchase: the dart shop stops waiting, unless the failure names
  // another product.
  static void PayFailed(const std::string& productId);

  // Whether PaySuccess would grant coins or a dart for `productId` now. The
  // options window tells a purchase's answer from a restore report with it.
  static bool WouldGrant(const std::string& productId);

  // Asks the store for the dart product, for skin `dartId`. The skin is kept
  // with the profile in the same save as the open order, so an answer that
  // comes in a later run (the game stopped before the store answered) still
  // gives that skin, once.
  static void AskForDart(int32_t dartId);

  // Where the skin asked for is kept until the answer.
  static constexpr const char* kAwaitedDartKey = "awaited_dart_id";
};

}  // namespace Ovrant::Darts::GameLogic::UI
