#pragma once
// A named object in a scene: a transform, components, children.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // Created in the runtime's active scene (or the scene being built).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The same, with a RectTransform for UI.
  static GameObject* CreateUI(std::string name = "GameObject", Transform* parent = nullptr);
  // The first object with this name that is active in a loaded scene.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }
  // Sets the layer of this object and everything below it.
  void SetLayerRecursively(int layer);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Attaches an already built component (used by Instantiate).
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyScheduled_) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyScheduled_) out.push_back(t);
    }
  }
  // Depth-first, this object first. Inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* go = this; go; ) {
      if (T* found = go->GetComponent<T>()) return found;
      Transform* parent = go->transform_->parent();
      go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Delivers a message to this object's behaviours at once; true when one
  // of them handled it.
  bool SendMessage(std::string_view method, const std::optional<std::string>& text = std::nullopt);

 private:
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
  GameObject(std::string name, Scene* scene, bool rect);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform_->children()) {
      child->gameObject()->CollectInChildren(out, includeInactive);
    }
  }
  // Recomputes activeInHierarchy below this object and runs the hooks.
  void RefreshActive(bool parentActive);
  // Awake and OnEnable of components that are due (after a scene build).
  void WakeComponents();
  bool Live() const;
  // Moves this object and everything below it into another scene.
  void MoveToScene(Scene* target, bool asRoot);
  void CollectTree(std::vector<GameObject*>& out);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyScheduled_ = false;
  bool dontDestroyOnLoad_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// Maps originals to their copies while Instantiate runs.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { pairs_.push_back({original, copy}); }
  Object* Find(const Object* original) const {
    for (const auto& [from, to] : pairs_) {
      if (from == original) return to;
    }
    return nullptr;
  }
  // A reference into the copied tree is moved to the copy; others stay.
  template <class T>
  Ref<T> Remap(const Ref<T>& ref) const {
    if (Object* copy = Find(ref.raw())) return Ref<T>(static_cast<T*>(copy));
    return ref;
  }
  template <class T>
  T* Remap(T* pointer) const {
    if (Object* copy = Find(pointer)) return static_cast<T*>(copy);
    return pointer;
  }

 private:
  std::vector<std::pair<const Object*, Object*>> pairs_;
};

// Copies an object with its children and components (their values). The copy
// goes under `parent`, or into the active scene when parent is null.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
  return original ? Instantiate(*original, parent, false) : nullptr;
}
template <class T>
T* Instantiate(const T& originalComponent, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*originalComponent.gameObject(), parent, false);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

// Destroys at the end of the frame; reads as absent from then on.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once (scene unloading, tools).
void DestroyImmediate(GameObject* object);
// Keeps a root object alive across single-mode scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
