// The menus' cheap frame: a black veil over the whole screen folded into the
// cameras' colours, and the overlays' unchanged graphics copied from a still
// picture that is never shown once any of them has changed. First what the
// renderers ask of a recording device, then the picture a real window shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "recording_device.h"
#include "test_quads.h"
#include "tests/render/screenshot_window.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

// Records what goes into the kept UI picture and when it is laid on screen.
class PictureDevice : public render_test::RecordingDevice {
 public:
  bool CanKeepUiPicture() const override { return true; }
  void BeginFrame(int w, int h) override {
    RecordingDevice::BeginFrame(w, h);
    taken = 0;
    copied = false;
  }
  bool BeginUiPicture(const engine::ViewSetup&) override { return capturing = true; }
  void EndUiPicture() override { capturing = false; }
  void Draw(const engine::DrawCommand& command) override {
    if (capturing) {
      taken += static_cast<int>(command.mesh->indices.size());
    } else {
      RecordingDevice::Draw(command);
      drawnIndices += static_cast<int>(command.mesh->indices.size());
    }
  }
  void DrawUiPicture(const engine::Mesh& tiles, const std::vector<engine::PixelRect>& opaque) override {
    copied = true;
    tileTriangles = static_cast<int>(tiles.triangleCount());
    opaqueRects = opaque;
  }
  int DrawnIndicesThisFrame() const { return drawnIndices; }

  int taken = 0;  // indices drawn into the picture this frame
  bool copied = false;
  bool capturing = false;
  int drawnIndices = 0;
  int tileTriangles = 0;
  std::vector<engine::PixelRect> opaqueRects;
};

class MenuFrame : public ::testing::Test {
 public:
  void SetUp() override {
    runtime_.screenWidth = 1080;
    runtime_.screenHeight = 1920;
    runtime_.scenes().CreateScene("Test");
    camera_ = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera_->backgroundColor = Color(0.5f, 0.25f, 1.0f, 1.0f);
    canvasObject_ = GameObject::CreateUI("Canvas");
    canvas_ = canvasObject_->AddComponent<engine::Canvas>();
    veil_ = AddElement<engine::Image>("Veil", Vec2(0.0f), Vec2(1080.0f, 1920.0f));
    veil_->set_color(Color(0.0f, 0.0f, 0.0f, 0.25f));
    panel_ = AddElement<engine::Image>("Panel", Vec2(0.0f, -300.0f), Vec2(600.0f, 200.0f));
    panel_->set_color(Color(0.2f, 0.7f, 0.3f, 1.0f));
    label_ = AddElement<engine::Text>("Label", Vec2(0.0f, -300.0f), Vec2(600.0f, 200.0f));
    label_->set_text("PLAY");
    prompt_ = AddElement<engine::Text>("Prompt", Vec2(0.0f, 500.0f), Vec2(600.0f, 100.0f));
    prompt_->set_text("TAP PLAY TO START");
  }

  template <class T>
  T* AddElement(const char* name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    GameObject* object = GameObject::CreateUI(name, (parent ? parent : canvasObject_)->transform());
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(centre);
    return object->AddComponent<T>();
  }

  void Render() {
    engine::Canvas::ApplyAllLayouts();
    renderer_.Render(device_, 1080, 1920);
  }
  // Renders until the picture is kept and copied with nothing drawn over it:
  // new graphics are drawn in full, then the picture is taken once they
  // have stayed the same two frames running.
  void Settle() {
    for (int i = 0; i < 4; ++i) Render();
    ASSERT_TRUE(device_.copied);
    ASSERT_EQ(device_.taken, 0);
    ASSERT_EQ(renderer_.stats().uiLiveGraphics, 0);
  }
  const engine::ViewSetup& CameraView() const { return device_.views.front(); }
  // A canvas drawn with the camera, right after its world.
  void AddCameraCanvas() {
    auto* canvas = GameObject::CreateUI("WorldCanvas")->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera_;
  }

