#pragma once
// The dart shop: one cell per dart skin in a scrolling list, a turning 3D
// preview of the selected skin, and the buttons that buy a skin (with coins
// or with money) or put an owned one in use.

#include <cstdint>
#include <string>
#include <vector>

#include "common/ui/ui_window.h"
#include "darts/core/dart_configuration.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Ovrant::Darts::GameLogic {
class ShopShowSceneControl;
}

namespace Ovrant::Darts::GameLogic::Battle::Player {
class PlayerProfile;
}

namespace Ovrant::Darts::GameLogic::UI {

class ShopUIScene;

// One selectable cell of the shop's list. A button on the same object
// selects it; the cell binds that button itself, so copies of a template
// cell work without further wiring.
class ShopItem : public engine::Behaviour {
 public:
  ShopItem() = default;
  ShopItem(const ShopItem& other) = default;
  ENGINE_CLONEABLE(ShopItem)
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Image> highlightImg;
  engine::Ref<engine::Image> useImg;
  Core::DartType data;
  engine::Ref<ShopUIScene> parent;

  void Awake() override;

  void SetData(const Core::DartType& dartType, ShopUIScene* shop);
  void Selected();
  void UnSeleceted();
  void Use();
  void Unuse();
  void OnClick();

  bool isSelected() const;
  bool isInUse() const;
};

class ShopUIScene : public Common::UI::UIWindow {
 public:
  // The money price of a skin, as the store sells it.
  static constexpr const char* kMoneyPriceText = "$0.99";
  static constexpr const char* kUseText = "Use";
  static constexpr const char* kUsingText = "Using";

  engine::Ref<engine::RawImage> showImage;
  float offset = 1300.0f;
  float enterDuration = 0.5f;
  engine::Ref<engine::RectTransform> panelRectTrans;
  engine::Ease enterType = engine::Ease::OutQuint;
  engine::Ease leaveType = engine::Ease::InQuint;
  engine::Ref<engine::Transform> scrollParent;
  engine::Ref<ShopItem> scrollItem;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::Button> buyButtonGold;
  engine::Ref<engine::Text> goldBtnText;
  engine::Ref<engine::Text> ownGoldText;
  engine::Ref<engine::GameObject> ownGoldGo;

  // Taken from the game frame when the window is created.
  const Core::DartConfiguration* dartConfig = nullptr;
  Battle::Player::PlayerProfile* playerProfile = nullptr;
  engine::Ref<ShopShowSceneControl> shopShowControl;
  std::vector<Core::DartType> allDartList;

  engine::Ref<ShopItem> currentSelected;
  engine::Ref<ShopItem> curUseItem;
  engine::Vec2 showPos{0.0f};
  engine::Vec2 hidePos{0.0f};
  int32_t buyDartID = 0;
  // Set while the store has not yet answered the money purchase of buyDartID;
  // the answer grants that skin once, wherever it lands (StorePurchases).
  bool awaitingDartAnswer = false;

  void OnAwake() override;
  void BeforeEnterWindow() override;
  void BeforeLeaveWindow() override;
  engine::Routine EnterAnimation() override;
  engine::Routine ExitAnimation() override;
  engine::Routine RevertAnimation() override;

  void OnItemSelected(ShopItem* item);
  void OnButtonClick();
  void OnGoldButtonClick();
  void Back();
  void OnClickCoin();
  void RefreshButton(ShopItem* item);

  void OnPaySuccess(const std::string& s);
  void OnPayFailed(const std::string& s);
  void OnVideoSuccess();

  // The cells in list order: the default dart first.
  const std::vector<engine::Ref<ShopItem>>& items() const { return items_; }

 private:
  void FitPreviewImage();
  ShopItem* AddCell(const Core::DartType& dartType);
  void MarkInUse(ShopItem* item);
  void RefreshOwnGold();
  void Toast(const std::string& message);
  engine::Routine Slide(engine::Vec2 from, engine::Vec2 to, engine::Ease ease);

  std::vector<engine::Ref<ShopItem>> items_;
};

}  // namespace Ovrant::Darts::GameLogic::UI
