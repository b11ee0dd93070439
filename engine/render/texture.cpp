/*
 * Holds RGBA8 images in memory, converts float colours to bytes and back, and halves an image into
 * its next mip level. Sides are raised to at least 1, so a pixel always exists to read. Fill bumps
 * the version itself; SetPixel does not, so one MarkChanged belongs after a run of calls.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace engine {

// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 becomes 128.
uint8_t ToByte(float value) {
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      id_(NextResourceId()),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255) {}

RenderTexture::RenderTexture(std::string name, int width, int height)
    : name_(std::move(name)), id_(NextResourceId()), width_(std::max(1, width)), height_(std::max(1, height)) {}

void Texture::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

// Reads outside the image return the nearest edge pixel, whereas SetPixel ignores such writes.
Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::Fill(const Color& color) {
  const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba, rgba + 4, &pixels_[i]);
  MarkChanged();
}

void HalveTexels(const uint8_t* above, int aboveWidth, int aboveHeight, uint8_t* out) {
  const int w = std::max(1, aboveWidth / 2);
  const int h = std::max(1, aboveHeight / 2);
  for (int y = 0; y < h; ++y) {
    // The clamps take effect where a side is 1 texel, which is then read twice.
    const uint8_t* row0 = above + static_cast<size_t>(std::min(2 * y, aboveHeight - 1)) * aboveWidth * 4;
    const uint8_t* row1 = above + static_cast<size_t>(std::min(2 * y + 1, aboveHeight - 1)) * aboveWidth * 4;
    uint8_t* line = out + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, aboveWidth - 1) * 4;
      const int x1 = std::min(2 * x + 1, aboveWidth - 1) * 4;
      for (int c = 0; c < 4; ++c) {
        // Adding 2 rounds the average: a sum of 7 gives 2.
        line[x * 4 + c] = static_cast<uint8_t>((row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c] + 2) / 4);
      }
    }
  }
}

}  // namespace engine
