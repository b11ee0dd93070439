#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/hash.h"
#include "engine/core/insertion_sort.h"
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

// A hash of the bytes of what a still picture shows.
class Signature {
 public:
  template <class T>
  void Add(const T& value) {
    hash_ = HashValue(hash_, value);
  }
  void AddMaterial(const Material& m) {
    Add(&m);
    Add(m.color);
    Add(m.mainTexture ? m.mainTexture->id() : 0);
    Add(m.mainTexture ? m.mainTexture->version() : 0);
    Add(m.mainTextureScale);
    Add(m.lit);
    Add(m.perPixelLighting);
    Add(m.specular);
    Add(m.shininess);
    Add(m.emission);
    Add(m.blend);
    Add(m.depthWrite);
    Add(m.depthTest);
    Add(m.cullBackFaces);
    Add(m.renderQueue);
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = kHashSeed;
};

// Grows `rect` (view pixels) by where `corners` land on screen; the whole
// view when a corner is behind the camera.
void AddToRect(PixelRect& rect, const Mat4& viewProjection, const Vec3* points, int count, int width, int height) {
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (int i = 0; i < count; ++i) {
    const Vec4 clip = viewProjection * Vec4(points[i], 1.0f);
    if (clip.w <= 1e-5f) {
      rect = PixelRect{0, 0, width, height};
      return;
    }
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
    const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  // A pixel of margin for rounding, clamped to the view.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
  const int x1 = std::min(width, static_cast<int>(std::ceil(maxX)) + 1);
  const int y1 = std::min(height, static_cast<int>(std::ceil(maxY)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  if (rect.empty()) {
    rect = PixelRect{x0, y0, x1 - x0, y1 - y0};
    return;
  }
  const int rx1 = std::max(rect.x + rect.width, x1), ry1 = std::max(rect.y + rect.height, y1);
  rect.x = std::min(rect.x, x0);
  rect.y = std::min(rect.y, y0);
  rect.width = rx1 - rect.x;
  rect.height = ry1 - rect.y;
}

// The eight corners of a box, in its own space.
void BoxCorners(const Bounds& bounds, Vec3 (&corners)[8]) {
  for (int i = 0; i < 8; ++i) {
    corners[i] = Vec3((i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                      (i & 4) ? bounds.max.z : bounds.min.z);
  }
}

void AddBoundsToRect(PixelRect& rect, const Mat4& viewProjection, const Bounds& bounds, const Mat4& model, int width,
                     int height) {
  Vec3 corners[8];
  BoxCorners(bounds, corners);
  for (Vec3& corner : corners) corner = Vec3(model * Vec4(corner, 1.0f));
  AddToRect(rect, viewProjection, corners, 8, width, height);
}

// Whether a mesh's box lies wholly beyond one of the planes of the view's
// frustum, where nothing of it can show. The rasteriser would clip it away,
// but only after running its vertices and setting up the draw.
bool OutsideView(const Mat4& viewProjection, const Bounds& bounds, const Mat4& model) {
  Vec3 corners[8];
  BoxCorners(bounds, corners);
  Vec4 clip[8];
  const Mat4 toClip = viewProjection * model;
  for (int i = 0; i < 8; ++i) clip[i] = toClip * Vec4(corners[i], 1.0f);
  // In clip space the frustum is -w <= x, y, z <= w: each side a half-space,
  // so corners all beyond the same side leave the whole box beyond it.
  for (int axis = 0; axis < 3; ++axis) {
    bool below = true, above = true;
    for (const Vec4& c : clip) {
      below = below && c[axis] < -c.w;
      above = above && c[axis] > c.w;
    }
    if (below || above) return true;
  }
  return false;
}

// Calls fn for every item a still picture of the view would hold: the
// static opaque ones, then the static transparent ones drawn before
// anything that is not static.
template <typename Items, typename Fn>
void ForEachStillCandidate(const Items& opaque, const Items& transparent, Fn&& fn) {
  for (const auto& item : opaque) {
    if (item.renderer->isStatic) fn(item);
  }
  for (const auto& item : transparent) {
    if (!item.renderer->isStatic) break;
    fn(item);
  }
}

// Calls fn for every queued item, opaque then transparent, save the first
// `still` static ones, which the still picture already holds.
template <typename Items, typename Fn>
void ForEachItemPastStill(const Items& opaque, const Items& transparent, int still, Fn&& fn) {
  int passed = 0;
  for (const Items* list : {&opaque, &transparent}) {
    for (const auto& item : *list) {
      if (passed < still && item.renderer->isStatic) {
        ++passed;
        continue;
      }
      fn(item);
    }
  }
}

}  // namespace

SceneRenderer::SceneRenderer() : ui_(std::make_unique<UiRenderer>()) {}
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::set_keepsUiPicture(bool keep) { ui_->keepsPicture = keep; }
void SceneRenderer::set_weighsUiPicture(bool weigh) { ui_->weighsPicture = weigh; }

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
  InsertionSort(cameras_, [](const Camera* a, const Camera* b) {
    const bool aTexture = a->targetTexture != nullptr, bTexture = b->targetTexture != nullptr;
    if (aTexture != bTexture) return aTexture;
    return a->depth < b->depth;
  });
  // Directional lights first: they matter everywhere.
  InsertionSort(lights_, [](const Light* a, const Light* b) {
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
  stillPlannedThisFrame_ = false;
  Gather();
  stats_.veilScale = foldsVeil ? ui_->FoldVeil(screenWidth, screenHeight) : 1.0f;
  device.BeginFrame(screenWidth, screenHeight);
  ui_->PrepareOverlays(device, screenWidth, screenHeight);
  const auto lastOnScreen = std::find_if(cameras_.rbegin(), cameras_.rend(), [](const Camera* camera) {
    return camera->targetTexture == nullptr;
  });
  for (const Camera* camera : cameras_) {
    const bool last = lastOnScreen != cameras_.rend() && *lastOnScreen == camera;
    RenderCamera(device, *camera, screenWidth, screenHeight, stats_.veilScale, last);
  }
  ui_->Render(device, nullptr, screenWidth, screenHeight);
  stats_.drawCalls += ui_->drawCalls();
  const UiRenderer::PictureStats& picture = ui_->pictureStats();
  stats_.uiPictureCopied = picture.copied;
  stats_.uiPictureRetaken = picture.retaken;
  stats_.uiLiveGraphics = picture.liveGraphics;
  stats_.uiKeptGraphics = picture.keptGraphics;
  stats_.uiPictureDeclined = picture.declined;
  stats_.uiInStill = picture.inStill;
  device.EndFrame();
}

void SceneRenderer::RenderCamera(RenderDevice& device, const Camera& camera, int screenWidth, int screenHeight,
                                 float veil, bool lastOnScreen) {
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
  if (!camera.targetTexture) {
    view.colourScale = veil;
    view.clearColor = Color(Vec3(view.clearColor) * veil, view.clearColor.a);
  }
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.cameraPosition = camera.transform()->position();
  const LightingSetup lighting = BuildLighting();
  device.BeginView(view, lighting);

  opaque_.clear();
  transparent_.clear();
  const Vec3 forward = camera.transform()->forward();
  const Mat4 viewProjection = view.projection * view.view;
  int order = 0;
  for (const MeshRenderer* r : renderers_) {
    const int layer = r->gameObject()->layer();
    if (!camera.DrawsLayer(layer)) continue;
    const Mat4& model = r->transform()->localToWorldMatrix();
    if (OutsideView(viewProjection, r->mesh->bounds(), model)) {
      ++stats_.culled;
      continue;
    }
    Item item{r, r->mesh.get(), r->sharedMaterial.get(), model, layer,
              CentreDepth(r->mesh->bounds(), model, view.cameraPosition, forward), order++};
    (IsTransparent(*item.material) ? transparent_ : opaque_).push_back(item);
  }
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.viewDepth != b.viewDepth) return a.viewDepth < b.viewDepth;  // front to back saves fill
    return a.order < b.order;
  });
  std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
    if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
    return a.order < b.order;
  });

