#pragma once
// The authored side of an animator: parameters, layers of named states (each
// playing a clip), and transitions between states driven by the parameters
// and by the states' normalised time. One controller is shared by every
// animator (and copy of one) that plays it.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

class Animator;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  int parameterHash = 0;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string destination;
  int destinationHash = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised time of the source state
  float duration = 0.0f;  // seconds of cross-fade
  float offset = 0.0f;    // normalised time at which the destination starts

  AnimatorTransition& If(std::string_view parameter);
  AnimatorTransition& IfNot(std::string_view parameter);
  AnimatorTransition& When(ConditionMode mode, std::string_view parameter, float threshold);
  AnimatorTransition& ExitTime(float normalizedTime);
  AnimatorTransition& Duration(float seconds);
  AnimatorTransition& Offset(float normalizedTime);
};

struct AnimatorState {
  std::string name;
  int nameHash = 0;
  int fullPathHash = 0;  // of "Layer.State"
  std::string tag;
  int tagHash = 0;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  std::deque<AnimatorTransition> transitions;
  // Called when the state is entered (at the start of a transition into it)
  // and left (at the end of the transition out of it).
  std::function<void(Animator&)> onEnter;
  std::function<void(Animator&)> onExit;

  AnimatorTransition& AddTransition(std::string_view destination);
  AnimatorState& SetTag(std::string_view tag);
  // A state without a clip lasts one second and drives nothing.
  float length() const;
  bool loop() const { return clip && clip->loop(); }
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1.0f;
  std::deque<AnimatorState> states;  // a deque keeps references valid while states are added
  int defaultState = 0;
  std::deque<AnimatorTransition> anyStateTransitions;

  int FindState(int nameHash) const;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller");

  const std::string& name() const { return name_; }

  AnimatorParameter& AddParameter(std::string_view name, AnimatorParameterType type,
                                  float defaultValue = 0.0f);
  // Layer 0 ("Base Layer") exists from the start.
  AnimatorLayer& AddLayer(std::string_view name, float defaultWeight = 1.0f);
  // The first state added to a layer is its default state.
  AnimatorState& AddState(std::string_view name, std::shared_ptr<const AnimationClip> clip = nullptr,
                          int layer = 0);
  void SetDefaultState(std::string_view name, int layer = 0);
  AnimatorTransition& AddAnyStateTransition(std::string_view destination, int layer = 0);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorLayer>& layers() const { return layers_; }
  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Every clip of the controller's states, each once, in the order of the states.
  std::vector<std::shared_ptr<const AnimationClip>> animationClips() const;

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::deque<AnimatorLayer> layers_;
};

}  // namespace engine
