// Lit surfaces draw with a program made for their view's lights. Two views
// with different lights in one frame must each be lit by their own: the
// picture equals the one drawn by the program for any lights, and both
// match the lighting model worked out here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "tests/render/screenshot_window.h"

namespace {

using engine::Color;
using engine::LightingSetup;
using engine::Vec3;
using engine::Vec4;

constexpr int kWidth = 216, kHeight = 384;
const Vec3 kCamera(0.0f, 0.0f, -2.0f);
const Color kAmbient(0.1f, 0.1f, 0.1f, 1.0f);
constexpr float kSpecular = 0.5f, kShininess = 8.0f;

LightingSetup Lights(std::initializer_list<engine::LightSetup> lights) {
  LightingSetup lighting;
  lighting.ambient = kAmbient;
  for (const engine::LightSetup& light : lights) lighting.lights[lighting.lightCount++] = light;
  return lighting;
}

// Left: a directional light and a point light; right: one point light.
const LightingSetup kLeft = Lights({{Vec4(0.3f, -0.2f, 1.0f, 0.0f), Color(0.5f, 0.2f, 0.2f, 1.0f), 1.0f},
                                    {Vec4(0.3f, 0.5f, -0.6f, 1.0f), Color(0.2f, 0.7f, 0.3f, 1.0f), 3.0f}});
const LightingSetup kRight = Lights({{Vec4(-0.3f, -0.4f, -0.7f, 1.0f), Color(0.3f, 0.3f, 0.9f, 1.0f), 2.5f}});

// The lighting model at a point of the quad (facing the camera along -z),
// before the colour written is clamped.
Vec3 Lit(const LightingSetup& lighting, const Vec3& world) {
  const Vec3 n(0.0f, 0.0f, -1.0f), toEye = glm::normalize(kCamera - world);
  Vec3 diffuse(lighting.ambient), highlight(0.0f);
  for (int i = 0; i < lighting.lightCount; ++i) {
    const engine::LightSetup& light = lighting.lights[i];
    Vec3 toLight = -Vec3(light.position);
    float attenuation = 1.0f;
    if (light.position.w != 0.0f) {
      toLight = Vec3(light.position) - world;
      const float r = glm::length(toLight) / light.range;
      attenuation = std::clamp(1.0f - r * r, 0.0f, 1.0f);
      attenuation *= attenuation;
    }
    toLight = glm::normalize(toLight);
    const float lambert = std::max(glm::dot(n, toLight), 0.0f);
    diffuse += Vec3(light.color) * lambert * attenuation;
    const Vec3 h = glm::normalize(toLight + toEye);
    if (lambert > 0.0001f) highlight += Vec3(light.color) * std::pow(std::max(glm::dot(n, h), 0.0f), kShininess) * attenuation;
  }
  return diffuse + highlight * kSpecular;
}

// The colour at the quad's centre: lit there, or per vertex, half way
// between the corners at either end of the diagonal it lies on.
Vec3 Expected(const LightingSetup& lighting, bool perPixel, const Vec3& halfSize) {
  const Vec3 lit = perPixel ? Lit(lighting, Vec3(0.0f)) : (Lit(lighting, -halfSize) + Lit(lighting, halfSize)) * 0.5f;
  return glm::clamp(lit, Vec3(0.0f), Vec3(1.0f));
}

class ViewLights : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (const std::string why = screenshot_test::OpenFixedWindow(platform, kWidth, kHeight); !why.empty())
      GTEST_SKIP() << why;
    material.lit = true;
    material.perPixelLighting = GetParam();
    material.specular = kSpecular;
    material.shininess = kShininess;
  }

  // One frame: the quad in the left half under kLeft, in the right half under kRight.
  std::vector<uint8_t> Frame() {
    engine::gl::GlDevice& device = *platform.device();
    device.BeginFrame(kWidth, kHeight);
    for (int half = 0; half < 2; ++half) {
      engine::ViewSetup view;
      view.x = half * kWidth / 2;
      view.width = kWidth / 2;
      view.height = kHeight;
      view.clearColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
      view.cameraPosition = kCamera;
      view.view = glm::translate(engine::Mat4(1.0f), -kCamera);
      view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 0.5f * kWidth / kHeight, 0.1f, 10.0f);
      device.BeginView(view, half == 0 ? kLeft : kRight);
      engine::DrawCommand command;
      command.mesh = quad.get();
      command.material = &material;
      device.Draw(command);
    }
    device.EndFrame();
    std::vector<uint8_t> pixels = device.ReadScreen(kWidth, kHeight);
    platform.Present();
    return pixels;
  }

  static Vec3 Pixel(const std::vector<uint8_t>& p, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return Vec3(p[i], p[i + 1], p[i + 2]) / 255.0f;
  }

  engine::sdl::SdlPlatform platform;
  const Vec3 halfSize{1.5f, 3.0f, 0.0f};
  engine::MeshPtr quad = engine::shapes::Quad(halfSize.x * 2.0f, halfSize.y * 2.0f);
  engine::Material material{"Lit"};
};

TEST_P(ViewLights, EachViewIsLitByItsOwnLightsWithItsOwnProgram) {
  engine::gl::GlDevice& device = *platform.device();
  device.SetSpecialisedLighting(false);
  const std::vector<uint8_t> general = Frame();
  ASSERT_EQ(device.lightProgramsBuilt(), 0);

  // The general program is built, so it draws until the views' own are
  // built, one at the end of each frame; then no more are built.
  device.SetSpecialisedLighting(true);
  std::vector<uint8_t> own;
  for (int frame = 0; frame < 4; ++frame) {
    own = Frame();
    EXPECT_EQ(device.lightProgramsBuilt(), std::min(frame + 1, 2)) << "after frame " << frame;
  }
  screenshot_test::KeepPictureOfThisTest(kWidth, kHeight, own);

  EXPECT_EQ(screenshot_test::ChannelsApart(general, own, 1), 0) << "of " << general.size() << " channel values";

  // The centre of each view looks at the quad's centre; the views' lights
  // light it differently, and each as the model says.
  const Vec3 left = Pixel(own, kWidth / 4, kHeight / 2), right = Pixel(own, 3 * kWidth / 4, kHeight / 2);
  const Vec3 expectedLeft = Expected(kLeft, GetParam(), halfSize);
  const Vec3 expectedRight = Expected(kRight, GetParam(), halfSize);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(left[c], expectedLeft[c], 3.0f / 255.0f) << "left, channel " << c;
    EXPECT_NEAR(right[c], expectedRight[c], 3.0f / 255.0f) << "right, channel " << c;
  }
  EXPECT_GT(glm::length(expectedLeft - expectedRight), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Lighting, ViewLights, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return info.param ? std::string("PerPixel") : std::string("PerVertex");
});

}  // namespace