  // The overlays' picture can be laid into the still picture when nothing
  // drawn after the still would lie under it: no camera draws after this
  // one, none of the UI is drawn with it, and what moves lies clear of the
  // picture. Copying the still then shows both.
  const bool mayHoldUi = lastOnScreen && ui_->copiesPicture() && device.CanKeepStill();
  const int candidates = mayHoldUi ? StillCandidates() : 0;
  PixelRect moving = candidates > 0 ? MovingRect(camera, view, viewProjection, candidates) : PixelRect{};
  const bool withUi = candidates > 0 && ui_->PictureClearOf(moving) && !ui_->DrawsCanvasesWith(camera);
  bool retake = false;
  const int still = PlanStill(device, camera, view, lighting, withUi, retake);
  if (still > 0 && candidates == 0) moving = MovingRect(camera, view, viewProjection, still);
  if (still == 0) {
    for (const Item& item : opaque_) DrawItem(device, item);
    for (const Item& item : transparent_) DrawItem(device, item);
  } else {
    if (retake) {
      device.BeginStill(view);
      ForEachStillCandidate(opaque_, transparent_, [&](const Item& item) { DrawItem(device, item); });
      stillHoldsUi_ = withUi && device.LayUiPictureInStill(ui_->pictureTiles(), ui_->pictureOpaque());
      device.EndStill();
      stats_.stillRetaken = true;
    }
    if (withUi && stillHoldsUi_) ui_->PictureLaidInStill();
    // The static opaque meshes lay their depth again where something moving
    // is drawn, so that it passes behind them; then everything not in the
    // picture, in order.
    device.DrawStill(moving);
    ++stats_.drawCalls;
    stats_.stillItems += still;
    for (const Item& item : opaque_) {
      if (moving.empty()) break;
      if (!item.renderer->isStatic || !item.renderer->laysDepthWhenStill || !item.material->depthWrite) continue;
      DrawCommand command;
      command.mesh = item.mesh;
      command.material = item.material;
      command.model = item.model;
      device.DrawDepth(command, moving);
      ++stats_.drawCalls;
    }
    ForEachItemPastStill(opaque_, transparent_, still, [&](const Item& item) { DrawItem(device, item); });
  }
  DrawTrails(device, camera);
  ui_->Render(device, &camera, screenWidth, screenHeight);
  stats_.drawCalls += ui_->drawCalls();
}

