#pragma once
// A ribbon left behind a moving object: points are recorded as it moves and
// fade out after `time` seconds. The ribbon faces whichever camera draws it.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class TrailRenderer : public Behaviour {
 public:
  TrailRenderer();
  TrailRenderer(const TrailRenderer& other);
  ENGINE_CLONEABLE(TrailRenderer)

  float time = 0.5f;               // seconds a point lives
  float startWidth = 0.02f;        // at the object
  float endWidth = 0.0f;           // at the oldest point
  Color startColor{1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.01f;
  bool emitting = true;
  MaterialPtr sharedMaterial;

  // Forgets every recorded point.
  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec3 GetPosition(int index) const { return points_[static_cast<size_t>(index)].position; }

  // Records the object's position and drops points older than `time`.
  void Record(const Vec3& position, float now);
  // Rebuilds `out` as the ribbon seen along viewDirection (from the camera towards the trail).
  void BuildMesh(Mesh& out, const Vec3& viewDirection, float now) const;

  void LateUpdate() override;
  void OnDisable() override { Clear(); }

 private:
  struct Point {
    Vec3 position;
    float time;
  };
  std::vector<Point> points_;
};

}  // namespace engine
