#include "engine/render/scene_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/ui_renderer.h"

namespace engine {
namespace {

// Depth of a mesh's bounding-box centre in front of the camera, so that
// opaque surfaces draw front to back and hidden pixels are not shaded.
float CentreDepth(const Bounds& bounds, const Mat4& model, const Vec3& cameraPosition, const Vec3& forward) {
  const Vec3 centre(model * Vec4(bounds.center(), 1.0f));
  return glm::dot(centre - cameraPosition, forward);
}

bool IsTransparent(const Material& material) {
  return material.blend != BlendMode::Opaque || material.renderQueue >= render_queue::kTransparent;
}

}  // namespace

SceneRenderer::SceneRenderer() : ui_(std::make_unique<UiRenderer>()) {}
SceneRenderer::~SceneRenderer() = default;

ViewSetup PixelView(int width, int height) {
  ViewSetup view;
  view.width = width;
  view.height = height;
  view.clearFlags = CameraClearFlags::Nothing;
  view.overlay = true;
  // Looking along +z at the canvas plane z = 0; nearer UI has lower z.
  view.projection = glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1000.0f,
                                    1000.0f);
  return view;
}

void SceneRenderer::Gather() {
  cameras_.clear();
  renderers_.clear();
  lights_.clear();
  trails_.clear();
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime) return;
  SceneSystem& scenes = runtime->scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    Scene* scene = scenes.GetSceneAt(i);
    if (!scene->IsValid() || scene->isTemplateStore()) continue;
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy()) continue;
      for (const auto& component : object->components()) {
        if (!component->IsBehaviour() || !static_cast<Behaviour*>(component.get())->enabled()) continue;
        Component* c = component.get();
        if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
          if (r->mesh && r->sharedMaterial) renderers_.push_back(r);
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
          cameras_.push_back(cam);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
          lights_.push_back(light);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(c)) {
          if (trail->sharedMaterial) trails_.push_back(trail);
        }
      }
    }
  }
  // Cameras drawing into textures go first so that the screen shows this frame's picture.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    const bool aTexture = a->targetTexture != nullptr, bTexture = b->targetTexture != nullptr;
    if (aTexture != bTexture) return aTexture;
    return a->depth < b->depth;
  });
  // Directional lights first: they matter everywhere.
  std::stable_sort(lights_.begin(), lights_.end(), [](const Light* a, const Light* b) {
    return (a->type == LightType::Directional) > (b->type == LightType::Directional);
  });
}

LightingSetup SceneRenderer::BuildLighting() const {
  LightingSetup lighting;
  lighting.ambient = RenderSettings::ambientLight;
  for (const Light* light : lights_) {
    if (lighting.lightCount == kMaxLightsPerView) break;
    LightSetup& out = lighting.lights[lighting.lightCount++];
    const Transform* t = light->transform();
    out.position = light->type == LightType::Directional ? Vec4(t->forward(), 0.0f) : Vec4(t->position(), 1.0f);
    out.color = light->color * light->intensity;
    out.range = light->range;
  }
  return lighting;
}

void SceneRenderer::Render(RenderDevice& device, int screenWidth, int screenHeight) {
  stats_ = {};
  Gather();
  device.BeginFrame(screenWidth, screenHeight);
  for (const Camera* camera : cameras_) RenderCamera(device, *camera, screenWidth, screenHeight);
  ui_->Render(device, nullptr, screenWidth, screenHeight);
  stats_.drawCalls += ui_->drawCalls();
  device.EndFrame();
}

void SceneRenderer::RenderCamera(RenderDevice& device, const Camera& camera, int screenWidth, int screenHeight) {
  ++stats_.cameras;
  const int fullWidth = camera.targetTexture ? camera.targetTexture->width() : screenWidth;
  const int fullHeight = camera.targetTexture ? camera.targetTexture->height() : screenHeight;
  ViewSetup view;
  view.target = camera.targetTexture.get();
  view.x = static_cast<int>(camera.rect.x * fullWidth);
  view.y = static_cast<int>(camera.rect.y * fullHeight);
  view.width = std::max(1, static_cast<int>(camera.rect.width * fullWidth));
  view.height = std::max(1, static_cast<int>(camera.rect.height * fullHeight));
  view.clearFlags = camera.clearFlags;
  view.clearColor = camera.backgroundColor;
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.cameraPosition = camera.transform()->position();
  device.BeginView(view, BuildLighting());

  opaque_.clear();
  transparent_.clear();
  const Vec3 forward = camera.transform()->forward();
  for (const MeshRenderer* r : renderers_) {
    const int layer = r->gameObject()->layer();
    if (!camera.DrawsLayer(layer)) continue;
    const Mat4 model = r->transform()->localToWorldMatrix();
    Item item{r, r->mesh.get(), r->sharedMaterial.get(), model, layer,
              CentreDepth(r->mesh->bounds(), model, view.cameraPosition, forward)};
    (IsTransparent(*item.material) ? transparent_ : opaque_).push_back(item);
  }
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.viewDepth < b.viewDepth;  // front to back saves fill
  });
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    return a.viewDepth > b.viewDepth;
  });
  for (const std::vector<Item>* list : {&opaque_, &transparent_}) {
    for (const Item& item : *list) {
      DrawCommand command;
      command.mesh = item.mesh;
      command.material = item.material;
      command.model = item.model;
      device.Draw(command);
      ++stats_.drawCalls;
      stats_.triangles += static_cast<int>(item.mesh->triangleCount());
    }
  }
  DrawTrails(device, camera);
  ui_->Render(device, &camera, screenWidth, screenHeight);
  stats_.drawCalls += ui_->drawCalls();
}

void SceneRenderer::DrawTrails(RenderDevice& device, const Camera& camera) {
  const float now = Time::time();
  const Vec3 forward = camera.transform()->forward();
  size_t used = 0;
  for (const TrailRenderer* trail : trails_) {
    if (!camera.DrawsLayer(trail->gameObject()->layer()) || trail->positionCount() < 2) continue;
    if (used == trailMeshes_.size()) trailMeshes_.push_back(std::make_unique<Mesh>("Trail"));
    Mesh& mesh = *trailMeshes_[used++];
    trail->BuildMesh(mesh, forward, now);
    DrawCommand command;
    command.mesh = &mesh;
    command.material = trail->sharedMaterial.get();
    device.Draw(command);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(mesh.triangleCount());
  }
}

}  // namespace engine
