/*
 * Builds the full-cover window in which the player buys coin packs or watches a video for free
 * coins. The builder creates the CoinShopUIScene component first, then passes it to the header,
 * the pack cards and the video offer, which bind their buttons to its methods. The header also
 * hands the component its balance text. Names, prices and pictures of the packs come from a table
 * here, while the coin amounts come from the component's own pack list, matched by position.
 */
#include "content/windows/coin_shop_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/ui/ui_manager.h"
#include "common/util.h"
#include "content/windows/coin_amount.h"
#include "content/windows/popup_kit.h"
#include "darts/core/game_configuration.h"
#include "darts/core/game_frame.h"
#include "darts/ui/screens/coin_shop_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"

namespace Ovrant::Darts::Content::Windows {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using GameLogic::UI::CoinShopUIScene;

namespace {

// One row of the shop's table. The coin amount is not kept here: it is read from
// CoinShopUIScene::kCoinPacks at the same index, so the two lists must stay in the same order, and
// that list must have an entry for each card.
struct PackCard {
  const char* name;
  const char* price;
  int pileCoins;  // coins in the picture, more for the bigger packs
  void (CoinShopUIScene::*buy)();
};

// In the order of the coin packs; the prices are what the store charges.
constexpr std::array<PackCard, 6> kPackCards = {{
    {"Pack199", "$1.99", 1, &CoinShopUIScene::OnBuy199},
    {"Pack499", "$4.99", 2, &CoinShopUIScene::OnBuy499},
    {"Pack999", "$9.99", 3, &CoinShopUIScene::OnBuy999},
    {"Pack1999", "$19.99", 4, &CoinShopUIScene::OnBuy1999},
    {"Pack4999", "$49.99", 5, &CoinShopUIScene::OnBuy4999},
    {"Pack9999", "$99.99", 6, &CoinShopUIScene::OnBuy9999},
}};

// The result is a copy, taken while the window is built, so returning a field of the temporary
// configuration is fine. The label made from it is not refreshed by this code if the configuration
// changes later.
int32_t VideoReward() {
  // Built without a game frame (a preview), the window shows the default reward.
  if (!GameLogic::Core::GameFrame::HasInstance()) return GameLogic::Core::GameConfiguration().watchVideoGold;
  return GameLogic::Core::GameFrame::Instance()->Configuration().watchVideoGold;
}

void BuildHeader(CoinShopUIScene* shop, engine::Transform* window) {
  GameObject* header = Element("Header", window, {0.5f, 1.0f}, {1080.0f, 210.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
  AddBleedFill(header, Palette::kHeader);
  // Far wider than the 1080 header, so that the line runs on past its sides on a wide screen, as
  // the bleeding fill behind it does.
  GameObject* rule = Element("Rule", header->transform(), {0.5f, 0.0f}, {3000.0f, 6.0f}, {0.0f, 0.0f});
  AddFill(rule, Palette::kGold);

  LabelledButton back = MakeBackButton(header->transform(), {0.0f, 0.5f}, {100.0f, 0.0f});
  Bind(back.button, shop, &CoinShopUIScene::OnBack);

  GameObject* title = Element("Title", header->transform(), {0.5f, 0.5f}, {520.0f, 120.0f}, {-100.0f, 0.0f});
  AddText(title, "COIN SHOP", 76, Palette::kGold);

  GameObject* badge = Element("Coins", header->transform(), {1.0f, 0.5f}, {390.0f, 104.0f}, {-230.0f, 0.0f});
  AddPlate(badge, Palette::kInset);
  MakeCoinIcon("Coin", badge->transform(), {0.0f, 0.5f}, 72.0f, {48.0f, 0.0f});
  // Pinned by its right edge, the text covers 96 to 370 of the 390-wide badge. The coin ends at
  // 84, so a long balance shrinks before it can touch the coin.
  GameObject* amount = Element("CoinText", badge->transform(), {1.0f, 0.5f}, {274.0f, 100.0f}, {-20.0f, 0.0f},
                               {1.0f, 0.5f});
  shop->coinText = AddCoinAmount(amount, 44, Palette::kText, TextAnchor::MiddleRight);
}

// A pile of coins, one more for each bigger pack: a row of up to three,
// then two, then one on top.
void BuildCoinPile(engine::Transform* card, int coins) {
  // The rows hold at most 3 + 2 + 1 = 6 coins; a larger pileCoins would still draw six.
  GameObject* pile = Element("Pile", card, {0.5f, 1.0f}, {300.0f, 170.0f}, {0.0f, -30.0f}, {0.5f, 1.0f});
  constexpr int kRowSizes[] = {3, 2, 1};
  int left = coins;
  for (int row = 0; row < 3 && left > 0; ++row) {
    // The last row takes what is left: 4 coins give rows of 3 and 1, 5 give 3 and 2.
    const int inRow = std::min(left, kRowSizes[row]);
    for (int i = 0; i < inRow; ++i) {
      // Centres the row whatever its length: three coins stand at -74, 0 and 74, two at -37 and
      // 37, one at 0. Coins are 90 wide but 74 apart, so they overlap.
      const float x = (static_cast<float>(i) - (inRow - 1) * 0.5f) * 74.0f;
      MakeCoinIcon("Coin", pile->transform(), {0.5f, 0.0f}, 90.0f, {x, 50.0f + row * 40.0f});
    }
    left -= inRow;
  }
}

// The card is made at the centre of the grid; its final place comes from the grid's RowLayout, so
// the order of the calls decides where a pack appears.
void BuildPackCard(CoinShopUIScene* shop, engine::Transform* grid, const PackCard& card, int32_t coins) {
  GameObject* plate = Element(card.name, grid, {0.5f, 0.5f}, {480.0f, 430.0f}, {0.0f, 0.0f});
  AddPlate(plate, Palette::kPanel);
  AddOutline(Stretched("Edge", plate->transform()), Palette::kPanelEdge);
  BuildCoinPile(plate->transform(), card.pileCoins);

  GameObject* amount = Element("Amount", plate->transform(), {0.5f, 0.5f}, {440.0f, 90.0f}, {0.0f, -35.0f});
  AddText(amount, Common::Utility::Util::FormatGold(coins), 64, Palette::kGold);

  LabelledButton buy = MakeButton("BuyButton", plate->transform(), {0.5f, 0.0f}, {380.0f, 120.0f}, {0.0f, 90.0f},
                                  Palette::kGreen, card.price, 54);
  Bind(buy.button, shop, card.buy);
}

void BuildVideoOffer(CoinShopUIScene* shop, engine::Transform* window) {
  // The button's own label stays empty, because the play sign, the two-line text and the reward
  // are laid out as separate children.
  LabelledButton video = MakeButton("WatchVideo", window, {0.5f, 0.0f}, {980.0f, 190.0f}, {0.0f, 200.0f},
                                    Palette::kBlue, "", 10);
  Bind(video.button, shop, &CoinShopUIScene::OnWatchVideo);
  GameObject* play = Element("Play", video.object->transform(), {0.0f, 0.5f}, {120.0f, 120.0f}, {110.0f, 0.0f});
  AddFill(play, Palette::kText)->sprite = DiscSprite();
  GameObject* mark = Element("Mark", play->transform(), {0.5f, 0.5f}, {50.0f, 56.0f}, {6.0f, 0.0f});
  AddFill(mark, Palette::kBlue)->sprite = PlaySprite();

  GameObject* label = Element("Label", video.object->transform(), {0.0f, 0.5f}, {560.0f, 150.0f}, {200.0f, 0.0f},
                              {0.0f, 0.5f});
  AddText(label, "WATCH A VIDEO\nFOR FREE COINS", 50, Palette::kText, TextAnchor::MiddleLeft);
  GameObject* reward = Element("Reward", video.object->transform(), {1.0f, 0.5f}, {220.0f, 100.0f}, {-40.0f, 0.0f},
                               {1.0f, 0.5f});
  AddText(reward, "+" + std::to_string(VideoReward()), 60, Palette::kGold, TextAnchor::MiddleRight);
}

void BuildCoinShopWindow(engine::Scene&) {
  GameObject* window = BeginWindowScene("CoinShopUIScene");
  auto* shop = window->AddComponent<CoinShopUIScene>();
  shop->windowMode = CoinShopUIScene::EWindowMode::FullCover;

  GameObject* backdrop = Stretched("Backdrop", window->transform());
  // Attached to the window itself rather than to the safe content, so it also covers the margins,
  // and it catches touches that miss the buttons.
  AddFill(backdrop, Palette::kBackdrop)->raycastTarget = true;
  engine::Transform* inside = SafeContent(window);
  BuildHeader(shop, inside);

  GameObject* grid = Element("Packs", inside, {0.5f, 0.5f}, {1000.0f, 1350.0f}, {0.0f, 45.0f});
  auto* layout = grid->AddComponent<RowLayout>();
  layout->columns = 2;
  // Cards of 480 by 430 on this pitch leave gaps of 20. Six cards in two columns make three rows,
  // which is the grid's 1350 height.
  layout->pitch = {500.0f, 450.0f};
  for (size_t i = 0; i < kPackCards.size(); ++i) {
    BuildPackCard(shop, grid->transform(), kPackCards[i], CoinShopUIScene::kCoinPacks[i].coins);
  }
  BuildVideoOffer(shop, inside);
  FinishWindowScene(window);
}

}  // namespace

// The path is the common scene folder followed by the enum value's name, so renaming the enum
// value also moves the scene.
void RegisterCoinShopWindowScene() {
  const std::string path = std::string(Common::UI::UIManager::kUISceneFolder) +
                           Common::UI::UIManager::EnumName(Common::UI::UIManager::EUISceneEnum::CoinShopUIScene);
  engine::SceneRegistry::Register(path, BuildCoinShopWindow);
}

}  // namespace Ovrant::Darts::Content::Windows
