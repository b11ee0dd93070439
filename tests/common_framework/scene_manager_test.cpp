/*
 * Exercises scene loading, unloading and lookup through SceneManager, plus DontDestroyOnLoad under
 * a Single-mode load. Two small scenes are registered as builder lambdas, and a counter in one of
 * them shows how many times it was really built. The fixture hooks a listener into the loader that
 * stores the reported scene and the scene active at that moment. Asynchronous loads need frames to
 * finish, so a test starts a load, steps the runtime by frames of 1/60 s and only then reads the
 * results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scene_management/dont_destroy_on_load.h"
#include "common/scene_management/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

using Ovrant::Common::DontDestroyOnLoad;
using Ovrant::Common::SceneManagement::SceneManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr char kShowcase[] = "_Scenes/Test/ShowcaseFixture";
constexpr char kBattle[] = "_Scenes/Test/BattleFixture";

// One marker goes on a root object and the other on a child, which lets a root-only search find
// the first and miss the second.
class SetupMarker : public engine::Behaviour {};
class ChildMarker : public engine::Behaviour {};

// It outlives a test, so SetUp zeroes it; otherwise builds from an earlier test would add to the
// count.
int g_showcaseBuilds = 0;

void RegisterFixtures() {
  engine::SceneRegistry::Register(kShowcase, [](engine::Scene&) {
    ++g_showcaseBuilds;
    engine::GameObject::Create("Plain");
    engine::GameObject* root = engine::GameObject::Create("Setup");
    root->AddComponent<SetupMarker>();
    engine::GameObject::Create("Deep", root->transform())->AddComponent<ChildMarker>();
  });
  engine::SceneRegistry::Register(kBattle, [](engine::Scene&) { engine::GameObject::Create("Board"); });
}

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFixtures();
    g_showcaseBuilds = 0;
    mainScene = runtime.scenes().activeScene();
    loader = SceneManager::Instance();
    // The owner and &reported given here identify the listener: RemovedListenerIsNotCalled removes
    // it with an event built from the same two values and a different lambda.
    loader->onSceneLoaded.Append(SceneManager::SceneLoadedEvent(
        this, &reported, [this](engine::Scene* scene, engine::LoadSceneMode mode) {
          reported.push_back(scene);
          // Sampled inside the callback, because by the end of the load the new scene has become
          // active and the order could no longer be seen. Entry i belongs to reported[i].
          activeDuringListener.push_back(runtime.scenes().activeScene());
          EXPECT_EQ(mode, engine::LoadSceneMode::Additive);
        }));
  }

  void RunFrames(int n) { runtime.Frames(n, kFrame); }

  engine::Runtime runtime;
  engine::LogCapture log;
  engine::Scene* mainScene = nullptr;
  SceneManager* loader = nullptr;
  std::vector<engine::Scene*> reported;
  std::vector<engine::Scene*> activeDuringListener;
};

TEST_F(SceneManagerTest, LoadReportsOnceThenMakesTheSceneActive) {
  std::vector<float> progress;
  loader->LoadSceneAsync(kShowcase, [&](float p) { progress.push_back(p); });
  EXPECT_TRUE(reported.empty());
  RunFrames(10);
  ASSERT_EQ(reported.size(), 1u);
  engine::Scene* showcase = reported[0];
  EXPECT_EQ(showcase->name(), "ShowcaseFixture");
  EXPECT_EQ(loader->loadedScenes.at(kShowcase), showcase);
  // Listeners run while the previous scene is still active.
  EXPECT_EQ(activeDuringListener[0], mainScene);
  EXPECT_EQ(runtime.scenes().activeScene(), showcase);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), 0.0f);  // reported in the call's own frame
  // Equal neighbours pass: progress may stand still between frames but must not fall.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_LE(progress.back(), 1.0f);
}

TEST_F(SceneManagerTest, SecondLoadOfALoadedPathIsIgnored) {
  loader->LoadSceneAsync(kShowcase);
  RunFrames(10);
  loader->LoadSceneAsync(kShowcase);
  RunFrames(10);
  EXPECT_EQ(g_showcaseBuilds, 1);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(runtime.routineCount(), 0);
}

TEST_F(SceneManagerTest, TwoLoadsStartedInOneFrameBothFinish) {
  loader->LoadSceneAsync(kShowcase);
  // The first load has not finished when the second starts, so the two must keep their path and
  // scene apart.
  loader->LoadSceneAsync(kBattle);
  RunFrames(10);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(loader->loadedScenes.size(), 2u);
  EXPECT_NE(loader->loadedScenes.at(kShowcase), loader->loadedScenes.at(kBattle));
}

TEST_F(SceneManagerTest, UnloadForgetsKnownScenesAndStillUnloadsUnknownOnes) {
  loader->LoadSceneAsync(kShowcase);
  RunFrames(10);
  engine::Scene* showcase = loader->loadedScenes.at(kShowcase);
  loader->UnloadScene(showcase);
  EXPECT_TRUE(loader->loadedScenes.empty());
  EXPECT_FALSE(runtime.scenes().Contains(showcase));

  // Loaded past the manager, so loadedScenes has no entry for it; unloading it must still remove
  // it from the runtime and leave the showcase entry alone.
  engine::Scene* direct = runtime.scenes().LoadSceneNow(kBattle, engine::LoadSceneMode::Additive);
  loader->LoadSceneAsync(kShowcase);
  RunFrames(10);
  loader->UnloadScene(direct);
  EXPECT_FALSE(runtime.scenes().Contains(direct));
  EXPECT_EQ(loader->loadedScenes.size(), 1u);
  // Unloaded again through the manager, the path can be loaded once more.
  loader->UnloadScene(loader->loadedScenes.at(kShowcase));
  loader->LoadSceneAsync(kShowcase);
  RunFrames(10);
  // One build for the load at the top and one after each of the two showcase unloads; the battle
  // scene does not touch the counter.
  EXPECT_EQ(g_showcaseBuilds, 3);
}

TEST_F(SceneManagerTest, ConvertSceneSearchesRootObjectsOnly) {
  loader->LoadSceneAsync(kShowcase);
  RunFrames(10);
  engine::Scene* showcase = loader->loadedScenes.at(kShowcase);
  SetupMarker* setup = SceneManager::ConvertScene<SetupMarker>(showcase);
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->gameObject()->name(), "Setup");
  EXPECT_EQ(SceneManager::ConvertScene<ChildMarker>(showcase), nullptr);
  loader->UnloadScene(showcase);
  EXPECT_EQ(SceneManager::ConvertScene<SetupMarker>(showcase), nullptr);
  EXPECT_EQ(SceneManager::ConvertScene<SetupMarker>(nullptr), nullptr);
}

TEST_F(SceneManagerTest, UnknownPathLogsAnErrorAndEndsItsRoutine) {
  loader->LoadSceneAsync("_Scenes/Test/Missing");
  RunFrames(10);
  EXPECT_TRUE(log.Contains("Scene _Scenes/Test/Missing could not be loaded."));
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(loader->loadedScenes.empty());
  EXPECT_EQ(runtime.scenes().activeScene(), mainScene);
  EXPECT_EQ(runtime.routineCount(), 0);
}

TEST_F(SceneManagerTest, RemovedListenerIsNotCalled) {
  loader->onSceneLoaded.RemoveAll(SceneManager::SceneLoadedEvent(this, &reported, [](auto, auto) {}));
  loader->LoadSceneAsync(kShowcase);
  RunFrames(10);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(loader->loadedScenes.size(), 1u);
}

TEST(DontDestroyOnLoadTest, ObjectSurvivesASingleModeLoad) {
  RegisterFixtures();
  engine::Runtime runtime;
  engine::GameObject* keeper = engine::GameObject::Create("Keeper");
  keeper->AddComponent<DontDestroyOnLoad>();
  // Has no component of its own and survives through its parent.
  engine::GameObject* child = engine::GameObject::Create("Child", keeper->transform());
  // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
  // raw pointer to a destroyed object could not.
  engine::Ref<engine::GameObject> plain(engine::GameObject::Create("Plain"));
  runtime.scenes().LoadSceneAsync(kBattle, engine::LoadSceneMode::Single);
  runtime.Frames(5, kFrame);
  EXPECT_FALSE(plain);
  EXPECT_TRUE(keeper->IsAlive());
  EXPECT_TRUE(child->IsAlive());
  EXPECT_EQ(engine::GameObject::Find("Keeper"), keeper);
}

}  // namespace
