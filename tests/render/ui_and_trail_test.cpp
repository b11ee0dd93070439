// The UI as the renderer draws it (batches, positions, group alpha, camera
// canvases) and the trail ribbon.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "recording_device.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// Draws small UIs through the UI renderer into a device that records the draws, and builds a
// trail's ribbon from times given by hand, so neither needs a GPU. A UI test adds elements under
// the canvas made in SetUp and calls Render, which applies the layouts before drawing. It then
// reads the draw count and the recorded draws, or has AppendGraphic write one graphic's mesh and
// measures that.
class UiRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_.screenWidth = 1080;
    runtime_.screenHeight = 1920;
    runtime_.scenes().CreateScene("Test");
    canvasObject_ = GameObject::CreateUI("Canvas");
    canvas_ = canvasObject_->AddComponent<engine::Canvas>();
    sprite_ = engine::Sprite::FromTexture(std::make_shared<engine::Texture>("Panel", 8, 8));
  }

  // A 200 x 100 element centred at `centre` (canvas units from the middle of the screen).
  template <class T>
  T* AddElement(const char* name, Vec2 centre, GameObject* parent = nullptr) {
    // Without a parent the element goes straight under the canvas.
    GameObject* object = GameObject::CreateUI(name, (parent ? parent : canvasObject_)->transform());
    // The cast is unchecked and relies on CreateUI giving the object a RectTransform.
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->set_sizeDelta(Vec2(200.0f, 100.0f));
    rect->set_anchoredPosition(centre);
    return object->AddComponent<T>();
  }

  void Render() {
    engine::Canvas::ApplyAllLayouts();
    device_.BeginFrame(1080, 1920);
    // A null camera asks for the overlay canvases; those tied to a camera are left for a call with
    // that camera. The size matches the screen set in SetUp, so canvas units stay pixels.
    ui_.Render(device_, nullptr, 1080, 1920);
  }

  // Declared first, so it is built before the renderer, sprite and device below and destroyed
  // after them.
  engine::Runtime runtime_;
  GameObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  engine::SpritePtr sprite_;
  engine::UiRenderer ui_;
  render_test::RecordingDevice device_;
};

TEST_F(UiRendererTest, NeighboursSharingATextureDrawTogether) {
  AddElement<engine::Image>("A", Vec2(0, 0))->sprite = sprite_;
  AddElement<engine::Image>("B", Vec2(0, 200))->sprite = sprite_;
  // The text is added between B and C, and its place in that order is what splits the panels; none
  // of the four rectangles overlap.
  AddElement<engine::Text>("Label", Vec2(0, -200))->set_text("301");
  AddElement<engine::Image>("C", Vec2(0, 400))->sprite = sprite_;
  Render();
  // Panel, panel | text | panel: order is kept, so the last panel cannot join the first two.
  ASSERT_EQ(ui_.drawCalls(), 3);
  EXPECT_EQ(device_.draws[0].mesh->triangleCount(), 4u);
  EXPECT_EQ(device_.draws[1].material->mainTexture, engine::Font::Default()->atlas());
  EXPECT_EQ(device_.draws[2].mesh->triangleCount(), 2u);
}

TEST_F(UiRendererTest, AnImageCoversItsRectangleOnTheScreen) {
  auto* image = AddElement<engine::Image>("Panel", Vec2(100, 50));
  Render();
  engine::Mesh mesh;
  // The mesh comes out in screen pixels with the layout already applied, so it can be compared
  // with the screen directly.
  ui_.AppendGraphic(*image, mesh);
  const engine::Bounds b = mesh.ComputeBounds();
  // At the 1080 x 1920 reference size one canvas unit is one pixel; the canvas centre is the screen's.
  EXPECT_NEAR(b.min.x, 540.0f + 100.0f - 100.0f, 0.5f);
  EXPECT_NEAR(b.max.x, 540.0f + 100.0f + 100.0f, 0.5f);
  EXPECT_NEAR(b.min.y, 960.0f + 50.0f - 50.0f, 0.5f);
  EXPECT_NEAR(b.max.y, 960.0f + 50.0f + 50.0f, 0.5f);
}

