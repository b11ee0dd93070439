// The portrait game in windows of every shape, the canvases that expand to
// hold their layout, frames that keep clear of a notch, and the list of
// controls a player could press.

#include <vector>

#include "engine/core/viewport.h"
#include "engine/ui/interactable_rects.h"
#include "engine/ui/safe_area_frame.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using ui_test::UiTest;

namespace {

// Checks the path from window size to what is on screen. FitGameViewport turns a window and its
// unsafe edges into the game's rectangle, a canvas in Expand mode sizes itself to the screen, a
// SafeAreaFrame lays its children out inside the safe part, and FindVisibleInteractables reports
// buttons in screen pixels. The viewport tests call plain functions, while the ScreenFitTest ones
// use the fixture's backend and canvas and need a backend.Step() after each change before they
// read the layout.
struct FitCase {
  const char* name;
  int windowWidth, windowHeight;
  int x, y, width, height;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, PortraitShapesFillTheWindowOthersAreBoxedInTheMiddle) {
  const FitCase& c = GetParam();
  const GameViewport viewport = FitGameViewport(c.windowWidth, c.windowHeight);
  EXPECT_EQ(viewport.x, c.x);
  EXPECT_EQ(viewport.y, c.y);
  EXPECT_EQ(viewport.width, c.width);
  EXPECT_EQ(viewport.height, c.height);
  // Boxed means the game leaves part of the window unused in at least one direction.
  EXPECT_EQ(viewport.boxed(), c.width != c.windowWidth || c.height != c.windowHeight);
}

// The shapes at the limits, 9:21 and 3:4, still fill the window. Past them one side is cut and the
// rest is split evenly, with fractions dropped: 900 x 900 gives a width of 900 * 3 / 4 = 675 and x
// = 225 / 2 = 112, and 400 x 1200 gives a height of 400 * 21 / 9 = 933 and y = 267 / 2 = 133.
INSTANTIATE_TEST_SUITE_P(Windows, FitTest,
                         ::testing::Values(FitCase{"Phone9x16", 1080, 1920, 0, 0, 1080, 1920},
                                           FitCase{"Phone9x20", 450, 1000, 0, 0, 450, 1000},
                                           FitCase{"Phone9x21", 1080, 2520, 0, 0, 1080, 2520},
                                           FitCase{"Tablet3x4", 1200, 1600, 0, 0, 1200, 1600},
                                           FitCase{"Square", 900, 900, 112, 0, 675, 900},
                                           FitCase{"Landscape", 960, 540, 277, 0, 405, 540},
                                           FitCase{"NarrowerThan9x21", 400, 1200, 0, 133, 400, 933}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameViewport, TheWindowsUnsafeEdgesBecomeTheGamesWhereTheyReachIntoIt) {
  // A notch at the top of a portrait phone.
  GameViewport phone = FitGameViewport(1080, 2400, Insets{0.0f, 120.0f, 0.0f, 60.0f});
  // Insets run left, top, right, bottom. At 9:20 the game fills the window, so they pass through
  // unchanged.
  EXPECT_EQ(phone.safeArea, (Insets{0.0f, 120.0f, 0.0f, 60.0f}));
  // The same phone on its side: the notch is on the left, beside the game.
  GameViewport side = FitGameViewport(2400, 1080, Insets{120.0f, 0.0f, 0.0f, 60.0f});
  EXPECT_EQ(side.width, 810);
  // The game starts at x = (2400 - 810) / 2 = 795, so the 120 pixel notch ends well before it and
  // the left inset drops to 0. The height is filled, so the bottom 60 stays.
  EXPECT_EQ(side.safeArea, (Insets{0.0f, 0.0f, 0.0f, 60.0f}));
  EXPECT_TRUE(side.Contains({side.x + 1.0f, 500.0f}));
  EXPECT_FALSE(side.Contains({side.x - 1.0f, 500.0f}));
  EXPECT_EQ(side.ToGame({side.x + 10.0f, 20.0f}), Vec2(10.0f, 20.0f));
}

TEST(GameViewport, InsetsParseFromTopAndBottomOrAllFourSides) {
  Insets insets;
  ASSERT_TRUE(ParseInsets("96,48", insets));
  EXPECT_EQ(insets, (Insets{0.0f, 96.0f, 0.0f, 48.0f}));
  ASSERT_TRUE(ParseInsets("10,96,20,48", insets));
  EXPECT_EQ(insets, (Insets{10.0f, 96.0f, 20.0f, 48.0f}));
  // Wrong counts, a wrong separator, trailing text, a negative number and letters must each be
  // refused.
  for (const char* bad : {"", "96", "96,48,1", "96;48", "96,48x", "-5,10", "1,2,3,4,5", "a,b"}) {
    EXPECT_FALSE(ParseInsets(bad, insets)) << bad;
  }
  EXPECT_EQ(insets, (Insets{10.0f, 96.0f, 20.0f, 48.0f}));  // a bad text changes nothing
}

using ScreenFitTest = UiTest;

TEST_F(ScreenFitTest, AnExpandingCanvasHoldsTheWholeReferenceOnAnyShape) {
  canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
  const struct {
    int width, height;
    Vec2 canvasSize;
  } shapes[] = {{540, 960, {1080, 1920}}, {450, 1000, {1080, 2400}}, {1200, 1600, {1440, 1920}}};
  // The scale is the smaller of width / 1080 and height / 1920, so neither side of the canvas
  // falls below the reference. For 450 x 1000 it is 450 / 1080, about 0.417, and the height
  // becomes 1000 / 0.417 = 2400.
  for (const auto& shape : shapes) {
    backend.SetScreenSize(shape.width, shape.height);
    backend.Step();
    const auto* rect = static_cast<RectTransform*>(canvasObject->transform());
    EXPECT_NEAR(rect->rect().width, shape.canvasSize.x, 0.01f) << shape.width << "x" << shape.height;
    EXPECT_NEAR(rect->rect().height, shape.canvasSize.y, 0.01f) << shape.width << "x" << shape.height;
  }
}

TEST_F(ScreenFitTest, ASafeFrameKeepsClearOfTheNotchAndStaysWithinItsLargestSize) {
  canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
  GameViewport viewport = FitGameViewport(1080, 2400, Insets{0.0f, 120.0f, 0.0f, 0.0f});
  backend.runtime().SetViewport(viewport);
  GameObject* frameObject = GameObject::CreateUI("Frame", canvasObject->transform());
  auto* frame = frameObject->AddComponent<SafeAreaFrame>();
  GameObject* topBar = Element("TopBar", {0, 0}, {200, 100}, frameObject);
  auto* bar = static_cast<RectTransform*>(topBar->transform());
  // Anchor and pivot both sit at the top centre, so with a zero offset the bar's top edge is the
  // frame's top edge.
  bar->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  bar->set_pivot({0.5f, 1.0f});
  backend.Step();
  Vec3 corners[4];
  topBar->GetComponent<Image>()->GetWorldCorners(corners);
  // Corner 1 is a top corner, and y grows upwards from the bottom of the screen. The canvas scale
  // is 1 here, so units are pixels.
  EXPECT_NEAR(corners[1].y, 2400.0f - 120.0f, 0.01f);  // right under the notch

  // The width limit equals the safe width, so only the height shrinks.
  frame->maxSize = Vec2(1080.0f, 2000.0f);
  backend.Step();
  topBar->GetComponent<Image>()->GetWorldCorners(corners);
  // 2280 safe pixels high, the frame 2000 of them in the middle of that.
  EXPECT_NEAR(corners[1].y, 2280.0f * 0.5f + 1000.0f, 0.01f);
}

TEST_F(ScreenFitTest, TheControlsListHoldsWhatCanBePressedNowInScreenPixels) {
  // Needed only because CountingButton keeps a reference to a counter; nothing is pressed here.
  int clicks = 0;
  GameObject* window = Element("Window", {0, 0}, {1080, 1920});
  window->GetComponent<Image>()->raycastTarget = false;
  Button* play = CountingButton("Play", {0, -200}, {400, 100}, clicks, window);
  GameObject* label = Element("Label", {0, 0}, {400, 100}, play->gameObject());
  label->GetComponent<Image>()->set_enabled(false);
  label->AddComponent<Text>()->set_text("PLAY");
  // From here on each button breaks one condition for being listed. Those on screen don't overlap,
  // so none can be missing merely because another covers it.
  CountingButton("Disabled", {0, 0}, {400, 100}, clicks, window)->set_interactable(false);
  CountingButton("OffScreen", {2000, 0}, {400, 100}, clicks, window);
  Button* faded = CountingButton("Faded", {0, 200}, {400, 100}, clicks, window);
  faded->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.0f);
  Button* passThrough = CountingButton("PassThrough", {0, 400}, {400, 100}, clicks, window);
  passThrough->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // Half the reference size, so canvas units and screen pixels differ and a result left in canvas
  // units would fail.
  backend.SetScreenSize(540, 960);
  backend.Step();

  std::vector<InteractableRect> controls;
  FindVisibleInteractables(controls);
  // An ASSERT, since the lines below read controls[0].
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0].group, "Window");
  EXPECT_EQ(controls[0].name, "Play");
  EXPECT_EQ(controls[0].label, "PLAY");
  // At scale 0.5 the button is 200 x 50 with its centre at (270, 480 - 100), so its lower left
  // corner is (170, 355).
  EXPECT_NEAR(controls[0].rect.x, 170.0f, 0.01f);
  EXPECT_NEAR(controls[0].rect.y, 355.0f, 0.01f);
  EXPECT_NEAR(controls[0].rect.width, 200.0f, 0.01f);
  EXPECT_NEAR(controls[0].rect.height, 50.0f, 0.01f);
  const std::string json = VisibleInteractablesJson();
  // The search matches raw text, so the order of the fields and the single decimal are part of
  // what is checked.
  EXPECT_NE(json.find("\"name\":\"Play\",\"label\":\"PLAY\",\"x\":170.0,\"y\":355.0"), std::string::npos) << json;
  EXPECT_NE(json.find("\"screen\":{\"width\":540.0,\"height\":960.0"), std::string::npos) << json;
}

}  // namespace
