// What the scene renderer hands a device: cameras in order, culling by
// layer, opaque before transparent, transparent back to front.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "recording_device.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Vec3;

class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime_.scenes().CreateScene("Test"); }

  Camera* AddCamera(const char* name, float depth, uint32_t mask = 0xFFFFFFFFu) {
    auto* camera = GameObject::Create(name)->AddComponent<Camera>();
    camera->depth = depth;
    camera->cullingMask = mask;
    camera->transform()->set_position(Vec3(0.0f, 0.0f, -5.0f));
    return camera;
  }

  MeshRenderer* AddRenderer(const char* name, float z, engine::BlendMode blend = engine::BlendMode::Opaque,
                            int layer = 0) {
    GameObject* object = GameObject::Create(name);
    object->set_layer(layer);
    object->transform()->set_position(Vec3(0.0f, 0.0f, z));
    auto material = std::make_shared<engine::Material>(name);
    material->blend = blend;
    if (blend != engine::BlendMode::Opaque) material->renderQueue = engine::render_queue::kTransparent;
    return object->AddComponent<MeshRenderer>(engine::shapes::Quad(1, 1), material);
  }

  std::vector<std::string> DrawnNames(int view) const {
    std::vector<std::string> names;
    for (const auto& d : device_.draws) {
      if (d.view == view) names.push_back(d.material->name());
    }
    return names;
  }

  void Render() { renderer_.Render(device_, 1080, 1920); }

  engine::Runtime runtime_;
  engine::SceneRenderer renderer_;
  render_test::RecordingDevice device_;
};

TEST_F(SceneRendererTest, CamerasDrawByDepthWithTextureTargetsFirst) {
  Camera* high = AddCamera("High", 5.0f);
  high->backgroundColor = engine::Color(1, 0, 0, 1);
  AddCamera("Low", -1.0f)->backgroundColor = engine::Color(0, 1, 0, 1);
  Camera* offscreen = AddCamera("Offscreen", 10.0f);
  offscreen->targetTexture = std::make_shared<engine::RenderTexture>("Target", 256, 128);
  Render();
  ASSERT_EQ(device_.views.size(), 3u);
  EXPECT_EQ(device_.views[0].target, offscreen->targetTexture.get());
  EXPECT_EQ(device_.views[0].width, 256);
  EXPECT_EQ(device_.views[1].clearColor, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(device_.views[2].clearColor, engine::Color(1, 0, 0, 1));
}

TEST_F(SceneRendererTest, CullingMaskSkipsLayersAndInactiveOrDisabledRenderersAreNotDrawn) {
  const int dartLayer = engine::LayerMask::Define("Dart");
  AddCamera("World", 0.0f, ~(1u << dartLayer));
  AddCamera("Everything", 1.0f);
  AddRenderer("Board", 0.0f);
  AddRenderer("Dart", -1.0f, engine::BlendMode::Opaque, dartLayer);
  AddRenderer("Hidden", 0.0f)->gameObject()->SetActive(false);
  AddRenderer("Disabled", 0.0f)->set_enabled(false);
  Render();
  EXPECT_EQ(DrawnNames(0), std::vector<std::string>{"Board"});
  EXPECT_EQ(DrawnNames(1), (std::vector<std::string>{"Dart", "Board"}));
}

TEST_F(SceneRendererTest, OpaqueFirstThenTransparentFromFarToNear) {
  AddCamera("Main", 0.0f);
  AddRenderer("GlassNear", -2.0f, engine::BlendMode::Alpha);
  AddRenderer("Wall", 1.0f);
  AddRenderer("GlassFar", 0.5f, engine::BlendMode::Alpha);
  AddRenderer("Board", 0.0f);
  Render();
  EXPECT_EQ(DrawnNames(0), (std::vector<std::string>{"Board", "Wall", "GlassFar", "GlassNear"}));
}

TEST_F(SceneRendererTest, PrefabOriginalsAreNeverDrawn) {
  engine::Resources::RegisterPrefab("Test/RenderedPrefab", [](GameObject& root) {
    root.AddComponent<MeshRenderer>(engine::shapes::Quad(1, 1), std::make_shared<engine::Material>("Prefab"));
  });
  AddCamera("Main", 0.0f);
  GameObject* original = engine::Resources::Load("Test/RenderedPrefab");
  ASSERT_NE(original, nullptr);
  Render();
  EXPECT_TRUE(DrawnNames(0).empty());
  engine::Instantiate(*original);
  Render();
  EXPECT_EQ(DrawnNames(0), std::vector<std::string>{"Prefab"});
}

TEST_F(SceneRendererTest, LightsReachTheDeviceDirectionalFirst) {
  AddCamera("Main", 0.0f);
  auto* lamp = GameObject::Create("Lamp")->AddComponent<engine::Light>();
  lamp->type = engine::LightType::Point;
  lamp->intensity = 2.0f;
  lamp->transform()->set_position(Vec3(0, 1, -1));
  auto* sun = GameObject::Create("Sun")->AddComponent<engine::Light>();
  sun->transform()->set_rotation(engine::math::Euler(90, 0, 0));
  Render();
  ASSERT_EQ(device_.lighting.lightCount, 2);
  EXPECT_EQ(device_.lighting.lights[0].position.w, 0.0f);
  EXPECT_NEAR(device_.lighting.lights[0].position.y, -1.0f, 1e-5f);  // pointing down
  EXPECT_EQ(device_.lighting.lights[1].position, engine::Vec4(0, 1, -1, 1));
  EXPECT_EQ(device_.lighting.lights[1].color, engine::Color(2.0f));
}

TEST_F(SceneRendererTest, ARendererCopyGetsItsOwnMaterialOnlyWhenItAsksForOne) {
  MeshRenderer* original = AddRenderer("Dart", 0.0f);
  GameObject* copy = engine::Instantiate(*original->gameObject());
  auto* copied = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(copied->sharedMaterial, original->sharedMaterial);
  copied->material()->color = engine::Color(1, 0, 0, 1);
  EXPECT_NE(copied->sharedMaterial, original->sharedMaterial);
  EXPECT_EQ(original->sharedMaterial->color, engine::Color(1.0f));
}

}  // namespace
