// The still picture of static scenery: kept while nothing in it changes,
// never shown once anything in it has. First what the scene renderer asks
// of a device that can keep one, then the picture a real GL window shows.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "recording_device.h"
#include "test_quads.h"
#include "tests/render/screenshot_window.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vec3;

// Records what goes into the kept picture and how it is used.
class StillDevice : public render_test::RecordingDevice {
 public:
  bool CanKeepStill() const override { return true; }
  void BeginFrame(int w, int h) override {
    RecordingDevice::BeginFrame(w, h);
    taken.clear();
    depth.clear();
    copied = false;
    capturing = false;
  }
  void BeginStill(const engine::ViewSetup&) override { capturing = true; }
  void EndStill() override { capturing = false; }
  void Draw(const engine::DrawCommand& command) override {
    if (capturing) {
      taken.push_back(command.material->name());
    } else {
      RecordingDevice::Draw(command);
    }
  }
  void DrawStill(const engine::PixelRect&) override { copied = true; }
  void DrawDepth(const engine::DrawCommand& command, const engine::PixelRect& clip) override {
    depth.push_back(command.material->name());
    lastClip = clip;
  }

  std::vector<std::string> taken;  // drawn into the picture this frame
  std::vector<std::string> depth;  // depth laid this frame
  bool copied = false;
  bool capturing = false;
  engine::PixelRect lastClip;
};

class StillPicture : public ::testing::Test {
 public:
  void SetUp() override {
    runtime_.scenes().CreateScene("Test");
    camera_ = GameObject::Create("Camera")->AddComponent<Camera>();
    camera_->transform()->set_position(Vec3(0.0f, 0.0f, -5.0f));
    light_ = GameObject::Create("Light")->AddComponent<engine::Light>();
    wall_ = AddRenderer("Wall", 2.0f, 4.0f, true);
    board_ = AddRenderer("Board", 1.0f, 2.0f, true);
    dart_ = AddRenderer("Dart", -1.0f, 0.2f, false);
  }

  MeshRenderer* AddRenderer(const char* name, float z, float size, bool isStatic) {
    return render_test::AddQuad(name, z, size, isStatic);
  }

  void Render() { renderer_.Render(device_, 1080, 1920); }
  // Renders until the picture is kept and used (two frames alike, then one more).
  void Settle() {
    for (int i = 0; i < 3; ++i) Render();
    ASSERT_TRUE(device_.copied);
    ASSERT_TRUE(device_.taken.empty());
  }
  std::vector<std::string> Drawn() const {
    std::vector<std::string> names;
    for (const auto& d : device_.draws) names.push_back(d.material->name());
    return names;
  }

  engine::Runtime runtime_;
  engine::SceneRenderer renderer_;
  StillDevice device_;
  Camera* camera_ = nullptr;
  engine::Light* light_ = nullptr;
  MeshRenderer* wall_ = nullptr;
  MeshRenderer* board_ = nullptr;
  MeshRenderer* dart_ = nullptr;
};

TEST_F(StillPicture, TakenOnTheSecondFrameAlikeThenCopiedWithOnlyTheMovingDrawn) {
  Render();
  EXPECT_FALSE(device_.copied);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Dart", "Board", "Wall"}));

  Render();
  EXPECT_EQ(device_.taken, (std::vector<std::string>{"Board", "Wall"}));
  EXPECT_TRUE(device_.copied);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Dart"}));

  Render();
  EXPECT_TRUE(device_.taken.empty());
  EXPECT_TRUE(device_.copied);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Dart"}));
  // The scenery's depth is laid again where the dart is, and only there.
  EXPECT_EQ(device_.depth, (std::vector<std::string>{"Board", "Wall"}));
  EXPECT_GT(device_.lastClip.width, 0);
  EXPECT_LT(device_.lastClip.width, 1080);
  EXPECT_LT(device_.lastClip.height, 1920);
}

