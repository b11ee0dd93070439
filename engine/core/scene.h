#pragma once
// Scenes hold game objects. They are made by builder functions registered by
// path and loaded over frames, singly or additively.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
 public:
  Scene(std::string path, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // "_Scenes/ShowMainScene" has the name "ShowMainScene".
  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  // Lags the end of the build by a frame, as loads report it.
  bool isLoaded() const;
  bool IsValid() const { return !unloaded_; }

  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  // Every object of the scene, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Template stores hold prefab originals: their components get no hooks.
  bool isTemplateStore() const { return templateStore_; }

 private:
  friend class GameObject;
  friend class SceneSystem;
  friend class Runtime;
  friend class Transform;
  friend class Resources;
  friend GameObject* Instantiate(const GameObject&, class Transform*, bool);
  friend void DestroyImmediate(GameObject*);
  friend void DontDestroyOnLoad(GameObject*);

  void AddObject(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeObject(GameObject* object);
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  // Whether hooks run for objects in this scene right now.
  bool Live() const { return !templateStore_ && !building_ && !unloaded_; }

  std::string path_;
  std::string name_;
  int handle_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  long long builtAtFrame_ = -1;
  bool built_ = false;
  bool building_ = false;
  bool unloaded_ = false;
  bool templateStore_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

// Process-wide table of scene builders by path.
class SceneRegistry {
 public:
  static void Register(const std::string& path, SceneBuilder builder);
  static bool Has(std::string_view path);
  static const SceneBuilder* Find(std::string_view path);
  static std::vector<std::string> Paths();
};

// The progress of one asynchronous load.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // The scene once built; null before, or when the path was unknown.
  Scene* scene() const { return scene_; }
  bool failed() const { return failed_; }

 private:
  friend class SceneSystem;
  std::string path_;
  LoadSceneMode mode_ = LoadSceneMode::Additive;
  int framesLeft_ = 0;
  int framesTotal_ = 1;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  Scene* scene_ = nullptr;
};

class SceneSystem {
 public:
  SceneSystem();
  ~SceneSystem();

  // Frames a load takes before its scene is built (at least 1).
  void set_loadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }
  int loadFrames() const { return loadFrames_; }

  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Builds at once (tools, tests). Null for an unknown path.
  Scene* LoadSceneNow(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys what the scene holds, at once. False for an unknown scene.
  bool UnloadScene(Scene* scene);
  bool UnloadScene(const std::string& pathOrName);

  // An empty scene, loaded and live.
  Scene* CreateScene(const std::string& name);

  Scene* activeScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetSceneByPath(std::string_view path) const;
  Scene* GetSceneByHandle(int handle) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int index) const { return scenes_[index].get(); }
  bool Contains(const Scene* scene) const;

  // Where DontDestroyOnLoad objects live.
  Scene* persistentScene();
  // Where prefab originals live.
  Scene* templateScene() { return templates_.get(); }

  // Steps pending loads; called once a frame by the runtime.
  void Step(long long frame);
  // Destroys every scene (runtime shutdown).
  void Clear();

  // The scene that new objects go into: the one being built, else the active one.
  Scene* targetScene() const { return building_ ? building_ : active_; }

 private:
  Scene* Build(const std::string& path, LoadSceneMode mode, const SceneBuilder& builder);
  void Remove(Scene* scene);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  std::vector<std::unique_ptr<Scene>> unloaded_;
  std::unique_ptr<Scene> templates_;
  std::unique_ptr<Scene> persistentOwned_;
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  int nextHandle_ = 1;
  int loadFrames_ = 2;
};

}  // namespace engine
