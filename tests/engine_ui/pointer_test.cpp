/*
 * Checks which element a touch lands on, and how canvas units turn into screen pixels. Elements
 * are placed around the canvas centre, touches are scripted at chosen spots, and the result is
 * read from the event system or from click counters. Hits depend on the elements' areas, on what
 * is active or accepts touches, and on the drawing order within and between canvases, so tests let
 * areas overlap and tap where the candidates differ.
 */
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/headless/touch_script.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiTest;

namespace {

using PointerTest = UiTest;

TEST_F(PointerTest, OverElementIsAskedPerFingerId) {
  Element("panel", {0, 0}, {200, 200});
  // Visible but not a touch target, so a finger over it counts as being over nothing.
  Element("label", {0, 400}, {200, 200})->GetComponent<Image>()->raycastTarget = false;
  // The panel reaches 100 units from its centre: 90 is inside on both axes, 110 is outside.
  backend.input().TouchDown(0, At({90, -90}));   // inside the panel
  backend.input().TouchDown(1, At({110, 0}));    // just outside it
  backend.input().TouchDown(2, At({0, 400}));    // over an element that takes no touches
  backend.Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9));  // no such touch
}

TEST_F(PointerTest, InactiveOrDisabledElementsTakeNoTouches) {
  GameObject* panel = Element("panel", {0, 0}, {200, 200});
  backend.input().TouchDown(0, At({0, 0}));
  backend.Step();
  ASSERT_TRUE(EventSystem::IsPointerOverGameObject(0));
  // No step follows this change or the ones below: the answer must come from the present state and
  // not from the hit found in the last step. Each switch is put back before the next, so that one
  // cause is tested at a time.
  panel->SetActive(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
  panel->SetActive(true);
  panel->GetComponent<Image>()->set_enabled(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
  panel->GetComponent<Image>()->set_enabled(true);
  canvas->set_enabled(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(PointerTest, TheCanvasScalesTheReferenceResolutionToTheScreen) {
  backend.SetScreenSize(540, 960);
  GameObject* corner = Element("corner", {0, 0}, {100, 100});
  auto* rect = static_cast<RectTransform*>(corner->transform());
  rect->SetAnchors({1, 1}, {1, 1});  // top-right corner of the canvas
  // With pivot and anchors both in the top-right corner, the element grows down and to the left
  // from the screen's corner: 540 - 50 = 490 and 960 - 50 = 910.
  rect->set_pivot({1, 1});
  backend.Step();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  Vec3 corners[4];
  corner->GetComponent<Image>()->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, 490.0f, 1e-3f);  // 100 canvas units = 50 pixels
  EXPECT_NEAR(corners[0].y, 910.0f, 1e-3f);
  EXPECT_NEAR(corners[2].x, 540.0f, 1e-3f);
  EXPECT_NEAR(corners[2].y, 960.0f, 1e-3f);

  // A wider screen: matching the width scales by the width alone.
  backend.SetScreenSize(2160, 1920);
  backend.Step();
  // 540 pixels gave 0.5 and 2160 give 2, so the reference width is 1080. The element is now 200
  // pixels high, and 1920 - 200 = 1720.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  corner->GetComponent<Image>()->GetWorldCorners(corners);
  EXPECT_NEAR(corners[2].x, 2160.0f, 1e-3f);
  EXPECT_NEAR(corners[0].y, 1720.0f, 1e-3f);
  canvas->matchWidthOrHeight = 1.0f;
  EXPECT_FLOAT_EQ(canvas->ComputeScaleFactor({2160, 1920}), 1.0f);
  // The width ratio is 2 and the height ratio 0.5. The even mix is geometric, sqrt(2 * 0.5) = 1; a
  // plain average would give 1.25.
  canvas->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas->ComputeScaleFactor({2160, 960}), 1.0f, 1e-5f);
}

TEST_F(PointerTest, TheTopmostElementTakesTheTap) {
  int under = 0, over = 0, high = 0;
  CountingButton("under", {0, 0}, {300, 300}, under);
  CountingButton("over", {100, 0}, {300, 300}, over);  // later sibling: drawn on top
  // The first button spans -150 to 150 and the second -50 to 250: -100 hits the first alone, 50
  // hits both.
  Tap(backend, At({-100, 0}));
  Tap(backend, At({50, 0}));
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);

  // A canvas with a higher sorting order is on top even though it came first.
  canvas->sortingOrder = 0;
  GameObject* other = GameObject::CreateUI("Other");
  other->AddComponent<Canvas>()->sortingOrder = 5;
  CountingButton("high", {0, 0}, {100, 100}, high, other);
  // Lies within all three buttons, so the canvas order decides before the order of siblings does.
  Tap(backend, At({20, 0}));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(over, 1);
}

TEST_F(PointerTest, OverlayCanvasesAreAboveCameraCanvases) {
  int overlayClicks = 0, cameraClicks = 0;
  CountingButton("overlay", {0, 0}, {200, 200}, overlayClicks);
  GameObject* camObject = GameObject::Create("camera");
  auto* camera = camObject->AddComponent<Camera>();
  GameObject* world = GameObject::CreateUI("World");
  auto* worldCanvas = world->AddComponent<Canvas>();
  worldCanvas->renderMode = RenderMode::ScreenSpaceCamera;
  worldCanvas->worldCamera = camera;
  // High on purpose: the sorting order must not lift a camera canvas above an overlay one.
  worldCanvas->sortingOrder = 100;
  CountingButton("camera", {0, 0}, {200, 200}, cameraClicks, world);
  Tap(backend, At({0, 0}));
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(cameraClicks, 0);
  std::vector<Canvas*> order;
  Canvas::GetRootCanvases(order);
  // The list runs from back to front, so the canvas on top comes last.
  EXPECT_EQ(order, (std::vector<Canvas*>{worldCanvas, canvas}));
}

TEST_F(PointerTest, ATextOnAButtonPassesTheTapToTheButton) {
  int clicks = 0;
  Button* button = CountingButton("button", {0, 0}, {300, 100}, clicks);
  GameObject* label = GameObject::CreateUI("label", button->transform());
  // As large as the button, so the tap cannot miss the text and has to reach the parent through
  // it.
  static_cast<RectTransform*>(label->transform())->set_sizeDelta({300, 100});
  label->AddComponent<Text>()->set_text("Play");
  Tap(backend, At({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TapOnFindsTheElementsCentre) {
  backend.SetScreenSize(540, 960);
  int clicks = 0;
  Button* button = CountingButton("corner", {0, 0}, {200, 100}, clicks);
  auto* rect = static_cast<RectTransform*>(button->transform());
  rect->SetAnchors({0, 0}, {0, 0});
  rect->set_pivot({0, 0});
  backend.Step();
  Vec2 centre;
  ASSERT_TRUE(ScreenCentreOf(*button->gameObject(), centre));
  EXPECT_NEAR(centre.x, 50.0f, 1e-3f);  // half of 200 canvas units at scale 0.5
  EXPECT_NEAR(centre.y, 25.0f, 1e-3f);
  // Presses and releases within the call, so the click is counted without a further step.
  EXPECT_TRUE(TapOn(backend, *button->gameObject()));
  EXPECT_EQ(clicks, 1);
  LogCapture log;
  // An object without a UI rectangle has no centre to tap: the call reports false and logs one
  // error.
  EXPECT_FALSE(TapOn(backend, *GameObject::Create("plain")));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
