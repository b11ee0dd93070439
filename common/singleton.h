#pragma once
// MonoSingleton<T>: a scene component that exists once and is reachable from
// anywhere through T::Instance(). T derives from MonoSingleton<T> and names
// itself, namespace included, for the log and for the object Instance()
// creates:
//
//   class SceneManager : public MonoSingleton<SceneManager> {
//    public:
//     static constexpr std::string_view kFullTypeName =
//         "Ovrant::Common::SceneManagement::SceneManager";
//   };
//
// The instance is held by a weak handle, so a destroyed component (or one
// that went down with its Runtime) reads as absent and can never dangle.

#include <string>
#include <string_view>

#include "common/game_log.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Ovrant::Common {

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  // The registered instance; found in the loaded scenes or created when
  // absent. None while the application quits or when no Runtime runs, so that
  // tear-down code never raises a fresh object in a dying world.
  static T* Instance() {
    if (T* current = _instance.get()) return current;
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    if (!runtime || runtime->quitting) return nullptr;
    if (T* found = FindInLoadedScenes(*runtime)) {
      Register(found);
      return found;
    }
    return CreateInstance(*runtime);
  }

  // True while a live instance is registered; never creates one.
  static bool HasInstance() { return _instance.get() != nullptr; }

  static std::string FullTypeName() { return std::string(T::kFullTypeName); }

  // Singletons do their set-up here, not in Awake.
  virtual void OnAwake() {}

  void Awake() final {
    T* self = static_cast<T*>(this);
    if (!_instance) {
      Register(self);
    } else if (_instance.get() != self) {
      GameLog::LogError("Already exist singleton instance " + FullTypeName() + ", destroy new instance!",
                        this);
      engine::Destroy(this);
    }
    OnAwake();
  }

 private:
  static void Register(T* instance) {
    _instance = engine::Ref<T>(instance);
    // A quit forgets the instance; the handler only ever clears, so handlers
    // left from earlier registrations on the same runtime are harmless.
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
      runtime->onApplicationQuit.push_back([] { _instance.reset(); });
    }
  }

  static T* FindIn(const engine::Scene& scene) {
    for (const auto& object : scene.objects()) {
      if (!object->activeInHierarchy() || !object->IsAlive()) continue;
      if (T* component = object->template GetComponent<T>()) return component;
    }
    return nullptr;
  }

  static T* FindInLoadedScenes(engine::Runtime& runtime) {
    engine::SceneSystem& scenes = runtime.scenes();
    for (int i = 0; i < scenes.sceneCount(); ++i) {
      if (T* found = FindIn(*scenes.GetSceneAt(i))) return found;
    }
    return FindIn(*scenes.persistentScene());
  }

  static T* CreateInstance(engine::Runtime& runtime) {
    if (!runtime.scenes().targetScene()) {
      GameLog::LogError("No scene is loaded to hold the singleton " + FullTypeName());
      return nullptr;
    }
    engine::GameObject* holder = engine::GameObject::Create("Singleton of " + FullTypeName());
    T* created = holder->AddComponent<T>();
    // Inside a scene build the creation hook waits for the build's end; the
    // component is the instance all the same (its hook then sees itself).
    if (!_instance) Register(created);
    return created;
  }

  static inline engine::Ref<T> _instance;
};

}  // namespace Ovrant::Common
