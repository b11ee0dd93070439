#pragma once
// Draws the UI canvases: overlays after every camera, camera-mode canvases
// right after their camera's world. Graphics are drawn in canvas order;
// neighbours that share a texture are merged into one draw.

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_device.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Image;
class RawImage;
class Text;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();

  // Canvases drawn with `camera`, or the overlays when camera is null.
  void Render(RenderDevice& device, const Camera* camera, int screenWidth, int screenHeight);

  // A veil this frame's overlays open with: an untextured black image over
  // the whole screen, the first thing they draw, with nothing but cameras'
  // worlds under it. Returns what it leaves of the colours under it (1 - its
  // alpha), or 1 with no such veil. A veil found is left out of the next
  // overlay Render: the cameras drawing to the screen take the scale instead.
  float FoldVeil(int screenWidth, int screenHeight);
  int drawCalls() const { return drawCalls_; }

  // The geometry of one graphic in its canvas's world (screen pixels), for tests.
  void AppendGraphic(const Graphic& graphic, Mesh& out) const;

 private:
  struct Batch {
    std::unique_ptr<Mesh> mesh;
    Material material;
    const RenderTexture* renderTexture = nullptr;
  };
  void DrawCanvas(RenderDevice& device, const Canvas& canvas);
  Batch& NextBatch(const Texture* texture, const RenderTexture* renderTexture);
  void Flush(RenderDevice& device);

  std::vector<Canvas*> canvases_;
  std::vector<Graphic*> graphics_;
  std::vector<Batch> batches_;
  size_t usedBatches_ = 0;
  const Graphic* foldedVeil_ = nullptr;
  Batch* open_ = nullptr;
  int drawCalls_ = 0;
};

// The points of a filled image's visible part inside rect (min, max), as a
// fan from the first point; uvs follow from the position.
void FilledImagePolygon(const Vec2& min, const Vec2& max, int method, int origin, bool clockwise, float amount,
                        std::vector<Vec2>& out);

}  // namespace engine
