/*
 * Drives a behaviour through its lifecycle: awake, enabled, disabled, destroyed. The Handle
 * methods and set_enabled compare the state flags with the object's activity, run the hooks that
 * are due through RunHook, and tell the runtime what to register, queue or stop. enabledCalled_
 * pairs each OnEnable with one OnDisable. Coroutines are owned through the runtime and end on
 * deactivation or destruction, though not when just the enabled flag is cleared.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

std::string DescribeComponent(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the raw type name is used.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         std::free);
  std::string type = status == 0 && demangled ? demangled.get() : mangled;
  // Cuts through the last scope mark: "engine::AudioSource" becomes "AudioSource".
  if (const size_t scope = type.rfind("::"); scope != std::string::npos) type.erase(0, scope + 2);
  const GameObject* object = component.gameObject();
  return type + " on '" + (object ? object->name() : std::string("?")) + "'";
}

void ReportHookException(const Behaviour& behaviour, const char* hookName) {
  Log::Error(std::string(hookName) + " of " + DescribeComponent(behaviour) + " threw: " + CurrentExceptionText());
}

Component::Component(const Component& other) : Object(other) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Only the enabled flag is carried over. The copy has not awakened, is not registered and has yet
// to be queued for Start.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

Behaviour::~Behaviour() {
  // An index of -1 means not registered, so there is nothing to undo. TryCurrent allows for a
  // behaviour that outlives the runtime.
  if (registryIndex_ >= 0) {
    if (Runtime* runtime = Runtime::TryCurrent()) {
      runtime->StopRoutinesOf(this);
      runtime->UnregisterBehaviour(this);
    }
  }
}

void Behaviour::FixedUpdate() {
  idleHooks_ |= kIdleFixedUpdate;
  if (Runtime* runtime = Runtime::TryCurrent()) runtime->NoteIdleFixedUpdate();
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && awakened_ && !destroyScheduled_ && gameObject_ &&
         gameObject_->activeInHierarchy();
}

void Behaviour::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive or not yet awakened object just the flag changes; HandleActivation reads it
  // later and calls OnEnable then.
  if (!awakened_ || !gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    // Set before the hook runs, so a hook that calls set_enabled(false) sees itself as enabled and
    // gets its OnDisable.
    enabledCalled_ = true;
    RunHook(*this, "OnEnable", [this] { OnEnable(); });
    // Either flag blocks another entry in the queue, so disabling and enabling again while Start
    // is pending doesn't queue it twice.
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      Runtime::Current().QueueStart(this);
    }
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    RunHook(*this, "OnDisable", [this] { OnDisable(); });
  }
}

void Behaviour::HandleAwake() {
  if (awakened_) return;
  // Marked before Awake runs, so an activation triggered from inside Awake doesn't run it a second
  // time.
  awakened_ = true;
  Runtime::Current().RegisterBehaviour(this);
  RunHook(*this, "Awake", [this] { Awake(); });
}

void Behaviour::HandleActivation(bool active) {
  if (active) {
    if (!awakened_) HandleAwake();
    // Awake may have deactivated or destroyed the object.
    if (destroyScheduled_ || !gameObject_->activeInHierarchy()) return;
    if (enabled_ && !enabledCalled_) {
      enabledCalled_ = true;
      RunHook(*this, "OnEnable", [this] { OnEnable(); });
      if (!started_ && !startQueued_) {
        startQueued_ = true;
        Runtime::Current().QueueStart(this);
      }
    }
    return;
  }
  if (!awakened_) return;
  // Deactivation ends the routines where they stand, enabled or not.
  Runtime::Current().StopRoutinesOf(this);
  if (enabledCalled_) {
    enabledCalled_ = false;
    RunHook(*this, "OnDisable", [this] { OnDisable(); });
  }
}

// Routines stop first so that none outlives the teardown, then OnDisable precedes OnDestroy, and
// the runtime lets go last. A behaviour that never awakened gets neither hook.
void Behaviour::HandleDestroy() {
  if (!awakened_) return;
  Runtime& runtime = Runtime::Current();
  runtime.StopRoutinesOf(this);
  if (enabledCalled_) {
    enabledCalled_ = false;
    RunHook(*this, "OnDisable", [this] { OnDisable(); });
  }
  RunHook(*this, "OnDestroy", [this] { OnDestroy(); });
  runtime.UnregisterBehaviour(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  if (!routine.valid()) return {};
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyScheduled_) {
    Log::Error("Coroutine couldn't be started because the game object '" +
               (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive!");
    return {};
  }
  Runtime& runtime = Runtime::Current();
  std::shared_ptr<RoutineState> state = runtime.AddRoutine(this);
  state->handle = routine.Release();
  // The promise must know its state before ResumeRoutine, which runs the routine's first part
  // before this method returns.
  state->handle.promise().state = state.get();
  runtime.ResumeRoutine(*state);
  return RoutineHandle(state);
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
  const auto& state = handle.state();
  if (!state || state->owner != this || state->done) return;
  // A routine stopping itself is still executing, and destroying a coroutine that isn't suspended
  // is undefined behaviour. It is only marked here; a suspended one is destroyed at once.
  if (state->running) {
    state->cancelled = true;
  } else {
    state->Destroy();
  }
}

void Behaviour::StopAllCoroutines() {
  if (Runtime* runtime = Runtime::TryCurrent()) runtime->StopRoutinesOf(this);
}

}  // namespace engine