  engine::Runtime runtime_;
  engine::SceneRenderer renderer_;
  PictureDevice device_;
  engine::Camera* camera_ = nullptr;
  GameObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  engine::Image* veil_ = nullptr;
  engine::Image* panel_ = nullptr;
  engine::Text* label_ = nullptr;
  engine::Text* prompt_ = nullptr;
};

TEST_F(MenuFrame, ABlackVeilOverTheScreenScalesTheCameraInsteadOfBeingDrawn) {
  renderer_.set_keepsUiPicture(false);
  Render();
  EXPECT_FLOAT_EQ(renderer_.stats().veilScale, 0.75f);
  EXPECT_FLOAT_EQ(CameraView().colourScale, 0.75f);
  EXPECT_FLOAT_EQ(CameraView().clearColor.r, 0.375f);
  EXPECT_FLOAT_EQ(CameraView().clearColor.b, 0.75f);
  EXPECT_FLOAT_EQ(CameraView().clearColor.a, 1.0f);
  const int folded = device_.DrawnIndicesThisFrame();
  // Drawn over the world instead: one quad more.
  renderer_.foldsVeil = false;
  device_.drawnIndices = 0;
  Render();
  EXPECT_FLOAT_EQ(CameraView().colourScale, 1.0f);
  EXPECT_FLOAT_EQ(CameraView().clearColor.r, 0.5f);
  EXPECT_EQ(device_.DrawnIndicesThisFrame(), folded + 6);
}

struct VeilCase {
  const char* name;
  std::function<void(MenuFrame&, engine::Image& veil)> apply;
};
class VeilNotFolded : public MenuFrame, public ::testing::WithParamInterface<VeilCase> {};

// Whatever the scale could not stand for leaves the veil drawn as it is.
TEST_P(VeilNotFolded, TheVeilIsDrawnAndTheCameraUnscaled) {
  renderer_.set_keepsUiPicture(false);
  GetParam().apply(*this, *veil_);
  Render();
  EXPECT_FLOAT_EQ(renderer_.stats().veilScale, 1.0f);
  for (const engine::ViewSetup& view : device_.views) EXPECT_FLOAT_EQ(view.colourScale, 1.0f);
  EXPECT_FLOAT_EQ(CameraView().clearColor.r, 0.5f);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, VeilNotFolded,
    ::testing::Values(
        VeilCase{"Coloured", [](MenuFrame&, engine::Image& v) { v.set_color(Color(0.0f, 0.0f, 0.1f, 0.25f)); }},
        VeilCase{"SmallerThanTheScreen",
                 [](MenuFrame&, engine::Image& v) {
                   v.rectTransform()->set_sizeDelta(Vec2(1080.0f, 1900.0f));
                 }},
        VeilCase{"Textured",
                 [](MenuFrame&, engine::Image& v) {
                   v.sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>("Grain", 4, 4));
                 }},
        VeilCase{"Turned",
                 [](MenuFrame&, engine::Image& v) {
                   v.rectTransform()->set_localEulerAngles(Vec3(0.0f, 0.0f, 10.0f));
                 }},
        VeilCase{"NotTheFirstThingDrawn",
                 [](MenuFrame&, engine::Image& v) { v.transform()->SetSiblingIndex(1); }},
        VeilCase{"OverACameraCanvas", [](MenuFrame& t, engine::Image&) { t.AddCameraCanvas(); }}),
    [](const ::testing::TestParamInfo<VeilCase>& info) { return std::string(info.param.name); });

