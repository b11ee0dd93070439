/*
 * Builds the list of dart cells once, when the window is created, and then runs everything from
 * the selected one. A tap on a cell reaches OnItemSelected, which moves the highlight, puts the
 * skin on the preview and lets RefreshButton set the buttons from the profile. The profile decides
 * what is owned and in use; the marks on the cells only mirror it, so each change to the profile
 * is followed by a refresh. Money purchases leave through the SDK bridge and are granted by
 * StorePurchases, while coin purchases are settled here.
 */
#include "darts/ui/screens/dart_shop_ui_scene.h"

#include <string>

#include "common/ui/ui_manager.h"
#include "common/util.h"
#include "darts/core/game_const_define.h"
#include "darts/core/game_frame.h"
#include "darts/core/player_profile.h"
#include "darts/ui/screens/store_purchases.h"
#include "darts/ui/shop_show_scene_control.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "platform/sdk_manager.h"

namespace Ovrant::Darts::GameLogic::UI {

using Common::SDKManager;
using Common::UI::UIManager;
using Core::GameConstDefine;
using Core::GameFrame;

namespace {

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

// Nothing else stores a cell's state: the image's own active flag is the state, and a cell lacking
// the image reports false.
bool IsShown(const engine::Ref<engine::Image>& image) { return image && image->gameObject()->activeSelf(); }

}  // namespace

// ---- ShopItem ---------------------------------------------------------------

void ShopItem::RemapReferences(const engine::CloneMap& map) {
  // A copied cell starts with the template's references. Remapping points them at the copy's own
  // images; otherwise highlighting one cell would act on the template's. The parent needs no
  // remapping because SetData assigns it.
  itemIcon = map.Remap(itemIcon);
  highlightImg = map.Remap(highlightImg);
  useImg = map.Remap(useImg);
}

void ShopItem::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) {
    engine::Ref<ShopItem> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
}

// The cell keeps its own copy of the dart, which selection and purchase read later. If the icon
// texture does not load, the sprite already there stays.
void ShopItem::SetData(const Core::DartType& dartType, ShopUIScene* shop) {
  data = dartType;
  parent = shop;
  if (!itemIcon) return;
  if (auto icon = engine::Resources::LoadAsset<engine::Texture>(dartType.dartIcon)) {
    itemIcon->sprite = engine::Sprite::FromTexture(icon, dartType.dartIcon);
  }
}

void ShopItem::Selected() { SetShown(highlightImg, true); }
void ShopItem::UnSeleceted() { SetShown(highlightImg, false); }
void ShopItem::Use() { SetShown(useImg, true); }
void ShopItem::Unuse() { SetShown(useImg, false); }
bool ShopItem::isSelected() const { return IsShown(highlightImg); }
bool ShopItem::isInUse() const { return IsShown(useImg); }

void ShopItem::OnClick() {
  if (parent) parent->OnItemSelected(this);
}

// ---- ShopUIScene ------------------------------------------------------------

void ShopUIScene::OnAwake() {
  GameFrame* frame = GameFrame::Instance();
  if (!frame) return;
  // The profile and the showcase are fetched before any cell is made, because AddCell compares
  // each dart with the one in use and the selection below applies a texture to the preview.
  dartConfig = &frame->Configuration().dartConfiguration;
  playerProfile = frame->playerProfile();
  shopShowControl = frame->ShopShowControl();
  allDartList = dartConfig->allDartList;

  FitPreviewImage();
  if (panelRectTrans) {
    // The resting place is read from the layout, and the hidden one differs only in x, so the
    // slide is horizontal. With offset 1300 and a panel resting at (0, 40), hidePos is (-1300,
    // 40).
    showPos = panelRectTrans->anchoredPosition();
    hidePos = engine::Vec2(-offset, showPos.y);
  }

  ShopItem* defaultCell = AddCell(dartConfig->defaultDart);
  for (const Core::DartType& dart : allDartList) AddCell(dart);
  OnItemSelected(defaultCell);

  if (goldBtnText) goldBtnText->set_text(std::to_string(frame->Configuration().dartPayGold));
}

