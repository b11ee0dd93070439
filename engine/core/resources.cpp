/*
 * Keeps two process-wide registries keyed by path, one of prefab builders and one of asset
 * factories, and makes the product on first request. Later requests get the stored result while it
 * lasts. Registering a path again replaces the builder or factory and drops the stored result, so
 * the next request builds anew.
 */
#include "engine/core/resources.h"

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {

struct PrefabEntry {
  Resources::PrefabBuilder builder;
  bool ui = false;
  Ref<GameObject> original;  // reads null once its runtime is gone
};

struct AssetEntry {
  std::function<std::any()> factory;
  std::any value;
  bool made = false;
};

// std::less<> compares a string_view with the keys directly, so HasPrefab needs no temporary
// string.
std::map<std::string, PrefabEntry, std::less<>>& Prefabs() {
  static std::map<std::string, PrefabEntry, std::less<>> prefabs;
  return prefabs;
}

std::map<std::string, AssetEntry, std::less<>>& Assets() {
  static std::map<std::string, AssetEntry, std::less<>> assets;
  return assets;
}

// "ui/Menu" gives "Menu"; a path without a slash is kept whole.
std::string NameOfPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder, bool ui) {
  PrefabEntry& entry = Prefabs()[path];
  entry.builder = std::move(builder);
  entry.ui = ui;
  entry.original.reset();
}

bool Resources::HasPrefab(std::string_view path) { return Prefabs().find(path) != Prefabs().end(); }

GameObject* Resources::Load(const std::string& path) {
  auto it = Prefabs().find(path);
  if (it == Prefabs().end()) {
    Log::Error("Resource '" + path + "' was not found");
    return nullptr;
  }
  PrefabEntry& entry = it->second;
  if (GameObject* original = entry.original.get()) return original;
  Scene* store = Runtime::Current().scenes().templateScene();
  std::unique_ptr<GameObject> root(new GameObject(NameOfPath(path), store, entry.ui));
  GameObject* raw = root.get();
  // Ownership moves to the store before the builder runs; raw stays valid because moving the
  // pointer leaves the object in place.
  store->AddObject(std::move(root));
  entry.builder(*raw);
  entry.original = Ref<GameObject>(raw);
  return raw;
}

void Resources::RegisterAnyAsset(const std::string& path, std::function<std::any()> factory) {
  AssetEntry& entry = Assets()[path];
  entry.factory = std::move(factory);
  entry.value.reset();
  entry.made = false;
}

const std::any* Resources::FindAnyAsset(const std::string& path) {
  auto it = Assets().find(path);
  if (it == Assets().end()) return nullptr;
  AssetEntry& entry = it->second;
  if (!entry.made) {
    entry.value = entry.factory();
    // Set only after the factory returned, so one that throws is tried again, while a null product
    // counts as made.
    entry.made = true;
  }
  // Map nodes do not move, so this address survives the registration of other paths.
  return &entry.value;
}

void Resources::UnloadUnusedAssets() {
  for (auto& [path, entry] : Assets()) {
    entry.value.reset();
    entry.made = false;
  }
}

}  // namespace engine