TEST_F(MenuFrame, ThePictureIsTakenOnceTheGraphicsHoldStillThenCopiedAlone) {
  for (int frame = 0; frame < 2; ++frame) {
    device_.drawnIndices = 0;
    Render();
    EXPECT_FALSE(device_.copied);
    EXPECT_EQ(device_.taken, 0);
  }
  const int everything = device_.DrawnIndicesThisFrame();
  EXPECT_GT(everything, 0);
  device_.drawnIndices = 0;
  Render();
  EXPECT_TRUE(device_.copied);
  EXPECT_EQ(device_.taken, everything);
  EXPECT_TRUE(renderer_.stats().uiPictureRetaken);
  device_.drawnIndices = 0;
  Render();
  EXPECT_TRUE(device_.copied);
  EXPECT_EQ(device_.taken, 0);
  EXPECT_EQ(device_.DrawnIndicesThisFrame(), 0);
  EXPECT_EQ(renderer_.stats().uiKeptGraphics, 3);
  EXPECT_GT(device_.tileTriangles, 0);
  // The untextured opaque panel is copied as memory, not blended: 600 x 200 from (240, 560).
  ASSERT_FALSE(device_.opaqueRects.empty());
  for (const engine::PixelRect& r : device_.opaqueRects) {
    EXPECT_GE(r.x, 240);
    EXPECT_LE(r.x + r.width, 840);
    EXPECT_GE(r.y, 560);
    EXPECT_LE(r.y + r.height, 760);
  }
}

TEST_F(MenuFrame, WhatChangesEveryFrameIsDrawnOverThePictureAndTheRestStaysCopied) {
  Settle();
  engine::UiRenderer ui;
  engine::Mesh letters;
  ui.AppendGraphic(*prompt_, letters);
  ASSERT_GT(letters.indices.size(), 0u);
  for (int i = 1; i <= 5; ++i) {
    prompt_->set_color(Color(1.0f, 1.0f, 1.0f, 1.0f - 0.1f * static_cast<float>(i)));
    device_.drawnIndices = 0;
    Render();
    if (i == 1) continue;  // the frame of the first change draws everything
    EXPECT_TRUE(device_.copied) << i;
    EXPECT_EQ(renderer_.stats().uiLiveGraphics, 1) << i;
    EXPECT_EQ(device_.DrawnIndicesThisFrame(), static_cast<int>(letters.indices.size())) << i;
  }
}

TEST_F(MenuFrame, WhatLiesOverAChangingGraphicIsDrawnAfterIt) {
  // Only the prompt stays kept, which alone is cheaper drawn: kept anyway here.
  renderer_.set_weighsUiPicture(false);
  Settle();
  for (int i = 1; i <= 3; ++i) {
    panel_->set_color(Color(0.2f, 0.7f, 0.3f + 0.1f * static_cast<float>(i), 1.0f));
    Render();
  }
  EXPECT_TRUE(device_.copied);
  // The panel and the label drawn on it; the prompt stays in the picture.
  EXPECT_EQ(renderer_.stats().uiLiveGraphics, 2);
  EXPECT_EQ(renderer_.stats().uiKeptGraphics, 1);
}

// A battle's HUD: translucent plain panels and a few words over the 3D.
// Laying their picture blends whole 16-pixel squares with a texture fetch,
// where drawing them fills the panels untextured and only the letters
// textured: they are drawn, and no picture is taken for them.
TEST_F(MenuFrame, GraphicsCheaperDrawnThanCopiedAreNotKept) {
  veil_->gameObject()->SetActive(false);
  panel_->set_color(Color(0.05f, 0.07f, 0.12f, 0.78f));
  for (int frame = 0; frame < 6; ++frame) {
    device_.drawnIndices = 0;
    Render();
    EXPECT_FALSE(device_.copied) << frame;
    EXPECT_EQ(device_.taken, 0) << frame;
    EXPECT_GT(device_.DrawnIndicesThisFrame(), 0) << frame;
  }
  EXPECT_TRUE(renderer_.stats().uiPictureDeclined);
  EXPECT_EQ(renderer_.stats().uiLiveGraphics, 3);

  // Stacked textured graphics, as a window over a menu: then the picture pays.
  const auto skin = engine::Sprite::FromTexture(std::make_shared<engine::Texture>("Skin", 4, 4));
  std::vector<engine::Image*> layers;
  for (int i = 0; i < 3; ++i) {
    layers.push_back(AddElement<engine::Image>("Layer", Vec2(0.0f, -300.0f), Vec2(900.0f, 700.0f)));
    layers.back()->sprite = skin;
    layers.back()->set_color(Color(1.0f, 1.0f, 1.0f, 0.6f));
  }
  for (int frame = 0; frame < 4; ++frame) Render();
  EXPECT_TRUE(device_.copied);
  EXPECT_FALSE(renderer_.stats().uiPictureDeclined);
  EXPECT_EQ(renderer_.stats().uiLiveGraphics, 0);

  // And kept whatever it costs when asked to.
  for (engine::Image* layer : layers) layer->gameObject()->SetActive(false);
  for (int frame = 0; frame < 4; ++frame) Render();
  EXPECT_FALSE(device_.copied);
  renderer_.set_weighsUiPicture(false);
  for (int frame = 0; frame < 2; ++frame) Render();
  EXPECT_TRUE(device_.copied);
}

