#pragma once
// Draws the UI canvases: overlays after every camera, camera-mode canvases
// right after their camera's world. Graphics are drawn in canvas order;
// neighbours that share a texture are merged into one draw.

#include <cstdint>
#include <memory>
#include <unordered_map>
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
  // Lays out this frame's overlays ahead of the cameras: which graphics the
  // still picture stands for, drawn into it again first where they changed.
  // Render(device, nullptr, ...) then draws what it planned.
  void PrepareOverlays(RenderDevice& device, int screenWidth, int screenHeight);
  int drawCalls() const { return drawCalls_; }

  // The overlays' still picture: graphics whose geometry and texture have
  // not changed since the last frame are drawn once into a picture the
  // device keeps, and copied from it while they stay so; the ones that
  // changed (and whatever above them overlaps them) are drawn over it.
  bool keepsPicture = true;
  // Kept only where laying the picture fills less than drawing what it
  // stands for (a software rasteriser's costs); false keeps every picture
  // it can.
  bool weighsPicture = true;
  struct PictureStats {
    bool copied = false;    // the picture was copied this frame
    bool retaken = false;   // ...after being drawn again
    int liveGraphics = 0;   // graphics drawn over it (all of them when not copied)
    int keptGraphics = 0;   // graphics the copy stands for
    bool declined = false;  // not kept: drawing the graphics fills less than laying their picture
    bool inStill = false;   // copied as part of the scene's still picture
  };
  const PictureStats& pictureStats() const { return pictureStats_; }

  // This frame's picture may go into the scene's still picture when it is
  // laid this frame and none of it lies inside `rect` (screen pixels: what
  // is drawn after the still there would otherwise cover it).
  bool PictureClearOf(const PixelRect& rect) const;
  // Whether the picture is laid this frame.
  bool copiesPicture() const { return copyPicture_; }
  // What the picture shows: the signature of the graphics it stands for.
  uint64_t pictureSignature() const { return pictureSignature_; }
  const Mesh& pictureTiles() const { return pictureTiles_; }
  const std::vector<PixelRect>& pictureOpaque() const { return pictureOpaque_; }
  // The scene's still picture holds this frame's picture: the overlays then
  // draw only the live graphics over it.
  void PictureLaidInStill() { pictureInStill_ = true; }
  // Whether any canvas is drawn with `camera`, after its world.
  bool DrawsCanvasesWith(const Camera& camera);

  // The geometry of one graphic in its canvas's world (screen pixels), for tests.
  void AppendGraphic(const Graphic& graphic, Mesh& out) const;

 private:
  struct Batch {
    std::unique_ptr<Mesh> mesh;
    Material material;
    const RenderTexture* renderTexture = nullptr;
  };
  // One graphic's part of this frame's geometry.
  struct Entry {
    const Graphic* graphic;
    std::shared_ptr<Texture> texture;
    const RenderTexture* renderTexture;
    uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    Vec2 min, max;  // on screen
    uint64_t hash;  // of the geometry and what it samples
    bool live;
  };
  // What the graphic last drew, and in which overlay frame that changed.
  struct Seen {
    uint64_t hash;
    long long frame;
  };
  // The graphics of some canvases, one after another.
  struct Frame {
    Mesh geometry{"UiGeometry"};
    std::vector<Entry> entries;
    void Clear() {
      geometry.vertices.clear();
      geometry.indices.clear();
      entries.clear();
    }
  };
  // The root canvases drawn with `camera` (overlays when null), into `frame`; false with none.
  bool CollectCanvases(const Camera* camera, Frame& frame);
  void Collect(const Canvas& canvas, Frame& frame);
  // Each entry's screen bounds and the hash of what it draws.
  void Fingerprint(Frame& frame);
  // Draws the entries that are (or are not) live, in order, batched.
  void DrawEntries(RenderDevice& device, const Frame& frame, bool live, bool all);
  // Splits the overlays' entries into live and kept ones; the signature of the kept ones.
  uint64_t Classify(int screenWidth, int screenHeight);
  // Marks the screen's tiles the kept graphics touch (and those they cover
  // opaquely) and weighs the two ways: true when laying the picture's tiles
  // costs less fill than drawing the kept graphics.
  bool WeighPicture(int screenWidth, int screenHeight);
  // The quads and opaque rectangles that lay the picture, from the tiles
  // WeighPicture marked.
  void BuildPictureTiles(int screenWidth, int screenHeight);
  Batch& NextBatch(const Texture* texture, const RenderTexture* renderTexture);
  void Flush(RenderDevice& device);

  std::vector<Canvas*> canvases_;
  std::vector<Graphic*> graphics_;
  Frame overlays_;
  Frame cameraCanvases_;
  bool overlaysBegun_ = false;
  bool overlaysPrepared_ = false;  // this frame's, not yet drawn
  bool copyPicture_ = false;
  bool pictureInStill_ = false;
  // Where the taken picture is opaque, and where it is blended, in screen pixels.
  std::vector<PixelRect> pictureOpaque_;
  std::vector<PixelRect> pictureBlended_;
  std::unordered_map<const Graphic*, Seen> seen_;
  std::vector<Vec4> liveAreas_;
  long long overlayFrame_ = 0;
  uint64_t pictureSignature_ = 0;
  uint64_t lastKeptSignature_ = 0;
  uint64_t declinedSignature_ = 0;  // kept graphics cheaper drawn than copied
  bool pictureTaken_ = false;
  std::vector<uint8_t> tileMask_;
  std::vector<uint8_t> opaqueCells_;
  Mesh pictureTiles_{"UiPictureTiles"};
  PictureStats pictureStats_;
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
