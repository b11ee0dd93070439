// What the scene renderer hands a device: cameras in order, culling by
// layer and by the view's frustum, opaque before transparent, transparent
// back to front.

#include <gtest/gtest.h>

#include <string>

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

// Each test fills the scene through the helpers, calls Render once or more, then reads what
// device_ recorded. SetUp has to make the scene first, because the helpers create their objects
// without naming one.
class SceneRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime_.scenes().CreateScene("Test"); }

  // Stands at z = -5 and, unrotated, looks along +z, so an object with a smaller z is nearer as
  // long as it stays in front: z = -2 is 3 units away, z = 1 is 6. The default mask has every bit
  // set and so draws all layers.
  Camera* AddCamera(const char* name, float depth, uint32_t mask = 0xFFFFFFFFu) {
    auto* camera = GameObject::Create(name)->AddComponent<Camera>();
    camera->depth = depth;
    camera->cullingMask = mask;
    camera->transform()->set_position(Vec3(0.0f, 0.0f, -5.0f));
    return camera;
  }

  // Gives the material the object's name, since a draw record holds a material but no object;
  // DrawnNames relies on that.
  MeshRenderer* AddRenderer(const char* name, float z, engine::BlendMode blend = engine::BlendMode::Opaque,
                            int layer = 0) {
    GameObject* object = GameObject::Create(name);
    object->set_layer(layer);
    object->transform()->set_position(Vec3(0.0f, 0.0f, z));
    auto material = std::make_shared<engine::Material>(name);
    material->blend = blend;
    // The queue is set along with the blend mode, so a blended quad is also queued as transparent.
    if (blend != engine::BlendMode::Opaque) material->renderQueue = engine::render_queue::kTransparent;
    return object->AddComponent<MeshRenderer>(engine::shapes::Quad(1, 1), material);
  }

  // Keeps the order of the draws. The view is an index into device_.views, in the order the views
  // were begun, not the order the cameras were added. The records hold plain pointers, so read
  // them while the materials still live.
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

// Offscreen has the greatest depth, 10, yet comes first because it draws into a texture; the two
// screen cameras follow by rising depth, -1 before 5. The device does not record which camera a
// view came from, so the clear colours tell Low and High apart.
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

// Hidden and Disabled share Board's layer and place, so only their switched-off state can keep
// them out. In the second view Dart, 4 units away, comes before Board at 5: opaque objects go from
// near to far.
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

// Distances from the camera are 3 for GlassNear, 6 for Wall, 5.5 for GlassFar and 5 for Board.
// Opaque ones go near to far (5, 6), then the glass far to near (5.5, 3). They are added in a
// mixed order so that creation order cannot give the expected result.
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
  // The copy's material has the same name as the original's, so the exact one-element list below
  // also proves that the original is still left out.
  engine::Instantiate(*original);
  Render();
  EXPECT_EQ(DrawnNames(0), std::vector<std::string>{"Prefab"});
}

// The lamp is created first, so the sun can only lead by its type. A position with w = 0 holds a
// direction, one with w = 1 a point in the world. The lamp's intensity of 2 arrives already
// multiplied into its colour.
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
  // Asking through material() gives this renderer its own copy before the colour is written;
  // writing through sharedMaterial would recolour the original too.
  copied->material()->color = engine::Color(1, 0, 0, 1);
  EXPECT_NE(copied->sharedMaterial, original->sharedMaterial);
  EXPECT_EQ(original->sharedMaterial->color, engine::Color(1.0f));
}

// A 1 x 1 quad facing a camera 5 units away (60 degrees high, 1080 x 1920):
// at the quad's distance the view reaches 2.89 up and 1.62 across.
struct Placement {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  bool orthographic;
  Vec3 position;
  Vec3 euler;  // degrees
  float scale;
  bool drawn;
};

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// Test base beside the fixture's.
class FrustumCulling : public SceneRendererTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(FrustumCulling, OnlyWhatCanShowIsDrawn) {
  const Placement& p = GetParam();
  Camera* camera = AddCamera("Main", 0.0f);
  // The orthographic size stays at its default. The quad at y = 5.2 starts at 4.7 and shows, the
  // one at 5.6 starts at 5.1 and does not, so these cases depend on a half height between the two.
  camera->orthographic = p.orthographic;
  MeshRenderer* quad = AddRenderer("Quad", 0.0f);
  quad->transform()->set_position(p.position);
  quad->transform()->set_eulerAngles(p.euler);
  quad->transform()->set_localScale(Vec3(p.scale));
  Render();
  EXPECT_EQ(DrawnNames(0).size(), p.drawn ? 1u : 0u);
  // The count shows that the quad was dropped by the frustum test and not lost for some other
  // reason.
  EXPECT_EQ(renderer_.stats().culled, p.drawn ? 0 : 1);
}

// The side cases sit close to the limit: at x = 2.0 the quad's left edge is at 1.5, inside the
// 1.62 reach, while at 2.2 it is at 1.7, outside. The floor spans 500 units each way, one below
// the camera, and must be drawn though no corner is in view, so checking corners alone is not
// enough.
INSTANTIATE_TEST_SUITE_P(
    Views, FrustumCulling,
    ::testing::Values(Placement{"InFront", false, Vec3(0, 0, 0), Vec3(0), 1, true},
                      Placement{"StraddlingTheRightEdge", false, Vec3(2.0f, 0, 0), Vec3(0), 1, true},
                      Placement{"PastTheRightEdge", false, Vec3(2.2f, 0, 0), Vec3(0), 1, false},
                      Placement{"PastTheLeftEdge", false, Vec3(-2.2f, 0, 0), Vec3(0), 1, false},
                      Placement{"AboveTheTop", false, Vec3(0, 3.5f, 0), Vec3(0), 1, false},
                      Placement{"BelowTheBottom", false, Vec3(0, -3.5f, 0), Vec3(0), 1, false},
                      Placement{"BehindTheCamera", false, Vec3(0, 0, -7.0f), Vec3(0), 1, false},
                      Placement{"NearerThanTheNearPlane", false, Vec3(0, 0, -4.8f), Vec3(0), 1, false},
                      Placement{"JustInsideTheFarPlane", false, Vec3(0, 0, 990.0f), Vec3(0), 1, true},
                      Placement{"PastTheFarPlane", false, Vec3(0, 0, 1000.0f), Vec3(0), 1, false},
                      // Every corner outside the view, each past a different side.
                      Placement{"AFloorFromBehindToFarAhead", false, Vec3(0, -1.0f, 0), Vec3(90, 0, 0), 1000, true},
                      Placement{"OrthographicInside", true, Vec3(0, 5.2f, 0), Vec3(0), 1, true},
                      Placement{"OrthographicAbove", true, Vec3(0, 5.6f, 0), Vec3(0), 1, false}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

}  // namespace