struct UiChange {
  const char* name;
  std::function<void(MenuFrame&)> apply;
  // Something new on top of the rest: drawn over the old picture, which still holds.
  bool overThePicture = false;
};
class UiPictureInvalidation : public MenuFrame, public ::testing::WithParamInterface<UiChange> {};

// The frame after any change draws what changed afresh and copies no picture
// taken before it; a new picture is taken once things hold still again.
TEST_P(UiPictureInvalidation, TheOldPictureIsNeverShownAgain) {
  // What a change leaves kept may be cheaper drawn than copied; the picture
  // is kept whatever it costs, so that every change meets one.
  renderer_.set_weighsUiPicture(false);
  Settle();
  GetParam().apply(*this);
  device_.drawnIndices = 0;
  Render();
  EXPECT_GT(device_.DrawnIndicesThisFrame(), 0);
  if (GetParam().overThePicture) {
    EXPECT_TRUE(device_.copied);
    EXPECT_GT(renderer_.stats().uiLiveGraphics, 0);
  } else {
    EXPECT_FALSE(device_.copied) << "a stale picture was copied";
  }
  // Until it is taken again only a picture taken after the change is copied.
  int taken = 0;
  for (int frame = 0; frame < 3; ++frame) {
    Render();
    EXPECT_TRUE(!device_.copied || device_.taken > 0 || taken > 0 || GetParam().overThePicture)
        << "a stale picture was copied " << frame + 2 << " frames after the change";
    taken += device_.taken;
  }
  EXPECT_TRUE(device_.copied);
  EXPECT_GT(taken, 0) << "the picture was not taken again";
}
INSTANTIATE_TEST_SUITE_P(
    Changes, UiPictureInvalidation,
    ::testing::Values(
        UiChange{"ButtonPressedTint", [](MenuFrame& t) { t.panel_->set_color(Color(0.1f, 0.35f, 0.15f, 1.0f)); }},
        UiChange{"CoinAmountChanged", [](MenuFrame& t) { t.label_->set_text("PLAY!"); }},
        UiChange{"Moved",
                 [](MenuFrame& t) { t.panel_->rectTransform()->set_anchoredPosition(Vec2(0.0f, -299.0f)); }},
        UiChange{"Scaled", [](MenuFrame& t) { t.panel_->transform()->set_localScale(Vec3(0.99f, 1.0f, 1.0f)); }},
        UiChange{"Hidden", [](MenuFrame& t) { t.label_->gameObject()->SetActive(false); }},
        UiChange{"Disabled", [](MenuFrame& t) { t.panel_->set_enabled(false); }},
        UiChange{"GroupFaded",
                 [](MenuFrame& t) { t.canvasObject_->AddComponent<engine::CanvasGroup>()->set_alpha(0.9f); }},
        UiChange{"SpriteGiven",
                 [](MenuFrame& t) {
                   t.panel_->sprite = engine::Sprite::FromTexture(std::make_shared<engine::Texture>("Skin", 4, 4));
                 }},
        UiChange{"TextureRepainted",
                 [](MenuFrame& t) {
                   // The atlas every text samples.
                   t.label_->set_text("PLAY\u00e9");
                 }},
        UiChange{"WindowOpened",
                 [](MenuFrame& t) {
                   GameObject* window = GameObject::CreateUI("Window");
                   window->AddComponent<engine::Canvas>()->sortingOrder = 1;
                   t.AddElement<engine::Image>("Popup", Vec2(0.0f, 0.0f), Vec2(400.0f, 400.0f), window);
                 },
                 true},
        UiChange{"WindowOpenedUnder",
                 [](MenuFrame& t) {
                   GameObject* window = GameObject::CreateUI("Window");
                   window->AddComponent<engine::Canvas>()->sortingOrder = -1;
                   t.AddElement<engine::Image>("Popup", Vec2(0.0f, -300.0f), Vec2(400.0f, 400.0f), window);
                 }}),
    [](const ::testing::TestParamInfo<UiChange>& info) { return std::string(info.param.name); });

