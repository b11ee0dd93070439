/*
 * Builds, tracks and tears down scenes. A load finds its builder in a table keyed by path, and
 * Build runs it against a fresh scene, then wakes the components. Queued loads reach Build when
 * Step has counted them down, immediate ones go there directly. Ordinary scenes sit in scenes_,
 * which the lookups search; the template and persistent scenes are held apart, so a Single load
 * leaves them alone. Each Scene owns its objects through objects_, while roots_ only points at the
 * parentless ones.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

// Without a slash the whole path is the name; a path ending in a slash gives an empty name.
std::string NameOfPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The table is created on first call, so registration works even from static initializers that run
// before this file's own. std::less<> lets find take a string_view without building a string.
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
  static std::map<std::string, SceneBuilder, std::less<>> builders;
  return builders;
}

}  // namespace

// --- Scene -------------------------------------------------------------------

Scene::Scene(std::string path, int handle) : path_(std::move(path)), handle_(handle) {
  // Reads path_, not the parameter, which has already been moved from.
  name_ = NameOfPath(path_);
}

// Defined here because destroying objects_ needs the complete GameObject type, which the header
// only declares.
Scene::~Scene() = default;

bool Scene::isLoaded() const {
  if (unloaded_ || !built_) return false;
  const Runtime* runtime = Runtime::TryCurrent();
  // A scene stamped with frame 10 reports false during frame 10 and true from 11 on. With no
  // runtime there are no frames to wait for, so being built is enough.
  return !runtime || runtime->time().frameCount > builtAtFrame_;
}

void Scene::AddObject(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  AddRoot(raw);
}

// Hands ownership to the caller, or returns null if this scene does not own the object. The root
// entry goes in either case.
std::unique_ptr<GameObject> Scene::TakeObject(GameObject* object) {
  RemoveRoot(object);
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [object](const auto& owned) { return owned.get() == object; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  return owned;
}

// Adding a root twice has no effect, so each object keeps one entry and its first position.
void Scene::AddRoot(GameObject* object) {
  if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

// --- SceneRegistry -----------------------------------------------------------

void SceneRegistry::Register(const std::string& path, SceneBuilder builder) {
  // Registering a path again replaces its builder.
  Builders()[path] = std::move(builder);
}

bool SceneRegistry::Has(std::string_view path) { return Builders().find(path) != Builders().end(); }

const SceneBuilder* SceneRegistry::Find(std::string_view path) {
  auto it = Builders().find(path);
  return it == Builders().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, builder] : Builders()) paths.push_back(path);
  return paths;
}

// --- SceneSystem -------------------------------------------------------------

SceneSystem::SceneSystem() {
  // Handle 0 is used here alone, since nextHandle_ starts at 1 and only counts up.
  templates_ = std::make_unique<Scene>("Templates", 0);
  templates_->templateStore_ = true;
  templates_->built_ = true;
  // There is always an active scene to create objects in.
  active_ = CreateScene("Untitled");
}

SceneSystem::~SceneSystem() { Clear(); }

// The name is stored as a path, so "A/B" gets the name "B". The new scene does not become active
// by itself.
Scene* SceneSystem::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
  Scene* scene = scenes_.back().get();
  scene->built_ = true;
  scene->builtAtFrame_ = -1;
  return scene;
}

// Created on first use, and it takes the next handle at that moment.
Scene* SceneSystem::persistentScene() {
  if (!persistent_) {
    persistentOwned_ = std::make_unique<Scene>("DontDestroyOnLoad", nextHandle_++);
    persistent_ = persistentOwned_.get();
    persistent_->built_ = true;
  }
  return persistent_;
}

// The frame count is copied into the operation, so a later set_loadFrames affects new loads only.
// The path is not checked until the build is due. The queue shares ownership, so the load goes on
// even if the caller drops the result.
std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(const std::string& path, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->path_ = path;
  op->mode_ = mode;
  op->framesTotal_ = loadFrames_;
  op->framesLeft_ = loadFrames_;
  pending_.push_back(op);
  return op;
}

Scene* SceneSystem::LoadSceneNow(const std::string& path, LoadSceneMode mode) {
  // Looked up before Build, so an unknown path returns null with the present scenes still in
  // place.
  const SceneBuilder* builder = SceneRegistry::Find(path);
  if (!builder) {
    Log::Error("Scene '" + path + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  const long long frame = Runtime::TryCurrent() ? Runtime::Current().time().frameCount : 0;
  Scene* scene = Build(path, mode, *builder);
  // On frame 7 this stores 6, and 7 > 6 satisfies isLoaded.
  scene->builtAtFrame_ = frame - 1;  // reported loaded at once
  return scene;
}

void SceneSystem::Step(long long frame) {
  if (pending_.empty()) return;
  // Loads started during this step wait for the next frame.
  std::vector<std::shared_ptr<AsyncOperation>> stepping;
  stepping.swap(pending_);
  for (auto& op : stepping) {
    --op->framesLeft_;
    const int elapsed = op->framesTotal_ - op->framesLeft_;
    // Waiting covers the range up to 0.9, and 1.0 is set once the load has ended. With two frames
    // the first step gives 0.45 and the second 0.9 before building. framesTotal_ is at least 1, so
    // the division is defined.
    op->progress_ = 0.9f * static_cast<float>(elapsed) / static_cast<float>(op->framesTotal_);
    if (op->framesLeft_ > 0) {
      pending_.push_back(op);
      continue;
    }
    const SceneBuilder* builder = SceneRegistry::Find(op->path_);
    if (!builder) {
      Log::Error("Scene '" + op->path_ + "' couldn't be loaded because it has not been registered");
      // A failed load also counts as done, so code polling isDone stops waiting; scene() stays
      // null.
      op->failed_ = true;
      op->done_ = true;
      op->progress_ = 1.0f;
      continue;
    }
    op->scene_ = Build(op->path_, op->mode_, *builder);
    op->scene_->builtAtFrame_ = frame;
    op->progress_ = 1.0f;
    op->done_ = true;
  }
}

Scene* SceneSystem::Build(const std::string& path, LoadSceneMode mode, const SceneBuilder& builder) {
  if (mode == LoadSceneMode::Single) {
    // Everything goes but the persistent objects.
    while (!scenes_.empty()) Remove(scenes_.back().get());
    active_ = nullptr;
  }
  scenes_.push_back(std::make_unique<Scene>(path, nextHandle_++));
  Scene* scene = scenes_.back().get();
  if (!active_) active_ = scene;
  // Saved and restored so that a load made inside a builder returns targetScene to the outer scene
  // afterwards.
  Scene* outer = building_;
  building_ = scene;
  // Makes Live() false while the builder runs, holding hooks back from a half-made scene.
  scene->building_ = true;
  builder(*scene);
  scene->building_ = false;
  building_ = outer;
  scene->built_ = true;
  // Hooks run once everything the builder made exists, in creation order.
  std::vector<GameObject*> made;
  // The loop below walks a copy because a hook that adds objects could reallocate objects_.
  // Objects added that way are not woken by this loop.
  made.reserve(scene->objects_.size());
  for (const auto& object : scene->objects_) made.push_back(object.get());
  for (GameObject* object : made) {
    if (object->IsAlive()) object->WakeComponents();
  }
  // Set again after the hooks, which may have chosen another active scene.
  if (mode == LoadSceneMode::Single) active_ = scene;
  return scene;
}

bool SceneSystem::UnloadScene(Scene* scene) {
  // Contains also turns away the template and persistent scenes and those already unloaded.
  if (!scene || !Contains(scene)) return false;
  Remove(scene);
  return true;
}

bool SceneSystem::UnloadScene(const std::string& pathOrName) {
  // A path match in any scene wins over a name match: "Menu" picks the scene with that path before
  // "Levels/Menu".
  Scene* scene = GetSceneByPath(pathOrName);
  if (!scene) scene = GetSceneByName(pathOrName);
  return UnloadScene(scene);
}

void SceneSystem::Remove(Scene* scene) {
  // Copied because destroying a root can change roots_. The loop after it takes whatever is left,
  // and ends only if each DestroyImmediate removes its object from objects_.
  const std::vector<GameObject*> roots = scene->roots_;
  for (GameObject* root : roots) DestroyImmediate(root);
  while (!scene->objects_.empty()) DestroyImmediate(scene->objects_.back().get());
  scene->unloaded_ = true;
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [scene](const auto& owned) { return owned.get() == scene; });
  if (it != scenes_.end()) {
    // Kept so that handles held by the game stay comparable.
    unloaded_.push_back(std::move(*it));
    scenes_.erase(it);
  }
  // The longest-standing remaining scene takes over, or null if none is left.
  if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

bool SceneSystem::SetActiveScene(Scene* scene) {
  // built_ is still false while a builder runs, so a scene cannot be made active from its own
  // builder.
  if (!scene || !Contains(scene) || !scene->built_) return false;
  active_ = scene;
  return true;
}

Scene* SceneSystem::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->name_ == name) return scene.get();
  }
  return nullptr;
}

Scene* SceneSystem::GetSceneByPath(std::string_view path) const {
  for (const auto& scene : scenes_) {
    if (scene->path_ == path) return scene.get();
  }
  return nullptr;
}

// Handles are not reused, so that of an unloaded scene gives null, not some newer scene.
Scene* SceneSystem::GetSceneByHandle(int handle) const {
  for (const auto& scene : scenes_) {
    if (scene->handle_ == handle) return scene.get();
  }
  return nullptr;
}

bool SceneSystem::Contains(const Scene* scene) const {
  return std::any_of(scenes_.begin(), scenes_.end(),
                     [scene](const auto& owned) { return owned.get() == scene; });
}

// The template and persistent scenes are emptied but kept, so pointers to them stay usable. No
// scene is active afterwards until one is loaded or set.
void SceneSystem::Clear() {
  pending_.clear();
  while (!scenes_.empty()) Remove(scenes_.back().get());
  if (persistent_) {
    while (!persistent_->objects_.empty()) DestroyImmediate(persistent_->objects_.back().get());
  }
  if (templates_) {
    while (!templates_->objects_.empty()) DestroyImmediate(templates_->objects_.back().get());
  }
  active_ = nullptr;
}

}  // namespace engine
