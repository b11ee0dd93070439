/*
 * Builds up the state graph that an Animator plays. Each Add call appends a record, stores the
 * hash of its name beside the text, and returns a reference so that the caller can go on setting
 * it up. Destinations and condition parameters are hashed but not looked up here, so a transition
 * may name a state that is added later. Calls that take a layer index clamp it to a layer that
 * exists.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

AnimatorTransition& AnimatorTransition::If(std::string_view parameter) {
  return When(ConditionMode::If, parameter, 0.0f);
}

AnimatorTransition& AnimatorTransition::IfNot(std::string_view parameter) {
  return When(ConditionMode::IfNot, parameter, 0.0f);
}

// Conditions gather in call order: a second call adds to the first and does not replace it. If and
// IfNot come through here with a threshold of 0.
AnimatorTransition& AnimatorTransition::When(ConditionMode mode, std::string_view parameter,
                                             float threshold) {
  AnimatorCondition condition;
  condition.mode = mode;
  condition.parameter = std::string(parameter);
  condition.parameterHash = Animator::StringToHash(parameter);
  condition.threshold = threshold;
  conditions.push_back(std::move(condition));
  return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float seconds) {
  // A negative duration becomes 0.
  duration = std::max(0.0f, seconds);
  return *this;
}

AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
  offset = normalizedTime;
  return *this;
}

AnimatorTransition& AnimatorState::AddTransition(std::string_view destination) {
  AnimatorTransition transition;
  transition.destination = std::string(destination);
  transition.destinationHash = Animator::StringToHash(destination);
  transitions.push_back(std::move(transition));
  // The container is a deque, so this reference stays valid while more transitions are added.
  return transitions.back();
}

AnimatorState& AnimatorState::SetTag(std::string_view newTag) {
  tag = std::string(newTag);
  tagHash = Animator::StringToHash(newTag);
  return *this;
}

// A clip of zero length also counts as one second, so the result is above 0 and can be divided by.
float AnimatorState::length() const {
  const float clipLength = clip ? clip->length() : 0.0f;
  return clipLength > 0.0f ? clipLength : 1.0f;
}

// Takes the hash of either the short name or "Layer.State". With duplicate names the state added
// first wins; -1 means no match.
int AnimatorLayer::FindState(int nameHash) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].nameHash == nameHash || states[i].fullPathHash == nameHash) return static_cast<int>(i);
  }
  return -1;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
  // The index clamps below need at least one layer: with none, their upper bound would be -1,
  // under the lower bound of 0.
  AddLayer("Base Layer");
}

// Parameters sit in a vector, unlike layers and states, so finish with the returned reference
// before adding another parameter.
AnimatorParameter& AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type,
                                                    float defaultValue) {
  AnimatorParameter parameter;
  parameter.name = std::string(name);
  parameter.nameHash = Animator::StringToHash(name);
  parameter.type = type;
  parameter.defaultValue = defaultValue;
  parameters_.push_back(std::move(parameter));
  return parameters_.back();
}

AnimatorLayer& AnimatorController::AddLayer(std::string_view name, float defaultWeight) {
  AnimatorLayer layer;
  layer.name = std::string(name);
  // The first layer gets full weight, whatever was asked for.
  layer.defaultWeight = layers_.empty() ? 1.0f : defaultWeight;
  layers_.push_back(std::move(layer));
  return layers_.back();
}

AnimatorState& AnimatorController::AddState(std::string_view name,
                                            std::shared_ptr<const AnimationClip> clip, int layer) {
  // With two layers, index 5 becomes 1 and index -1 becomes 0.
  AnimatorLayer& target = layers_[std::clamp(layer, 0, layerCount() - 1)];
  AnimatorState state;
  state.name = std::string(name);
  state.nameHash = Animator::StringToHash(name);
  // Hashes the layer's name as it is now, such as "Base Layer.Run"; renaming the layer later does
  // not update it.
  state.fullPathHash = Animator::StringToHash(target.name + "." + state.name);
  state.clip = std::move(clip);
  target.states.push_back(std::move(state));
  return target.states.back();
}

void AnimatorController::SetDefaultState(std::string_view name, int layer) {
  AnimatorLayer& target = layers_[std::clamp(layer, 0, layerCount() - 1)];
  const int index = target.FindState(Animator::StringToHash(name));
  // An unknown name leaves the default state as it was.
  if (index >= 0) target.defaultState = index;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string_view destination, int layer) {
  AnimatorLayer& target = layers_[std::clamp(layer, 0, layerCount() - 1)];
  AnimatorTransition transition;
  transition.destination = std::string(destination);
  transition.destinationHash = Animator::StringToHash(destination);
  target.anyStateTransitions.push_back(std::move(transition));
  return target.anyStateTransitions.back();
}

std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::animationClips() const {
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  for (const AnimatorLayer& layer : layers_) {
    for (const AnimatorState& state : layer.states) {
      // Clips are compared by pointer, so two separate clips with equal contents are both listed.
      if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end()) {
        clips.push_back(state.clip);
      }
    }
  }
  return clips;
}

}  // namespace engine
