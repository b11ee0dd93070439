/*
 * Records where an object has been and turns those points into a camera-facing ribbon. LateUpdate
 * feeds Record, which keeps the points oldest first; BuildMesh reads them without changing them,
 * so several cameras can build their own ribbon from one trail.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
constexpr size_t kReservedPoints = 256;
}

TrailRenderer::TrailRenderer() { points_.reserve(kReservedPoints); }

// Copies the settings but not the points, so a clone starts with an empty trail.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Behaviour(other),
      time(other.time),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      startColor(other.startColor),
      endColor(other.endColor),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      sharedMaterial(other.sharedMaterial) {
  points_.reserve(kReservedPoints);
}

void TrailRenderer::LateUpdate() { Record(transform()->position(), Time::time()); }

void TrailRenderer::Record(const Vec3& position, float now) {
  // Points are stored oldest first, so the expired ones form a prefix and go in one erase.
  size_t expired = 0;
  while (expired < points_.size() && now - points_[expired].time > time) ++expired;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
  if (!emitting) return;
  // A lone point stays where it is and a second is added even when close, since a ribbon needs
  // two.
  if (!points_.empty() && glm::distance(points_.back().position, position) < minVertexDistance) {
    // Keep the head on the object without adding a point for every small step.
    if (points_.size() > 1) {
      points_.back().position = position;
      return;
    }
  }
  points_.push_back({position, now});
}

void TrailRenderer::BuildMesh(Mesh& out, const Vec3& viewDirection, float now) const {
  out.vertices.clear();
  out.indices.clear();
  if (points_.size() < 2) {
    out.MarkChanged();
    return;
  }
  const size_t count = points_.size();
  for (size_t i = 0; i < count; ++i) {
    const Vec3& p = points_[i].position;
    // The last point has no successor, so it takes the direction from the one before.
    const Vec3 along = i + 1 < count ? points_[i + 1].position - p : p - points_[i - 1].position;
    Vec3 side = glm::cross(viewDirection, along);
    const float len = glm::length(side);
    // Coinciding points, or motion straight along the view, have no sideways direction; the x axis
    // avoids dividing by zero.
    side = len > 1e-8f ? side / len : Vec3(1.0f, 0.0f, 0.0f);
    // 0 at the newest point, 1 at a point about to expire.
    const float age = std::clamp((now - points_[i].time) / std::max(time, 1e-4f), 0.0f, 1.0f);
    const float width = startWidth + (endWidth - startWidth) * age;
    const Color color = math::Lerp(startColor, endColor, age);
    const Vec3 normal = -viewDirection;
    out.vertices.push_back({p - side * (width * 0.5f), normal, {0.0f, age}, color});
    out.vertices.push_back({p + side * (width * 0.5f), normal, {1.0f, age}, color});
    if (i > 0) {
      const uint32_t k = static_cast<uint32_t>(i * 2);
      // Joins this pair of vertices to the previous one: at i = 1 the corners are 0, 1, 3, 2.
      out.AddQuad(k - 2, k - 1, k + 1, k);
    }
  }
  out.MarkChanged();
}

}  // namespace engine
