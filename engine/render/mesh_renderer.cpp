/*
 * Gives a renderer its own material on demand: material() clones the shared one once, and a copied
 * renderer starts with ownsMaterial_ false, so it clones again.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other), mesh(other.mesh),
      sharedMaterial(other.sharedMaterial),
      sortingOrder(other.sortingOrder),
      isStatic(other.isStatic),
      laysDepthWhenStill(other.laysDepthWhenStill) {}

Material* MeshRenderer::material() {
  if (!ownsMaterial_) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return sharedMaterial.get();
}

}  // namespace engine
