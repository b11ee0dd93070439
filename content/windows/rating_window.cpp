/*
 * Builds the rating prompt as a scene and registers the builder under the path made from the UI
 * manager's scene folder and enum name. The builder creates the window through BeginWindowScene(),
 * adds the CommentUIScene component, then hangs shade, panel, texts and two buttons under it. The
 * clicks go to that component's Rate() and Close(). FinishWindowScene() has to stay the last step,
 * since it activates the window with its references wired.
 */
#include "content/windows/rating_window.h"

#include <string>

#include "common/ui/ui_manager.h"
#include "content/windows/popup_kit.h"
#include "darts/ui/screens/rating_ui_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"

namespace Ovrant::Darts::Content::Windows {

using engine::GameObject;
using GameLogic::UI::CommentUIScene;

namespace {

constexpr const char* kStars = "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85";  // five U+2605

void BuildCommentWindow(engine::Scene&) {
  GameObject* window = BeginWindowScene("CommentUIScene");
  auto* prompt = window->AddComponent<CommentUIScene>();
  prompt->windowMode = CommentUIScene::EWindowMode::Popup;

  // The shade keeps touches off whatever the prompt stands in front of.
  GameObject* shade = Stretched("Shade", window->transform());
  // AddFill() makes an image that ignores touches, so the flag has to be switched on here for the
  // shade to block them.
  AddFill(shade, Palette::kShade)->raycastTarget = true;

  // The panel sits in the safe area, while the shade hangs on the window itself and so also covers
  // the edges beside a notch.
  GameObject* panel = Element("WindowPanel", SafeContent(window), {0.5f, 0.5f}, {900.0f, 1010.0f}, {0.0f, 40.0f});
  AddPlate(panel, Palette::kPanel);
  AddOutline(Stretched("Edge", panel->transform()), Palette::kGold);
  prompt->windowPanel = RectOf(panel);

  // Title, stars and message have their pivot at the top, so y is the distance of their upper edge
  // from the panel's: 60 to 190, 200 to 370 and 390 to 610.
  GameObject* title = Element("Title", panel->transform(), {0.5f, 1.0f}, {820.0f, 130.0f}, {0.0f, -60.0f},
                              {0.5f, 1.0f});
  AddText(title, "ENJOYING DARTS?", 70, Palette::kGold);
  GameObject* stars = Element("Stars", panel->transform(), {0.5f, 1.0f}, {820.0f, 170.0f}, {0.0f, -200.0f},
                              {0.5f, 1.0f});
  AddText(stars, kStars, 130, Palette::kGold);
  GameObject* message = Element("Message", panel->transform(), {0.5f, 1.0f}, {760.0f, 220.0f}, {0.0f, -390.0f},
                                {0.5f, 1.0f});
  AddText(message, "If you like the game, please take a moment to rate it. Thanks for your support!", 46,
          Palette::kSoftText, engine::TextAnchor::MiddleCenter, true);

  // The buttons are placed by their centres from the panel's bottom: this one spans 195 to 345,
  // the one below it 35 to 165, which leaves 30 between them.
  LabelledButton rate = MakeButton("RateButton", panel->transform(), {0.5f, 0.0f}, {700.0f, 150.0f}, {0.0f, 270.0f},
                                   Palette::kGreen, "RATE NOW", 60);
  Bind(rate.button, prompt, &CommentUIScene::Rate);
  LabelledButton later = MakeButton("CloseButton", panel->transform(), {0.5f, 0.0f}, {700.0f, 130.0f}, {0.0f, 100.0f},
                                    Palette::kGrey, "LATER", 52);
  Bind(later.button, prompt, &CommentUIScene::Close);
  FinishWindowScene(window);
}

}  // namespace

void RegisterCommentWindowScene() {
  const std::string path = std::string(Common::UI::UIManager::kUISceneFolder) +
                           Common::UI::UIManager::EnumName(Common::UI::UIManager::EUISceneEnum::CommentUIScene);
  engine::SceneRegistry::Register(path, BuildCommentWindow);
}

}  // namespace Ovrant::Darts::Content::Windows
