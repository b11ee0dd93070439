/*
 * Creates, finds, activates, copies, moves and destroys game objects. Scenes own the objects, each
 * object owns its components, and the transform in slot 0 of that list links the tree that the
 * recursive walks follow. Activation passes down the tree through RefreshActive, which runs
 * component hooks only while Live() holds. Instantiate raises the runtime's hookHold so that a
 * copy is built without hooks, then wakes it with one RefreshActive from its top.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

Scene* SceneFor(Transform* parent) {
  if (parent && parent->gameObject()) return parent->gameObject()->scene();
  return Runtime::Current().scenes().targetScene();
}

}  // namespace

// The transform goes in first, so components_[0] is the transform; Instantiate replaces that slot
// and copies the others from index 1. Its gameObject_ is set directly rather than through Attach,
// so no hook runs.
GameObject::GameObject(std::string name, Scene* scene, bool rect) : Object(std::move(name)), scene_(scene) {
  std::unique_ptr<Transform> t;
  if (rect) {
    t = std::make_unique<RectTransform>();
  } else {
    t = std::make_unique<Transform>();
  }
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* scene = SceneFor(parent);
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene, false));
  GameObject* raw = object.get();
  scene->AddObject(std::move(object));
  if (parent) raw->transform_->SetParent(parent, false);
  return raw;
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
  Scene* scene = SceneFor(parent);
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), scene, true));
  GameObject* raw = object.get();
  scene->AddObject(std::move(object));
  if (parent) raw->transform_->SetParent(parent, false);
  return raw;
}

// The persistent scene is searched last, so a name it shares with an active object in another
// scene resolves to the other one. Objects awaiting destruction are skipped; without a runtime the
// result is null.
GameObject* GameObject::Find(std::string_view name) {
  Runtime* runtime = Runtime::TryCurrent();
  if (!runtime) return nullptr;
  SceneSystem& scenes = runtime->scenes();
  auto search = [name](const Scene* scene) -> GameObject* {
    for (const auto& object : scene->objects()) {
      if (object->activeInHierarchy_ && !object->destroyScheduled_ && object->name() == name) {
        return object.get();
      }
    }
    return nullptr;
  };
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    if (GameObject* found = search(scenes.GetSceneAt(i))) return found;
  }
  return search(scenes.persistentScene());
}

// hookHold is a counter, so holds can nest: hooks stay off until the last one is released.
bool GameObject::Live() const { return scene_ && scene_->Live() && Runtime::Current().hookHold == 0; }

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_ && Live()) raw->HandleActivation(true);
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const Transform* parent = transform_->parent();
  RefreshActive(parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool nowActive = parentActive && activeSelf_;
  if (nowActive == activeInHierarchy_) return;
  activeInHierarchy_ = nowActive;
  if (Live()) {
    // Hooks may add components; visit the ones present now.
    const size_t count = components_.size();
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->destroyScheduled_) c->HandleActivation(nowActive);
      // The nested call has already dealt with the children in the newer state, so going on would
      // hand them a stale one.
      if (activeInHierarchy_ != nowActive) return;  // a hook flipped us back
    }
  }
  // The children as they stand now, since hooks may reparent them. They are
  // held on one stack shared by every level of the walk, so that activating
  // a tree allocates nothing once the stack has grown.
  static std::vector<Transform*> pending;
  const size_t begin = pending.size();
  const std::vector<Transform*>& children = transform_->children();
  pending.insert(pending.end(), children.begin(), children.end());
  const size_t end = pending.size();
  // Indices are used because nested calls push onto the same vector and may reallocate it. With
  // two children the range is 0 to 2; if the first has three of its own, they take 2 to 5 and are
  // trimmed before the second is visited. The flag is read afresh because a child's hook may
  // change this object.
  for (size_t i = begin; i < end; ++i) pending[i]->gameObject()->RefreshActive(activeInHierarchy_);
  pending.resize(begin);
}

void GameObject::WakeComponents() {
  if (!activeInHierarchy_) return;
  const size_t count = components_.size();
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyScheduled_) c->HandleActivation(true);
  }
}

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* child : transform_->children()) child->gameObject()->SetLayerRecursively(layer);
}

bool GameObject::SendMessage(std::string_view method, const std::optional<std::string>& text) {
  bool handled = false;
  std::vector<Behaviour*> receivers;
  GetComponents(receivers);
  // The call stands left of || so that each receiver gets the message even after another handled
  // it. The list is gathered beforehand, so components added by a handler are not visited.
  for (Behaviour* b : receivers) handled = b->ReceiveMessage(method, text) || handled;
  return handled;
}

void GameObject::CollectTree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (Transform* child : transform_->children()) child->gameObject()->CollectTree(out);
}

// The transform links are left as they are, so the top keeps a parent if it has one. When the
// target is already the current scene nothing happens, not even the root registration.
void GameObject::MoveToScene(Scene* target, bool asRoot) {
  if (!target || target == scene_) return;
  std::vector<GameObject*> tree;
  CollectTree(tree);
  if (!transform_->parent() && scene_) scene_->RemoveRoot(this);
  for (GameObject* go : tree) {
    std::unique_ptr<GameObject> owned = go->scene_->TakeObject(go);
    go->scene_ = target;
    if (owned) target->AddObject(std::move(owned));
  }
  // AddObject registered every moved object as a root; only the top one is.
  for (GameObject* go : tree) target->RemoveRoot(go);
  if (asRoot) target->AddRoot(this);
}

// --- copying ---------------------------------------------------------------

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  Runtime& runtime = Runtime::Current();
  Scene* scene = SceneFor(parent);
  CloneMap map;
  std::vector<Component*> copies;
  ++runtime.hookHold;

  // Depth-first copy; every copy starts inactive so that activating the top
  // one afterwards runs the hooks once the whole tree exists.
  std::function<GameObject*(const GameObject&, Transform*)> copyTree =
      [&](const GameObject& source, Transform* copyParent) -> GameObject* {
    auto transformCopy = source.transform_->Clone();
    std::unique_ptr<GameObject> object(new GameObject(source.name(), scene, source.transform_->IsRect()));
    GameObject* go = object.get();
    // Replace the default transform by the copy of the original's.
    auto* t = static_cast<Transform*>(transformCopy.release());
    t->gameObject_ = go;
    // Resetting the slot frees the default transform, so transform_ must be pointed at the copy as
    // well.
    go->components_[0].reset(t);
    go->transform_ = t;
    go->layer_ = source.layer_;
    go->tag_ = source.tag_;
    go->activeSelf_ = source.activeSelf_;
    go->activeInHierarchy_ = false;
    map.Add(&source, go);
    map.Add(source.transform_, t);
    scene->AddObject(std::move(object));
    if (copyParent) {
      scene->RemoveRoot(go);
      t->parent_ = copyParent;
      copyParent->children_.push_back(t);
    }
    for (size_t i = 1; i < source.components_.size(); ++i) {
      const Component* c = source.components_[i].get();
      if (c->destroyScheduled_) continue;
      std::unique_ptr<Component> cc = c->Clone();
      // A component that cannot be cloned is left out of the map too, so references to it in the
      // copy keep pointing at the original.
      if (!cc) {
        Log::Error(std::string("Instantiate: a component of '") + source.name() +
                   "' cannot be copied (" + typeid(*c).name() + ")");
        continue;
      }
      Component* raw = go->Attach(std::move(cc));
      map.Add(c, raw);
      copies.push_back(raw);
    }
    for (const Transform* child : source.transform_->children()) {
      copyTree(*child->gameObject(), t);
    }
    return go;
  };

  GameObject* top = copyTree(original, nullptr);
  // Remapping waits until the whole tree is in the map, because a component may refer to an object
  // copied after it. The parent is attached later still, so copying an object under its own
  // descendant does not make the walk enter the copy.
  for (Component* c : copies) c->RemapReferences(map);
  if (parent) {
    top->transform_->SetParent(parent, worldPositionStays);
  }
  // The hold must end before RefreshActive, or Live() would still be false. The flag is cleared so
  // that RefreshActive sees a change; if the copy's activeSelf_ is false, it returns at once and
  // the whole copy stays inactive.
  --runtime.hookHold;
  const Transform* p = top->transform_->parent();
  top->activeInHierarchy_ = false;
  top->RefreshActive(p ? p->gameObject()->activeInHierarchy_ : true);
  return top;
}

void Destroy(GameObject* object) {
  if (!object || object->destroyScheduled_) return;
  Runtime::Current().ScheduleDestroy(object);
}

void Destroy(Component* component) {
  if (!component || component->destroyScheduled_) return;
  if (component == component->gameObject()->transform()) {
    Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
    return;
  }
  Runtime::Current().ScheduleDestroy(component);
}

void DestroyImmediate(GameObject* object) {
  if (!object) return;
  // Kept in a local because the object itself is the first one freed in the last loop.
  Scene* scene = object->scene_;
  const bool live = object->Live();
  std::vector<GameObject*> tree;
  object->CollectTree(tree);
  // Marked first, so that hooks below see the tree as going and a Destroy
  // from inside them does not queue what is about to be freed.
  for (GameObject* go : tree) {
    go->destroyScheduled_ = true;
    for (auto& c : go->components_) c->destroyScheduled_ = true;
  }
  if (live && object->activeInHierarchy_) {
    // Disable hooks first, top-down, as deactivation would.
    for (GameObject* go : tree) {
      for (auto& c : go->components_) {
        if (go->activeInHierarchy_) c->HandleActivation(false);
      }
    }
  }
  // For a tree collected as A, B, C the destroy hooks run on C, B, A, and within each object the
  // transform comes last.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    for (auto c = (*it)->components_.rbegin(); c != (*it)->components_.rend(); ++c) {
      (*c)->HandleDestroy();
    }
  }
  object->transform_->DetachFromParent();
  // Links are cut first because the next loop frees the objects one at a time, parents before
  // children.
  for (GameObject* go : tree) {
    go->transform_->parent_ = nullptr;
    go->transform_->children_.clear();
  }
  // Taking the objects out of the scene deletes them; their life flags read
  // false from here on.
  for (GameObject* go : tree) {
    if (scene) scene->TakeObject(go);
  }
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // A child takes its whole tree along: the flag and the move apply to the topmost object.
  GameObject* top = object->transform()->root()->gameObject();
  Scene* persistent = Runtime::Current().scenes().persistentScene();
  top->dontDestroyOnLoad_ = true;
  top->MoveToScene(persistent, true);
}

}  // namespace engine
