#pragma once
// RGBA8 images as plain data, and render targets that cameras draw into.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

// Mipmapped: bilinear within the nearest mip level, for textures seen smaller
// than their texels at half the cost of trilinear.
enum class FilterMode { Point, Bilinear, Mipmapped, Trilinear };
enum class WrapMode { Repeat, Clamp };
// How the GPU keeps a texture. Rgb565: 5, 6 and 5 bits of red, green and
// blue, rounded to the nearest, and no alpha (sampled as 1): for an opaque
// picture whose own grain hides steps of 1/31. Half the memory, and a
// software rasteriser samples it markedly cheaper.
enum class TextureStorage { Rgba8, Rgb565 };

class Texture {
 public:
  Texture(std::string name, int width, int height);

  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

  FilterMode filterMode = FilterMode::Trilinear;
  WrapMode wrapMode = WrapMode::Clamp;
  TextureStorage storage = TextureStorage::Rgba8;

  // Row-major from the bottom row up, four bytes per pixel.
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  void SetPixel(int x, int y, const Color& color);
  Color GetPixel(int x, int y) const;
  void Fill(const Color& color);

  // Call after editing pixels so that the GPU copy is refreshed.
  void MarkChanged() { ++version_; }
  uint32_t version() const { return version_; }

 private:
  std::string name_;
  uint64_t id_;
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint32_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// A texture a camera renders into; a raw image in the UI can show it.
class RenderTexture {
 public:
  RenderTexture(std::string name, int width, int height);
  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  std::string name_;
  uint64_t id_;
  int width_;
  int height_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

uint8_t ToByte(float value);
uint64_t NextResourceId();

// The next mip level of RGBA8 `above` (aboveWidth x aboveHeight): each texel
// the rounded average of the 2 x 2 above it (edge texels repeated where a
// side is odd), max(1, side / 2) on each side. `out` may be `above` itself:
// every texel written lies before every texel still to be read.
void HalveTexels(const uint8_t* above, int aboveWidth, int aboveHeight, uint8_t* out);

}  // namespace engine
