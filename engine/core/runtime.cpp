/*
 * Drives the engine one frame at a time: it advances the clock, then runs systems, messages, scene
 * loads, behaviour hooks and routines in a fixed order, and frees scheduled objects at the end.
 * Behaviours, starts and routines sit in vectors walked by index, because hooks may add or remove
 * entries during a pass. Removal therefore leaves a null or a done mark, and the gaps are closed
 * after the pass. The static facades for time and screen read the runtime that g_current points
 * to, while random numbers and layer names are process-wide.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;
// Bounds the catch-up loop when the step is tiny compared with the frame time.
constexpr int kMaxFixedStepsPerFrame = 10000;

}  // namespace

// The former current runtime is saved before g_current changes, and the change comes before
// SceneSystem is built, so code that runs in there already finds this runtime.
Runtime::Runtime() : previous_(g_current) {
  g_current = this;
  scenes_ = std::make_unique<SceneSystem>();
  behaviours_.reserve(1024);
  startQueue_.reserve(256);
  routines_.reserve(256);
}

Runtime::~Runtime() {
  // Another runtime may have become current since; teardown hooks must reach this one through
  // Current().
  g_current = this;
  if (!quitting) Quit();
  scenes_->Clear();
  // Clearing the scenes may run hooks that schedule more destruction, so the queues are drained
  // while the scene system still exists.
  FlushDestroyed();
  // Frames are destroyed explicitly because RoutineState has no destructor that does it.
  for (auto& routine : routines_) routine->Destroy();
  routines_.clear();
  scenes_.reset();
  g_current = previous_;
}

Runtime& Runtime::Current() { return *g_current; }
Runtime* Runtime::TryCurrent() { return g_current; }

void Runtime::Quit() {
  if (quitting) return;
  // Set before the callbacks, so one that calls Quit again returns at once and none runs twice.
  quitting = true;
  for (auto& fn : onApplicationQuit) fn();
}

// Ids count up from 1 across the stages, which is why RemoveSystem needs no stage and searches
// each list.
int Runtime::AddSystem(FrameStage stage, SystemFn fn) {
  const int id = nextSystemId_++;
  systems_[static_cast<int>(stage)].push_back(System{id, std::move(fn)});
  return id;
}

void Runtime::RemoveSystem(int id) {
  for (auto& list : systems_) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](const System& s) { return s.id == id; }),
               list.end());
  }
}

void Runtime::RunSystems(FrameStage stage) {
  auto& list = systems_[static_cast<int>(stage)];
  for (size_t i = 0; i < list.size(); ++i) {
    // A system's own containment is finer (tweens, UI events); this keeps
    // whatever escapes it from ending the frame loop.
    try {
      list[i].fn(*this);
    } catch (...) {
      // Indexed by FrameStage, so the order must match the enum; a stage added without a name here
      // would leave a null pointer at the end.
      static constexpr std::array<const char*, static_cast<int>(FrameStage::Count)> kStageNames = {
          "Input", "Messages", "Fixed", "Update", "Routines", "Tweens", "LateUpdate", "Render", "EndOfFrame"};
      Log::Error(std::string("A system of the ") + kStageNames[static_cast<int>(stage)] +
                 " stage threw: " + CurrentExceptionText());
    }
  }
}

void Runtime::Frame(float realDeltaTime) {
  // Several runtimes can be stepped in turn; each makes itself current for its own frame.
  g_current = this;
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = realDeltaTime;
  // The cap applies before the scale: 0.5 s real with a cap of 0.3333 and a scale of 2 gives
  // 0.6667 s of game time. Unscaled time takes the full 0.5 s.
  t.deltaTime = std::min(realDeltaTime, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += realDeltaTime;

  RunSystems(FrameStage::Input);
  DeliverMessages();
  RunSystems(FrameStage::Messages);
  scenes_->Step(t.frameCount);
  // Behaviours that came with a scene load must have started before FixedUpdate can reach them.
  RunStarts();
  RunFixedSteps();
  // Catches starts queued during the fixed steps, so those behaviours get their first Update in
  // this frame.
  RunStarts();
  RunSystems(FrameStage::Update);
  RunUpdates();
  RunRoutines();
  RunSystems(FrameStage::Routines);
  RunSystems(FrameStage::Tweens);
  RunLateUpdates();
  RunSystems(FrameStage::LateUpdate);
  RunSystems(FrameStage::Render);
  RunSystems(FrameStage::EndOfFrame);
  FlushDestroyed();
  // Runs after the flush, to close the slots it emptied, and outside the hook passes, whose
  // indices it would shift.
  CompactBehaviours();
}

void Runtime::Frames(int n, float realDeltaTime) {
  for (int i = 0; i < n; ++i) Frame(realDeltaTime);
}

// --- messages ----------------------------------------------------------------

void Runtime::PostMessage(std::string objectName, std::string method, std::optional<std::string> text) {
  // Held only while queueing; the frame thread takes the whole queue under the same mutex.
  std::lock_guard<std::mutex> lock(messageMutex_);
  messages_.push_back(Message{std::move(objectName), std::move(method), std::move(text)});
}

void Runtime::DeliverMessages() {
  {
    std::lock_guard<std::mutex> lock(messageMutex_);
    if (messages_.empty()) return;
    // Swapping keeps the lock short and lets handlers run without it, so a handler may post. Its
    // message lands in messages_ and waits for the next frame.
    delivering_.swap(messages_);
  }
  for (const Message& m : delivering_) {
    GameObject* target = GameObject::Find(m.objectName);
    if (!target) {
      Log::Error("Message '" + m.method + "' for object '" + m.objectName +
                 "' was dropped: no active object has that name");
      continue;
    }
    // A handler that throws loses its own message only: the message is not
    // delivered again, and the ones after it still arrive.
    bool handled = false;
    try {
      handled = target->SendMessage(m.method, m.text);
    } catch (...) {
      Log::Error("Message '" + m.method + "' for object '" + m.objectName +
                 "' was dropped: its handler threw: " + CurrentExceptionText());
      continue;
    }
    if (!handled) {
      Log::Error("Message '" + m.method + "' for object '" + m.objectName +
                 "' was dropped: no component handles it");
    }
  }
  // Empties the buffer but keeps its capacity for the next swap.
  delivering_.clear();
}

// --- behaviours ----------------------------------------------------------------

void Runtime::RegisterBehaviour(Behaviour* behaviour) {
  // A non-negative index means registered, so a second call does nothing.
  if (behaviour->registryIndex_ >= 0) return;
  behaviour->registryIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(behaviour);
  fixedStepListStale_ = true;
}

void Runtime::UnregisterBehaviour(Behaviour* behaviour) {
  const int index = behaviour->registryIndex_;
  if (index < 0 || index >= static_cast<int>(behaviours_.size())) return;
  if (behaviours_[index] == behaviour) {
    // The slot is nulled rather than erased, since a pass may be walking the vector;
    // CompactBehaviours closes the gap.
    behaviours_[index] = nullptr;
    ++freeBehaviourSlots_;
  }
  behaviour->registryIndex_ = -1;
  // The stored index can be left over from an earlier list when the behaviour was since dropped as
  // idle, so the slot is compared before it is cleared.
  const int fixedIndex = behaviour->fixedStepIndex_;
  if (fixedIndex >= 0 && fixedIndex < static_cast<int>(fixedStepBehaviours_.size()) &&
      fixedStepBehaviours_[fixedIndex] == behaviour) {
    fixedStepBehaviours_[fixedIndex] = nullptr;
  }
  behaviour->fixedStepIndex_ = -1;
  // A behaviour removed before its Start must not be reached through the queue.
  std::replace(startQueue_.begin(), startQueue_.end(), behaviour, static_cast<Behaviour*>(nullptr));
}

// Slides live entries down in their order and updates their indices: [A, null, B] becomes [A, B],
// with B going from 2 to 1.
void Runtime::CompactBehaviours() {
  if (freeBehaviourSlots_ == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (!b) continue;
    b->registryIndex_ = static_cast<int>(out);
    behaviours_[out++] = b;
  }
  behaviours_.resize(out);
  freeBehaviourSlots_ = 0;
  fixedStepListStale_ = true;
}

void Runtime::RebuildFixedStepList() {
  fixedStepBehaviours_.clear();
  for (Behaviour* b : behaviours_) {
    // Idle behaviours are left out altogether, so a fixed step does not even visit them.
    if (!b || (b->idleHooks_ & Behaviour::kIdleFixedUpdate)) continue;
    b->fixedStepIndex_ = static_cast<int>(fixedStepBehaviours_.size());
    fixedStepBehaviours_.push_back(b);
  }
  fixedStepListStale_ = false;
}

void Runtime::QueueStart(Behaviour* behaviour) { startQueue_.push_back(behaviour); }

void Runtime::RunStarts() {
  // Starts queued by other starts run in the same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i];
    if (!b) continue;
    // Cleared before the checks, so a behaviour that is inactive now can be queued again later.
    b->startQueued_ = false;
    if (b->started_) continue;
    if (!b->isActiveAndEnabled()) continue;  // queued again when enabled
    // Set before the hook, so being queued again from inside its own Start does not start it
    // twice.
    b->started_ = true;
    RunHook(*b, "Start", [b] { b->Start(); });
  }
  startQueue_.clear();
}

void Runtime::RunFixedSteps() {
  // Time left over carries to the next frame: 0.05 s with a 0.02 s step runs two steps and keeps
  // 0.01 s. The 1e-9 in the loop test absorbs rounding that would otherwise delay a due step.
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  // The step length may change between steps (a flight shortens it).
  while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0.0f) {
    if (++steps > kMaxFixedStepsPerFrame) {
      // The backlog is dropped, not postponed, or the next frame would begin with the same
      // overload.
      fixedAccumulator_ = 0.0;
      break;
    }
    // Hooks may change the step length, so the time subtracted below is the length this step began
    // with.
    const float step = time_.fixedDeltaTime;
    // While this is set, Time::deltaTime() returns the fixed step, so shared code gets the right
    // delta from either hook.
    time_.inFixedStep = true;
    RunSystems(FrameStage::Fixed);
    // Done after the Fixed systems, which may register behaviours, and before the count is taken,
    // so the walk never meets a rebuild of its own making.
    if (fixedStepListStale_) RebuildFixedStepList();
    // Behaviours registered during the step wait for the next one.
    const size_t count = fixedStepBehaviours_.size();
    for (size_t i = 0; i < count; ++i) {
      Behaviour* b = fixedStepBehaviours_[i];
      if (b && b->started_ && b->isActiveAndEnabled()) RunHook(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
    }
    time_.inFixedStep = false;
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
  }
}

void Runtime::RunUpdates() {
  // The count is taken once, so behaviours registered by an Update wait for the next frame.
  // Removed ones read as null.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && !(b->idleHooks_ & Behaviour::kIdleUpdate) && b->isActiveAndEnabled())
      RunHook(*b, "Update", [b] { b->Update(); });
  }
}

void Runtime::RunLateUpdates() {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && !(b->idleHooks_ & Behaviour::kIdleLateUpdate) && b->isActiveAndEnabled())
      RunHook(*b, "LateUpdate", [b] { b->LateUpdate(); });
  }
}

// --- routines ------------------------------------------------------------------

std::shared_ptr<RoutineState> Runtime::AddRoutine(Behaviour* owner) {
  // The state and its reference count share one block from the routine free lists, so a started
  // routine reuses pooled memory.
  auto state = std::allocate_shared<RoutineState>(routine_memory::Allocator<RoutineState>());
  // The handle is still null here; it has to be set before RunRoutines looks at the state, because
  // wait() goes through it.
  state->owner = owner;
  routines_.push_back(state);
  return state;
}

void Runtime::StopRoutinesOf(const Behaviour* owner) {
  for (auto& state : routines_) {
    if (state->owner != owner || state->done) continue;
    if (state->running) {
      // A coroutine cannot be destroyed while its own code is on the stack; ResumeRoutine does it
      // when control returns.
      state->cancelled = true;  // destroyed once it suspends
    } else {
      state->Destroy();
    }
  }
}

// Runs the coroutine to its next suspension and settles the outcome: stopped meanwhile, still
// waiting, or finished. Only a finish wakes the waiter from here; after a stop, the waiter is
// found ready by RunRoutines because the child reads as done.
void Runtime::ResumeRoutine(RoutineState& state) {
  if (state.done || state.cancelled || !state.handle) return;
  state.wait().kind = Routine::WaitKind::None;
  state.running = true;
  state.handle.resume();
  state.running = false;
  if (state.cancelled) {
    state.Destroy();
    return;
  }
  if (!state.handle.done()) return;
  state.Destroy();
  // Destroy marks the state cancelled; clearing that tells a natural end from a stop.
  state.cancelled = false;
  // A routine waiting for this one goes on at once.
  if (auto waiter = state.waiter.lock()) {
    // The waiter may have been stopped or moved on to another wait, so it must still be suspended
    // on this very routine. The call recurses, so a chain of nested routines can unwind within one
    // frame.
    if (!waiter->done && !waiter->running && waiter->wait().kind == Routine::WaitKind::Child &&
        waiter->wait().child.get() == &state) {
      ResumeRoutine(*waiter);
    }
  }
}

namespace {

bool Ready(const Routine::Wait& wait, const TimeState& t) {
  using Kind = Routine::WaitKind;
  // Even WaitSeconds(0) or a condition that is already true takes at least one frame, and the
  // condition is not called in the frame that suspended.
  const bool laterFrame = t.frameCount > wait.suspendedAtFrame;
  switch (wait.kind) {
    case Kind::None:
    case Kind::NextFrame:
      return laterFrame;
    case Kind::Seconds:
      return laterFrame && t.time + 1e-9 >= wait.until;
    case Kind::RealSeconds:
      return laterFrame && t.unscaledTime + 1e-9 >= wait.until;
    case Kind::Until:
      return laterFrame && (!wait.condition || wait.condition());
    case Kind::While:
      return laterFrame && (!wait.condition || !wait.condition());
    case Kind::Child:
      // No frame check here: a parent may go on in the frame in which its child ended.
      return !wait.child || wait.child->done;
  }
  return true;
}

}  // namespace

void Runtime::RunRoutines() {
  // Routines started during the pass ran their first part already and wait for the next frame.
  // Indexing is needed because those additions can reallocate the vector; the states themselves
  // stay put.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState* state = routines_[i].get();
    if (state->done || state->running) continue;
    bool ready = false;
    try {
      ready = Ready(state->wait(), time_);
    } catch (...) {
      // The condition the routine waits on threw: the routine ends there.
      Log::Error(state->Describe() + " ended by an exception in its wait condition: " + CurrentExceptionText());
      // Marks the routine done, so a parent waiting on it is released by its own Ready check.
      state->Destroy();
      continue;
    }
    if (ready) ResumeRoutine(*state);
  }
  // Finished states leave only after the walk, which keeps the indices valid and the states alive
  // through nested resumes.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& s) { return s->done && !s->running; }),
                  routines_.end());
}

int Runtime::routineCount() const {
  int n = 0;
  for (const auto& s : routines_) n += s->done ? 0 : 1;
  return n;
}

// --- destruction ---------------------------------------------------------------

void Runtime::ScheduleDestroy(GameObject* object) {
  // The whole tree is flagged at once, but only its root is queued. The flags on the objects let
  // FlushDestroyed leave their components to the object's own destruction.
  std::vector<GameObject*> tree;
  object->CollectTree(tree);
  for (GameObject* go : tree) {
    go->destroyScheduled_ = true;
    for (auto& c : go->components_) c->destroyScheduled_ = true;
  }
  destroyObjects_.push_back(object);
}

void Runtime::ScheduleDestroy(Component* component) {
  component->destroyScheduled_ = true;
  destroyComponents_.push_back(component);
}

void Runtime::FlushDestroyed() {
  // Destroy hooks may schedule more; keep going until nothing is left.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    std::vector<Ref<Component>> components;
    // Taken into a local list because the hooks below may push to the member while it is walked.
    components.swap(destroyComponents_);
    for (const Ref<Component>& ref : components) {
      Component* c = ref.get();
      // Null when the component went earlier, for instance because it was scheduled twice.
      if (!c) continue;
      GameObject* go = c->gameObject();
      if (!go) continue;
      // The whole object may have gone already.
      bool present = false;
      for (auto& owned : go->components_) present = present || owned.get() == c;
      if (!present) continue;
      // Not if the object itself is going too: its own destruction handles it.
      if (go->destroyScheduled_) continue;
      // The component is deactivated first, then gets its destroy hook, and only then is freed by
      // the erase; c dangles after that.
      if (go->activeInHierarchy()) c->HandleActivation(false);
      c->HandleDestroy();
      auto& list = go->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& owned) { return owned.get() == c; }),
                 list.end());
    }
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (const Ref<GameObject>& ref : objects) {
      // Destroying one object can free others in this list, so each reference is resolved only
      // when its turn comes.
      if (GameObject* go = ref.get()) DestroyImmediate(go);
    }
  }
}

// --- static views --------------------------------------------------------------

float Time::deltaTime() {
  const TimeState& t = Runtime::Current().time();
  // In a fixed step the current step length is returned, even if a hook has just changed it.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Runtime::Current().time().unscaledDeltaTime; }
// The clock is kept in double; as a float it gets coarser with age, with steps of about 0.008 s at
// 100000 s.
float Time::time() { return static_cast<float>(Runtime::Current().time().time); }
float Time::unscaledTime() { return static_cast<float>(Runtime::Current().time().unscaledTime); }
float Time::timeScale() { return Runtime::Current().time().timeScale; }
// Negative scales become 0, so game time can stop but not run backwards through this setter.
void Time::set_timeScale(float scale) { Runtime::Current().time().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return Runtime::Current().time().fixedDeltaTime; }
void Time::set_fixedDeltaTime(float step) {
  // Zero and negative steps are ignored and the old length stays.
  if (step > 0.0f) Runtime::Current().time().fixedDeltaTime = step;
}
long long Time::frameCount() { return Runtime::Current().time().frameCount; }

int Screen::width() {
  const Runtime* r = Runtime::TryCurrent();
  // Without a runtime the getters fall back to the same values a new Runtime starts with.
  return r ? r->screenWidth : 1080;
}
int Screen::height() {
  const Runtime* r = Runtime::TryCurrent();
  return r ? r->screenHeight : 1920;
}
float Screen::dpi() {
  const Runtime* r = Runtime::TryCurrent();
  return r ? r->screenDpi : 320.0f;
}
Insets Screen::safeArea() {
  const Runtime* r = Runtime::TryCurrent();
  return r ? r->viewport.safeArea : Insets{};
}
GameViewport Screen::viewport() {
  GameViewport fitted;
  if (const Runtime* r = Runtime::TryCurrent()) fitted = r->viewport;
  // Tests set the screen size alone; it wins over a stale viewport.
  fitted.width = width();
  fitted.height = height();
  return fitted;
}
// A screen 960 pixels high gives 2, so a 100-pixel swipe there counts as 200. A height of 0 is
// treated as 1 to avoid dividing by zero.
float Screen::referenceScale() { return kReferenceHeight / static_cast<float>(std::max(1, height())); }

// Sets the viewport and the screen size together, since Screen reads the size from the separate
// fields.
void Runtime::SetViewport(const GameViewport& fitted) {
  viewport = fitted;
  screenWidth = fitted.width;
  screenHeight = fitted.height;
}

// --- random --------------------------------------------------------------------

namespace {

// The fixed seed makes each run draw the same sequence until InitState is called. The state is
// shared, so an extra draw anywhere shifts the results that follow.
std::mt19937& Generator() {
  static std::mt19937 generator(12345u);
  return generator;
}

}  // namespace

void Random::InitState(unsigned seed) { Generator().seed(seed); }

float Random::value() {
  // Divides by the largest 32-bit draw, in double, so both 0 and 1 can be reached.
  return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns the lower bound and consumes no draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  const unsigned long long span = static_cast<unsigned long long>(maxExclusive - minInclusive);
  // Scales the draw instead of taking a remainder: with a span of 6, a draw of 2147483648 gives 3.
  // The draw is below 2^32, so the offset stays below the span.
  return minInclusive + static_cast<int>((static_cast<unsigned long long>(Generator()()) * span) >> 32);
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points in the square but outside the circle are thrown away, which keeps the spread even:
    // (0.9, 0.9) has squared length 1.62 and is retried. The number of draws per call therefore
    // varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

// --- layers --------------------------------------------------------------------

namespace {

std::array<std::string, 32>& LayerNames() {
  // Slots without a name stay empty: 3, 6 and 7 are unused here, and Define hands out those from 8
  // up.
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  const auto& names = LayerNames();
  for (int i = 0; i < 32; ++i) {
    // Empty slots are skipped, so an empty name gives -1 rather than the first unused layer.
    if (!names[i].empty() && names[i] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  // An index out of range gives an empty string, just as an unnamed slot does.
  if (layer < 0 || layer >= 32) return {};
  return LayerNames()[layer];
}

int LayerMask::Define(std::string_view name) {
  // Looking the name up first makes repeated definitions return the same layer.
  if (const int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = LayerNames();
  for (int i = 8; i < 32; ++i) {
    if (names[i].empty()) {
      names[i] = std::string(name);
      return i;
    }
  }
  Log::Error("No free layer for '" + std::string(name) + "'");
  return -1;
}

unsigned LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Unknown names add no bit. "Default" and "UI" are layers 0 and 5, which gives 1 + 32 = 33.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