void SceneRenderer::DrawItem(RenderDevice& device, const Item& item) {
  DrawCommand command;
  command.mesh = item.mesh;
  command.material = item.material;
  command.model = item.model;
  device.Draw(command);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(item.mesh->triangleCount());
}

PixelRect SceneRenderer::MovingRect(const Camera& camera, const ViewSetup& view, const Mat4& viewProjection,
                                     int still) const {
  PixelRect rect;
  ForEachItemPastStill(opaque_, transparent_, still, [&](const Item& item) {
    AddBoundsToRect(rect, viewProjection, item.mesh->bounds(), item.model, view.width, view.height);
  });
  for (const TrailRenderer* trail : trails_) {
    if (!camera.DrawsLayer(trail->gameObject()->layer())) continue;
    for (int i = 0; i < trail->positionCount(); ++i) {
      const Vec3 p = trail->GetPosition(i);
      // The trail's width is small against the darts it follows; a margin covers it.
      const float width = std::max(trail->startWidth, trail->endWidth);
      const Vec3 box[2] = {p - Vec3(width), p + Vec3(width)};
      AddToRect(rect, viewProjection, box, 2, view.width, view.height);
    }
  }
  return rect;
}

int SceneRenderer::StillCandidates() const {
  int count = 0;
  ForEachStillCandidate(opaque_, transparent_, [&count](const Item&) { ++count; });
  return count;
}

int SceneRenderer::PlanStill(RenderDevice& device, const Camera& camera, const ViewSetup& view,
                             const LightingSetup& lighting, bool withUi, bool& retake) {
  retake = false;
  // Only a camera that paints the whole screen from its own clear: its
  // picture then owes nothing to what was drawn before it.
  const bool whole = view.x == 0 && view.y == 0 && !camera.targetTexture &&
                     camera.clearFlags == CameraClearFlags::SolidColor && camera.rect.width >= 1.0f &&
                     camera.rect.height >= 1.0f;
  // One still picture a frame: the first camera that can have it.
  if (!device.CanKeepStill() || !whole || stillPlannedThisFrame_) return 0;
  stillPlannedThisFrame_ = true;
  // The static opaque items, then the static transparent ones drawn before
  // anything that is not static; and the overlays' picture laid in it.
  Signature signature;
  signature.Add(withUi);
  if (withUi) signature.Add(ui_->pictureSignature());
  signature.Add(view.width);
  signature.Add(view.height);
  signature.Add(view.view);
  signature.Add(view.projection);
  signature.Add(view.clearColor);
  signature.Add(view.colourScale);
  signature.Add(lighting.ambient);
  signature.Add(lighting.lightCount);
  for (int i = 0; i < lighting.lightCount; ++i) signature.Add(lighting.lights[i]);
  int count = 0;
  ForEachStillCandidate(opaque_, transparent_, [&signature, &count](const Item& item) {
    signature.Add(item.renderer);
    signature.Add(item.mesh->id());
    signature.Add(item.mesh->version());
    signature.AddMaterial(*item.material);
    signature.Add(item.model);
    ++count;
  });
  // A camera that shows no scenery (the main scene's backdrop camera under
  // every other scene's) leaves the picture to a later one: a whole-screen
  // clear owes nothing to what was drawn before it.
  if (count == 0) {
    stillPlannedThisFrame_ = false;
    return 0;
  }
  const uint64_t value = signature.value();
  // Taken once the same picture has been asked for two frames running, or at
  // once when the view it follows held for two frames or more: a view that
  // changes every other frame (a slow move posed at half the frame rate) is
  // drawn into the picture on one frame and copied on the next, and a camera
  // that moves every frame pays for at most one picture it never uses.
  const bool sameCamera = lastCamera_ == &camera;
  const bool sameAsLast = sameCamera && lastSignature_ == value;
  const bool take = sameAsLast || (sameCamera && lastRun_ >= 2);
  lastRun_ = sameAsLast ? std::min(lastRun_ + 1, 2) : 1;
  lastCamera_ = &camera;
  lastSignature_ = value;
  if (stillTaken_ && stillCamera_ == &camera && stillSignature_ == value) return count;
  if (!take) return 0;
  stillCamera_ = &camera;
  stillSignature_ = value;
  stillTaken_ = true;
  retake = true;
  return count;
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
