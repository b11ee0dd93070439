#pragma once
// Squares facing a camera on the z axis: the scenery of most render tests.

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace render_test {

// A square `size` across at depth `z`, with a material of its own named
// after it; `isStatic` puts it in the kept scenery.
inline engine::MeshRenderer* AddQuad(const char* name, float z, float size, bool isStatic) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->transform()->set_position(engine::Vec3(0.0f, 0.0f, z));
  auto* renderer = object->AddComponent<engine::MeshRenderer>(engine::shapes::Quad(size, size),
                                                              std::make_shared<engine::Material>(name));
  renderer->isStatic = isStatic;
  return renderer;
}

}  // namespace render_test
