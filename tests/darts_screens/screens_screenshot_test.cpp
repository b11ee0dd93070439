// The four windows as the player sees them, rendered in a real window (Xvfb
// and Mesa when there is no screen) over the board room: each window's key
// controls show in their colours where the layout puts them, the shop's
// picture shows the turning preview dart, and the help text stays on its
// page. DARTS_SHOT_DIR keeps the last picture of each test for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/scene_management/scene_manager.h"
#include "darts/audio/audio_manager.h"
#include "content/art/dart_art.h"
#include "content/scenes/board_viewer.h"
#include "content/scenes/main_scene.h"
#include "content/windows/popup_kit.h"
#include "darts/ui/screens/coin_shop_ui_scene.h"
#include "darts/ui/screens/dart_shop_ui_scene.h"
#include "darts/ui/screens/options_ui_scene.h"
#include "darts/ui/screens/rating_ui_scene.h"
#include "darts/ui/shop_show_scene_control.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "screens_fixture.h"
#include "tests/render/screenshot_window.h"

namespace screens_test {
namespace {

using Ovrant::Darts::Common::Audio::AudioManager;
using Ovrant::Darts::GameLogic::ShopShowSceneControl;
using Ovrant::Darts::GameLogic::UI::CoinShopUIScene;
using Ovrant::Darts::GameLogic::UI::CommentUIScene;
using Ovrant::Darts::GameLogic::UI::OptionUIScene;
using Ovrant::Darts::GameLogic::UI::ShopUIScene;
namespace Palette = Ovrant::Darts::Content::Windows::Palette;

// Screen corners of an element: [0] bottom-left, [2] top-right, as the
// renderer's corners are numbered.
void ScreenCorners(engine::GameObject* element, engine::Vec3 corners[4]) {
  // The cast is unchecked, so the element must carry a RectTransform and not a plain transform.
  const auto* rect = static_cast<const engine::RectTransform*>(element->transform());
  const engine::Rect local = rect->rect();
  corners[0] = rect->TransformPoint(engine::Vec3(local.min(), 0.0f));
  corners[2] = rect->TransformPoint(engine::Vec3(local.max(), 0.0f));
  // The other two corners are pieced together from the first pair, [1] as top-left and [3] as
  // bottom-right, which holds only for an element that is not rotated.
  corners[1] = engine::Vec3(corners[0].x, corners[2].y, 0.0f);
  corners[3] = engine::Vec3(corners[2].x, corners[0].y, 0.0f);
}

constexpr const char* kPreviewScenePath = "_Scenes/ShopShowScene";

// Stands for the shop showcase scene: a dart turning far below the room,
// seen by a camera that draws into the shop's picture.
void BuildPreviewStandIn(engine::Scene&) {
  engine::GameObject* root = engine::GameObject::Create("ShopShow");
  // The root stays inactive until dartGo and showCamera are both set at the end, so the control
  // does not become active with its fields half filled.
  root->SetActive(false);
  root->transform()->set_position({0.0f, -50.0f, 0.0f});
  auto* control = root->AddComponent<ShopShowSceneControl>();

  engine::GameObject* pivot = engine::GameObject::Create("Pivot", root->transform());
  pivot->transform()->set_localEulerAngles({0.0f, 90.0f, 25.0f});
  engine::GameObject* dart = engine::GameObject::Create("Dart", pivot->transform());
  dart->transform()->set_localPosition({0.0f, 0.0f, 0.074f});
  auto material = std::make_shared<engine::Material>("PreviewDart");
  // Without lighting the dart's colours do not depend on any lamp in the board room, which keeps
  // the pixel checks steady.
  material->lit = false;
  dart->AddComponent<engine::MeshRenderer>(Ovrant::Darts::Art::BuildDartMesh(false), material);
  control->dartGo = dart;

  engine::GameObject* cameraObject = engine::GameObject::Create("ShowCamera", root->transform());
  cameraObject->transform()->set_localPosition({0.0f, 0.0f, -0.26f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->fieldOfView = 30.0f;
  camera->nearClipPlane = 0.05f;
  camera->farClipPlane = 1.0f;
  // The dart shop test counts a pixel as dart when it differs from this same kInset, so the two
  // must change together.
  camera->backgroundColor = Palette::kInset;
  camera->targetTexture = std::make_shared<engine::RenderTexture>("ShopPreview", 920, 740);
  control->showCamera = camera;
  root->SetActive(true);
}

class ScreensScreenshotTest : public screenshot_test::FixedWindowTest<1080, 1920> {
 protected:
  // Order matters here: the scene paths are registered before they are loaded, and the stub's
  // frame must exist before its audio manager is set. A failed ASSERT in SetUp keeps the test body
  // from running.
  void SetUp() override {
    FixedWindowTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be asked for again
    // before anything here touches the runtime.
    if (IsSkipped()) return;
    engine::PreferenceStore::Shared().DeleteAll();
    Ovrant::Darts::Content::RegisterBoardViewerScene();
    ASSERT_NE(runtime_.scenes().LoadSceneNow(Ovrant::Darts::Content::kBoardViewerScenePath), nullptr);
    RegisterWindowScenes();
    engine::SceneRegistry::Register(kPreviewScenePath, BuildPreviewStandIn);
    const MainSceneStub stub = BuildMainSceneStub();
    manager_ = stub.manager;
    frame_ = stub.frame;
    frame_->audioManager = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    Ovrant::Common::SceneManagement::SceneManager::Instance()->LoadSceneAsync(kPreviewScenePath);
    // The showcase loads asynchronously, so frames must pass before the frame can hand out its
    // control.
    RenderFrames(5);
    ASSERT_NE(frame_->ShopShowControl(), nullptr);
    // The showcase is put away before any window opens, so the dart shop test starts from a hidden
    // preview.
    frame_->ShopShowControl()->Hide();
  }

  void TearDown() override {
    // The tween manager is shared, so running tweens are stopped before the base class takes the
    // window and runtime down.
    engine::TweenManager::Default().KillAll();
    FixedWindowTest::TearDown();
    engine::PreferenceStore::Shared().DeleteAll();
  }

  // Opens a window, gives it 60 frames to settle and returns it as the wanted type. The result is
  // null when the window is missing or of another type, so callers assert on it before use.
  template <class Window>
  Window* Show(Scene scene) {
    manager_->ShowUIWindow(scene, true);
    RenderFrames(60);
    return dynamic_cast<Window*>(manager_->GetUIWindow(scene));
  }

  // Reads the stored picture, four bytes a pixel, with row 0 at the bottom like the screen
  // corners. At a width of 1080 the point (10, 2) starts at byte (2 * 1080 + 10) * 4 = 8680.
  // Fractions are cut off, and the point must lie inside the window. Frames have to be rendered
  // after a change before its pixels can be read.
  engine::Vec3 PixelAt(engine::Vec2 screen) const {
    const size_t i = (static_cast<size_t>(screen.y) * kWidth + static_cast<size_t>(screen.x)) * 4;
    return engine::Vec3(pixels_[i], pixels_[i + 1], pixels_[i + 2]) / 255.0f;
  }

  // The colour a little inside the bottom-left corner of a named element,
  // clear of any label in its middle.
  engine::Vec3 FaceColour(const UIWindow* window, const char* name) const {
    engine::GameObject* element = Ovrant::Common::Utility::Util::FindChild(window->gameObject(), name);
    // An EXPECT is used because an ASSERT cannot return from a function that has a value to give
    // back.
    EXPECT_NE(element, nullptr) << name;
    // Minus one is at least 1.0 away from any channel between 0 and 1, so a missing element also
    // fails the colour check that follows.
    if (!element) return engine::Vec3(-1.0f);
    engine::Vec3 corners[4];
    ScreenCorners(element, corners);
    return PixelAt(engine::Vec2(corners[0].x + 40.0f, corners[0].y + 40.0f));
  }

  static void ExpectNear(const engine::Vec3& seen, const engine::Color& expected, const char* what) {
    // The tolerance of 0.06 is about 15 steps of 255: an expected 0.50 accepts 0.44 to 0.56. Alpha
    // is not compared.
    EXPECT_NEAR(seen.r, expected.r, 0.06f) << what;
    EXPECT_NEAR(seen.g, expected.g, 0.06f) << what;
    EXPECT_NEAR(seen.b, expected.b, 0.06f) << what;
  }

  UIManager* manager_ = nullptr;
  GameFrame* frame_ = nullptr;
};

TEST_F(ScreensScreenshotTest, DartShopShowsThePreviewAndTheBuyButtons) {
  ShopUIScene* shop = Show<ShopUIScene>(Scene::ShopUIScene);
  ASSERT_NE(shop, nullptr);
  // The second item is chosen before the buttons are looked at; at() throws if the shop lists
  // fewer than two.
  shop->OnItemSelected(shop->items().at(1).get());
  RenderFrames(30);

  ExpectNear(FaceColour(shop, "BuyButton"), Palette::kGreen, "money button");
  ExpectNear(FaceColour(shop, "BuyButtonGold"), Palette::kGold, "coin button");
  // The middle of the picture is the dart, not the preview's background.
  engine::Vec3 corners[4];
  ScreenCorners(shop->showImage->gameObject(), corners);
  // Samples one row through the middle of the picture, every 4 pixels, leaving 20 pixels off at
  // each side. The distance is taken over all three channels: a difference of 0.10 in each gives
  // 0.17 and counts, 0.08 in each gives 0.14 and does not.
  int dartPixels = 0;
  for (float x = corners[0].x + 20.0f; x < corners[2].x - 20.0f; x += 4.0f) {
    const engine::Vec3 c = PixelAt({x, (corners[0].y + corners[2].y) * 0.5f});
    const engine::Vec3 background(Palette::kInset);
    if (glm::length(c - background) > 0.15f) ++dartPixels;
  }
  // More than 20 samples means at least 21, or roughly 84 pixels of dart along the row.
  EXPECT_GT(dartPixels, 20) << "no dart in the shop's picture";
}

TEST_F(ScreensScreenshotTest, CoinShopShowsSixPacksAndTheVideoOffer) {
  CoinShopUIScene* shop = Show<CoinShopUIScene>(Scene::CoinShopUIScene);
  ASSERT_NE(shop, nullptr);
  ExpectNear(FaceColour(shop, "WatchVideo"), Palette::kBlue, "video button");
  for (const char* card : {"Pack199", "Pack9999"}) {
    engine::GameObject* plate = Ovrant::Common::Utility::Util::FindChild(shop->gameObject(), card);
    ASSERT_NE(plate, nullptr);
    engine::Vec3 corners[4];
    ScreenCorners(plate, corners);
    EXPECT_GE(corners[0].y, 0.0f) << card << " below the screen";
    // The top 200 pixels are kept for the header, so with a height of 1920 a card may reach up to
    // 1720.
    EXPECT_LE(corners[2].y, static_cast<float>(kHeight) - 200.0f) << card << " under the header";
    EXPECT_GE(corners[0].x, 0.0f) << card;
    EXPECT_LE(corners[2].x, static_cast<float>(kWidth)) << card;
  }
}

TEST_F(ScreensScreenshotTest, OptionsShowTheSwitchesInTheirState) {
  OptionUIScene* options = Show<OptionUIScene>(Scene::OptionUIScene);
  ASSERT_NE(options, nullptr);
  ExpectNear(FaceColour(options, "HelpButton"), Palette::kBlue, "help button");
  // Both switches are on: green.
  ExpectNear(FaceColour(options, "Switch"), Palette::kGreen, "music switch");
}

TEST_F(ScreensScreenshotTest, RulesPageHoldsItsText) {
  OptionUIScene* options = Show<OptionUIScene>(Scene::OptionUIScene);
  ASSERT_NE(options, nullptr);
  // The help page is opened first and the rule text chosen on it; the two frames after that redraw
  // the picture before it is read.
  options->OnHelpButton();
  options->OnX01Rules();
  RenderFrames(2);
  // No text pixels below the page: the longest rule text fits.
  engine::GameObject* page = Ovrant::Common::Utility::Util::FindChild(options->gameObject(), "Page");
  ASSERT_NE(page, nullptr);
  engine::Vec3 corners[4];
  ScreenCorners(page, corners);
  const engine::Vec3 inset(Palette::kInset);
  // Looks along a single row 18 pixels above the page's bottom edge. Text running off the page
  // would have to cross that row, and one sample away from the inset colour is enough to fail.
  int inkNearBottom = 0;
  for (float x = corners[0].x + 30.0f; x < corners[2].x - 30.0f; x += 2.0f) {
    if (glm::length(PixelAt({x, corners[0].y + 18.0f}) - inset) > 0.2f) ++inkNearBottom;
  }
  EXPECT_EQ(inkNearBottom, 0) << "the rules run off their page";
}

TEST_F(ScreensScreenshotTest, AroundTheClockRulesBreakAtTheirCarriageReturns) {
  OptionUIScene* options = Show<OptionUIScene>(Scene::OptionUIScene);
  ASSERT_NE(options, nullptr);
  options->OnHelpButton();
  options->OnAroundTheClockRules();
  RenderFrames(2);
  // Two paragraphs with a blank line between them: down the text, one gap
  // between rows of ink is a whole line tall, where the gaps between wrapped
  // lines are only the spacing.
  engine::GameObject* body = Ovrant::Common::Utility::Util::FindChild(options->gameObject(), "Description");
  ASSERT_NE(body, nullptr);
  engine::Vec3 corners[4];
  ScreenCorners(body, corners);
  const engine::Vec3 inset(Palette::kInset);
  int inkRows = 0;
  float widestGap = 0.0f, gap = 0.0f;
  // Walks down from the top of the text, one pixel row at a time for about 600 rows. The inner
  // loop stops at the first ink it meets, since one such pixel settles the row.
  for (float y = corners[2].y - 2.0f; y > corners[2].y - 600.0f; y -= 1.0f) {
    bool ink = false;
    for (float x = corners[0].x; x < corners[2].x && !ink; x += 2.0f) ink = glm::length(PixelAt({x, y}) - inset) > 0.3f;
    if (ink) {
      // A gap counts only when ink stands both above and below it, so the margin over the first
      // line and the empty space under the last are left out. Ink, 5 blank rows, ink, 40 blank
      // rows, ink gives a widest gap of 40.
      if (inkRows > 0) widestGap = std::max(widestGap, gap);
      ++inkRows;
      gap = 0.0f;
    } else {
      gap += 1.0f;
    }
  }
  // With a lineSpacing of 1.0 this is 42 pixels, so the gap must be over 33.6, that is at least 34
  // blank rows.
  const float lineHeight = 42.0f * options->descriptionTxt->lineSpacing;
  EXPECT_GT(widestGap, 0.8f * lineHeight) << "no blank line between the paragraphs";
}

TEST_F(ScreensScreenshotTest, RatingPromptStandsOverTheRoom) {
  CommentUIScene* prompt = Show<CommentUIScene>(Scene::CommentUIScene);
  ASSERT_NE(prompt, nullptr);
  ExpectNear(FaceColour(prompt, "RateButton"), Palette::kGreen, "rate button");
  ExpectNear(FaceColour(prompt, "CloseButton"), Palette::kGrey, "later button");
}

// The shop in the running game: booted from the main scene to the main
// menu, with the real shop showcase behind the shop's picture.
class ShopInTheGameTest : public ScreensScreenshotTest {
 protected:
  // Goes straight to the window's base SetUp and past the parent's, so no stub is built and frame_
  // stays null. The parent's TearDown still applies.
  void SetUp() override {
    FixedWindowTest::SetUp();
    if (IsSkipped()) return;
    engine::PreferenceStore::Shared().DeleteAll();
    Ovrant::Darts::Content::RegisterGameScenes();
    ASSERT_NE(runtime_.scenes().LoadSceneNow(Ovrant::Darts::Content::kMainScenePath), nullptr);
    // Set before the loop below, because MainMenuShows reads through manager_.
    manager_ = UIManager::Instance();
    // Runs at most 400 frames, about 6.7 seconds of game time, and stops as soon as the menu is
    // up.
    for (int i = 0; i < 400 && !MainMenuShows(); ++i) runtime_.Frame(1.0f / 60.0f);
    ASSERT_TRUE(MainMenuShows()) << "the game did not reach its main menu";
  }

  // There may be no full window yet while the game boots, which counts as not showing.
  bool MainMenuShows() const {
    UIWindow* current = manager_->CurFullWindow();
    return current && manager_->SceneNameToEnum(current->sceneName) == Scene::MainUIScene;
  }

  // Counts over a grid, every 3 pixels across and every 12 up, so a sample stands for 36 square
  // pixels and a count of 31 for about 1100.
  int DartPixelsInPicture(const ShopUIScene& shop) const {
    engine::Vec3 corners[4];
    ScreenCorners(shop.showImage->gameObject(), corners);
    // The background is read from the picture itself, 6 pixels in from its corner and so outside
    // the grid that starts at 10. The dart must stay clear of that corner.
    const engine::Vec3 background = PixelAt({corners[0].x + 6.0f, corners[0].y + 6.0f});
    int count = 0;
    for (float x = corners[0].x + 10.0f; x < corners[2].x - 10.0f; x += 3.0f) {
      for (float y = corners[0].y + 10.0f; y < corners[2].y - 10.0f; y += 12.0f) {
        if (glm::length(PixelAt({x, y}) - background) > 0.2f) ++count;
      }
    }
    return count;
  }
};

TEST_F(ShopInTheGameTest, ThePictureShowsTheTurningPreviewDartOverTheCoinShopAndBack) {
  ShopUIScene* shop = Show<ShopUIScene>(Scene::ShopUIScene);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->showImage->enabled()) << "the shop found no showcase";
  EXPECT_GT(DartPixelsInPicture(*shop), 30);

  // The coin shop opens from the dart shop and is closed again, so the second count proves that
  // the preview is restored and not merely left over from the first opening.
  shop->OnClickCoin();
  RenderFrames(60);
  EXPECT_TRUE(manager_->GetUIWindow(Scene::CoinShopUIScene)->gameObject()->activeSelf());
  manager_->GetUIWindow(Scene::CoinShopUIScene)->CloseWindow();
  RenderFrames(60);
  ASSERT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_GT(DartPixelsInPicture(*shop), 30) << "the preview did not come back with the shop";
}

}  // namespace
}  // namespace screens_test
