// Screen and world points through the cameras: pixels from the bottom-left,
// and an orthographic screen-to-world point at the given distance in front.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace {

using engine::Camera;
using engine::Vec3;

class CameraTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    runtime_.screenWidth = 1080;
    runtime_.screenHeight = 1920;
    runtime_.scenes().CreateScene("Test");
    camera_ = engine::GameObject::Create("Camera")->AddComponent<Camera>();
    camera_->orthographic = GetParam();
    camera_->orthographicSize = 0.5f;
    camera_->transform()->set_position(Vec3(0.2f, 1.0f, -2.0f));
    camera_->transform()->set_rotation(engine::math::Euler(10.0f, 20.0f, 0.0f));
  }
  engine::Runtime runtime_;
  Camera* camera_ = nullptr;
};

TEST_P(CameraTest, ScreenToWorldAndBackReturnsThePixel) {
  for (const Vec3 screen : {Vec3(0, 0, 1.5f), Vec3(540, 960, 2.0f), Vec3(1000, 100, 0.9f), Vec3(13, 1900, 3.0f)}) {
    const Vec3 world = camera_->ScreenToWorldPoint(screen);
    const Vec3 back = camera_->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 0.05f);
    EXPECT_NEAR(back.y, screen.y, 0.05f);
    EXPECT_NEAR(back.z, screen.z, 1e-4f);
    // The distance is measured along the camera's forward.
    EXPECT_NEAR(glm::dot(world - camera_->transform()->position(), camera_->transform()->forward()), screen.z, 1e-4f);
  }
}

TEST_P(CameraTest, TheScreenCentreLiesOnTheCameraAxis) {
  const Vec3 world = camera_->ScreenToWorldPoint(Vec3(540, 960, 2.0f));
  const Vec3 expected = camera_->transform()->position() + camera_->transform()->forward() * 2.0f;
  EXPECT_NEAR(glm::distance(world, expected), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST(OrthographicCamera, TheTopEdgeIsOrthographicSizeAboveTheAxis) {
  engine::Runtime runtime;
  runtime.screenWidth = 1080;
  runtime.screenHeight = 1920;
  runtime.scenes().CreateScene("Test");
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 0.475f;
  // Whatever the distance, an orthographic pixel maps to the same x and y.
  for (float distance : {0.5f, 2.0f}) {
    const Vec3 top = camera->ScreenToWorldPoint(Vec3(1080, 1920, distance));
    EXPECT_NEAR(top.y, 0.475f, 1e-5f);
    EXPECT_NEAR(top.x, 0.475f * 1080.0f / 1920.0f, 1e-5f);
  }
  EXPECT_TRUE(camera->DrawsLayer(0));
  camera->cullingMask = 1u << 8;
  EXPECT_FALSE(camera->DrawsLayer(0));
  EXPECT_TRUE(camera->DrawsLayer(8));
  EXPECT_FALSE(camera->DrawsLayer(-1));
}

}  // namespace

// The menu's backdrop keeps the board whole on a narrow phone: a perspective
// camera that keeps the width of 9:16 sees the same width on 9:21, and more
// height; on a wider screen nothing changes.
TEST(CameraShapeTest, KeepingTheWidthOfAShapeWidensTheViewOnNarrowerScreens) {
  engine::Runtime runtime;
  runtime.scenes().CreateScene("Test");
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<Camera>();
  camera->fieldOfView = 40.0f;
  camera->keepWidthAspect = 9.0f / 16.0f;
  const auto rightEdge = [&] { return camera->ViewportToWorldPoint(Vec3(1.0f, 0.5f, 2.0f)).x; };
  runtime.screenWidth = 1080;
  runtime.screenHeight = 1920;
  const float width9x16 = rightEdge();
  EXPECT_FLOAT_EQ(camera->effectiveFieldOfView(), 40.0f);
  runtime.screenHeight = 2520;
  EXPECT_NEAR(rightEdge(), width9x16, 1e-4f);
  EXPECT_GT(camera->effectiveFieldOfView(), 40.0f);
  const Vec3 corner = camera->ViewportToWorldPoint(Vec3(1.0f, 1.0f, 2.0f));
  EXPECT_NEAR(camera->WorldToViewportPoint(corner).x, 1.0f, 1e-4f);  // the projection agrees
  EXPECT_NEAR(camera->WorldToViewportPoint(corner).y, 1.0f, 1e-4f);
  runtime.screenHeight = 1440;  // 3:4 is wider: the vertical view holds
  EXPECT_FLOAT_EQ(camera->effectiveFieldOfView(), 40.0f);
}
