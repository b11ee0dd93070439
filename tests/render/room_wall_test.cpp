// The room's back wall in a real window: a dart that misses the board
// sticks into the wall, and the part of it inside the wall stays hidden,
// whether the frame draws the scenery in full or copies its still picture.

#include <gtest/gtest.h>

#include <string>

#include "content/art/art_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "tests/render/screenshot_window.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr int kWidth = 216, kHeight = 384;
// Below the cabinet, where only the wall is behind; the wall plane lies
// 6 cm behind the board's face.
const Vec3 kStuck(0.0f, -0.6f, 0.06f);

class RoomWall : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    runtime.scenes().CreateScene("Test");
    if (const std::string why = screenshot_test::OpenAndAttach(platform, runtime, kWidth, kHeight); !why.empty())
      GTEST_SKIP() << why;
    Ovrant::Darts::Art::CreateRoom(nullptr, Vec3(0.0f));
    // A box standing half out of the wall, as a dart stuck in it does.
    GameObject* stuck = GameObject::Create("Stuck");
    stuck->transform()->set_position(kStuck);
    auto material = std::make_shared<engine::Material>("Stuck");
    material->lit = false;
    material->color = Color(0.0f, 1.0f, 0.0f, 1.0f);
    stuck->AddComponent<engine::MeshRenderer>(engine::shapes::Box(Vec3(0.1f)), material);
    // From the side and in front, looking at the box's right face.
    camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->fieldOfView = 30.0f;
    camera->nearClipPlane = 0.05f;
    camera->transform()->set_position(kStuck + Vec3(0.5f, 0.1f, -0.6f));
    camera->transform()->LookAt(kStuck);
  }
  void TearDown() override { platform.Detach(); }

  // The window's pixel (bottom row first) where a world point shows.
  Color At(const std::vector<uint8_t>& pixels, const Vec3& world) const {
    const Vec3 screen = camera->WorldToScreenPoint(world);
    const size_t i = (static_cast<size_t>(screen.y) * kWidth + static_cast<size_t>(screen.x)) * 4;
    return Color(pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f);
  }

  engine::Runtime runtime;
  engine::sdl::SdlPlatform platform;
  engine::Camera* camera = nullptr;
};

TEST_P(RoomWall, WhatIsInsideTheWallStaysHidden) {
  platform.device()->SetKeepStill(GetParam());
  const std::vector<uint8_t> pixels = screenshot_test::RenderAndRead(runtime, platform, 3);
  EXPECT_EQ(platform.sceneRenderer().stats().stillItems > 0, GetParam());
  screenshot_test::KeepPictureOfThisTest(kWidth, kHeight, pixels);
  // On the box's right face: 3 cm in front of the wall, and 3 cm inside it.
  const Color front = At(pixels, kStuck + Vec3(0.05f, 0.0f, -0.03f));
  const Color inside = At(pixels, kStuck + Vec3(0.05f, 0.0f, 0.03f));
  EXPECT_GT(front.g, 0.9f) << "the box in front of the wall does not show";
  EXPECT_LT(inside.g, 0.5f) << "the box shows through the wall";
  EXPECT_GT(inside.r, inside.g) << "the wall's red does not show";
}

INSTANTIATE_TEST_SUITE_P(Frames, RoomWall, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? std::string("StillPicture") : std::string("DrawnInFull");
});

}  // namespace
