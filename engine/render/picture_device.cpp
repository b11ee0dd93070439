#include "engine/render/picture_device.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace engine {
namespace {

struct Corner {
  float x, y;
  Vec2 uv;
  Color colour;
};

// Covers a pixel centre lying exactly on an edge only for left and bottom
// edges (the top-left rule of a rasteriser that counts rows from the top),
// so the two triangles of a quad never both blend the pixels along their
// shared diagonal, and a rectangle on half pixels covers the rows the GPU
// covers. Edges run counter-clockwise, y up.
bool Covers(float edge, float dx, float dy) {
  return edge > 0.0f || (edge == 0.0f && (dy < 0.0f || (dy == 0.0f && dx > 0.0f)));
}

// A byte as the 0-1 value the GPU reads it as, looked up rather than divided.
constexpr std::array<float, 256> kByteValues = [] {
  std::array<float, 256> table{};
  for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
  return table;
}();

[[gnu::always_inline]] inline const uint8_t* TexelAt(const uint8_t* texels, int width, int height, int x, int y,
                                                     bool repeat) {
  if (repeat) {
    x = ((x % width) + width) % width;
    y = ((y % height) + height) % height;
  } else {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
  }
  return texels + (static_cast<size_t>(y) * width + x) * 4;
}

// A texel's or a pixel's colour; `red` and `blue` say where those bytes lie.
[[gnu::always_inline]] inline Color ValueOf(const uint8_t* p, int red = 0, int blue = 2) {
  return Color(kByteValues[p[red]], kByteValues[p[1]], kByteValues[p[blue]], kByteValues[p[3]]);
}

// The four texels a bilinear sample mixes, and how far it lies between them.
struct Footprint {
  const uint8_t* texel[4];  // bottom left, bottom right, top left, top right
  float ax, ay;

  [[gnu::always_inline]] Footprint(const uint8_t* texels, int width, int height, Vec2 uv, bool repeat) {
    const float x = uv.x * static_cast<float>(width) - 0.5f;
    const float y = uv.y * static_cast<float>(height) - 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    ax = x - fx;
    ay = y - fy;
    texel[0] = TexelAt(texels, width, height, x0, y0, repeat);
    texel[1] = TexelAt(texels, width, height, x0 + 1, y0, repeat);
    texel[2] = TexelAt(texels, width, height, x0, y0 + 1, repeat);
    texel[3] = TexelAt(texels, width, height, x0 + 1, y0 + 1, repeat);
  }
  // All four clear: the sample is clear too, whatever its weights.
  bool Clear() const { return (texel[0][3] | texel[1][3] | texel[2][3] | texel[3][3]) == 0; }
  [[gnu::always_inline]] Color Mixed() const {
    const Color bottom = glm::mix(ValueOf(texel[0]), ValueOf(texel[1]), ax);
    const Color top = glm::mix(ValueOf(texel[2]), ValueOf(texel[3]), ax);
    return glm::mix(bottom, top, ay);
  }
};

// One mip level's texels: the texture's own (0) or one of those made below it.
struct LevelTexels {
  const uint8_t* texels = nullptr;
  int width = 0, height = 0;
};

LevelTexels LevelOf(const Texture& texture, const std::vector<std::vector<uint8_t>>* below, int index) {
  if (index == 0) return {texture.pixels().data(), texture.width(), texture.height()};
  return {(*below)[static_cast<size_t>(index - 1)].data(), std::max(1, texture.width() >> index),
          std::max(1, texture.height() >> index)};
}

// How many times a texture halves down to one texel: its deepest mip level.
int DeepestLevel(int width, int height) {
  return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max({1, width, height})))) - 1;
}

}  // namespace

void PictureDevice::BeginFrame(int screenWidth, int screenHeight) {
  width_ = std::max(1, screenWidth);
  height_ = std::max(1, screenHeight);
  complete_ = true;
  drawable_ = false;
  screenCleared_ = false;
  background_ = Color(0.0f, 0.0f, 0.0f, 1.0f);
  region_ = PixelRect{};
  steps_.clear();
  pixels_.clear();
}

void PictureDevice::Include(const PixelRect& rect) {
  const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  const int x1 = std::min(width_, rect.x + rect.width), y1 = std::min(height_, rect.y + rect.height);
  if (x1 <= x0 || y1 <= y0) return;
  if (region_.empty()) {
    region_ = PixelRect{x0, y0, x1 - x0, y1 - y0};
    return;
  }
  const int left = std::min(region_.x, x0), bottom = std::min(region_.y, y0);
  const int right = std::max(region_.x + region_.width, x1), top = std::max(region_.y + region_.height, y1);
  region_ = PixelRect{left, bottom, right - left, top - bottom};
}