void ShopUIScene::FitPreviewImage() {
  if (!showImage) return;
  // Without a showcase there is nothing to show: a blank picture would
  // glare white.
  const bool hasPreview = shopShowControl && shopShowControl->showCamera && shopShowControl->showCamera->targetTexture;
  showImage->set_enabled(hasPreview);
  if (!hasPreview) return;
  engine::Camera* camera = shopShowControl->showCamera.get();
  showImage->renderTexture = camera->targetTexture;
  engine::RectTransform* rect = showImage->rectTransform();
  const float aspect = camera->aspect();
  // The width is kept and the height follows from the camera's aspect, so the picture is not
  // stretched: a width of 600 at aspect 1.5 gives a height of 400. The test on aspect keeps a zero
  // out of the division.
  if (rect && aspect > 0.0f) rect->set_sizeDelta({rect->sizeDelta().x, rect->sizeDelta().x / aspect});
}

ShopItem* ShopUIScene::AddCell(const Core::DartType& dartType) {
  if (!scrollItem) return nullptr;
  ShopItem* cell = engine::Instantiate(*scrollItem.get(), scrollParent.get());
  cell->SetData(dartType, this);
  // The copy is brought to a known state whatever the template shows. MarkInUse has to come after
  // Unuse, which would wipe the mark again.
  cell->UnSeleceted();
  cell->Unuse();
  cell->gameObject()->SetActive(true);
  if (playerProfile && dartType.id == playerProfile->curUseDartID()) MarkInUse(cell);
  items_.push_back(engine::Ref<ShopItem>(cell));
  return cell;
}

void ShopUIScene::MarkInUse(ShopItem* item) {
  // The old mark is cleared before the new one is set, so marking the cell already in use still
  // leaves its mark on.
  if (curUseItem) curUseItem->Unuse();
  item->Use();
  curUseItem = item;
}

void ShopUIScene::BeforeEnterWindow() {
  if (shopShowControl) shopShowControl->Show();
  RefreshOwnGold();
}

void ShopUIScene::BeforeLeaveWindow() {
  if (shopShowControl) shopShowControl->Hide();
}

// Placing the panel at its start first makes the slide independent of where an earlier animation
// left it. Without a panel the routine still waits one frame before it ends.
engine::Routine ShopUIScene::Slide(engine::Vec2 from, engine::Vec2 to, engine::Ease ease) {
  if (!panelRectTrans) {
    co_await engine::NextFrame();
    co_return;
  }
  panelRectTrans->set_anchoredPosition(from);
  co_await engine::TweenAnchorPos(panelRectTrans.get(), to, enterDuration).SetEase(ease);
}

engine::Routine ShopUIScene::EnterAnimation() { return Slide(hidePos, showPos, enterType); }
engine::Routine ShopUIScene::RevertAnimation() { return Slide(hidePos, showPos, enterType); }
engine::Routine ShopUIScene::ExitAnimation() { return Slide(showPos, hidePos, leaveType); }

void ShopUIScene::OnItemSelected(ShopItem* item) {
  // A tap on the cell already selected changes nothing, which also spares reloading its texture.
  if (!item || item == currentSelected.get()) return;
  if (currentSelected) currentSelected->UnSeleceted();
  item->Selected();
  currentSelected = item;
  if (shopShowControl) {
    if (auto texture = engine::Resources::LoadAsset<engine::Texture>(item->data.dartTexture)) {
      shopShowControl->ApplyTexture(texture);
    }
  }
  RefreshButton(item);
}