TEST_F(UiRendererTest, CanvasGroupAlphaFadesEverythingBelowIt) {
  GameObject* group = GameObject::CreateUI("Group", canvasObject_->transform());
  group->AddComponent<engine::CanvasGroup>()->set_alpha(0.5f);
  auto* image = AddElement<engine::Image>("Faded", Vec2(0, 0), group);
  image->set_color(engine::Color(1, 1, 1, 0.8f));
  Render();
  engine::Mesh mesh;
  ui_.AppendGraphic(*image, mesh);
  ASSERT_FALSE(mesh.vertices.empty());
  // The image's own 0.8 times the group's 0.5; the group's alpha reaches the vertices, not the
  // material.
  EXPECT_NEAR(mesh.vertices[0].color.a, 0.4f, 1e-5f);
}

TEST_F(UiRendererTest, ACameraCanvasDrawsWithItsCameraNotAsAnOverlay) {
  auto* camera = GameObject::Create("PopupCamera")->AddComponent<engine::Camera>();
  canvas_->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas_->worldCamera = camera;
  AddElement<engine::Image>("Popup", Vec2(0, 0));
  Render();
  // The overlay pass must skip this canvas, or it would be drawn twice in a frame that also
  // renders the camera.
  EXPECT_EQ(ui_.drawCalls(), 0);
  ui_.Render(device_, camera, 1080, 1920);
  EXPECT_EQ(ui_.drawCalls(), 1);
}

TEST_F(UiRendererTest, AHalfFilledBarDrawsHalfItsWidth) {
  auto* bar = AddElement<engine::Image>("Bar", Vec2(0, 0));
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  bar->set_fillAmount(0.5f);
  Render();
  engine::Mesh mesh;
  ui_.AppendGraphic(*bar, mesh);
  const engine::Bounds b = mesh.ComputeBounds();
  // Half of the element's 200 units: the quad itself gets narrower.
  EXPECT_NEAR(b.max.x - b.min.x, 100.0f, 0.5f);
}

TEST(TrailRenderer, KeepsPointsForItsTimeAndBuildsARibbonFacingTheViewer) {
  engine::Runtime runtime;
  runtime.scenes().CreateScene("Test");
  auto* trail = GameObject::Create("Trail")->AddComponent<engine::TrailRenderer>();
  // Puts the cut-off at 0.9 - 0.45 = 0.45, midway between two recorded times, so float rounding
  // cannot move a point across it.
  trail->time = 0.45f;
  // Well below the 0.1 between the points, so none is dropped for lying too close to the last.
  trail->minVertexDistance = 0.01f;
  trail->startWidth = 0.1f;
  // Position and time advance together, so a point's x is also the time it was recorded.
  for (int i = 0; i < 10; ++i) trail->Record(engine::Vec3(0.1f * i, 0.0f, 0.0f), 0.1f * i);
  // At t = 0.9 the points older than 0.45 s are gone: those recorded at 0.5 s and after remain.
  EXPECT_EQ(trail->positionCount(), 5);
  // Index 0 is the oldest point still kept.
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 0.5f);

  engine::Mesh ribbon;
  trail->BuildMesh(ribbon, engine::Vec3(0, 0, 1), 0.9f);
  // Two vertices for each of the 5 points, and two triangles for each of the 4 stretches between
  // them.
  EXPECT_EQ(ribbon.vertices.size(), 10u);
  EXPECT_EQ(ribbon.triangleCount(), 8u);
  // The newest end is startWidth across, in the plane facing the viewer.
  EXPECT_NEAR(glm::distance(ribbon.vertices[8].position, ribbon.vertices[9].position), 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(ribbon.vertices[8].position.z, 0.0f);

  trail->Clear();
  // The mesh still holds the ribbon built above, so an empty result shows that BuildMesh replaces
  // what is there and does not append to it.
  trail->BuildMesh(ribbon, engine::Vec3(0, 0, 1), 1.0f);
  EXPECT_TRUE(ribbon.vertices.empty());
}

}  // namespace
