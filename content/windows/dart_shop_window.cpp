/*
 * Builds the full-cover dart shop: a header with the coin balance, a large preview, two purchase
 * buttons and a list of skins. The skin assets are registered first, then the ShopUIScene
 * component is created, and each section binds its buttons to that component and stores in it the
 * texts, buttons and images it is to work with. The list holds just one hidden template cell,
 * which is handed over for copying. Vertical positions are measured from the header downwards and
 * from the bottom upwards, and the preview takes up the space between.
 */
#include "content/windows/dart_shop_window.h"

#include <string>

#include "common/ui/ui_manager.h"
#include "content/windows/dart_shop_skins.h"
#include "content/windows/coin_amount.h"
#include "content/windows/popup_kit.h"
#include "darts/core/game_configuration.h"
#include "darts/core/game_frame.h"
#include "darts/ui/screens/coin_balance_text.h"
#include "darts/ui/screens/dart_shop_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

namespace Ovrant::Darts::Content::Windows {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using GameLogic::UI::ShopItem;
using GameLogic::UI::ShopUIScene;

namespace {

constexpr float kCellSize = 226.0f;

// Returns a reference, so the defaults live in a static that outlasts the call; a local
// configuration would leave the caller with a dangling reference.
const GameLogic::Core::GameConfiguration& CurrentConfiguration() {
  // A window scene never raises the game frame itself: built without one
  // (a tool, a preview), it shows the configuration's defaults.
  static const GameLogic::Core::GameConfiguration kDefaults;
  if (!GameLogic::Core::GameFrame::HasInstance()) return kDefaults;
  return GameLogic::Core::GameFrame::Instance()->Configuration();
}

void BuildHeader(ShopUIScene* shop, engine::Transform* panel) {
  GameObject* header = Element("Header", panel, {0.5f, 1.0f}, {1080.0f, 210.0f}, {0.0f, 0.0f}, {0.5f, 1.0f});
  AddBleedFill(header, Palette::kHeader);
  GameObject* rule = Element("Rule", header->transform(), {0.5f, 0.0f}, {3000.0f, 6.0f}, {0.0f, 0.0f});
  AddFill(rule, Palette::kGold);

  LabelledButton back = MakeBackButton(header->transform(), {0.0f, 0.5f}, {100.0f, 0.0f});
  Bind(back.button, shop, &ShopUIScene::Back);

  GameObject* title = Element("Title", header->transform(), {0.5f, 0.5f}, {520.0f, 120.0f}, {-100.0f, 0.0f});
  AddText(title, "DART SHOP", 76, Palette::kGold);

  // The coin display doubles as the way into the coin shop.
  LabelledButton coins = MakeButton("OwnGold", header->transform(), {1.0f, 0.5f}, {390.0f, 104.0f}, {-230.0f, 0.0f},
                                    Palette::kInset, "", 44);
  // The amount sits between the coin and the "+", and shrinks to stay there.
  coins.label->alignment = TextAnchor::MiddleRight;
  // The label stretches with its button, so -174 makes it 390 - 174 = 216 wide, and the shift of 6
  // puts it at 93 to 309. The coin ends at 84 and the plus begins at 318, leaving 9 on each side.
  RectOf(coins.label->gameObject())->set_sizeDelta({-174.0f, 0.0f});
  RectOf(coins.label->gameObject())->set_anchoredPosition({6.0f, 0.0f});
  coins.label->gameObject()->AddComponent<GameLogic::UI::CoinBalanceText>();
  // The design size is read from the label here, before any fit has had a chance to shrink its
  // font.
  coins.label->gameObject()->AddComponent<FitTextWidth>()->designSize = coins.label->fontSize;
  MakeCoinIcon("Coin", coins.object->transform(), {0.0f, 0.5f}, 72.0f, {48.0f, 0.0f});
  GameObject* plus = Element("Plus", coins.object->transform(), {1.0f, 0.5f}, {64.0f, 64.0f}, {-40.0f, 0.0f});
  AddPlate(plus, Palette::kGreen);
  AddText(Stretched("Text", plus->transform()), "+", 56, Palette::kText);
  Bind(coins.button, shop, &ShopUIScene::OnClickCoin);
  shop->ownGoldText = coins.label;
  shop->ownGoldGo = coins.object;
}

// Under the header down to the buttons: on a taller screen the preview grows
// and the buttons and the list keep to the bottom.
constexpr float kPreviewTop = 245.0f;
// Both values leave 35 units of air: the header ends at 210 from the top, and the buttons, 170
// high around 675, end at 760 from the bottom.
constexpr float kPreviewBottom = 795.0f;

void BuildPreview(ShopUIScene* shop, engine::Transform* panel) {
  GameObject* frame = Element("PreviewFrame", panel, {0.5f, 1.0f}, {960.0f, 880.0f}, {0.0f, -kPreviewTop}, {0.5f, 1.0f});
  // The frame now stretches between the panel's top and bottom, so the height in sizeDelta becomes
  // a difference from the panel's. On a 1920-high panel that is 1920 - 1040 = 880, and each extra
  // unit of screen height goes to the preview. The size must therefore be set after the anchors.
  RectOf(frame)->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
  RectOf(frame)->set_sizeDelta({960.0f, -(kPreviewTop + kPreviewBottom)});
  AddPlate(frame, Palette::kInset);
  GameObject* glow = Element("Glow", frame->transform(), {0.5f, 0.5f}, {620.0f, 620.0f}, {0.0f, 0.0f});
  engine::Image* disc = AddFill(glow, engine::Color(0.25f, 0.35f, 0.7f, 0.22f));
  disc->sprite = DiscSprite();
  GameObject* picture = Element("ShowImage", frame->transform(), {0.5f, 0.5f}, {920.0f, 840.0f}, {0.0f, 0.0f});
  auto* image = picture->AddComponent<engine::RawImage>();
  // The picture is for viewing only, so touches pass through it. It gets no texture here; the
  // component receives the image instead.
  image->raycastTarget = false;
  shop->showImage = image;
  GameObject* edge = Stretched("Edge", frame->transform());
  AddOutline(edge, Palette::kPanelEdge);
}

void BuildButtons(ShopUIScene* shop, engine::Transform* panel) {
  GameObject* row = Element("Buttons", panel, {0.5f, 0.0f}, {1000.0f, 170.0f}, {0.0f, 675.0f});
  auto* layout = row->AddComponent<RowLayout>();
  layout->columns = 2;
  // The positions of -235 and 235 given to the buttons are the same 470 apart, which leaves 30
  // between two buttons of 440.
  layout->pitch = {470.0f, 0.0f};

  LabelledButton main = MakeButton("BuyButton", row->transform(), {0.5f, 0.5f}, {440.0f, 150.0f}, {-235.0f, 0.0f},
                                   Palette::kGreen, ShopUIScene::kMoneyPriceText, 60);
  Bind(main.button, shop, &ShopUIScene::OnButtonClick);
  shop->buyButton = main.button;
  shop->buttonText = main.label;

  LabelledButton gold = MakeButton("BuyButtonGold", row->transform(), {0.5f, 0.5f}, {440.0f, 150.0f}, {235.0f, 0.0f},
                                   Palette::kGold, "500", 60);
  gold.label->set_color(Palette::kDarkText);
  // Moves the price to the right to make room for the coin, which covers -148 to -72 from the
  // middle of the button.
  RectOf(gold.label->gameObject())->set_anchoredPosition({40.0f, 0.0f});
  MakeCoinIcon("Coin", gold.object->transform(), {0.5f, 0.5f}, 76.0f, {-110.0f, 4.0f});
  Bind(gold.button, shop, &ShopUIScene::OnGoldButtonClick);
  shop->buyButtonGold = gold.button;
  shop->goldBtnText = gold.label;
}

// The template cell, copied once per skin: a slot with the skin's picture, a
// gold ring while selected and a ribbon while in use.
ShopItem* BuildCellTemplate(engine::Transform* list) {
  GameObject* cell = Element("ScrollItem", list, {0.5f, 0.5f}, {kCellSize, kCellSize}, {0.0f, 0.0f});
  GameObject* slotObject = Stretched("Slot", cell->transform());
  engine::Image* slot = AddPlate(slotObject, Palette::kInset);
  // The cell object has no graphic of its own, so the slot picture has to catch the touches for
  // the button on it.
  slot->raycastTarget = true;
  auto* button = cell->AddComponent<engine::Button>();
  button->targetGraphic = slot;

  auto* item = cell->AddComponent<ShopItem>();
  GameObject* icon = Stretched("Icon", cell->transform(), 14.0f);
  item->itemIcon = AddFill(icon, Palette::kText);
  item->itemIcon->preserveAspect = true;

  // A negative inset lets the ring stand out 8 units on each side. That makes it 226 + 16 = 242
  // wide, just inside the list's pitch of 244, so the rings of neighbouring cells do not overlap.
  GameObject* highlight = Stretched("Highlight", cell->transform(), -8.0f);
  item->highlightImg = AddOutline(highlight, Palette::kGold);

  GameObject* ribbon = Element("InUse", cell->transform(), {0.5f, 0.0f}, {kCellSize - 20.0f, 50.0f}, {0.0f, 12.0f},
                               {0.5f, 0.0f});
  item->useImg = AddPlate(ribbon, Palette::kGreen);
  GameObject* ribbonText = Stretched("Text", ribbon->transform());
  AddText(ribbonText, "IN USE", 30, Palette::kText);

  // The template is itself a child of the list, so it is hidden to keep it from showing up as a
  // skin.
  cell->SetActive(false);
  return item;
}

void BuildList(ShopUIScene* shop, engine::Transform* panel) {
  GameObject* caption = Element("Caption", panel, {0.5f, 0.0f}, {900.0f, 70.0f}, {0.0f, 535.0f});
  AddText(caption, "CHOOSE YOUR DARTS", 40, Palette::kSoftText);

  // Hung by its top edge at 480, the tray reaches down to 160. The caption above covers 500 to 570
  // and the buttons start at 590, so a taller tray should grow downwards.
  GameObject* tray = Element("Tray", panel, {0.5f, 0.0f}, {1010.0f, 320.0f}, {0.0f, 480.0f}, {0.5f, 1.0f});
  AddPlate(tray, Palette::kPanel);
  GameObject* list = Element("ScrollParent", tray->transform(), {0.5f, 0.5f}, {960.0f, 280.0f}, {0.0f, 0.0f});
  auto* layout = list->AddComponent<RowLayout>();
  layout->columns = 4;
  // Four cells take 4 x 244 - 18 = 958 of the list's 960 width; a larger cell or gap needs a wider
  // list.
  layout->pitch = {kCellSize + 18.0f, kCellSize + 18.0f};
  shop->scrollParent = list->transform();
  shop->scrollItem = BuildCellTemplate(list->transform());
}

void BuildShopWindow(engine::Scene&) {
  // Done before anything else, so that the skins' paths can be resolved once the shop asks for
  // their pictures. It runs at each build and relies on repeated registration being allowed.
  RegisterDartSkinAssets(CurrentConfiguration().dartConfiguration);

  GameObject* window = BeginWindowScene("ShopUIScene");
  auto* shop = window->AddComponent<ShopUIScene>();
  shop->windowMode = ShopUIScene::EWindowMode::FullCover;
  shop->enterType = engine::Ease::OutQuint;
  shop->leaveType = engine::Ease::InQuint;

  GameObject* backdrop = Stretched("Backdrop", window->transform());
  AddFill(backdrop, Palette::kBackdrop)->raycastTarget = true;
  // The panel is a sibling of the backdrop, so moving the rectangle stored in panelRectTrans
  // leaves the backdrop in place.
  GameObject* panel = Stretched("Panel", window->transform());
  shop->panelRectTrans = RectOf(panel);

  engine::Transform* inside = SafeContent(panel);
  BuildHeader(shop, inside);
  BuildPreview(shop, inside);
  BuildButtons(shop, inside);
  BuildList(shop, inside);
  FinishWindowScene(window);
}

}  // namespace

// Uses the same path rule as the coin shop: the scene folder plus the enum value's name. The skins
// are not registered here but when the window is built.
void RegisterShopWindowScene() {
  const std::string path = std::string(Common::UI::UIManager::kUISceneFolder) +
                           Common::UI::UIManager::EnumName(Common::UI::UIManager::EUISceneEnum::ShopUIScene);
  engine::SceneRegistry::Register(path, BuildShopWindow);
}

}  // namespace Ovrant::Darts::Content::Windows
