/*
 * Plays the states of an AnimatorController and writes the blended result to an object tree. A
 * shared system, hooked into the runtime's Routines stage, steps the registered animators that are
 * active and enabled. A step advances the layers, which fires clip events and may start
 * transitions, and then either samples a new pose or writes the last one again. Layers are set up
 * on demand by EnsureBound and curve channels by BindChannels at the first pose. Clearing their
 * flags makes both start over, which is how a new controller or a Rebind takes effect.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// Steps every enabled animator once a frame at the runtime's routine stage.
class AnimatorSystem {
 public:
  // Never destroyed, so that animators outliving static destruction order
  // (a runtime held in a static) still find it.
  static AnimatorSystem& Instance() {
    static AnimatorSystem* system = new AnimatorSystem();
    return *system;
  }

  void Add(Animator* animator) {
    // The index doubles as the membership mark, so adding an animator twice has no effect.
    if (animator->registryIndex_ >= 0) return;
    animator->registryIndex_ = static_cast<int>(animators_.size());
    animators_.push_back(animator);
    EnsureAttached();
  }

  void Remove(Animator* animator) {
    if (animator->registryIndex_ < 0) return;
    // The slot is emptied rather than erased because StepAll may be walking the list, and the
    // other animators' stored indices must stay valid. Compact closes the gap after the walk.
    animators_[animator->registryIndex_] = nullptr;
    animator->registryIndex_ = -1;
    holes_ = true;
  }

 private:
  // Held by the callback given to the runtime. When the last copy of that callback goes, the
  // destructor forgets the runtime, so a later one at the same address is not taken for already
  // attached.
  struct Attachment {
    AnimatorSystem* system;
    Runtime* runtime;
    ~Attachment() {
      if (system->attached_ == runtime) system->attached_ = nullptr;
    }
  };

  void EnsureAttached() {
    Runtime* current = Runtime::TryCurrent();
    // Without a current runtime nothing is hooked up; the next newly added animator tries again.
    if (!current || current == attached_) return;
    auto token = std::make_shared<Attachment>(Attachment{this, current});
    current->AddSystem(FrameStage::Routines, [this, token](Runtime& runtime) { StepAll(runtime); });
    // Must come after the token is made: the temporary Attachment's destructor runs on that line
    // and would clear attached_ if it already named this runtime.
    attached_ = current;
  }

  void StepAll(Runtime& runtime) {
    const float scaled = runtime.time().deltaTime;
    const float unscaled = runtime.time().unscaledDeltaTime;
    // Animators enabled by these steps start next frame.
    const size_t count = animators_.size();
    // Walks by index because a step may add animators, and growing the vector would invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i) {
      Animator* animator = animators_[i];
      if (animator && animator->isActiveAndEnabled()) {
        animator->Step(animator->unscaledTime ? unscaled : scaled);
      }
    }
    if (holes_) Compact();
  }

  void Compact() {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
    // Erasing shifted the entries, so the indices that Remove relies on are written anew.
    for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->registryIndex_ = static_cast<int>(i);
    holes_ = false;
  }

  std::vector<Animator*> animators_;
  bool holes_ = false;
  Runtime* attached_ = nullptr;
};

// ---------------------------------------------------------------------------

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = Animator::StringToHash(name);
  // Accepts the bare state name as well as the full path.
  return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

int Animator::StringToHash(std::string_view text) {
  // Standard CRC-32, bit by bit with the reflected polynomial; "123456789" gives 0xCBF43926. The
  // hash is case-sensitive and, as an int, can be negative.
  uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char c : text) {
    crc ^= c;
    // 0 minus the low bit is a mask of all ones or all zeros, so the polynomial is applied just
    // when that bit is set.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return static_cast<int>(~crc);
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  set_runtimeAnimatorController(std::move(controller));
}

// Copies the settings, the controller and the current parameter values. Layer progress, channels,
// the registry index and onClipEvent are not taken over, as they belong to the original.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed(other.speed),
      unscaledTime(other.unscaledTime),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      sampleRate(other.sampleRate),
      controller_(other.controller_),
      parameters_(other.parameters_) {}

// Remove ignores an animator that is no longer registered, so it does no harm after OnDisable or
// OnDestroy. It must run at the latest here, or the system would keep a dangling pointer.
Animator::~Animator() { AnimatorSystem::Instance().Remove(this); }

void Animator::set_runtimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetParameters();
  // State indices and channels refer to the previous controller, so they are dropped together. The
  // states that were playing get no onExit call. A disabled animator is bound later, by OnEnable
  // or by the first call that needs its layers.
  bound_ = false;
  channelsBound_ = false;
  layers_.clear();
  if (isActiveAndEnabled()) EnsureBound();
}

std::vector<std::shared_ptr<const AnimationClip>> Animator::animationClips() const {
  return controller_ ? controller_->animationClips() : std::vector<std::shared_ptr<const AnimationClip>>{};
}

void Animator::OnEnable() {
  // The restart noted by OnDisable is carried out here, so the last state can still be queried
  // while disabled. Parameters keep their values through it.
  if (needsReset_) {
    needsReset_ = false;
    bound_ = false;
    channelsBound_ = false;
  }
  EnsureBound();
  AnimatorSystem::Instance().Add(this);
}

void Animator::OnDisable() {
  AnimatorSystem::Instance().Remove(this);
  if (!keepAnimatorStateOnDisable) needsReset_ = true;
}

void Animator::OnDestroy() { AnimatorSystem::Instance().Remove(this); }

void Animator::Rebind() {
  // Restarts the layers in their default states and has the paths looked up again at the next
  // pose, which is needed once objects in the tree were added or replaced. Parameters are left
  // alone.
  bound_ = false;
  channelsBound_ = false;
  EnsureBound();
}

// ---------------------------------------------------------------------------
// Parameters

void Animator::ResetParameters() {
  parameters_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) {
    // One float holds the value of each parameter type: bools and triggers are 0 or 1, integers
    // are converted.
    parameters_.push_back(ParameterValue{p.nameHash, p.type, p.defaultValue});
  }
}

Animator::ParameterValue* Animator::FindParameter(int hash, AnimatorParameterType type,
                                                  std::string_view name) {
  for (ParameterValue& p : parameters_) {
    // Setters must match the type too: SetBool on a trigger's name changes nothing and logs a
    // warning. The getters use the overload that goes by hash alone and fall back to false or 0
    // silently.
    if (p.hash == hash && p.type == type) return &p;
  }
  Log::Warning("Animator: parameter '" + std::string(name) + "' does not exist", gameObject());
  return nullptr;
}

const Animator::ParameterValue* Animator::FindParameter(int hash) const {
  for (const ParameterValue& p : parameters_) {
    if (p.hash == hash) return &p;
  }
  return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Bool, name)) p->value = value ? 1.0f : 0.0f;
}

void Animator::SetBool(int hash, bool value) {
  if (auto* p = FindParameter(hash, AnimatorParameterType::Bool, std::to_string(hash))) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const ParameterValue* p = FindParameter(StringToHash(name));
  return p && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Float, name)) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
  const ParameterValue* p = FindParameter(StringToHash(name));
  return p ? p->value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Int, name)) p->value = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
  const ParameterValue* p = FindParameter(StringToHash(name));
  return p ? static_cast<int>(p->value) : 0;
}

void Animator::SetTrigger(std::string_view name) {
  // Stays set until a transition that tests it is taken or ResetTrigger clears it.
  if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Trigger, name)) p->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = FindParameter(StringToHash(name), AnimatorParameterType::Trigger, name)) p->value = 0.0f;
}

// ---------------------------------------------------------------------------
// States

const AnimatorState* Animator::StateAt(int layer, int index) const {
  // An index of -1 gives null here, so callers can pass the "no fade" value of next without
  // checking it first.
  if (!controller_ || layer < 0 || layer >= controller_->layerCount()) return nullptr;
  const AnimatorLayer& l = controller_->layers()[layer];
  if (index < 0 || index >= static_cast<int>(l.states.size())) return nullptr;
  return &l.states[index];
}

void Animator::EnsureBound() {
  if (bound_ || !controller_) return;
  // Set before the default states are entered: an onEnter handler may call Play, which comes back
  // to EnsureBound and would otherwise start the binding over.
  bound_ = true;
  layers_.assign(controller_->layerCount(), LayerPlay{});
  for (int i = 0; i < controller_->layerCount(); ++i) layers_[i].weight = controller_->layers()[i].defaultWeight;
  EnterDefaultStates();
}

void Animator::EnterDefaultStates() {
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    const AnimatorLayer& layer = controller_->layers()[l];
    // An out-of-range default is pulled to the nearest state: 5 in a layer of three states becomes
    // 2. An empty layer starts nothing.
    if (!layer.states.empty()) StartState(l, std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1), 0.0f);
  }
}

bool Animator::ResolveState(int hash, int& layer, int& state) const {
  if (!controller_) return false;
  // The layer is both input and output. A negative one searches the layers in order, and the first
  // that has the state is written back for the caller.
  if (layer >= 0) {
    if (layer >= controller_->layerCount()) return false;
    state = controller_->layers()[layer].FindState(hash);
    return state >= 0;
  }
  for (int l = 0; l < controller_->layerCount(); ++l) {
    state = controller_->layers()[l].FindState(hash);
    if (state >= 0) {
      layer = l;
      return true;
    }
  }
  return false;
}

// Cuts to a state at once and drops a running fade. The layer is fully updated before the handlers
// run, so they see the new state and may start another one. The order is onExit of the old state,
// onExit of the fade's target, onEnter of the new state. Restarting the current state runs both
// its handlers too.
void Animator::StartState(int layer, int state, float timeSeconds) {
  LayerPlay& play = layers_[layer];
  const int previous = play.current;
  const int fading = play.next;
  play.current = state;
  play.currentTime = timeSeconds;
  play.next = -1;
  play.fadeElapsed = play.fadeDuration = 0.0f;
  poseDue_ = true;
  if (const AnimatorState* s = StateAt(layer, previous); s && s->onExit) s->onExit(*this);
  if (const AnimatorState* s = StateAt(layer, fading); s && s->onExit) s->onExit(*this);
  if (const AnimatorState* s = StateAt(layer, state); s && s->onEnter) s->onEnter(*this);
}

void Animator::StartFade(int layer, int state, float durationSeconds, float timeSeconds) {
  // One layer blends at most two states. A fade still under way is completed first, so its target
  // becomes the state the new fade leaves.
  if (layers_[layer].next >= 0) FinishFade(layer);
  LayerPlay& play = layers_[layer];
  play.next = state;
  play.nextTime = timeSeconds;
  play.fadeElapsed = 0.0f;
  play.fadeDuration = durationSeconds;
  poseDue_ = true;
  // The target is entered when the fade begins, while the state being left gets its onExit in
  // FinishFade.
  if (const AnimatorState* s = StateAt(layer, state); s && s->onEnter) s->onEnter(*this);
}

void Animator::FinishFade(int layer) {
  LayerPlay& play = layers_[layer];
  const int previous = play.current;
  play.current = play.next;
  // The target has been running during the fade, so it goes on from its own time instead of
  // restarting. Its onEnter has already been called.
  play.currentTime = play.nextTime;
  play.next = -1;
  play.fadeElapsed = play.fadeDuration = 0.0f;
  if (const AnimatorState* s = StateAt(layer, previous); s && s->onExit) s->onExit(*this);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  EnsureBound();
  int state = -1;
  if (!ResolveState(stateHash, layer, state)) {
    Log::Warning("Animator: state could not be found", gameObject());
    return;
  }
  const LayerPlay& play = layers_[layer];
  // Asking for the state that is already playing, with no start time given, leaves it running, so
  // Play can be called each frame. During a fade it does cut back to that state.
  if (normalizedTime == kKeepTime && play.current == state && play.next < 0) return;
  const float start = normalizedTime == kKeepTime ? 0.0f : normalizedTime;
  // A normalized time of 0.5 in a state 4 seconds long starts at 2 seconds.
  StartState(layer, state, start * StateAt(layer, state)->length());
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer,
                         float normalizedTimeOffset) {
  EnsureBound();
  int state = -1;
  if (!ResolveState(StringToHash(stateName), layer, state)) {
    Log::Warning("Animator: state '" + std::string(stateName) + "' could not be found", gameObject());
    return;
  }
  const AnimatorState* current = StateAt(layer, layers_[layer].current);
  // The duration is a fraction of the current state's length: 0.25 of 2 seconds fades for 0.5
  // seconds. During a fade, current is still the state being left. Without a current state the
  // number counts as seconds.
  const float duration = normalizedDuration * (current ? current->length() : 1.0f);
  const float offset = normalizedTimeOffset == kKeepTime ? 0.0f : normalizedTimeOffset;
  // The offset, by contrast, is a fraction of the target state's length.
  const float start = offset * StateAt(layer, state)->length();
  if (duration <= 0.0f) {
    StartState(layer, state, start);
  } else {
    StartFade(layer, state, duration, start);
  }
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer,
                                    float fixedTimeOffset) {
  EnsureBound();
  int state = -1;
  if (!ResolveState(StringToHash(stateName), layer, state)) {
    Log::Warning("Animator: state '" + std::string(stateName) + "' could not be found", gameObject());
    return;
  }
  // Duration and offset are in seconds here, so no state length is involved.
  if (seconds <= 0.0f) {
    StartState(layer, state, fixedTimeOffset);
  } else {
    StartFade(layer, state, seconds, fixedTimeOffset);
  }
}

AnimatorStateInfo Animator::InfoFor(int layer, int state, float time) const {
  AnimatorStateInfo info;
  const AnimatorState* s = StateAt(layer, state);
  if (!s) return info;
  info.fullPathHash = s->fullPathHash;
  info.shortNameHash = s->nameHash;
  info.tagHash = s->tagHash;
  info.length = s->length();
  // Not wrapped: 5 seconds into a state of length 2 reads 2.5, two full rounds and a half.
  info.normalizedTime = time / info.length;
  info.speed = s->speed;
  info.loop = s->loop();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!controller_ || layer < 0 || layer >= controller_->layerCount()) return {};
  // Before binding, the default state at time 0 is reported, so a query made early names the state
  // that will be entered.
  if (!bound_) return InfoFor(layer, controller_->layers()[layer].defaultState, 0.0f);
  return InfoFor(layer, layers_[layer].current, layers_[layer].currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!bound_ || layer < 0 || layer >= layerCount() || layers_[layer].next < 0) return {};
  return InfoFor(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return bound_ && layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (int i = 0; i < controller_->layerCount(); ++i) {
    if (controller_->layers()[i].name == name) return i;
  }
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  // The base layer counts in full, and SetLayerWeight ignores attempts to change it.
  if (layer == 0) return 1.0f;
  return (layer > 0 && layer < layerCount()) ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureBound();
  if (layer > 0 && layer < layerCount()) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// Stepping

void Animator::Step(float deltaTime) {
  if (!controller_) return;
  EnsureBound();
  const float dt = deltaTime * speed;
  // Layers advance on each step, even when no new pose is due, so events and transitions do not
  // depend on sampleRate.
  for (int l = 0; l < layerCount(); ++l) AdvanceLayer(l, dt);
  // Gets the time without the speed factor: the pose rate is measured against frame time, not clip
  // time.
  if (PoseDue(deltaTime)) {
    SamplePose();
  } else {
    HoldPose();
  }
}

namespace {
// Frames this far apart, in poses of the fixed rate, or more, are all posed.
constexpr float kEveryFrameBelow = 0.75f;
}  // namespace

bool Animator::PoseDue(float deltaTime) {
  if (sampleRate <= 0.0f) return true;
  sampleClock_ += deltaTime;
  // Frames slower than about 1.3 poses apart are posed every one: holding
  // one of them now and then would only make the steps uneven, and buys a
  // renderer nothing.
  if (deltaTime * sampleRate > kEveryFrameBelow) poseDue_ = true;
  // A step of exactly 1 / sampleRate must not miss its tick by a rounding.
  const auto tick = static_cast<int64_t>(std::floor(sampleClock_ * sampleRate + 1e-3));
  // At a rate of 30 with steps of 1/120 second, the tick moves on every fourth step and the three
  // between hold the pose. A state change sets poseDue_, so it shows without waiting for the tick.
  if (tick == sampleTick_ && !poseDue_) return false;
  sampleTick_ = tick;
  poseDue_ = false;
  return true;
}

void Animator::AdvanceLayer(int layer, float deltaTime) {
  LayerPlay& play = layers_[layer];
  const AnimatorState* current = StateAt(layer, play.current);
  if (!current) return;
  const float previous = play.currentTime;
  play.currentTime += deltaTime * current->speed;
  FireClipEvents(*current, previous, play.currentTime);

  if (const AnimatorState* next = StateAt(layer, play.next)) {
    const float previousNext = play.nextTime;
    play.nextTime += deltaTime * next->speed;
    // Both states run during a fade, and both fire their events.
    FireClipEvents(*next, previousNext, play.nextTime);
    // Measured in the animator's time: its speed shortens a fade, the speed of the two states does
    // not.
    play.fadeElapsed += deltaTime;
    // One transition at a time: the fade ends before the next one is looked for.
    if (play.fadeElapsed >= play.fadeDuration) FinishFade(layer);
    return;
  }
  TryTransitions(layer, previous);
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    // A condition on an unknown parameter fails, and the transition with it. An empty condition
    // list holds.
    const ParameterValue* p = FindParameter(condition.parameterHash);
    if (!p) return false;
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::If: holds = p->value != 0.0f; break;
      case ConditionMode::IfNot: holds = p->value == 0.0f; break;
      case ConditionMode::Greater: holds = p->value > condition.threshold; break;
      case ConditionMode::Less: holds = p->value < condition.threshold; break;
      case ConditionMode::Equals: holds = p->value == condition.threshold; break;
      case ConditionMode::NotEqual: holds = p->value != condition.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, const AnimatorState& state,
                               float previousTime, float time) const {
  const float length = state.length();
  const float now = time / length;
  // This test stays true once reached, so a transition still waiting for a condition can be taken
  // on any later step.
  if (!state.loop() || transition.exitTime >= 1.0f) return now >= transition.exitTime;
  // A looping state offers an exit below 1 once in every loop.
  const float before = previousTime / length;
  // With an exit at 0.75, a step from 1.7 to 1.8 takes the floor from 0 to 1 and offers the exit.
  // The step from 1.8 to 1.9 stays at 1 and does not. If the conditions fail on the crossing step,
  // the next chance is a loop later.
  return std::floor(now - transition.exitTime) > std::floor(before - transition.exitTime);
}

bool Animator::TryTransitions(int layer, float previousTime) {
  const AnimatorLayer& layerData = controller_->layers()[layer];
  LayerPlay& play = layers_[layer];
  const AnimatorState& current = layerData.states[play.current];

  const AnimatorTransition* chosen = nullptr;
  for (const AnimatorTransition& t : layerData.anyStateTransitions) {
    // A transition without conditions would be taken over and over, and one to the current state
    // would keep restarting it. Within this list the first match wins, and it goes ahead of the
    // state's own transitions.
    if (t.conditions.empty() || t.destinationHash == current.nameHash) continue;
    if (ConditionsHold(t)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (const AnimatorTransition& t : current.transitions) {
      if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
      if (t.hasExitTime && !ExitTimeReached(t, current, previousTime, play.currentTime)) continue;
      if (ConditionsHold(t)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return false;

  const int destination = layerData.FindState(chosen->destinationHash);
  if (destination < 0) {
    Log::Warning("Animator: transition to unknown state '" + chosen->destination + "'", gameObject());
    return false;
  }
  // Done after the destination is known, so a failed transition uses up no trigger, and before the
  // state starts, so a trigger set by its handlers is kept.
  ConsumeTriggers(*chosen);
  // The offset is a fraction of the destination's length, while the transition's duration is in
  // seconds.
  const float start = chosen->offset * layerData.states[destination].length();
  if (chosen->duration <= 0.0f) {
    StartState(layer, destination, start);
  } else {
    StartFade(layer, destination, chosen->duration, start);
  }
  return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const AnimatorCondition& condition : transition.conditions) {
    for (ParameterValue& p : parameters_) {
      // Bools and numbers tested by the same transition keep their values.
      if (p.hash == condition.parameterHash && p.type == AnimatorParameterType::Trigger) p.value = 0.0f;
    }
  }
}

void Animator::FireClipEvents(const AnimatorState& state, float from, float to) {
  // Time that stands still or runs backwards fires nothing.
  if (!state.clip || state.clip->events().empty() || to <= from) return;
  const AnimationClip& clip = *state.clip;
  const float length = clip.length();
  if (length <= 0.0f) return;
  // A step may span several rounds of a looping clip. With length 2, going from 3.5 to 4.5 checks
  // rounds 1 and 2, so an event at 0.2 fires at 4.2 and one at 1.8 fires at 3.8.
  const int firstLoop = clip.loop() ? static_cast<int>(std::floor(from / length)) : 0;
  const int lastLoop = clip.loop() ? static_cast<int>(std::floor(to / length)) : 0;
  for (int loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const ClipEvent& event : clip.events()) {
      const float at = loop * length + event.time;
      // The start of the interval is excluded and its end included, so an event on the border
      // between two steps fires once. The extra case lets an event at time 0 fire on the first
      // step from 0.
      const bool crossed = at > from || (from == 0.0f && at == 0.0f);
      if (!crossed || at > to) continue;
      // An event's handler that throws costs that event, not the other
      // animators' frame.
      try {
        if (GameObject* object = gameObject()) object->SendMessage(event.functionName, event.parameter);
        if (onClipEvent) onClipEvent(event);
      } catch (...) {
        Log::Error("Animation event '" + event.functionName + "' of " + DescribeComponent(*this) +
                   " threw: " + CurrentExceptionText());
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Pose

int Animator::ChannelFor(const ClipBinding& binding) {
  GameObject* object = gameObject() ? FindByPath(*gameObject(), binding.path) : nullptr;
  // A path with no object yields -1, and that binding is skipped when the pose is sampled.
  if (!object) return -1;
  int target = -1;
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (targets_[i].object() == object) target = static_cast<int>(i);
  }
  if (target < 0) {
    target = static_cast<int>(targets_.size());
    targets_.emplace_back(object);
  }
  for (size_t i = 0; i < channels_.size(); ++i) {
    const Channel& c = channels_[i];
    // Object, property and custom name identify a channel. Clips of different states and layers
    // that drive the same thing share it, which is what lets them blend.
    if (c.target == target && c.binding->property == binding.property &&
        c.binding->customName == binding.customName) {
      return static_cast<int>(i);
    }
  }
  // Points into the clip's own binding list, so that list must not grow or go away while the
  // channels are in use.
  channels_.push_back(Channel{target, &binding, 0.0f, 0.0f, 0.0f, false});
  return static_cast<int>(channels_.size()) - 1;
}

void Animator::BindChannels() {
  channelsBound_ = true;
  targets_.clear();
  channels_.clear();
  stateChannels_.assign(controller_->layerCount(), {});
  for (int l = 0; l < controller_->layerCount(); ++l) {
    const AnimatorLayer& layer = controller_->layers()[l];
    stateChannels_[l].resize(layer.states.size());
    for (size_t s = 0; s < layer.states.size(); ++s) {
      const AnimatorState& state = layer.states[s];
      if (!state.clip) continue;
      for (const ClipBinding& binding : state.clip->bindings()) {
        // One entry per binding, -1 included, so position i in this list matches position i in the
        // clip's bindings, as AccumulateState expects.
        stateChannels_[l][s].push_back(ChannelFor(binding));
      }
    }
  }
}

void Animator::AccumulateState(const AnimatorState& state, float time, int stateIndex, int layer,
                               float weight) {
  if (!state.clip || weight <= 0.0f) return;
  const float clipTime = state.clip->ClipTime(time);
  const std::vector<ClipBinding>& bindings = state.clip->bindings();
  const std::vector<int>& map = stateChannels_[layer][stateIndex];
  for (size_t i = 0; i < bindings.size(); ++i) {
    if (map[i] < 0) continue;
    Channel& channel = channels_[map[i]];
    // Adds up value times weight and the weight itself; SamplePose divides the two.
    channel.layerSum += bindings[i].curve.Evaluate(clipTime) * weight;
    channel.layerWeight += weight;
  }
}

void Animator::SamplePose() {
  if (!channelsBound_) BindChannels();
  if (channels_.empty()) return;
  // Skips 0 when the counter wraps, so Begin does not get that stamp from here.
  if (++poseStamp_ == 0) poseStamp_ = 1;
  for (AnimatedTarget& target : targets_) target.Begin(poseStamp_);
  for (Channel& channel : channels_) channel.written = false;

  for (int l = 0; l < layerCount(); ++l) {
    const LayerPlay& play = layers_[l];
    const float layerWeight = GetLayerWeight(l);
    const AnimatorState* current = StateAt(l, play.current);
    // A layer without weight adds nothing to the pose, although AdvanceLayer still runs it and
    // fires its events.
    if (!current || layerWeight <= 0.0f) continue;
    for (Channel& channel : channels_) channel.layerSum = channel.layerWeight = 0.0f;

    const AnimatorState* next = StateAt(l, play.next);
    // Goes from 0 to 1 over the fade and sets the share of the next state; the current one gets
    // the rest.
    const float fade = next && play.fadeDuration > 0.0f ? std::clamp(play.fadeElapsed / play.fadeDuration, 0.0f, 1.0f) : 0.0f;
    AccumulateState(*current, play.currentTime, play.current, l, 1.0f - fade);
    if (next) AccumulateState(*next, play.nextTime, play.next, l, fade);

    for (Channel& channel : channels_) {
      if (channel.layerWeight <= 0.0f) continue;
      // At a fade of 0.25, values 10 and 20 give 12.5. If the next state alone drives the channel
      // with 20, the sum is 5 and the weight 0.25, so it still gets 20 instead of sinking towards
      // zero.
      const float value = channel.layerSum / channel.layerWeight;
      // The value to blend onto: the result of the lower layers, or else the object's present
      // value when this layer has partial weight. At full weight no read is needed. With 10 below,
      // 20 here and a weight of 0.25, the outcome is 12.5.
      const float below = channel.written ? channel.value
                          : layerWeight < 1.0f ? targets_[channel.target].Read(*channel.binding)
                                               : value;
      channel.value = below + (value - below) * layerWeight;
      channel.written = true;
    }
  }
  WritePose();
}

// Writes the last evaluated values again, so that the animator still owns its
// properties on the steps between poses.
void Animator::HoldPose() {
  // There are no earlier values to repeat before the channels are bound, so a full pose is taken
  // instead.
  if (!channelsBound_) {
    SamplePose();
    return;
  }
  if (channels_.empty()) return;
  if (++poseStamp_ == 0) poseStamp_ = 1;
  for (AnimatedTarget& target : targets_) target.Begin(poseStamp_);
  WritePose();
}

void Animator::WritePose() {
  for (const Channel& channel : channels_) {
    // A channel that no layer drove in the last sampled pose is left out, so its property keeps
    // what the object has.
    if (channel.written) targets_[channel.target].Set(*channel.binding, channel.value);
  }
  // Comes after the last Set, so a target has received the channels of its object before it is
  // flushed.
  for (AnimatedTarget& target : targets_) target.Flush();
}

}  // namespace engine
