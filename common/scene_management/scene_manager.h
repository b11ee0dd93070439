#pragma once
// Loads content scenes additively over frames on top of the main scene,
// remembers them by path, tells listeners when one is ready and unloads them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/signal/funsig.h"
#include "common/singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Ovrant::Common::SceneManagement {

class SceneManager : public MonoSingleton<SceneManager> {
 public:
  static constexpr std::string_view kFullTypeName = "Ovrant::Common::SceneManagement::SceneManager";

  using ProgressCallback = std::function<void(float)>;
  using SceneLoadedEvent = Signal::funsig<engine::Scene*, engine::LoadSceneMode>;

  // Raised once for every scene this manager finishes loading, before the
  // scene becomes the active one. Add with Append, remove with RemoveAll.
  SceneLoadedEvent onSceneLoaded;
  // Scenes loaded through this manager and not yet unloaded through it.
  std::map<std::string, engine::Scene*> loadedScenes;

  // Ignored when the path is loaded already; otherwise starts a loading
  // routine on this manager's object.
  void LoadSceneAsync(const std::string& scenePath, ProgressCallback progressCallback = nullptr,
                      engine::LoadSceneMode mode = engine::LoadSceneMode::Additive);
  // Unloads the scene at once and forgets its entry, if it has one.
  void UnloadScene(engine::Scene* scene);

  // The first component T on a root object of a loaded scene (children are
  // not searched); none when the scene is not loaded or no root carries one.
  template <class T>
  static T* ConvertScene(engine::Scene* scene) {
    if (!IsLoaded(scene)) return nullptr;
    for (engine::GameObject* root : scene->rootObjects()) {
      if (T* component = root->GetComponent<T>()) return component;
    }
    return nullptr;
  }

 private:
  static bool IsLoaded(const engine::Scene* scene);
  // The name a scene path loads as: the text after the last "/".
  static std::string SceneNameOf(const std::string& scenePath);
  engine::Routine LoadingRoutine(std::string scenePath, ProgressCallback progressCallback,
                                 engine::LoadSceneMode mode);
  void FinishLoading(const std::string& scenePath, engine::Scene* scene, engine::LoadSceneMode mode);
};

}  // namespace Ovrant::Common::SceneManagement