TEST_F(StillPicture, WhatMovesOutsideTheSceneryKeepsThePicture) {
  Settle();
  for (int i = 0; i < 5; ++i) {
    dart_->transform()->set_position(Vec3(0.1f * i, 0.0f, -1.0f));
    dart_->sharedMaterial->color = Color(0.1f * i, 0.0f, 0.0f, 1.0f);
    Render();
    EXPECT_TRUE(device_.copied);
    EXPECT_TRUE(device_.taken.empty());
  }
}

// The game keeps the main scene's backdrop camera (drawing no layer) under every scene it loads.
TEST_F(StillPicture, ACameraShowingNoSceneryBeforeTheSceneryCameraLeavesItThePicture) {
  Camera* backdrop = GameObject::Create("Backdrop")->AddComponent<Camera>();
  backdrop->depth = camera_->depth - 10.0f;
  backdrop->cullingMask = 0;
  Settle();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Dart"}));
}

// A camera posed on every other frame (a slow move at half the frame rate):
// once a view has held two frames, each new one is drawn into the picture at
// once and copied on its second frame, even when it starts out of a camera
// that moved on every frame.
TEST_F(StillPicture, AViewChangingEveryOtherFrameIsCopiedOnEveryHoldFrame) {
  float x = 0.0f;
  const auto move = [&] { camera_->transform()->set_position(Vec3(x += 0.01f, 0.0f, -5.0f)); };
  for (int frame = 0; frame < 4; ++frame) {
    move();
    Render();
    EXPECT_FALSE(device_.copied) << "frame " << frame;
  }
  for (int frame = 0; frame < 12; ++frame) {
    const bool moves = frame % 2 == 0;
    if (moves) move();
    Render();
    EXPECT_TRUE(!device_.copied || !device_.taken.empty() || !moves) << "a stale picture at frame " << frame;
    // The first view after the camera's every-frame moves is drawn, then taken on its second frame.
    if (frame < 2) continue;
    EXPECT_TRUE(device_.copied) << "frame " << frame;
    EXPECT_EQ(device_.taken.empty(), !moves) << "frame " << frame;
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Dart"})) << "frame " << frame;
  }
}

// Out of a hold into moving on every frame: at most one picture is taken
// that no later frame copies, and no frame copies a picture of another view.
TEST_F(StillPicture, ACameraMovingEveryFrameTakesAtMostOnePictureItNeverUses) {
  Settle();
  int taken = 0;
  for (int frame = 0; frame < 10; ++frame) {
    camera_->transform()->set_position(Vec3(0.01f * (frame + 1), 0.0f, -5.0f));
    Render();
    taken += device_.taken.empty() ? 0 : 1;
    EXPECT_EQ(device_.copied, !device_.taken.empty()) << "frame " << frame;
  }
  EXPECT_LE(taken, 1);
}

TEST_F(StillPicture, NoDepthIsLaidWhenNothingMoves) {
  dart_->gameObject()->SetActive(false);
  Settle();
  EXPECT_TRUE(device_.depth.empty());
  EXPECT_TRUE(Drawn().empty());
}

struct SceneryChange {
  const char* name;
  void (*apply)(StillPicture& test, MeshRenderer& board, Camera& camera, engine::Light& light);
};

class StillPictureInvalidation : public StillPicture, public ::testing::WithParamInterface<SceneryChange> {};

