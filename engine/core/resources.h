#pragma once
// Resources by path. Prefabs are builder functions: loading one returns its
// original (built once, kept out of every scene, gets no hooks), and
// Instantiate makes live copies. Other assets (textures, clips) come from
// typed factories.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

class Resources {
 public:
  using PrefabBuilder = std::function<void(GameObject& root)>;

  // `ui` gives the original a RectTransform.
  static void RegisterPrefab(const std::string& path, PrefabBuilder builder, bool ui = false);
  // The prefab's original, or null (with an error) for an unknown path.
  static GameObject* Load(const std::string& path);
  static bool HasPrefab(std::string_view path);

  template <class T>
  static void RegisterAsset(const std::string& path, std::function<std::shared_ptr<T>()> factory) {
    RegisterAnyAsset(path, [factory] { return std::any(factory()); });
  }
  // Made once and shared; null for an unknown path or another type.
  template <class T>
  static std::shared_ptr<T> LoadAsset(const std::string& path) {
    const std::any* asset = FindAnyAsset(path);
    if (!asset) return nullptr;
    if (auto p = std::any_cast<std::shared_ptr<T>>(asset)) return *p;
    return nullptr;
  }

  // Forgets built originals and cached assets (they are rebuilt on next load).
  static void UnloadUnusedAssets();

 private:
  static void RegisterAnyAsset(const std::string& path, std::function<std::any()> factory);
  static const std::any* FindAnyAsset(const std::string& path);
};

}  // namespace engine
