/*
 * Loads scenes through the engine's scene system and keeps a map from path to scene for those it
 * finished. LoadSceneAsync starts a coroutine that polls the operation each frame, then waits
 * until the scene can be found by name and is loaded. FinishLoading then records it, tells the
 * listeners and makes it active. A failed load is logged and leaves no entry.
 */
#include "common/scene_management/scene_manager.h"

#include "common/game_log.h"

namespace Ovrant::Common::SceneManagement {

namespace {

engine::SceneSystem& Scenes() { return engine::Runtime::Current().scenes(); }

}  // namespace

// Contains is asked first, so isLoaded is called only on a scene the system still holds.
bool SceneManager::IsLoaded(const engine::Scene* scene) {
  return scene && Scenes().Contains(scene) && scene->isLoaded();
}

// "levels/Forest" gives "Forest"; a path without a slash is returned whole.
std::string SceneManager::SceneNameOf(const std::string& scenePath) {
  const size_t slash = scenePath.find_last_of('/');
  return slash == std::string::npos ? scenePath : scenePath.substr(slash + 1);
}

void SceneManager::LoadSceneAsync(const std::string& scenePath, ProgressCallback progressCallback,
                                  engine::LoadSceneMode mode) {
  if (loadedScenes.count(scenePath) > 0) return;
  StartCoroutine(LoadingRoutine(scenePath, std::move(progressCallback), mode));
}

// The path and callback are taken by value because the coroutine outlives the call that started
// it, and references could dangle after the first wait.
engine::Routine SceneManager::LoadingRoutine(std::string scenePath, ProgressCallback progressCallback,
                                             engine::LoadSceneMode mode) {
  const std::shared_ptr<engine::AsyncOperation> operation = Scenes().LoadSceneAsync(scenePath, mode);
  while (!operation->isDone()) {
    // Not called once the operation is done, so completion is learned from onSceneLoaded, not from
    // a final progress value.
    if (progressCallback) progressCallback(operation->progress());
    co_await engine::NextFrame();
  }
  // A path without a scene will never load; waiting for it would only keep
  // this routine alive for the rest of the run.
  if (operation->failed()) {
    GameLog::LogError("Scene " + scenePath + " could not be loaded.", this);
    co_return;
  }
  const std::string sceneName = SceneNameOf(scenePath);
  engine::Scene* scene = Scenes().GetSceneByName(sceneName);
  while (!scene || !scene->isLoaded()) {
    co_await engine::NextFrame();
    scene = Scenes().GetSceneByName(sceneName);
  }
  FinishLoading(scenePath, scene, mode);
}

void SceneManager::FinishLoading(const std::string& scenePath, engine::Scene* scene,
                                 engine::LoadSceneMode mode) {
  // Recorded before the raise, so a listener already finds the scene in the map and can unload it
  // by pointer.
  loadedScenes[scenePath] = scene;
  // A listener may add or remove listeners; the raise goes to those present now.
  const SceneLoadedEvent listeners = onSceneLoaded;
  listeners(scene, mode);
  Scenes().SetActiveScene(scene);
}

// Entries are matched by pointer. A scene without an entry is still passed on to be unloaded, and
// the map stays as it is.
void SceneManager::UnloadScene(engine::Scene* scene) {
  auto match = loadedScenes.end();
  for (auto it = loadedScenes.begin(); it != loadedScenes.end(); ++it) {
    if (it->second == scene) match = it;
  }
  Scenes().UnloadScene(scene);
  if (match != loadedScenes.end()) loadedScenes.erase(match);
}

}  // namespace Ovrant::Common::SceneManagement
