#pragma once
// Components attach behaviour and data to game objects. A Behaviour receives
// the engine's hooks; the order they run in is fixed by the frame loop.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays);
void DestroyImmediate(GameObject* object);
void DontDestroyOnLoad(GameObject* object);
class Component;
void Destroy(GameObject* object);
void Destroy(Component* component);
class CloneMap;

class Component : public Object {
 public:
  Component() = default;
  // Copies carry their values, never their place or lifecycle.
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // Instantiate copies components through this; types that can be part of a
  // copied object override it (ENGINE_CLONEABLE does it for copyable types).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on a fresh copy once its whole object tree exists, so references
  // into the copied tree can be pointed at their copies.
  virtual void RemapReferences(const CloneMap& map) {}

  // Behaviours override these; plain components ignore them.
  virtual bool IsBehaviour() const { return false; }

  template <class T>
  T* GetComponent() const;

 protected:
  friend class GameObject;
  friend class Runtime;
  friend class Scene;
  friend class SceneSystem;
  friend class Transform;
  friend class Resources;
  friend GameObject* Instantiate(const GameObject&, Transform*, bool);
  friend void DestroyImmediate(GameObject*);
  friend void DontDestroyOnLoad(GameObject*);
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  // Hook dispatch, overridden by Behaviour.
  virtual void HandleAwake() {}
  virtual void HandleActivation(bool active) {}
  virtual void HandleDestroy() {}

  GameObject* gameObject_ = nullptr;
  bool awakened_ = false;
  bool destroyScheduled_ = false;
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);
  ~Behaviour() override;

  bool IsBehaviour() const override { return true; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, awake and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Runs the routine's first part now, up to its first wait. Refused (with an
  // error) when the object is inactive.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Host messages: (method, optional text). Return true when handled.
  virtual bool ReceiveMessage(std::string_view method, const std::optional<std::string>& text) {
    return false;
  }

  // The engine's hooks. The per-frame ones left as they are here note that
  // they are, so the frame loop stops calling them on this behaviour: an
  // override must therefore never call these base versions.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { idleHooks_ |= kIdleUpdate; }
  virtual void FixedUpdate();  // also tells the runtime to drop it from the fixed steps
  virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  void HandleAwake() override;
  void HandleActivation(bool active) override;
  void HandleDestroy() override;

 private:
  friend class Runtime;
  static constexpr unsigned char kIdleUpdate = 1;
  static constexpr unsigned char kIdleFixedUpdate = 2;
  static constexpr unsigned char kIdleLateUpdate = 4;
  bool enabled_ = true;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  unsigned char idleHooks_ = 0;  // kIdle* bits: hooks this type leaves empty
  int registryIndex_ = -1;
  int fixedStepIndex_ = -1;  // place in the runtime's fixed-step list, when listed
};

// "Type on 'object'" for log lines about a component (the type without its
// namespaces).
std::string DescribeComponent(const Component& component);

// Writes the error line for an exception that escaped one of a behaviour's
// hooks ("Update of Dart on 'PlayerDart' threw: ..."). Only inside a catch.
void ReportHookException(const Behaviour& behaviour, const char* hookName);

// Runs one of a behaviour's hooks. A hook that throws costs one error line
// and nothing else: the frame goes on, and the hook is called again next
// time as if nothing had happened.
template <class Hook>
void RunHook(Behaviour& behaviour, const char* hookName, Hook&& hook) {
  try {
    hook();
  } catch (...) {
    ReportHookException(behaviour, hookName);
  }
}

}  // namespace engine

// Declares Clone() through the copy constructor.
#define ENGINE_CLONEABLE(Type)                                            \
  std::unique_ptr<::engine::Component> Clone() const override {          \
    return std::make_unique<Type>(*this);                                \
  }
