#pragma once
// An animation clip: curves that drive properties of an object tree over
// time, and named events at points of its timeline. Properties are found by
// a child path from the animated object ("Arm/Hand", "" for the object itself).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation_curve.h"

namespace engine {

class GameObject;

enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalEulerX, LocalEulerY, LocalEulerZ,  // degrees
  LocalScaleX, LocalScaleY, LocalScaleZ,
  Active,  // the object is active while the value is above 0.5
  Custom,  // a named float written through a setter
};

struct ClipBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  std::string customName;  // Custom only: the channel's identity when blending
  std::function<void(GameObject&, float)> setter;  // Custom only
  std::function<float(GameObject&)> getter;        // Custom only, optional
  AnimationCurve curve;
};

struct ClipEvent {
  float time = 0.0f;
  // Delivered to the animated object's behaviours as a message.
  std::string functionName;
  std::optional<std::string> parameter;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, float length = 0.0f, bool loop = false);

  const std::string& name() const { return name_; }
  // The set length, or the last key's time when none was set.
  float length() const;
  void set_length(float seconds) { length_ = seconds; }
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }

  void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  void SetCustomCurve(std::string path, std::string channelName, AnimationCurve curve,
                      std::function<void(GameObject&, float)> setter,
                      std::function<float(GameObject&)> getter = {});
  // Convenience for moving, turning and scaling on all three axes.
  void SetLocalPositionCurves(const std::string& path, const AnimationCurve& x, const AnimationCurve& y,
                              const AnimationCurve& z);
  void SetLocalEulerCurves(const std::string& path, const AnimationCurve& x, const AnimationCurve& y,
                           const AnimationCurve& z);
  void SetLocalScaleCurves(const std::string& path, const AnimationCurve& x, const AnimationCurve& y,
                           const AnimationCurve& z);
  void AddEvent(float time, std::string functionName, std::optional<std::string> parameter = std::nullopt);

  const std::vector<ClipBinding>& bindings() const { return bindings_; }
  const std::vector<ClipEvent>& events() const { return events_; }

  // Time within the clip for a time since the clip started: wrapped when
  // looping, held at the end otherwise.
  float ClipTime(float stateTime) const;

  // Writes every curve's value at `time` onto the tree below `root`.
  void SampleAnimation(GameObject& root, float time) const;

 private:
  std::string name_;
  float length_ = 0.0f;
  bool loop_ = false;
  std::vector<ClipBinding> bindings_;
  std::vector<ClipEvent> events_;
};

// Finds the object at `path` below `root` ("" is root itself); null when absent.
GameObject* FindByPath(GameObject& root, const std::string& path);

}  // namespace engine