// After any change the next frame draws the scenery afresh, to the screen or
// into a new picture (never a copy of the old one), and the frame after it
// copies the new picture.
TEST_P(StillPictureInvalidation, TheOldPictureIsNeverShownAgain) {
  Settle();
  GetParam().apply(*this, *board_, *camera_, *light_);
  Render();
  const bool retaken = !device_.taken.empty();
  EXPECT_TRUE(!device_.copied || retaken) << "a stale picture was copied";
  std::vector<std::string> drawn = Drawn();
  drawn.insert(drawn.end(), device_.taken.begin(), device_.taken.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Wall"), drawn.end());
  Render();
  EXPECT_TRUE(device_.copied);
  EXPECT_TRUE(retaken || !device_.taken.empty()) << "the picture was not taken again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillPictureInvalidation,
    ::testing::Values(
        SceneryChange{"SceneryMoved",
                      [](StillPicture&, MeshRenderer& b, Camera&, engine::Light&) {
                        b.transform()->set_position(Vec3(0.01f, 0.0f, 1.0f));
                      }},
        SceneryChange{"ParentOfSceneryTurned",
                      [](StillPicture&, MeshRenderer& b, Camera&, engine::Light&) {
                        GameObject* pivot = GameObject::Create("Pivot");
                        b.transform()->SetParent(pivot->transform());
                        pivot->transform()->set_rotation(engine::math::Euler(0.0f, 0.0f, 1.0f));
                      }},
        SceneryChange{"SceneryRecoloured",
                      [](StillPicture&, MeshRenderer& b, Camera&, engine::Light&) {
                        b.sharedMaterial->color = Color(0.0f, 1.0f, 0.0f, 1.0f);
                      }},
        SceneryChange{"SceneryTextureRepainted",
                      [](StillPicture&, MeshRenderer& b, Camera&, engine::Light&) {
                        b.sharedMaterial->mainTexture = std::make_shared<engine::Texture>("Paint", 2, 2);
                      }},
        SceneryChange{"SceneryMeshReshaped",
                      [](StillPicture&, MeshRenderer& b, Camera&, engine::Light&) {
                        b.mesh->vertices[0].position.x -= 0.1f;
                        b.mesh->MarkChanged();
                      }},
        SceneryChange{"SceneryAppeared",
                      [](StillPicture& t, MeshRenderer&, Camera&, engine::Light&) {
                        t.AddRenderer("Sign", 1.5f, 0.5f, true);
                      }},
        SceneryChange{"SceneryHidden",
                      [](StillPicture&, MeshRenderer& b, Camera&, engine::Light&) { b.gameObject()->SetActive(false); }},
        SceneryChange{"SceneryRendererDisabled",
                      [](StillPicture&, MeshRenderer& b, Camera&, engine::Light&) { b.set_enabled(false); }},
        SceneryChange{"CameraMoved",
                      [](StillPicture&, MeshRenderer&, Camera& c, engine::Light&) {
                        c.transform()->set_position(Vec3(0.0f, 0.01f, -5.0f));
                      }},
        SceneryChange{"CameraZoomed",
                      [](StillPicture&, MeshRenderer&, Camera& c, engine::Light&) { c.fieldOfView += 1.0f; }},
        SceneryChange{"LightDimmed",
                      [](StillPicture&, MeshRenderer&, Camera&, engine::Light& l) { l.intensity *= 0.5f; }},
        SceneryChange{"BackgroundRecoloured",
                      [](StillPicture&, MeshRenderer&, Camera& c, engine::Light&) {
                        c.backgroundColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
                      }}),
    [](const ::testing::TestParamInfo<SceneryChange>& info) { return std::string(info.param.name); });

// A 216 x 384 window and a scene in which a camera on -z looks at flat
// unlit quads; skipped where no window opens.
class StillPictureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.scenes().CreateScene("Test");
    if (const std::string why = screenshot_test::OpenAndAttach(platform, runtime, 216, 384); !why.empty()) {
      GTEST_SKIP() << why;
    }
    camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->set_position(Vec3(0.0f, 0.0f, -5.0f));
  }
  static MeshRenderer* add(const char* name, float z, float size, const Color& color, bool isStatic) {
    GameObject* object = GameObject::Create(name);
    object->transform()->set_position(Vec3(0.0f, 0.0f, z));
    auto material = std::make_shared<engine::Material>(name);
    material->lit = false;
    material->color = color;
    auto* renderer = object->AddComponent<MeshRenderer>(engine::shapes::Quad(size, size), material);
    renderer->isStatic = isStatic;
    return renderer;
  }
  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
  Camera* camera = nullptr;
};

