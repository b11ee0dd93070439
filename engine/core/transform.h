#pragma once
// Position, rotation and scale of a game object, with parenting. World values
// are derived from the local ones through the parents.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other);
  ~Transform() override;
  ENGINE_CLONEABLE(Transform)

  // Local pose, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  // Writing the value a transform already has changes nothing below it
  // (layouts rewrite the same poses every frame).
  void set_localPosition(const Vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkWorldDirty();
  }
  void set_localRotation(const Quat& q) { SetLocalRotation(glm::normalize(q)); }
  void set_localScale(const Vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkWorldDirty();
  }
  Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
  void set_localEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void set_position(const Vec3& world);
  void set_rotation(const Quat& world);
  Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void set_eulerAngles(const Vec3& degrees) { set_rotation(math::Euler(degrees)); }

  Vec3 forward() const { return rotation() * math::Forward(); }
  Vec3 up() const { return rotation() * math::Up(); }
  Vec3 right() const { return rotation() * math::Right(); }

  // Kept from the last change of this transform or a parent's; recomputed
  // through the parent chain only when something above moved.
  const Mat4& localToWorldMatrix() const {
    if (worldDirty_) RefreshWorld();
    return world_;
  }
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const;

  void Translate(const Vec3& delta, bool worldSpace = false);
  // Rotates by euler degrees about the local axes (or world axes).
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = math::Up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // direct children only
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // True for RectTransform.
  virtual bool IsRect() const { return false; }

 protected:
  virtual void OnParentChanged() {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend class Scene;
  friend class SceneSystem;
  friend class Resources;
  friend GameObject* Instantiate(const GameObject&, Transform*, bool);
  friend void DestroyImmediate(GameObject*);
  friend void DontDestroyOnLoad(GameObject*);
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  void DetachFromParent();
  // Marks this transform and everything below it for recomputation. A dirty
  // transform's descendants are always dirty too, so the walk stops there.
  void MarkWorldDirty();
  void RefreshWorld() const;
  void SetLocalRotation(const Quat& q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    MarkWorldDirty();
  }
  const Mat4& WorldInverse() const;

  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Mat4 world_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldDirty_ = true;
  mutable Mat4 worldInverse_{1.0f};
  mutable bool inverseDirty_ = true;
};

}  // namespace engine
