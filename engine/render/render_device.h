#pragma once
// What the scene renderer asks of a graphics backend. The GL renderer
// implements it; tests use a recording device to see what would be drawn.

#include <vector>

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

constexpr int kMaxLightsPerView = 4;

struct ViewSetup {
  const RenderTexture* target = nullptr;  // null: the screen
  int x = 0, y = 0, width = 1, height = 1;  // viewport in pixels of the target
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 cameraPosition{0.0f};
  // UI laid out in screen pixels: always drawn at the screen's full resolution.
  bool overlay = false;
  // Multiplies the colour of everything the view draws (its clear colour is
  // given already multiplied): a translucent black veil over the whole
  // screen, folded into the picture under it instead of blended over it.
  float colourScale = 1.0f;
};

struct LightSetup {
  // w = 0: a direction the light travels along; w = 1: a position.
  Vec4 position{0.0f, -1.0f, 0.0f, 0.0f};
  Color color{1.0f};  // already multiplied by intensity
  float range = 10.0f;
};

struct LightingSetup {
  Color ambient{0.2f};
  int lightCount = 0;
  LightSetup lights[kMaxLightsPerView];
};

// Pixels of a view, from its bottom-left corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  // Whether the two share a pixel.
  bool Meets(const PixelRect& o) const {
    return !empty() && !o.empty() && x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

struct DrawCommand {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  // Shows a camera's render target in place of the material's texture.
  const RenderTexture* renderTexture = nullptr;
  Mat4 model{1.0f};
  Color tint{1.0f};  // multiplied into the material colour (canvas group alpha)
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
  virtual void BeginView(const ViewSetup& view, const LightingSetup& lighting) = 0;
  virtual void Draw(const DrawCommand& command) = 0;
  virtual void EndFrame() = 0;

  // A still picture of one view's static meshes, kept between frames, so
  // that a resting camera copies them instead of shading them again. A
  // device without one says so, and everything is drawn every frame.
  virtual bool CanKeepStill() const { return false; }
  // The draws up to EndStill go into the kept picture, cleared as `view` asks.
  virtual void BeginStill(const ViewSetup& view) { (void)view; }
  virtual void EndStill() {}
  // Copies the kept picture over the whole current view. Of the view's
  // depth only `depthNeeded` (view pixels: where the moving things are
  // drawn) is kept for what follows in this view.
  virtual void DrawStill(const PixelRect& depthNeeded) { (void)depthNeeded; }
  // Lays a mesh's depth without colour, inside a rectangle of the view's
  // pixels only: what the kept picture's meshes hide of the moving things there.
  virtual void DrawDepth(const DrawCommand& command, const PixelRect& clip) {
    (void)command;
    (void)clip;
  }

  // A still picture of the screen's UI, kept between frames: the draws
  // between BeginUiPicture (false: none can be kept) and EndUiPicture go into
  // it, cleared transparent, in `view`'s pixels, instead of onto the screen.
  // DrawUiPicture lays it over the current view: blended inside `tiles`
  // (quads in the view's pixels, uvs in the picture), copied inside
  // `opaque`, where every pixel of it is opaque.
  virtual bool CanKeepUiPicture() const { return false; }
  virtual bool BeginUiPicture(const ViewSetup& view) {
    (void)view;
    return false;
  }
  virtual void EndUiPicture() {}
  virtual void DrawUiPicture(const Mesh& tiles, const std::vector<PixelRect>& opaque) {
    (void)tiles;
    (void)opaque;
  }
  // Lays the UI's picture, as DrawUiPicture would over the screen, into the
  // still picture being taken (between BeginStill and EndStill), so that
  // copying the still then shows both. False when the device has no such
  // pictures or is not taking one.
  virtual bool LayUiPictureInStill(const Mesh& tiles, const std::vector<PixelRect>& opaque) {
    (void)tiles;
    (void)opaque;
    return false;
  }
};

}  // namespace engine
