/*
 * Stores keyed curves and timed events and turns a time into property values on an object tree.
 * The setters fill the binding and event lists. Sampling maps the given time into the clip,
 * evaluates the curve of each binding whose object is found, and flushes the collected values
 * together at the end. The mapping depends on the clip's length, which comes from its content when
 * none was set. Events are just kept in time order here; sampling does not fire them.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/property_writer.h"
#include "engine/core/game_object.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

float AnimationClip::length() const {
  // Zero or less counts as unset. Curves ending at 1 and 2 with an event at 2.5 then give 2.5,
  // worked out anew on each call so that later edits count.
  if (length_ > 0.0f) return length_;
  float end = 0.0f;
  for (const ClipBinding& binding : bindings_) end = std::max(end, binding.curve.EndTime());
  for (const ClipEvent& event : events_) end = std::max(end, event.time);
  return end;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  for (ClipBinding& binding : bindings_) {
    // A built-in property keeps one curve per path, so a second one replaces the first in place.
    // Custom bindings are told apart by a name this call does not get, so they are appended.
    if (binding.path == path && binding.property == property && property != AnimatedProperty::Custom) {
      binding.curve = std::move(curve);
      return;
    }
  }
  ClipBinding binding;
  binding.path = std::move(path);
  binding.property = property;
  binding.curve = std::move(curve);
  bindings_.push_back(std::move(binding));
}

void AnimationClip::SetCustomCurve(std::string path, std::string channelName, AnimationCurve curve,
                                   std::function<void(GameObject&, float)> setter,
                                   std::function<float(GameObject&)> getter) {
  ClipBinding binding;
  binding.path = std::move(path);
  binding.property = AnimatedProperty::Custom;
  binding.customName = std::move(channelName);
  binding.setter = std::move(setter);
  binding.getter = std::move(getter);
  binding.curve = std::move(curve);
  bindings_.push_back(std::move(binding));
}

void AnimationClip::SetLocalPositionCurves(const std::string& path, const AnimationCurve& x,
                                           const AnimationCurve& y, const AnimationCurve& z) {
  SetCurve(path, AnimatedProperty::LocalPositionX, x);
  SetCurve(path, AnimatedProperty::LocalPositionY, y);
  SetCurve(path, AnimatedProperty::LocalPositionZ, z);
}

void AnimationClip::SetLocalEulerCurves(const std::string& path, const AnimationCurve& x,
                                        const AnimationCurve& y, const AnimationCurve& z) {
  SetCurve(path, AnimatedProperty::LocalEulerX, x);
  SetCurve(path, AnimatedProperty::LocalEulerY, y);
  SetCurve(path, AnimatedProperty::LocalEulerZ, z);
}

void AnimationClip::SetLocalScaleCurves(const std::string& path, const AnimationCurve& x,
                                        const AnimationCurve& y, const AnimationCurve& z) {
  SetCurve(path, AnimatedProperty::LocalScaleX, x);
  SetCurve(path, AnimatedProperty::LocalScaleY, y);
  SetCurve(path, AnimatedProperty::LocalScaleZ, z);
}

void AnimationClip::AddEvent(float time, std::string functionName, std::optional<std::string> parameter) {
  ClipEvent event{time, std::move(functionName), std::move(parameter)};
  // upper_bound lands behind events of the same time, so those keep the order in which they were
  // added.
  const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                   [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

float AnimationClip::ClipTime(float stateTime) const {
  const float len = length();
  // An empty clip has no length, and fmod by zero would give NaN.
  if (len <= 0.0f) return 0.0f;
  if (!loop_) return std::clamp(stateTime, 0.0f, len);
  const float wrapped = std::fmod(stateTime, len);
  // fmod keeps the sign of its input: -0.5 in a clip of length 2 stays -0.5 and becomes 1.5 here.
  return wrapped < 0.0f ? wrapped + len : wrapped;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  const float clipTime = ClipTime(time);
  PoseWriter writer;
  for (const ClipBinding& binding : bindings_) {
    GameObject* target = FindByPath(root, binding.path);
    if (target) writer.Set(*target, binding, binding.curve.Evaluate(clipTime));
  }
  writer.Flush();
}

GameObject* FindByPath(GameObject& root, const std::string& path) {
  GameObject* current = &root;
  size_t begin = 0;
  while (current && begin < path.size()) {
    size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    Transform* child = current->transform()->Find(std::string_view(path).substr(begin, end - begin));
    current = child ? child->gameObject() : nullptr;
    // Steps past the slash. After the last segment this exceeds the path's size, which ends the
    // loop.
    begin = end + 1;
  }
  return current;
}

}  // namespace engine
