// Culling the far side of the closed meshes (darts, cabinet, surround, the
// board's rim and wire) must change nothing on screen: from every side the
// game's cameras can take, the room drawn with culling looks like the room
// drawn with every triangle, whether drawn straight to the window or into
// the kept still picture (which is taken upside down, windings turned over).

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "content/art/art_objects.h"
#include "content/art/dart_art.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/render/screenshot_window.h"

namespace {

namespace Art = Ovrant::Darts::Art;
using engine::GameObject;
using engine::Vec3;

constexpr int kWidth = 270, kHeight = 480;

struct Viewpoint {
  const char* name;
  Vec3 position;  // the board's centre is at the origin, its face towards -z
  Vec3 lookAt;
};

// The play camera, the round-end close-ups (oblique, near, from above and
// below), along the darts from behind, grazing the cabinet's inner walls,
// and far off and low as the result walk goes.
const Viewpoint kViewpoints[] = {
    {"Play", {0.0f, 0.0f, -2.37f}, {0.0f, 0.0f, 0.0f}},
    {"ObliqueRight", {0.6f, 0.2f, -1.2f}, {0.0f, 0.0f, 0.0f}},
    {"LowLeft", {-0.6f, -0.3f, -1.0f}, {0.0f, 0.05f, 0.0f}},
    {"CloseAbove", {0.25f, 0.35f, -0.35f}, {0.0f, 0.1f, 0.0f}},
    {"CloseBeside", {-0.22f, 0.06f, -0.2f}, {0.0f, 0.1f, 0.0f}},
    {"BehindTheDarts", {0.01f, 0.14f, -0.32f}, {0.0f, 0.1f, 0.0f}},
    {"GrazingTheCabinet", {0.34f, 0.0f, -0.12f}, {-0.2f, 0.0f, 0.0f}},
    {"FarAndLow", {0.8f, -1.2f, -3.2f}, {0.0f, 0.0f, 0.0f}},
};

void PrintTo(const Viewpoint& view, std::ostream* out) { *out << view.name; }

class BackFaceTest : public ::testing::TestWithParam<Viewpoint> {
 protected:
  void SetUp() override {
    if (const std::string why = screenshot_test::OpenAndAttach(platform_, runtime_, kWidth, kHeight); !why.empty()) {
      GTEST_SKIP() << why;
    }
    runtime_.scenes().CreateScene("BackFaces");
    GameObject* root = GameObject::Create("Room");
    Art::CreateRoom(root->transform(), Vec3(0.0f));
    Art::CreateDartBoard(root->transform(), Vec3(0.0f), 0);
    // Darts in the board and one in the air, turned so that both sides of their flights show.
    // The last is mirrored (a negative scale turns its windings over on screen).
    struct Placed {
      Vec3 position, euler, scale;
    };
    for (const Placed& p : {Placed{{-0.006f, 0.103f, 0.012f}, {-6.0f, 4.0f, 20.0f}, Vec3(1.0f)},
                            Placed{{0.02f, 0.09f, 0.012f}, {-3.0f, 25.0f, 75.0f}, Vec3(1.0f)},
                            Placed{{0.03f, 0.12f, -0.16f}, {10.0f, -35.0f, 140.0f}, Vec3(1.0f)},
                            Placed{{-0.03f, 0.07f, 0.012f}, {4.0f, -20.0f, 30.0f}, Vec3(-1.0f, 1.0f, 1.0f)}}) {
      auto material = std::make_shared<engine::Material>("Dart");
      material->mainTexture = Art::MakeDartSkinTexture(Art::PlayerDartStyle(), "Skin");
      material->perPixelLighting = true;
      material->specular = 0.45f;
      material->cullBackFaces = true;
      GameObject* dart = GameObject::Create("Dart", root->transform());
      dart->AddComponent<engine::MeshRenderer>(Art::BuildDartMesh(false), material);
      dart->transform()->set_position(p.position);
      dart->transform()->set_localEulerAngles(p.euler);
      dart->transform()->set_localScale(p.scale);
    }
    GameObject* cameraObject = GameObject::Create("Camera");
    camera_ = cameraObject->AddComponent<engine::Camera>();
    camera_->fieldOfView = 50.0f;
    camera_->nearClipPlane = 0.02f;
    camera_->farClipPlane = 20.0f;
    camera_->backgroundColor = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    for (engine::MeshRenderer* renderer : root->GetComponentsInChildren<engine::MeshRenderer>()) {
      const engine::MaterialPtr& material = renderer->sharedMaterial;
      if (material && material->cullBackFaces) culling_.push_back(material.get());
    }
  }
  void TearDown() override { platform_.Detach(); }

  void SetCulling(bool on) {
    for (engine::Material* material : culling_) material->cullBackFaces = on;
  }

  engine::Runtime runtime_;
  engine::sdl::SdlPlatform platform_;
  engine::Camera* camera_ = nullptr;
  std::vector<engine::Material*> culling_;
};

TEST_P(BackFaceTest, CullingTheFarSidesChangesNothingOnScreen) {
  const Viewpoint& view = GetParam();
  ASSERT_GE(culling_.size(), 5u) << "the closed meshes' materials should cull their far sides";
  camera_->transform()->set_position(view.position);
  camera_->transform()->LookAt(view.lookAt);

  SetCulling(false);
  const std::vector<uint8_t> full = screenshot_test::RenderAndRead(runtime_, platform_, 1);
  SetCulling(true);
  // The first frame with culling is drawn straight to the window, the
  // second (the same view again) into the still picture and copied.
  const std::vector<uint8_t> culled = screenshot_test::RenderAndRead(runtime_, platform_, 1);
  const std::vector<uint8_t> kept = screenshot_test::RenderAndRead(runtime_, platform_, 1);
  screenshot_test::KeepPicture(std::string("BackFace") + view.name + "Full", kWidth, kHeight, full);
  screenshot_test::KeepPicture(std::string("BackFace") + view.name + "Culled", kWidth, kHeight, culled);

  // A few edge pixels may settle a depth tie the other way; a face culled
  // that shows is hundreds.
  constexpr int kAllowed = kWidth * kHeight / 2000;
  EXPECT_LE(screenshot_test::PixelsApart(full, culled, 24), kAllowed) << view.name << ": drawn to the window";
  EXPECT_LE(screenshot_test::PixelsApart(full, kept, 24), kAllowed) << view.name << ": through the still picture";
}

INSTANTIATE_TEST_SUITE_P(Viewpoints, BackFaceTest, ::testing::ValuesIn(kViewpoints),
                         [](const ::testing::TestParamInfo<Viewpoint>& info) { return std::string(info.param.name); });

}  // namespace
