#pragma once
// Turns the loaded scenes into draw commands for a render device: cameras in
// depth order (those drawing into textures first), each drawing the
// renderers on the layers of its culling mask, opaque queues first, then
// transparent ones back to front; then the UI canvases.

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
};

class UiRenderer;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();

  // Draws one frame of every loaded scene of the current runtime.
  void Render(RenderDevice& device, int screenWidth, int screenHeight);
  const RenderStats& stats() const { return stats_; }


 private:
  struct Item {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    const Material* material;
    Mat4 model;
    int layer;
    float viewDepth;
  };
  void Gather();
  void RenderCamera(RenderDevice& device, const Camera& camera, int screenWidth, int screenHeight);
  void DrawTrails(RenderDevice& device, const Camera& camera);
  LightingSetup BuildLighting() const;

  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<TrailRenderer*> trails_;
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  std::vector<std::unique_ptr<Mesh>> trailMeshes_;
  std::unique_ptr<UiRenderer> ui_;
  RenderStats stats_;
};

// The UI view of a screen or camera: pixels from the bottom-left, 1 unit = 1 pixel.
ViewSetup PixelView(int width, int height);

}  // namespace engine
