/*
 * Gathers animated values for an object and writes its position, rotation and scale back together.
 * Begin copies the current transform, Set changes single axes in that copy and marks their group,
 * and Flush writes only the marked groups. The active flag and custom setters skip the copy and
 * act on the object at once. PoseWriter runs the same steps over a list of targets that it fills
 * as objects turn up.
 */
#include "engine/anim/property_writer.h"

namespace engine {
namespace {

int AxisOf(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalEulerX:
    case AnimatedProperty::LocalScaleX: return 0;
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalEulerY:
    case AnimatedProperty::LocalScaleY: return 1;
    // Also catches properties that have no axis, so callers check the kind of property first.
    default: return 2;
  }
}

bool IsPosition(AnimatedProperty p) {
  return p == AnimatedProperty::LocalPositionX || p == AnimatedProperty::LocalPositionY ||
         p == AnimatedProperty::LocalPositionZ;
}
bool IsEuler(AnimatedProperty p) {
  return p == AnimatedProperty::LocalEulerX || p == AnimatedProperty::LocalEulerY ||
         p == AnimatedProperty::LocalEulerZ;
}
bool IsScale(AnimatedProperty p) {
  return p == AnimatedProperty::LocalScaleX || p == AnimatedProperty::LocalScaleY ||
         p == AnimatedProperty::LocalScaleZ;
}

}  // namespace

void AnimatedTarget::Begin(uint32_t stamp) {
  // A repeated stamp keeps the values gathered so far. The field starts at 0, so a first stamp of
  // 0 would skip the copy.
  if (stamp_ == stamp) return;
  stamp_ = stamp;
  dirty_ = 0;
  GameObject* object = object_.get();
  if (!object) return;
  const Transform* t = object->transform();
  position_ = t->localPosition();
  scale_ = t->localScale();
  // Keep the angles last written unless something else turned the object.
  if (!eulerKnown_ || t->localRotation() != writtenRotation_) {
    euler_ = t->localEulerAngles();
    eulerKnown_ = false;
  }
}

void AnimatedTarget::Set(const ClipBinding& binding, float value) {
  GameObject* object = object_.get();
  if (!object) return;
  const AnimatedProperty p = binding.property;
  if (IsPosition(p)) {
    position_[AxisOf(p)] = value;
    dirty_ |= kPosition;
  } else if (IsEuler(p)) {
    euler_[AxisOf(p)] = value;
    dirty_ |= kEuler;
  } else if (IsScale(p)) {
    scale_[AxisOf(p)] = value;
    dirty_ |= kScale;
  } else if (p == AnimatedProperty::Active) {
    // A blended value of 0.5 counts as off and 0.6 as on.
    const bool active = value > 0.5f;
    if (object->activeSelf() != active) object->SetActive(active);
  } else if (binding.setter) {
    binding.setter(*object, value);
  }
}

// Transform values come from the copy, so Begin must have run for this pose, and values Set but
// not yet flushed show up here. An object that is gone reads as 0.
float AnimatedTarget::Read(const ClipBinding& binding) {
  GameObject* object = object_.get();
  if (!object) return 0.0f;
  const AnimatedProperty p = binding.property;
  if (IsPosition(p)) return position_[AxisOf(p)];
  if (IsEuler(p)) return euler_[AxisOf(p)];
  if (IsScale(p)) return scale_[AxisOf(p)];
  if (p == AnimatedProperty::Active) return object->activeSelf() ? 1.0f : 0.0f;
  return binding.getter ? binding.getter(*object) : 0.0f;
}

void AnimatedTarget::Flush() {
  GameObject* object = object_.get();
  if (!object || dirty_ == 0) return;
  Transform* t = object->transform();
  if (dirty_ & kPosition) t->set_localPosition(position_);
  if (dirty_ & kScale) t->set_localScale(scale_);
  if (dirty_ & kEuler) {
    t->set_localEulerAngles(euler_);
    // Read back from the transform, because Begin compares it exactly with what the transform
    // holds to tell whether something else turned the object.
    writtenRotation_ = t->localRotation();
    eulerKnown_ = true;
  }
  dirty_ = 0;
}

void PoseWriter::Set(GameObject& object, const ClipBinding& binding, float value) {
  AnimatedTarget* target = nullptr;
  for (AnimatedTarget& t : targets_) {
    if (t.object() == &object) target = &t;
  }
  if (!target) {
    targets_.emplace_back(&object);
    target = &targets_.back();
    // Runs only when the object is first seen, so axes that are never set keep the values they had
    // then.
    target->Begin(1);
  }
  target->Set(binding, value);
}

void PoseWriter::Flush() {
  for (AnimatedTarget& target : targets_) target.Flush();
}

}  // namespace engine