// A device that keeps both pictures: records what goes into the scenery's
// and where the UI's is laid, into it or over the screen.
class StillAndUiDevice : public PictureDevice {
 public:
  bool CanKeepStill() const override { return true; }
  void BeginFrame(int w, int h) override {
    PictureDevice::BeginFrame(w, h);
    stillTaken = laidInStill = false;
  }
  void BeginStill(const engine::ViewSetup&) override { inStill = stillTaken = true; }
  void EndStill() override { inStill = false; }
  bool LayUiPictureInStill(const engine::Mesh& tiles, const std::vector<engine::PixelRect>& opaque) override {
    if (refusesUi || !inStill) return false;
    laidInStill = true;
    laidTriangles = static_cast<int>(tiles.triangleCount());
    laidOpaque = opaque.size();
    return true;
  }
  void Draw(const engine::DrawCommand& command) override {
    if (!inStill) PictureDevice::Draw(command);
  }

  bool inStill = false;
  bool stillTaken = false;   // the scenery's picture was taken this frame
  bool laidInStill = false;  // ...with the UI's picture laid in it
  bool refusesUi = false;    // a device that cannot lay it there
  int laidTriangles = 0;     // what it was given to lay: blended squares
  size_t laidOpaque = 0;     // ...and opaque rectangles
};

// The menu over a world whose scenery is kept: a wall, and a dart that is not.
class MenuOverScenery : public MenuFrame {
 public:
  void SetUp() override {
    MenuFrame::SetUp();
    wall_ = render_test::AddQuad("Wall", 5.0f, 20.0f, true)->gameObject();
    dart_ = render_test::AddQuad("Dart", 4.0f, 0.2f, false)->gameObject();
  }
  void Frame() {
    engine::Canvas::ApplyAllLayouts();
    renderer_.Render(still_, 1080, 1920);
  }
  // Until the UI's picture comes with the scenery's and nothing else is laid.
  void Settle() {
    for (int i = 0; i < 6; ++i) Frame();
    ASSERT_TRUE(renderer_.stats().uiInStill);
    ASSERT_FALSE(still_.stillTaken);
  }
  // Screen pixels (from the bottom) to a point of the dart's plane, 4 units out.
  static Vec3 DartAt(float x, float y) {
    const float halfHeight = 4.0f * std::tan(glm::radians(30.0f));
    return Vec3((x - 540.0f) / 960.0f * halfHeight, (y - 960.0f) / 960.0f * halfHeight, 4.0f);
  }

  StillAndUiDevice still_;
  GameObject* wall_ = nullptr;
  GameObject* dart_ = nullptr;
};

