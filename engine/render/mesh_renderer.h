#pragma once
// Draws a mesh with a material at its object's transform.

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), sharedMaterial(std::move(material)) {}
  // A copy shares its original's material until it asks for its own.
  MeshRenderer(const MeshRenderer& other);
  ENGINE_CLONEABLE(MeshRenderer)

  MeshPtr mesh;
  MaterialPtr sharedMaterial;
  // Order among renderers of the same queue; higher draws later.
  int sortingOrder = 0;
  // Scenery that stays put: while the camera rests, a picture of the static
  // renderers is kept and copied instead of drawn again. Whatever changes in
  // them (pose, mesh, material, lights, the camera) retakes the picture.
  bool isStatic = false;
  // Whether, drawn from the kept picture, its depth is laid again so that
  // moving things pass behind it. Off for thin trim standing a hair proud
  // of a surface that lays depth anyway (the board's wire).
  bool laysDepthWhenStill = true;

  // This renderer's own material, copied from the shared one on first use,
  // so that changing it (a dart skin) leaves other renderers alone.
  Material* material();

 private:
  bool ownsMaterial_ = false;
};

}  // namespace engine
