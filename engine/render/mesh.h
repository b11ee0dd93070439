#pragma once
// Triangle meshes as plain data. The GL renderer uploads a mesh the first time
// it draws it and again whenever its version changes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 0.0f, -1.0f};
  Vec2 uv{0.0f};
  Color color{1.0f};
};

struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh");
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  const std::string& name() const { return name_; }
  // Unique for the life of the process, so GPU copies never outlive their mesh's identity.
  uint64_t id() const { return id_; }
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles, three per face

  // Call after editing vertices or indices so that the GPU copy is refreshed.
  void MarkChanged() { ++version_; }
  uint32_t version() const { return version_; }

  uint32_t AddVertex(const Vertex& vertex);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  // Appends another mesh, moved by `transform`.
  void Append(const Mesh& other, const Mat4& transform = Mat4(1.0f));
  void Clear();

  Bounds ComputeBounds() const;
  // The bounds as of the current version, worked out once per change.
  const Bounds& bounds() const;
  size_t triangleCount() const { return indices.size() / 3; }

  // Winds every triangle so that its front is the side its vertex normals
  // point to, which is what a material that culls back faces relies on.
  // Triangles whose normals do not lean either way are left as they are.
  void FaceAlongNormals();

 private:
  std::string name_;
  uint64_t id_;
  uint32_t version_ = 1;
  mutable Bounds cachedBounds_;
  mutable uint32_t boundsVersion_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Process-wide serial numbers for meshes and textures.
uint64_t NextResourceId();

// Simple shapes, all centred on the origin.
namespace shapes {
// A quad in the xy plane facing -z (towards a viewer in front of it).
MeshPtr Quad(float width, float height, const Color& color = Color(1.0f));
// A flat disc (or annulus) in the xy plane facing -z.
MeshPtr Disc(float innerRadius, float outerRadius, int segments, const Color& color = Color(1.0f));
// A box with per-face normals.
MeshPtr Box(const Vec3& size, const Color& color = Color(1.0f));
// A cylinder along z from z0 to z1 with radii r0 and r1 (a cone when one is zero), open ends.
void AppendTube(Mesh& mesh, float z0, float r0, float z1, float r1, int sides, const Color& color);
// Closes a tube end at z with a flat cap facing `facing` (-1 towards -z, +1 towards +z).
void AppendCap(Mesh& mesh, float z, float radius, int sides, float facing, const Color& color);
}  // namespace shapes

}  // namespace engine