TEST_F(MenuOverScenery, TheUiPictureGoesIntoTheSceneryPictureAndIsNotLaidAgain) {
  bool laid = false;
  for (int i = 0; i < 6; ++i) {
    Frame();
    laid = laid || still_.laidInStill;
    if (renderer_.stats().uiInStill) {
      EXPECT_FALSE(still_.copied) << "laid twice at frame " << i;
    }
  }
  EXPECT_TRUE(laid);
  // The panel's rectangle and the letters' squares, as laid over a screen.
  EXPECT_GT(still_.laidTriangles, 0);
  EXPECT_GT(still_.laidOpaque, 0u);
  // A dart moving clear of the UI leaves both pictures as they are.
  for (int i = 0; i < 5; ++i) {
    dart_->transform()->set_position(DartAt(540.0f + 20.0f * static_cast<float>(i), 1000.0f));
    Frame();
    EXPECT_TRUE(renderer_.stats().uiInStill) << i;
    EXPECT_FALSE(still_.stillTaken) << i;
    EXPECT_FALSE(still_.copied) << i;
    EXPECT_TRUE(renderer_.stats().uiPictureCopied) << i;
  }
}

struct SceneryCase {
  const char* name;
  std::function<void(MenuOverScenery&)> apply;
};
class UiNotInStill : public MenuOverScenery, public ::testing::WithParamInterface<SceneryCase> {};

// Whatever would be drawn after the scenery's picture over the UI's keeps
// the UI's picture laid over the screen on its own, after it.
TEST_P(UiNotInStill, TheUiPictureIsLaidOverTheScreen) {
  GetParam().apply(*this);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_FALSE(renderer_.stats().uiInStill);
  EXPECT_FALSE(still_.laidInStill);
  EXPECT_TRUE(still_.copied) << "the UI's picture was not laid";
}
INSTANTIATE_TEST_SUITE_P(
    Cases, UiNotInStill,
    ::testing::Values(
        // On the panel at (240..840, 560..760).
        SceneryCase{"SomethingMovingUnderTheUi",
                    [](MenuOverScenery& t) { t.dart_->transform()->set_position(t.DartAt(540.0f, 660.0f)); }},
        SceneryCase{"ADeviceThatCannotLayIt", [](MenuOverScenery& t) { t.still_.refusesUi = true; }},
        SceneryCase{"ACameraDrawingAfter",
                    [](MenuOverScenery&) {
                      auto* camera = GameObject::Create("Popup")->AddComponent<engine::Camera>();
                      camera->depth = 5.0f;
                      camera->clearFlags = engine::CameraClearFlags::Depth;
                    }},
        SceneryCase{"ACanvasDrawnWithTheCamera",
                    [](MenuOverScenery& t) {
                      // Which would keep the veil from folding, so none, and the rest kept.
                      t.veil_->gameObject()->SetActive(false);
                      t.renderer_.set_weighsUiPicture(false);
                      t.AddCameraCanvas();
                    }}),
    [](const ::testing::TestParamInfo<SceneryCase>& info) { return std::string(info.param.name); });

// Neither a changed UI nor a dart come under it is ever shown with the
// scenery's picture taken before: the UI is laid over the screen until a
// scenery picture with the new UI in it is taken.
TEST_F(MenuOverScenery, AChangeIsNeverCopiedWithTheOldPicture) {
  const std::vector<std::function<void()>> changes = {
      [&] { label_->set_text("501"); },
      [&] { dart_->transform()->set_position(DartAt(540.0f, 660.0f)); },
      // And back out from under it.
      [&] { dart_->transform()->set_position(DartAt(540.0f, 1000.0f)); },
  };
  for (size_t c = 0; c < changes.size(); ++c) {
    if (c == 2) {
      for (int i = 0; i < 6; ++i) Frame();
      ASSERT_FALSE(renderer_.stats().uiInStill);
    } else {
      Settle();
    }
    changes[c]();
    bool takenSince = false;
    for (int i = 0; i < 6; ++i) {
      Frame();
      takenSince = takenSince || still_.laidInStill;
      if (renderer_.stats().uiInStill) {
        EXPECT_TRUE(takenSince) << "change " << c << ": the old pictures at frame " << i;
      } else {
        EXPECT_TRUE(still_.copied || renderer_.stats().uiKeptGraphics == 0) << "change " << c << ", frame " << i;
      }
    }
    EXPECT_EQ(renderer_.stats().uiInStill, c != 1) << "change " << c;
  }
}