// In a real window: the copied picture matches one drawn in full, a dart
// behind the scenery stays hidden, and a recoloured wall shows at once.
TEST_F(StillPictureWindow, MatchesAFullDrawAndFollowsChanges) {
  camera->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
  MeshRenderer* wall = add("Wall", 1.0f, 1.5f, Color(1.0f, 0.0f, 0.0f, 1.0f), true);
  // Half in front of the wall, half behind it.
  MeshRenderer* dart = add("Dart", 1.0f, 0.6f, Color(0.0f, 1.0f, 0.0f, 1.0f), false);
  dart->transform()->set_position(Vec3(0.0f, 0.0f, 1.0f));
  dart->transform()->set_rotation(engine::math::Euler(0.0f, 60.0f, 0.0f));

  const auto pixel = [&](const std::vector<uint8_t>& p, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * 216 + static_cast<size_t>(x)) * 4;
    return Color(p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f, 1.0f);
  };
  engine::gl::GlDevice& device = *platform.device();
  device.SetKeepStill(false);
  const std::vector<uint8_t> full = screenshot_test::RenderAndRead(runtime, platform, 3);
  device.SetKeepStill(true);
  const std::vector<uint8_t> kept = screenshot_test::RenderAndRead(runtime, platform, 3);
  ASSERT_GT(platform.sceneRenderer().stats().stillItems, 0) << "the picture was not kept";
  EXPECT_LT(screenshot_test::ChannelsApart(full, kept, 2), 40) << "of " << full.size() << " channel values";
  screenshot_test::KeepPicture("still_picture_kept", 216, 384, kept);

  wall->sharedMaterial->color = Color(1.0f, 1.0f, 0.0f, 1.0f);
  const std::vector<uint8_t> recoloured = screenshot_test::RenderAndRead(runtime, platform, 1);
  const Color edge = pixel(recoloured, 108 - 25, 192);
  EXPECT_GT(edge.g, 0.9f) << "the wall still shows its old colour";
  EXPECT_GT(edge.r, 0.9f);
  screenshot_test::KeepPicture("still_picture_recoloured", 216, 384, recoloured);
}

// The copy paints every pixel, so a still frame clears only the depth under
// what moves: a thing that moved away from the camera since the last frame
// must not be hidden by the depth it left there. Under a backdrop camera
// that shows nothing (as the main scene's lies under every other scene),
// the scene camera's own clear and picture are what shows.
class StillPictureDepth : public StillPictureWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(StillPictureDepth, WhatMovesIsTestedAgainstThisFramesDepthOnly) {
  if (GetParam()) {
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<Camera>();
    backdrop->depth = -1.0f;
    backdrop->cullingMask = 0;
    backdrop->backgroundColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
  }
  camera->backgroundColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
  add("Wall", 1.0f, 1.5f, Color(1.0f, 0.0f, 0.0f, 1.0f), true);
  engine::Transform* thing = add("Thing", 0.2f, 0.6f, Color(0.0f, 1.0f, 0.0f, 1.0f), false)->transform();
  screenshot_test::RenderAndRead(runtime, platform, 3);
  ASSERT_GT(platform.sceneRenderer().stats().stillItems, 0) << "the picture was not kept";
  // The depth buffer keeps the last frame's, with the thing nearer than it is now.
  runtime.Frame(1.0f / 60.0f);
  thing->set_position(Vec3(0.0f, 0.0f, 0.8f));
  const std::vector<uint8_t> moved = screenshot_test::RenderAndRead(runtime, platform, 1);
  ASSERT_GT(platform.sceneRenderer().stats().stillItems, 0);
  const size_t centre = (static_cast<size_t>(192) * 216 + 108) * 4, corner = (static_cast<size_t>(4) * 216 + 4) * 4;
  EXPECT_GT(moved[centre + 1], 200) << "the thing is hidden behind where it was";
  EXPECT_LT(moved[centre], 60);
  EXPECT_GT(moved[corner + 2], 200) << "the scene camera's background is not what shows";
  EXPECT_LT(moved[corner], 60);
  screenshot_test::KeepPictureOfThisTest(216, 384, moved);
}

INSTANTIATE_TEST_SUITE_P(Backdrop, StillPictureDepth, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("UnderABackdropCamera") : std::string("Alone");
                         });

}  // namespace
