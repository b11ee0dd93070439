#pragma once
// How a mesh is shaded: a colour, a main texture (a dart skin replaces it),
// and a simple lighting model (ambient, diffuse, one specular lobe).

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

// Draw order buckets: lower queues draw first; transparent ones back to front.
namespace render_queue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
// Opaque surfaces behind everything else (walls, sky): drawn after the
// geometry with the depth test on, only their uncovered pixels get shaded.
constexpr int kBackdrop = 2500;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace render_queue

class Material {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  Color color{1.0f};
  TexturePtr mainTexture;      // white when empty
  Vec2 mainTextureScale{1.0f};  // uv tiling
  // Unlit materials show colour x texture x vertex colour as they are.
  bool lit = true;
  // Lighting is worked out per vertex unless asked for per pixel: a software
  // rasteriser pays for every lit pixel, and most surfaces are finely cut.
  bool perPixelLighting = false;
  float specular = 0.0f;   // strength of the highlight, 0 for matte
  float shininess = 32.0f; // tightness of the highlight
  Color emission{0.0f};
  BlendMode blend = BlendMode::Opaque;
  bool depthWrite = true;
  bool depthTest = true;
  // Skips the triangles turned away from the camera (see
  // Mesh::FaceAlongNormals). Only for meshes whose back is never
  // in view, closed solids or cards against a wall: a software rasteriser
  // otherwise shades or depth-tests every hidden far side.
  bool cullBackFaces = false;
  int renderQueue = render_queue::kGeometry;

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

 private:
  std::string name_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