void PictureDevice::FillRect(const PixelRect& rect, const Color& colour) {
  const uint8_t r = ToByte(colour.r), g = ToByte(colour.g), b = ToByte(colour.b), a = ToByte(colour.a);
  const uint8_t bytes[4] = {bgra_ ? b : r, g, bgra_ ? r : b, a};
  const int top = region_.y + region_.height;
  for (int y = std::max(region_.y, rect.y); y < std::min(top, rect.y + rect.height); ++y) {
    uint8_t* row = &pixels_[static_cast<size_t>(top - 1 - y) * region_.width * 4];
    for (int x = std::max(region_.x, rect.x); x < std::min(region_.x + region_.width, rect.x + rect.width); ++x) {
      std::copy(bytes, bytes + 4, row + (x - region_.x) * 4);
    }
  }
}

void PictureDevice::BeginView(const ViewSetup& view, const LightingSetup&) {
  viewport_ = PixelRect{view.x, view.y, view.width, view.height};
  viewProjection_ = view.projection * view.view;
  // Only screen views are drawn; a flat (orthographic) one can take draws.
  drawable_ = view.target == nullptr && view.projection[3][3] == 1.0f;
  if (view.target) return;
  // As the GL device: the first view on the screen clears all of it.
  const bool covers = view.x == 0 && view.y == 0 && view.width == width_ && view.height == height_;
  if (!screenCleared_) {
    screenCleared_ = true;
    background_ = view.clearFlags == CameraClearFlags::SolidColor ? view.clearColor : Color(0.0f, 0.0f, 0.0f, 1.0f);
    if (covers) return;
  }
  if (view.clearFlags != CameraClearFlags::SolidColor) return;
  Step step;
  step.fill = true;
  step.rect = viewport_;
  step.colour = view.clearColor;
  steps_.push_back(step);
  Include(viewport_);
}

void PictureDevice::Draw(const DrawCommand& command) {
  if (!command.mesh || !command.material || command.mesh->indices.empty()) return;
  const Material& material = *command.material;
  // A texture the GPU keeps rounded to 16 bits would come out finer here.
  const bool packed = material.mainTexture && material.mainTexture->storage != TextureStorage::Rgba8;
  if (!drawable_ || material.lit || material.depthTest || material.depthWrite || command.renderTexture || packed) {
    complete_ = false;
    return;
  }
  Step step;
  step.rect = viewport_;
  step.command = command;
  step.viewProjection = viewProjection_;
  steps_.push_back(step);
  // What the draw can touch: its corners' box, within its view.
  const Mat4 toClip = viewProjection_ * command.model;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const uint32_t index : command.mesh->indices) {
    const Vec4 clip = toClip * Vec4(command.mesh->vertices[index].position, 1.0f);
    const float x = static_cast<float>(viewport_.x) + (clip.x * 0.5f + 0.5f) * static_cast<float>(viewport_.width);
    const float y = static_cast<float>(viewport_.y) + (clip.y * 0.5f + 0.5f) * static_cast<float>(viewport_.height);
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  const int x0 = std::max(viewport_.x, static_cast<int>(std::floor(minX)) - 1);
  const int y0 = std::max(viewport_.y, static_cast<int>(std::floor(minY)) - 1);
  const int x1 = std::min(viewport_.x + viewport_.width, static_cast<int>(std::ceil(maxX)) + 2);
  const int y1 = std::min(viewport_.y + viewport_.height, static_cast<int>(std::ceil(maxY)) + 2);
  Include(PixelRect{x0, y0, x1 - x0, y1 - y0});
}

void PictureDevice::EndFrame() {
  if (!paintLater_) Paint();
}

void PictureDevice::Paint() {
  if (!complete_) return;
  pixels_.assign(static_cast<size_t>(region_.width) * static_cast<size_t>(region_.height) * 4, 0);
  FillRect(region_, background_);
  for (const Step& step : steps_) {
    if (step.fill) {
      FillRect(step.rect, step.colour);
      continue;
    }
    viewport_ = step.rect;
    viewProjection_ = step.viewProjection;
    Rasterize(step.command);
  }
  steps_.clear();
}