// A sliced sprite, rounded: translucent corners, an opaque cross between them.
engine::SpritePtr RoundedSprite() {
  auto texture = std::make_shared<engine::Texture>("Rounded", 32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float dx = std::max(0.0f, std::abs(x + 0.5f - 16.0f) - 6.0f);
      const float dy = std::max(0.0f, std::abs(y + 0.5f - 16.0f) - 6.0f);
      const float inside = std::clamp(10.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      uint8_t* p = &texture->pixels()[(static_cast<size_t>(y) * 32 + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(inside * 255.0f));
    }
  }
  texture->MarkChanged();
  engine::SpritePtr sprite = engine::Sprite::FromTexture(texture, "Rounded");
  sprite->border = engine::Vec4(12.0f);
  return sprite;
}

// In a real window, over a camera's world: the folded veil and the copied
// picture look as the veil and every graphic drawn in full, and a button
// pressed, a text changed or a window opened shows in the very next frame.
// With the world's scenery kept (true), the UI's picture comes within the
// scenery's, and a dart moving under the button and out again shows at once.
class MenuFrameOnScreen : public ::testing::TestWithParam<bool> {};

TEST_P(MenuFrameOnScreen, MatchesAFullDrawAndShowsEveryChangeAtOnce) {
  const bool sceneryKept = GetParam();
  constexpr int kWidth = 216, kHeight = 384;
  engine::Runtime runtime;
  runtime.scenes().CreateScene("Test");
  engine::sdl::SdlPlatform platform;
  const std::string why = screenshot_test::OpenAndAttach(platform, runtime, kWidth, kHeight);
  if (!why.empty()) GTEST_SKIP() << why;
  auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->transform()->set_position(Vec3(0.0f, 0.0f, -5.0f));
  camera->backgroundColor = Color(0.3f, 0.1f, 0.1f, 1.0f);
  GameObject* wallObject = GameObject::Create("Wall");
  auto wallMaterial = std::make_shared<engine::Material>("Wall");
  wallMaterial->lit = false;
  wallMaterial->color = Color(0.9f, 0.8f, 0.2f, 1.0f);
  wallObject->AddComponent<engine::MeshRenderer>(engine::shapes::Quad(2.0f, 2.0f), wallMaterial)->isStatic =
      sceneryKept;
  wallObject->transform()->set_rotation(engine::math::Euler(0.0f, 0.0f, 20.0f));
  GameObject* dart = GameObject::Create("Dart");
  auto dartMaterial = std::make_shared<engine::Material>("Dart");
  dartMaterial->lit = false;
  dartMaterial->color = Color(0.1f, 0.9f, 0.9f, 1.0f);
  dart->AddComponent<engine::MeshRenderer>(engine::shapes::Quad(0.3f, 0.3f), dartMaterial);
  dart->transform()->set_position(Vec3(0.0f, 0.0f, -0.5f));

  GameObject* canvasObject = GameObject::CreateUI("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->referenceResolution = Vec2(216.0f, 384.0f);
  const auto add = [&](const char* name, Vec2 centre, Vec2 size, const Color& color) {
    GameObject* object = GameObject::CreateUI(name, canvasObject->transform());
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(centre);
    auto* image = object->AddComponent<engine::Image>();
    image->set_color(color);
    return image;
  };
  add("Veil", Vec2(0.0f), Vec2(216.0f, 384.0f), Color(0.0f, 0.0f, 0.0f, 0.3f));
  engine::Image* button = add("Button", Vec2(0.0f, -100.0f), Vec2(150.0f, 60.0f), Color(0.2f, 0.7f, 0.3f, 1.0f));
  button->sprite = RoundedSprite();
  button->type = engine::Image::Type::Sliced;
  add("Plate", Vec2(0.0f, 100.0f), Vec2(180.0f, 40.0f), Color(0.0f, 0.0f, 0.0f, 0.55f));
  GameObject* labelObject = GameObject::CreateUI("Label", canvasObject->transform());
  static_cast<RectTransform*>(labelObject->transform())->set_sizeDelta(Vec2(180.0f, 40.0f));
  static_cast<RectTransform*>(labelObject->transform())->set_anchoredPosition(Vec2(0.0f, 100.0f));
  auto* label = labelObject->AddComponent<engine::Text>();
  label->set_text("DARTS");
  label->fontSize = 30;

  engine::SceneRenderer& renderer = platform.sceneRenderer();
  // The copy is what is checked here, whatever it costs against drawing.
  renderer.set_weighsUiPicture(false);
  const auto full = [&] {
    renderer.foldsVeil = false;
    renderer.set_keepsUiPicture(false);
    std::vector<uint8_t> pixels = screenshot_test::RenderAndRead(runtime, platform, 1);
    renderer.foldsVeil = true;
    renderer.set_keepsUiPicture(true);
    return pixels;
  };
  const auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    return screenshot_test::ChannelsApart(a, b, 3);
  };
  const std::vector<uint8_t> before = full();
  const std::vector<uint8_t> kept = screenshot_test::RenderAndRead(runtime, platform, 4);
  ASSERT_TRUE(renderer.stats().uiPictureCopied) << "the picture was not kept";
  ASSERT_FALSE(renderer.stats().uiPictureRetaken);
  ASSERT_EQ(renderer.stats().uiInStill, sceneryKept);
  EXPECT_EQ(differing(before, kept), 0) << "of " << before.size() << " channel values";
  screenshot_test::KeepPicture(sceneryKept ? "menu_frame_kept_in_scenery" : "menu_frame_kept", kWidth, kHeight,
                               kept);

  // The dart is about 35 pixels across; a unit at its distance is about 60.
  // The button lies 62..122 pixels up from the bottom; the popup below
  // covers the middle, 48..168 pixels across.
  const auto dartTo = [&](float x, float y) { dart->transform()->set_position(Vec3(x, y, -0.5f)); };
  std::vector<std::function<void()>> changes = {
      [&] { button->set_color(Color(0.1f, 0.35f, 0.15f, 1.0f)); },  // pressed
      [&] { label->set_text("501"); },
      [&] { add("Popup", Vec2(0.0f, 0.0f), Vec2(120.0f, 120.0f), Color(0.2f, 0.3f, 0.9f, 1.0f)); },
  };
  if (sceneryKept) {
    changes.push_back([&] { dartTo(0.0f, -1.5f); });  // under the button
    changes.push_back([&] { dartTo(1.5f, 0.0f); });   // and out again, beside the popup
  }
  for (size_t i = 0; i < changes.size(); ++i) {
    screenshot_test::RenderAndRead(runtime, platform, 3);
    ASSERT_TRUE(renderer.stats().uiPictureCopied);
    changes[i]();
    const std::vector<uint8_t> next = screenshot_test::RenderAndRead(runtime, platform, 1);
    const std::vector<uint8_t> truth = full();
    EXPECT_GT(differing(kept, truth), 100) << "change " << i << " changed nothing on screen";
    EXPECT_EQ(differing(next, truth), 0) << "change " << i << " did not show at once";
    const std::vector<uint8_t> settled = screenshot_test::RenderAndRead(runtime, platform, 3);
    EXPECT_TRUE(renderer.stats().uiPictureCopied);
    EXPECT_EQ(differing(settled, truth), 0) << "change " << i << " lost in the new picture";
  }
  if (sceneryKept) {
    EXPECT_TRUE(renderer.stats().uiInStill) << "the dart out from under the UI";
  }
}
INSTANTIATE_TEST_SUITE_P(Scenery, MenuFrameOnScreen, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Kept" : "Drawn");
                         });

}  // namespace
