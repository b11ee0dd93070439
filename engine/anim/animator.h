#pragma once
// Plays an AnimatorController on the object it sits on. Each layer has a
// current state, its time, and possibly a cross-fade into a next state;
// transitions follow the parameters. Enabled animators on active objects are
// stepped once a frame, after the routines and before the tweens, in game
// time (or real time when asked).

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/property_writer.h"
#include "engine/core/component.h"

namespace engine {

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  int tagHash = 0;
  // Whole loops played plus the fraction of the current one; keeps growing
  // past 1 for states that do not loop.
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;

  // By short name or by "Layer.State".
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

class Animator : public Behaviour {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  // A copy plays the same controller with the same parameter values, from the
  // default states.
  Animator(const Animator& other);
  ~Animator() override;
  ENGINE_CLONEABLE(Animator)

  // A stable hash of a name (CRC-32), for states, tags and parameters.
  static int StringToHash(std::string_view text);

  void set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  std::vector<std::shared_ptr<const AnimationClip>> animationClips() const;

  // Parameters. An unknown name or a type mismatch logs a warning and does nothing.
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Jumps to a state. Layer -1 finds the state in any layer. kKeepTime keeps a
  // state that is already playing where it is and starts another at 0.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
  // Cross-fades over a duration given as a fraction of the current state's
  // length; the destination starts at the offset (normalised), or at 0.
  void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                 float normalizedTimeOffset = kKeepTime);
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                            float fixedTimeOffset = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  float speed = 1.0f;
  bool unscaledTime = false;
  // Off: disabling the animator (or its object) sends it back to its default
  // states, as if freshly started, when it is enabled again.
  bool keepAnimatorStateOnDisable = false;
  // Every clip event also goes here, besides the message to the object.
  std::function<void(const ClipEvent&)> onClipEvent;
  // Poses a second; 0 poses every step. Above 0 the clips are evaluated only
  // on the first step past each 1 / sampleRate of the animator's own clock
  // (and on the first step in a new state), the pose held in between: a slow
  // move at 30 a second then changes the picture on every other frame at 60,
  // which the renderer copies from its still picture on the frames between.
  // Frames slower than 0.75 / sampleRate apart (below 40 a second at 30) are
  // all posed, so a slow device sees even steps.
  // States, times, transitions and events still advance every step.
  float sampleRate = 0.0f;

  // Advances the layers by `deltaTime` seconds and writes the pose. The
  // animator system calls it once a frame; tests and tools may too.
  void Step(float deltaTime);
  // Back to the default states, parameters kept; bindings found again.
  void Rebind();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct LayerPlay {
    int current = -1;
    float currentTime = 0.0f;  // seconds into the state (speed applied)
    int next = -1;
    float nextTime = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    float weight = 1.0f;
  };
  struct ParameterValue {
    int hash;
    AnimatorParameterType type;
    float value;
  };
  struct Channel {
    int target;                  // index into targets_
    const ClipBinding* binding;  // the first binding seen for this channel
    float value;
    float layerSum;
    float layerWeight;
    bool written;
  };

  const AnimatorState* StateAt(int layer, int index) const;
  ParameterValue* FindParameter(int hash, AnimatorParameterType type, std::string_view name);
  const ParameterValue* FindParameter(int hash) const;
  void ResetParameters();
  void EnsureBound();
  void BindChannels();
  int ChannelFor(const ClipBinding& binding);
  void EnterDefaultStates();
  bool ResolveState(int hash, int& layer, int& state) const;
  void StartState(int layer, int state, float timeSeconds);
  void StartFade(int layer, int state, float durationSeconds, float timeSeconds);
  void FinishFade(int layer);
  void AdvanceLayer(int layer, float deltaTime);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  bool ExitTimeReached(const AnimatorTransition& transition, const AnimatorState& state,
                       float previousTime, float time) const;
  bool TryTransitions(int layer, float previousTime);
  void ConsumeTriggers(const AnimatorTransition& transition);
  void FireClipEvents(const AnimatorState& state, float from, float to);
  bool PoseDue(float deltaTime);
  void SamplePose();
  void HoldPose();
  void WritePose();  // the channels written, to their targets
  void AccumulateState(const AnimatorState& state, float time, int stateIndex, int layer, float weight);
  AnimatorStateInfo InfoFor(int layer, int state, float time) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterValue> parameters_;
  std::vector<LayerPlay> layers_;
  bool bound_ = false;          // layers are in their states
  bool channelsBound_ = false;  // clip bindings were looked up in the tree
  bool needsReset_ = false;
  int registryIndex_ = -1;

  std::vector<AnimatedTarget> targets_;
  std::vector<Channel> channels_;
  // Per layer, per state: the channel of each of the state's clip bindings.
  std::vector<std::vector<std::vector<int>>> stateChannels_;
  uint32_t poseStamp_ = 0;
  // The fixed-rate clock, and the tick of the pose last evaluated (-1: none yet).
  double sampleClock_ = 0.0;
  int64_t sampleTick_ = -1;
  bool poseDue_ = true;  // a state was entered since the last pose

  friend class AnimatorSystem;
};

}  // namespace engine
