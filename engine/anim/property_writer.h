#pragma once
// Writing animated values onto objects. Values for one object's transform are
// gathered first and written once, so that turning on several axes does not
// go through angles read back from a rotation (which may come back as another
// triple for the same rotation).

#include <cstdint>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"

namespace engine {

class AnimatedTarget {
 public:
  AnimatedTarget() = default;
  explicit AnimatedTarget(GameObject* object) : object_(object) {}

  GameObject* object() const { return object_.get(); }
  // Starts a new pose from the object's current one, once per stamp.
  void Begin(uint32_t stamp);
  void Set(const ClipBinding& binding, float value);
  // The current value of the bound property (blending from it).
  float Read(const ClipBinding& binding);
  void Flush();

 private:
  enum : uint8_t { kPosition = 1, kEuler = 2, kScale = 4 };
  Ref<GameObject> object_;
  Vec3 position_{0.0f};
  Vec3 euler_{0.0f};
  Vec3 scale_{1.0f};
  Quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool eulerKnown_ = false;
  uint8_t dirty_ = 0;
  uint32_t stamp_ = 0;
};

// For one-off sampling: finds or adds the target of each object it is given.
class PoseWriter {
 public:
  void Set(GameObject& object, const ClipBinding& binding, float value);
  void Flush();

 private:
  std::vector<AnimatedTarget> targets_;
};

}  // namespace engine
