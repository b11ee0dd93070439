#pragma once
// The frame loop. One Runtime is current at a time; the static facades
// (Time, Screen, Random, ...) read it. A backend (headless or SDL) feeds it
// elapsed time and input and calls Frame() once per displayed frame.
//
// Frame order: input, host messages, scene loads, fixed steps, start hooks
// then updates, routines, tweens, late updates, render, deferred destruction.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/viewport.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
struct RoutineState;

enum class FrameStage {
  Input = 0,
  Messages,
  Fixed,     // runs before each fixed step's FixedUpdate
  Update,    // runs before the per-frame updates
  Routines,  // runs after routines were resumed
  Tweens,
  LateUpdate,  // runs after late updates
  Render,
  EndOfFrame,
  Count
};

struct TimeState {
  double time = 0.0;          // scaled game time
  double unscaledTime = 0.0;  // real time
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.3333333f;
  double fixedTime = 0.0;
  long long frameCount = 0;
  bool inFixedStep = false;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The current runtime; creating one makes it current.
  static Runtime& Current();
  static Runtime* TryCurrent();

  // Runs one frame that took `realDeltaTime` seconds of real time.
  void Frame(float realDeltaTime);
  // Runs n frames of a fixed length (tests, tools).
  void Frames(int n, float realDeltaTime);

  using SystemFn = std::function<void(Runtime&)>;
  int AddSystem(FrameStage stage, SystemFn fn);
  void RemoveSystem(int id);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  SceneSystem& scenes() { return *scenes_; }

  // Host messages: queued from any thread, delivered at the start of the next
  // frame to the components of the active object with that name.
  void PostMessage(std::string objectName, std::string method,
                   std::optional<std::string> text = std::nullopt);

  // Screen size in pixels.
  int screenWidth = 1080;
  int screenHeight = 1920;
  float screenDpi = 320.0f;
  // Where the screen sits in the window, and the insets of it the UI keeps
  // clear. Backends set it (with the screen size) through SetViewport.
  GameViewport viewport;
  void SetViewport(const GameViewport& fitted);

  // Set by a backend when the player asked to quit.
  bool quitRequested = false;
  // Set when the quit has been processed (application end).
  bool quitting = false;
  // Called once when the application quits (singletons forget themselves).
  std::vector<std::function<void()>> onApplicationQuit;
  void Quit();
  // Set by a backend that can take the player back to where they came from
  // (the browser's previous page). Asked when the player backs out of the
  // first screen and no quit dialog is there to ask; the game keeps running
  // if nothing is set or nothing is there to go back to.
  std::function<void()> leaveHandler;
  void RequestLeave() {
    if (leaveHandler) leaveHandler();
  }

  // Book-keeping used by components and game objects.
  void RegisterBehaviour(Behaviour* behaviour);
  // A behaviour found its FixedUpdate empty: the fixed-step list drops it before the next step.
  void NoteIdleFixedUpdate() { fixedStepListStale_ = true; }
  void UnregisterBehaviour(Behaviour* behaviour);
  void QueueStart(Behaviour* behaviour);
  void ScheduleDestroy(GameObject* object);
  void ScheduleDestroy(Component* component);
  std::shared_ptr<RoutineState> AddRoutine(Behaviour* owner);
  void StopRoutinesOf(const Behaviour* owner);
  void ResumeRoutine(RoutineState& state);
  // Destroys what was scheduled (end of frame).
  void FlushDestroyed();
  // While positive, new components wait for their hooks (Instantiate).
  int hookHold = 0;

  int behaviourCount() const { return static_cast<int>(behaviours_.size()) - freeBehaviourSlots_; }
  int routineCount() const;

 private:
  void RunSystems(FrameStage stage);
  void DeliverMessages();
  void RunFixedSteps();
  void RebuildFixedStepList();
  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void RunLateUpdates();
  void CompactBehaviours();

  struct System {
    int id;
    SystemFn fn;
  };
  struct Message {
    std::string objectName;
    std::string method;
    std::optional<std::string> text;
  };

  TimeState time_;
  std::unique_ptr<SceneSystem> scenes_;
  std::vector<System> systems_[static_cast<int>(FrameStage::Count)];
  int nextSystemId_ = 1;

  std::vector<Behaviour*> behaviours_;
  int freeBehaviourSlots_ = 0;
  // The registered behaviours that may have a FixedUpdate, in registry
  // order: a flight runs hundreds of fixed steps a second, each of which
  // would otherwise visit every behaviour. Rebuilt between steps when stale.
  std::vector<Behaviour*> fixedStepBehaviours_;
  bool fixedStepListStale_ = true;
  std::vector<Behaviour*> startQueue_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  // Weak handles: a scene unload or the runtime's teardown may free what is
  // queued before the end-of-frame flush reaches it.
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  double fixedAccumulator_ = 0.0;

  std::mutex messageMutex_;
  std::vector<Message> messages_;
  std::vector<Message> delivering_;

  Runtime* previous_ = nullptr;
};

// Static views of the current runtime's clock.
struct Time {
  static float deltaTime();  // the fixed step while fixed steps run
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void set_timeScale(float scale);
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float step);
  static long long frameCount();
};

struct Screen {
  static int width();
  static int height();
  static float dpi();
  // The screen's unsafe edges (a notch, rounded corners), in pixels.
  static Insets safeArea();
  // The screen inside the window it is shown in.
  static GameViewport viewport();

  // Gesture measures (swipe lengths and speeds) are taken in pixels of a
  // screen this high, so that thresholds and tuning in pixels hold on
  // every screen.
  static constexpr float kReferenceHeight = 1920.0f;
  // Reference pixels per screen pixel.
  static float referenceScale();
};

// One seedable generator for everything random. Float ranges include both
// ends; integer ranges exclude the upper end.
struct Random {
  static void InitState(unsigned seed);
  static float value();  // [0, 1]
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);
  static glm::vec2 insideUnitCircle();
};

// Named layers (up to 32) for culling masks.
struct LayerMask {
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Assigns the next free slot, or returns the existing one.
  static int Define(std::string_view name);
  static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
