#pragma once
// A render device that draws into a picture in memory, for frames of flat,
// unlit, screen-space drawing only (the UI over cleared cameras): the boot
// logos' first frame is drawn here so that it needs no shader compiled.
// Anything else (lighting, depth, render targets, a perspective view, a
// texture kept in 16 bits) it does not draw; complete() then says false and
// the frame is drawn by the GPU as usual.
//
// Sampling and blending follow the GL device's: colour x texture x vertex
// colour, bilinear within the nearest mip level (levels averaged as the
// device makes them), alpha blending that keeps destination alpha as GL's
// separate blend does.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

class PictureDevice : public RenderDevice {
 public:
  // `bgra`: the bytes of each pixel in B, G, R, A order (a window's own,
  // on Mesa), else R, G, B, A.
  explicit PictureDevice(bool bgra) : bgra_(bgra) {}

  // The draws are kept until EndFrame, which draws them into the smallest
  // rectangle that holds them: the rest of the screen is one colour, which
  // the window clears far cheaper than it copies.
  void BeginFrame(int screenWidth, int screenHeight) override;
  void BeginView(const ViewSetup& view, const LightingSetup& lighting) override;
  void Draw(const DrawCommand& command) override;
  void EndFrame() override;

  // EndFrame keeps the frame's draws for Paint(), which the owner calls
  // when it suits it (complete(), background() and region() are known
  // before): EndFrame paints them itself otherwise. The draws point at their
  // meshes and materials, which must stay as they are until Paint().
  void PaintLater() { paintLater_ = true; }
  void Paint();

  // True when everything asked since BeginFrame was drawn.
  bool complete() const { return complete_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The colour of the screen outside region().
  const Color& background() const { return background_; }
  // Where pixels() lie on the screen, in pixels from its bottom-left.
  const PixelRect& region() const { return region_; }
  // region()'s pixels, four bytes each, the TOP row first.
  const std::vector<uint8_t>& pixels() const { return pixels_; }

 private:
  struct Levels {
    uint32_t version = 0;
    std::vector<std::vector<uint8_t>> below;  // level 1 on
  };
  struct Step {
    bool fill = false;  // a view's clear, else a draw
    PixelRect rect;     // the fill's, or the draw's viewport
    Color colour{0.0f};
    DrawCommand command;
    Mat4 viewProjection{1.0f};
  };
  const Levels& LevelsOf(const Texture& texture);
  void Include(const PixelRect& rect);
  void FillRect(const PixelRect& rect, const Color& colour);
  void Rasterize(const DrawCommand& command);

  bool bgra_;
  bool complete_ = true;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  Color background_{0.0f, 0.0f, 0.0f, 1.0f};
  PixelRect region_;
  std::vector<Step> steps_;
  PixelRect viewport_;
  Mat4 viewProjection_{1.0f};
  bool drawable_ = false;  // the current view is one this device draws
  bool screenCleared_ = false;
  bool paintLater_ = false;
  std::unordered_map<uint64_t, Levels> levels_;
};

}  // namespace engine
