/*
 * Keeps each transform's local pose as the source of truth and derives world values from it on
 * demand. A change marks the transform and its descendants dirty; the next read recomputes through
 * the parents and caches the result. World setters convert their value into the parent's space and
 * store it as local. The hierarchy methods keep parent_, the parent's children_ and the scene's
 * root list in agreement, which sibling order and cycle checks rely on.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

// Copies the local pose only. The copy starts with no parent or children and with dirty caches, so
// it must be linked in separately.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkWorldDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  inverseDirty_ = true;
  for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::RefreshWorld() const {
  const Mat4 local = math::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // Asking the parent for its matrix refreshes it first. A clean transform therefore has clean
    // ancestors, which is what allows MarkWorldDirty to stop early.
    world_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

// Links are taken apart by whoever destroys the tree.
Transform::~Transform() = default;

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  // The fourth column of the matrix holds the translation.
  return Vec3(localToWorldMatrix()[3]);
}

Quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (worldDirty_) RefreshWorld();
  // Built from quaternion products and not taken out of the matrix, so scale cannot distort it.
  return worldRotation_;
}

// Multiplies scales per axis up the chain and ignores rotation, so it is only approximate below a
// rotated parent with uneven scale. It is not cached.
Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return parent_->lossyScale() * localScale_;
}

const Mat4& Transform::WorldInverse() const {
  // The inverse has its own flag because reading the matrix clears worldDirty_ while the inverse
  // is still out of date.
  if (worldDirty_ || inverseDirty_) {
    worldInverse_ = glm::inverse(localToWorldMatrix());
    inverseDirty_ = false;
  }
  return worldInverse_;
}

void Transform::set_position(const Vec3& world) {
  set_localPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::set_rotation(const Quat& world) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Under a parent
  // turned 30 degrees about an axis, a world turn of 90 about it is stored as 60.
  SetLocalRotation(glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world));
}

Mat4 Transform::worldToLocalMatrix() const { return WorldInverse(); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldInverse() * Vec4(world, 1.0f));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
  // Undoes rotation only, so length is kept, whereas InverseTransformPoint also undoes scale and
  // translation.
  return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  if (worldSpace) {
    set_position(position() + delta);
  } else {
    // The delta follows this transform's rotation but not its scale: one unit forward is one world
    // unit at any scale.
    set_position(position() + TransformDirection(delta));
  }
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat turn = math::Euler(eulerDegrees);
  if (worldSpace) {
    // A turn multiplied on the left acts about world axes, on the right about local ones.
    set_rotation(turn * rotation());
  } else {
    SetLocalRotation(glm::normalize(localRotation_ * turn));
  }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 direction = worldTarget - position();
  // A target this close gives no usable direction, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) return;
  set_rotation(math::LookRotation(direction, worldUp));
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject()->name() == childName) return child;
  }
  return nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent it to
// itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = nullptr;
  if (parent_) {
    siblings = &parent_->children_;
  } else {
    // Root objects are ordered by their scene.
    GameObject* go = gameObject();
    if (!go || !go->scene()) return 0;
    const auto& roots = go->scene()->rootObjects();
    auto it = std::find(roots.begin(), roots.end(), go);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto it = std::find(siblings->begin(), siblings->end(), this);
  return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  // The order of roots belongs to the scene and is not changed here.
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C.
  // SetAsLastSibling passes the full size, and with three children 3 is clamped to 2.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Leaves the transform in neither a child list nor the root list, so the caller must link it again
// or destroy it.
void Transform::DetachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    MarkWorldDirty();
  } else if (GameObject* go = gameObject(); go && go->scene()) {
    go->scene()->RemoveRoot(go);
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose is read before unlinking, since afterwards it would be worked out from the new
  // parent.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();

  GameObject* go = gameObject();
  DetachFromParent();
  parent_ = parent;
  // Needed for a former root, which DetachFromParent does not mark dirty.
  MarkWorldDirty();
  if (parent) {
    parent->children_.push_back(this);
    Scene* target = parent->gameObject()->scene();
    // A child must live in its parent's scene, so the object moves when the scenes differ.
    if (target && target != go->scene()) go->MoveToScene(target, false);
  } else if (go->scene()) {
    go->scene()->AddRoot(go);
  }
  if (worldPositionStays) {
    set_position(worldPosition);
    set_rotation(worldRotation);
    // Divides out the new parent's scale: world 6 under parent 2 becomes local 3. An axis where
    // the parent's scale is zero keeps the world value.
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.0f);
    set_localScale(Vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                        parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                        parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z));
  }
  // Runs once links, scene and pose are settled, so an override sees the final state.
  OnParentChanged();
  go->RefreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
}

}  // namespace engine
