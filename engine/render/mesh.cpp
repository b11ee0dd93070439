/*
 * Builds and edits triangle meshes in memory and keeps the id and version by which a cached copy
 * can tell whether it is current. Operations on a whole mesh raise the version themselves, while
 * AddVertex, AddTriangle and AddQuad do not, so code using those on a mesh already drawn or
 * measured must call MarkChanged afterwards. The shape builders add vertices first and index them
 * by position, and round shapes repeat their first angle at the end to close the ring.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Atomic, so meshes made on different threads get different ids. Counting starts at 1, which
// leaves 0 free.
uint64_t NextResourceId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextResourceId()) {}

// A copy is a new identity: it takes a fresh id and starts again at version 1 with no cached
// bounds.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices), indices(other.indices), name_(other.name_), id_(NextResourceId()) {}

// Unlike the copy constructor this keeps the id and raises the version, so the target stays the
// same mesh with changed contents.
Mesh& Mesh::operator=(const Mesh& other) {
  vertices = other.vertices;
  indices = other.indices;
  name_ = other.name_;
  MarkChanged();
  return *this;
}

uint32_t Mesh::AddVertex(const Vertex& vertex) {
  vertices.push_back(vertex);
  return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void Mesh::FaceAlongNormals() {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex& a = vertices[indices[i]];
    const Vertex& b = vertices[indices[i + 1]];
    const Vertex& c = vertices[indices[i + 2]];
    // For a 2 by 2 Quad the edges (2,0,0) and (2,2,0) cross to (0,0,4) and the normals sum to
    // (0,0,-3); the dot is -12, so the triangle is flipped.
    const Vec3 wound = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(wound, a.normal + b.normal + c.normal) < 0.0f) std::swap(indices[i + 1], indices[i + 2]);
  }
  MarkChanged();
}

void Mesh::Append(const Mesh& other, const Mat4& transform) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling; it
  // needs an invertible transform.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (Vertex v : other.vertices) {
    v.position = Vec3(transform * Vec4(v.position, 1.0f));
    const Vec3 n = normalMatrix * v.normal;
    v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : n;
    vertices.push_back(v);
  }
  for (uint32_t index : other.indices) indices.push_back(base + index);
  MarkChanged();
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  MarkChanged();
}

const Bounds& Mesh::bounds() const {
  // boundsVersion_ starts at 0 and version_ at 1, so the first call always computes.
  if (boundsVersion_ != version_) {
    cachedBounds_ = ComputeBounds();
    boundsVersion_ = version_;
  }
  return cachedBounds_;
}

Bounds Mesh::ComputeBounds() const {
  // An empty mesh gives a zero-sized box at the origin.
  if (vertices.empty()) return {};
  Bounds b{vertices[0].position, vertices[0].position};
  for (const Vertex& v : vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

namespace shapes {

MeshPtr Quad(float width, float height, const Color& color) {
  auto mesh = std::make_shared<Mesh>("Quad");
  const float hx = width * 0.5f, hy = height * 0.5f;
  const Vec3 n(0.0f, 0.0f, -1.0f);
  const uint32_t a = mesh->AddVertex({{-hx, -hy, 0.0f}, n, {0.0f, 0.0f}, color});
  const uint32_t b = mesh->AddVertex({{hx, -hy, 0.0f}, n, {1.0f, 0.0f}, color});
  const uint32_t c = mesh->AddVertex({{hx, hy, 0.0f}, n, {1.0f, 1.0f}, color});
  const uint32_t d = mesh->AddVertex({{-hx, hy, 0.0f}, n, {0.0f, 1.0f}, color});
  mesh->AddQuad(a, b, c, d);
  return mesh;
}

MeshPtr Disc(float innerRadius, float outerRadius, int segments, const Color& color) {
  auto mesh = std::make_shared<Mesh>("Disc");
  const Vec3 n(0.0f, 0.0f, -1.0f);
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 dir(std::cos(a), std::sin(a));
    const Vec2 inner = dir * innerRadius, outer = dir * outerRadius;
    mesh->AddVertex({{inner, 0.0f}, n, inner / (2.0f * outerRadius) + 0.5f, color});
    mesh->AddVertex({{outer, 0.0f}, n, outer / (2.0f * outerRadius) + 0.5f, color});
    if (i > 0) {
      // Each step adds an inner then an outer vertex. At i = 1, k is 2 and the quad is 0, 1, 3, 2.
      const uint32_t k = static_cast<uint32_t>(i * 2);
      mesh->AddQuad(k - 2, k - 1, k + 1, k);
    }
  }
  return mesh;
}

MeshPtr Box(const Vec3& size, const Color& color) {
  auto mesh = std::make_shared<Mesh>("Box");
  const Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes spanning the face.
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    // With v = n x u, u x v gives n back, so each face is already wound along its outward normal.
    const Vec3 v = glm::cross(n, u);
    const Vec3 c = n * h;
    const Vec3 du = u * h, dv = v * h;
    const uint32_t a = mesh->AddVertex({c - du - dv, n, {0, 0}, color});
    const uint32_t b = mesh->AddVertex({c + du - dv, n, {1, 0}, color});
    const uint32_t cc = mesh->AddVertex({c + du + dv, n, {1, 1}, color});
    const uint32_t d = mesh->AddVertex({c - du + dv, n, {0, 1}, color});
    mesh->AddQuad(a, b, cc, d);
  }
  return mesh;
}

void AppendTube(Mesh& mesh, float z0, float r0, float z1, float r1, int sides, const Color& color) {
  // Taken before anything is added, so the indices below stay right when the mesh already holds
  // other parts.
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  // Slope of the side, so cones get normals that lean along the axis.
  const float slope = (r0 - r1) / std::max(1e-6f, std::abs(z1 - z0)) * (z1 >= z0 ? 1.0f : -1.0f);
  for (int i = 0; i <= sides; ++i) {
    const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
    const Vec2 dir(std::cos(a), std::sin(a));
    const Vec3 n = glm::normalize(Vec3(dir, slope));
    const float u = static_cast<float>(i) / static_cast<float>(sides);
    mesh.vertices.push_back({{dir * r0, z0}, n, {u, 0.0f}, color});
    mesh.vertices.push_back({{dir * r1, z1}, n, {u, 1.0f}, color});
    if (i > 0) {
      const uint32_t k = base + static_cast<uint32_t>(i * 2);
      // Wound outwards when z1 is above z0 and inwards when below; the normals point outwards
      // either way, so FaceAlongNormals can settle it.
      mesh.AddQuad(k - 2, k, k + 1, k - 1);
    }
  }
  mesh.MarkChanged();
}

void AppendCap(Mesh& mesh, float z, float radius, int sides, float facing, const Color& color) {
  const Vec3 n(0.0f, 0.0f, facing);
  const uint32_t centre = mesh.AddVertex({{0.0f, 0.0f, z}, n, {0.5f, 0.5f}, color});
  for (int i = 0; i <= sides; ++i) {
    const float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(sides);
    const Vec2 dir(std::cos(a), std::sin(a));
    mesh.AddVertex({{dir * radius, z}, n, dir * 0.5f + 0.5f, color});
    // The winding is the same for either `facing`, so a cap facing -1 is wound against its normal
    // until FaceAlongNormals runs.
    if (i > 0) mesh.AddTriangle(centre, centre + static_cast<uint32_t>(i), centre + static_cast<uint32_t>(i) + 1);
  }
  mesh.MarkChanged();
}

}  // namespace shapes
}  // namespace engine
