#pragma once
// Turns the loaded scenes into draw commands for a render device: cameras in
// depth order (those drawing into textures first), each drawing the
// renderers on the layers of its culling mask, opaque queues first, then
// transparent ones back to front; then the UI canvases.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class TrailRenderer;
class Runtime;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int triangles = 0;
  // Static meshes copied from the kept still picture instead of drawn, and
  // whether the picture was taken again this frame.
  int stillItems = 0;
  bool stillRetaken = false;
  // What a folded veil left of the cameras' colours (1: none folded).
  float veilScale = 1.0f;
  // The overlays' still picture: copied this frame, drawn again first, and
  // how many graphics were drawn over it and how many it stood for.
  bool uiPictureCopied = false;
  bool uiPictureRetaken = false;
  int uiLiveGraphics = 0;
  int uiKeptGraphics = 0;
  // Kept graphics drawn instead: their picture would have cost more fill.
  bool uiPictureDeclined = false;
  // Meshes left out of a view because they lie wholly outside it.
  int culled = 0;
  // The overlays' picture came with the still picture, not laid on its own.
  bool uiInStill = false;
};

class UiRenderer;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();

  // Draws one frame of every loaded scene of the current runtime.
  void Render(RenderDevice& device, int screenWidth, int screenHeight);
  const RenderStats& stats() const { return stats_; }

  // Whether a black veil the overlays open with is folded into the cameras'
  // colours (the same picture for a full-screen layer less); off to compare.
  bool foldsVeil = true;
  // Whether unchanged overlay graphics are copied from a still picture; off to compare.
  void set_keepsUiPicture(bool keep);
  // Whether that picture is kept only where it fills less than drawing the
  // graphics (on by default); off keeps it wherever it can be.
  void set_weighsUiPicture(bool weigh);


 private:
  struct Item {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    const Material* material;
    Mat4 model;
    int layer;
    float viewDepth;
    int order;  // gathering order: ties keep it, as a stable sort would
  };
  void Gather();
  void RenderCamera(RenderDevice& device, const Camera& camera, int screenWidth, int screenHeight, float veil,
                    bool lastOnScreen);
  void DrawItem(RenderDevice& device, const Item& item);
  // The items a still picture of this camera's view would hold: the static
  // opaque ones, then the static transparent ones drawn before anything else.
  int StillCandidates() const;
  // Where, in the view's pixels, this frame draws what the still picture does not hold.
  PixelRect MovingRect(const Camera& camera, const ViewSetup& view, const Mat4& viewProjection, int still) const;
  // How many items the still picture holds for this camera this frame: 0 to
  // draw everything. `withUi`: the overlays' picture is to be laid in it.
  int PlanStill(RenderDevice& device, const Camera& camera, const ViewSetup& view, const LightingSetup& lighting,
                bool withUi, bool& retake);
  void DrawTrails(RenderDevice& device, const Camera& camera);
  LightingSetup BuildLighting() const;

  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<TrailRenderer*> trails_;
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  // The kept still picture: whose, of what, and what the last frame saw.
  const Camera* stillCamera_ = nullptr;
  uint64_t stillSignature_ = 0;
  bool stillTaken_ = false;
  bool stillHoldsUi_ = false;  // the overlays' picture was laid in it
  uint64_t lastSignature_ = 0;
  const Camera* lastCamera_ = nullptr;
  int lastRun_ = 0;  // frames running the last signature was asked for, counted to 2
  bool stillPlannedThisFrame_ = false;
  std::vector<std::unique_ptr<Mesh>> trailMeshes_;
  std::unique_ptr<UiRenderer> ui_;
  RenderStats stats_;
};

// The UI view of a screen or camera: pixels from the bottom-left, 1 unit = 1 pixel.
ViewSetup PixelView(int width, int height);

}  // namespace engine