void ShopUIScene::RefreshButton(ShopItem* item) {
  if (!item || !playerProfile) return;
  // Three states follow from the profile. A skin not owned shows the money price and the coin
  // button; an owned one shows "Use" and hides the coin button; the one in use shows "Using" and
  // cannot be pressed.
  const bool owned = playerProfile->IsDartOwned(item->data.id);
  const bool inUse = owned && item->data.id == playerProfile->curUseDartID();
  if (buttonText) buttonText->set_text(!owned ? kMoneyPriceText : inUse ? kUsingText : kUseText);
  if (buyButton) buyButton->set_interactable(!inUse);
  if (buyButtonGold) buyButtonGold->gameObject()->SetActive(!owned);
  RefreshOwnGold();
}

void ShopUIScene::OnButtonClick() {
  ShopItem* item = currentSelected.get();
  if (!item || !playerProfile) return;
  if (playerProfile->IsDartOwned(item->data.id)) {
    // The profile is changed first, because RefreshButton reads the id back from it to show
    // "Using".
    playerProfile->curUseDartID(item->data.id);
    RefreshButton(item);
    MarkInUse(item);
    return;
  }
  SDKManager* bridge = SDKManager::GetInstance();
  if (!bridge) return;
  engine::Ref<ShopUIScene> self(this);
  // Both handlers are set before the store is asked, and they replace those of whichever window
  // asked before.
  bridge->onPaySuccessDelegate = [self](const std::string& s) {
    if (self) self->OnPaySuccess(s);
  };
  bridge->onPayFailedDelegate = [self](const std::string& s) {
    if (self) self->OnPayFailed(s);
  };
  buyDartID = item->data.id;
  awaitingDartAnswer = true;
  StorePurchases::AskForDart(buyDartID);
}

void ShopUIScene::OnGoldButtonClick() {
  ShopItem* item = currentSelected.get();
  if (!item || !playerProfile) return;
  const int32_t price = GameFrame::Instance()->Configuration().dartPayGold;
  // A balance equal to the price is enough: at a price of 500, 500 coins buy the skin and 499 do
  // not. Ownership is not tested here, because RefreshButton hides this button for owned skins.
  if (playerProfile->Gold() < price) {
    Toast("You don't have enough coins");
    return;
  }
  // The coins and the skin they buy are saved together: a crash between two saves
  // would keep the payment without the skin.
  playerProfile->ChangeTogether([&] {
    playerProfile->ConsumeGold(price);
    Toast("purchase success");
    playerProfile->BuyDart(item->data.id);
  });
  // The skin is now owned but not yet in use, so the button changes from the price to "Use".
  RefreshButton(item);
}

void ShopUIScene::Back() { CloseWindow(); }

void ShopUIScene::OnClickCoin() {
  if (UIManager* manager = UIManager::Instance()) {
    manager->ShowUIWindow(UIManager::EUISceneEnum::CoinShopUIScene, true);
  }
}

void ShopUIScene::OnPaySuccess(const std::string& s) {
  Toast("purchase success");
  // Once this shop has asked the store, the answer to a coin pack bought
  // earlier arrives here too: the product id decides what it grants.
  StorePurchases::PaySuccess(s);
  // Refreshed separately because RefreshButton returns early when no cell is selected, and an
  // answer for a coin pack still changes the balance.
  RefreshOwnGold();
  RefreshButton(currentSelected.get());
}

void ShopUIScene::OnPayFailed(const std::string& s) {
  StorePurchases::PayFailed(s);
  Toast("purchase failed");
}

void ShopUIScene::OnVideoSuccess() {
  const int32_t reward = GameFrame::Instance()->Configuration().watchVideoGold;
  if (playerProfile) playerProfile->GainGold(reward);
  RefreshOwnGold();
  Toast("reward " + std::to_string(reward) + " coins");
}

void ShopUIScene::RefreshOwnGold() {
  if (ownGoldText && playerProfile) ownGoldText->set_text(Common::Utility::Util::FormatGold(playerProfile->Gold()));
}

void ShopUIScene::Toast(const std::string& message) {
  if (GameFrame* frame = GameFrame::Instance()) frame->ShowMessage(message);
}

}  // namespace Ovrant::Darts::GameLogic::UI