const PictureDevice::Levels& PictureDevice::LevelsOf(const Texture& texture) {
  Levels& levels = levels_[texture.id()];
  if (levels.version == texture.version()) return levels;
  levels.version = texture.version();
  levels.below.clear();
  const uint8_t* above = texture.pixels().data();
  for (int w = texture.width(), h = texture.height(); w > 1 || h > 1;) {
    std::vector<uint8_t> level(static_cast<size_t>(std::max(1, w / 2)) * static_cast<size_t>(std::max(1, h / 2)) * 4);
    HalveTexels(above, w, h, level.data());
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
    levels.below.push_back(std::move(level));
    above = levels.below.back().data();
  }
  return levels;
}

void PictureDevice::Rasterize(const DrawCommand& command) {
  const Material& material = *command.material;
  const Texture* texture = material.mainTexture.get();
  const bool mipmapped = texture && (texture->filterMode == FilterMode::Mipmapped || texture->filterMode == FilterMode::Trilinear);
  // The levels below the texture's own are made when a triangle first needs one.
  const int deepest = mipmapped ? DeepestLevel(texture->width(), texture->height()) : 0;
  const std::vector<std::vector<uint8_t>>* below = nullptr;
  const bool repeat = texture && texture->wrapMode == WrapMode::Repeat;
  // Over a blended draw a clear texel changes nothing, so it is passed over unmixed.
  const bool skipClear = material.blend != BlendMode::Opaque;
  const Color tint = material.color * command.tint;
  const Mat4 toClip = viewProjection_ * command.model;
  const std::vector<Vertex>& vertices = command.mesh->vertices;
  const std::vector<uint32_t>& indices = command.mesh->indices;
  const int red = bgra_ ? 2 : 0, blue = bgra_ ? 0 : 2;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Corner c[3];
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = vertices[indices[i + k]];
      const Vec4 clip = toClip * Vec4(v.position, 1.0f);
      // On the rasteriser's grid of 1/256 pixel, as the GPU snaps corners.
      const auto snap = [](float at) { return std::round(at * 256.0f) / 256.0f; };
      c[k] = Corner{snap(static_cast<float>(viewport_.x) + (clip.x * 0.5f + 0.5f) * static_cast<float>(viewport_.width)),
                    snap(static_cast<float>(viewport_.y) + (clip.y * 0.5f + 0.5f) * static_cast<float>(viewport_.height)),
                    v.uv * material.mainTextureScale, v.color * tint};
    }
    float area = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
    if (area == 0.0f) continue;
    if (area < 0.0f) {
      std::swap(c[1], c[2]);
      area = -area;
    }
    // The level: from how many texels one pixel spans, constant over a flat triangle.
    int level = 0;
    float blend = 0.0f;
    if (mipmapped) {
      const auto slope = [&](float a0, float a1, float a2, bool alongX) {
        return alongX ? ((a1 - a0) * (c[2].y - c[0].y) - (a2 - a0) * (c[1].y - c[0].y)) / area
                      : ((a2 - a0) * (c[1].x - c[0].x) - (a1 - a0) * (c[2].x - c[0].x)) / area;
      };
      const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
      const float acrossX = std::hypot(slope(c[0].uv.x, c[1].uv.x, c[2].uv.x, true) * w,
                                       slope(c[0].uv.y, c[1].uv.y, c[2].uv.y, true) * h);
      const float acrossY = std::hypot(slope(c[0].uv.x, c[1].uv.x, c[2].uv.x, false) * w,
                                       slope(c[0].uv.y, c[1].uv.y, c[2].uv.y, false) * h);
      const float lod = std::log2(std::max(acrossX, acrossY));
      if (texture->filterMode == FilterMode::Mipmapped) {
        level = lod <= 0.5f ? 0 : std::min(deepest, static_cast<int>(std::ceil(lod + 0.5f)) - 1);
      } else if (lod > 0.0f) {
        level = std::min(deepest, static_cast<int>(std::floor(lod)));
        blend = level < deepest ? lod - std::floor(lod) : 0.0f;
      }
      if ((level > 0 || blend > 0.0f) && below == nullptr) below = &LevelsOf(*texture).below;
    }
    // The level sampled, and the one it blends towards, fixed for the triangle.
    LevelTexels here{}, next{};
    if (texture) here = LevelOf(*texture, below, level);
    if (blend > 0.0f) next = LevelOf(*texture, below, level + 1);
    const bool point = texture && level == 0 && texture->filterMode == FilterMode::Point;
    // The edges, each from its first corner; the row's share of each edge's
    // test is worked out once a row.
    float edgeX[3], edgeY[3], fromX[3], fromY[3], rowShare[3];
    for (int k = 0; k < 3; ++k) {
      const Corner& a = c[(k + 1) % 3];
      const Corner& b = c[(k + 2) % 3];
      edgeX[k] = b.x - a.x;
      edgeY[k] = b.y - a.y;
      fromX[k] = a.x;
      fromY[k] = a.y;
    }
    const int top = region_.y + region_.height;
    const int minX = std::max({region_.x, viewport_.x, static_cast<int>(std::floor(std::min({c[0].x, c[1].x, c[2].x})))});
    const int maxX = std::min({region_.x + region_.width, viewport_.x + viewport_.width,
                               static_cast<int>(std::ceil(std::max({c[0].x, c[1].x, c[2].x}))) + 1});
    const int minY = std::max({region_.y, viewport_.y, static_cast<int>(std::floor(std::min({c[0].y, c[1].y, c[2].y})))});
    const int maxY = std::min({top, viewport_.y + viewport_.height,
                               static_cast<int>(std::ceil(std::max({c[0].y, c[1].y, c[2].y}))) + 1});
    for (int y = minY; y < maxY; ++y) {
      uint8_t* row = &pixels_[static_cast<size_t>(top - 1 - y) * region_.width * 4];
      const float py = static_cast<float>(y) + 0.5f;
      for (int k = 0; k < 3; ++k) rowShare[k] = edgeX[k] * (py - fromY[k]);
      // A triangle is convex: its pixels in a row are one run, and the row
      // is done once the run has been left.
      bool entered = false;
      for (int x = minX; x < maxX; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        float weight[3];
        weight[0] = rowShare[0] - edgeY[0] * (px - fromX[0]);
        bool inside = Covers(weight[0], edgeX[0], edgeY[0]);
        if (inside) {
          weight[1] = rowShare[1] - edgeY[1] * (px - fromX[1]);
          inside = Covers(weight[1], edgeX[1], edgeY[1]);
        }
        if (inside) {
          weight[2] = rowShare[2] - edgeY[2] * (px - fromX[2]);
          inside = Covers(weight[2], edgeX[2], edgeY[2]);
        }
        if (!inside) {
          if (entered) break;
          continue;
        }
        entered = true;
        const float l0 = weight[0] / area, l1 = weight[1] / area, l2 = 1.0f - l0 - l1;
        Color colour = c[0].colour * l0 + c[1].colour * l1 + c[2].colour * l2;
        if (texture) {
          const Vec2 uv = c[0].uv * l0 + c[1].uv * l1 + c[2].uv * l2;
          Color texel;
          if (point) {
            texel = ValueOf(TexelAt(texture->pixels().data(), texture->width(), texture->height(),
                                    static_cast<int>(std::floor(uv.x * texture->width())),
                                    static_cast<int>(std::floor(uv.y * texture->height())), repeat));
          } else {
            const Footprint at(here.texels, here.width, here.height, uv, repeat);
            if (blend > 0.0f) {
              const Footprint deeper(next.texels, next.width, next.height, uv, repeat);
              if (skipClear && at.Clear() && deeper.Clear()) continue;
              texel = glm::mix(at.Mixed(), deeper.Mixed(), blend);
            } else {
              if (skipClear && at.Clear()) continue;
              texel = at.Mixed();
            }
          }
          colour *= texel;
        }
        colour = glm::clamp(colour, Color(0.0f), Color(1.0f));
        // Most of a glyph's box is clear: blending it changes nothing.
        if (colour.a <= 0.0f && skipClear) continue;
        uint8_t* p = row + (x - region_.x) * 4;
        const Color destination = ValueOf(p, red, blue);
        Color out = colour;
        if (material.blend == BlendMode::Alpha) {
          out = Color(Vec3(colour) * colour.a + Vec3(destination) * (1.0f - colour.a),
                      colour.a + destination.a * (1.0f - colour.a));
        } else if (material.blend == BlendMode::Additive) {
          out = glm::min(Color(Vec3(destination) + Vec3(colour) * colour.a, destination.a + colour.a * colour.a),
                         Color(1.0f));
        }
        p[red] = ToByte(out.r);
        p[1] = ToByte(out.g);
        p[blue] = ToByte(out.b);
        p[3] = ToByte(out.a);
      }
    }
  }
}

}  // namespace engine
