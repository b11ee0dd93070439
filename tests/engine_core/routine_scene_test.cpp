/*
 * Exercises coroutines, scene loading and unloading, and prefabs against a real Runtime stepped by
 * hand. The routines of Script log their progress, mostly with the frame number, so a test can
 * start one, run some frames and compare the trace to see exactly when each part resumed. The
 * scene and prefab tests register a builder under a path and load it by that path, with Marker
 * recording what its Awake saw. The last tests mix Destroy with unloading and with the end of the
 * runtime, where pending destruction meets objects that are already gone.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

class Script : public Behaviour {
 public:
  std::vector<std::string> trace;

  Routine Counter() {
    trace.push_back("begin@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    trace.push_back("next@" + std::to_string(Time::frameCount()));
    co_await WaitSeconds(0.5f);
    trace.push_back("half@" + std::to_string(Time::frameCount()));
  }

  // Begun in frame 1, it passes frame 2 and ends in frame 3.
  Routine Child() {
    co_await NextFrame();
    co_await NextFrame();
    trace.push_back("child-end@" + std::to_string(Time::frameCount()));
  }

  Routine Parent() {
    trace.push_back("parent-begin");
    // The child's first part runs right here, and the parent goes on in the very frame the child
    // ends, without waiting for another: both log frame 3.
    co_await Child();
    trace.push_back("parent-end@" + std::to_string(Time::frameCount()));
  }

  Routine Forever() {
    for (;;) {
      // Counts the parts run. The loop has no exit, so this routine ends only when something stops
      // it.
      ++ticks;
      co_await NextFrame();
    }
  }

  Routine StopsItself() {
    trace.push_back("before");
    co_await NextFrame();
    // Stopping does not cut off the part being executed: the routine runs on to its next co_await
    // and is not resumed from there.
    StopAllCoroutines();
    trace.push_back("after-stop-same-step");
    co_await NextFrame();
    trace.push_back("never");
  }

  // Holds more than the largest pooled frame across a suspension.
  Routine Large(int seed) {
    // The array is used on both sides of the co_await, so it has to live in the coroutine frame.
    // With 4-byte ints that is 8192 bytes.
    std::array<int, 2048> numbers{};
    std::iota(numbers.begin(), numbers.end(), seed);
    co_await NextFrame();
    sums.push_back(std::accumulate(numbers.begin(), numbers.end(), 0LL));
  }

  Routine Small(int seed) {
    // Has to survive two suspensions, the second across a nested routine, which would show if
    // another routine's frame overlapped this one.
    const int mine = seed;
    co_await NextFrame();
    co_await Child();
    sums.push_back(mine);
  }

  int ticks = 0;
  std::vector<long long> sums;
};

class RoutineTest : public ::testing::Test {
 protected:
  Runtime runtime;
  // Must stay declared below runtime: members are initialised in declaration order, and the object
  // is created in that runtime.
  Script* script = GameObject::Create("s")->AddComponent<Script>();
};

TEST_F(RoutineTest, FirstPartRunsInsideStartThenOncePerFrame) {
  runtime.Frame(0.1f);  // frame 1
  script->StartCoroutine(script->Counter());
  ASSERT_EQ(script->trace.size(), 1u);
  EXPECT_EQ(script->trace[0], "begin@1");
  for (int i = 0; i < 8; ++i) runtime.Frame(0.1f);
  // Next frame is frame 2; half a second of game time later is frame 7.
  EXPECT_EQ(script->trace, (std::vector<std::string>{"begin@1", "next@2", "half@7"}));
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesWhenItEnds) {
  runtime.Frame(0.1f);
  script->StartCoroutine(script->Parent());
  for (int i = 0; i < 4; ++i) runtime.Frame(0.1f);
  EXPECT_EQ(script->trace, (std::vector<std::string>{"parent-begin", "child-end@3", "parent-end@3"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndReactivationDoesNotRestartThem) {
  script->StartCoroutine(script->Forever());
  runtime.Frames(3, 0.016f);
  const int before = script->ticks;
  // Switched off and on with no frame in between, so deactivation itself has to end the routine. A
  // check made only in the next frame would find the object active again.
  script->gameObject()->SetActive(false);
  script->gameObject()->SetActive(true);
  runtime.Frames(3, 0.016f);
  EXPECT_EQ(script->ticks, before);
  EXPECT_EQ(runtime.routineCount(), 0);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfTheOwnerEvenFromInside) {
  script->StartCoroutine(script->Forever());
  // Its StopAllCoroutines call takes the Forever routine started above with it, which is why the
  // count reaches zero.
  script->StartCoroutine(script->StopsItself());
  runtime.Frames(3, 0.016f);
  EXPECT_EQ(script->trace, (std::vector<std::string>{"before", "after-stop-same-step"}));
  EXPECT_EQ(runtime.routineCount(), 0);
}

TEST_F(RoutineTest, FramesOfFinishedAndStoppedRoutinesServeLaterOnesIntact) {
  // Rounds of routines of several frame sizes, some stopped half-way: each
  // round runs in the frames the round before gave back.
  for (int round = 0; round < 4; ++round) {
    script->sums.clear();
    script->StartCoroutine(script->Forever());
    script->StartCoroutine(script->Small(round));
    script->StartCoroutine(script->Large(round));
    script->StartCoroutine(script->Small(round + 100));
    runtime.Frame(0.016f);
    // Started one frame after the others while both Small routines are still suspended, so a large
    // frame is requested in the middle of a round.
    script->StartCoroutine(script->Large(round + 1000));
    for (int i = 0; i < 4; ++i) runtime.Frame(0.016f);
    // Forever is the only routine still running by now; the others have finished, the Small ones
    // in the third frame of the round.
    script->StopAllCoroutines();
    runtime.Frame(0.016f);
    // Sum of the 2048 consecutive numbers from round up. Round 1 gives 2048 + 2096128 = 2098176,
    // and the later Large, seeded 1000 higher, gives 2048000 more.
    const long long first = 2048LL * round + 2048LL * 2047 / 2;
    const long long later = first + 2048LL * 1000;
    // The order is that of finishing: Large after one frame, the later Large after two, then both
    // Small routines in the third, in the order they were started.
    EXPECT_EQ(script->sums, (std::vector<long long>{first, later, round, round + 100})) << "round " << round;
    EXPECT_EQ(runtime.routineCount(), 0);
  }
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAnError) {
  LogCapture log;
  script->gameObject()->SetActive(false);
  RoutineHandle handle = script->StartCoroutine(script->Forever());
  // A refused start yields an invalid handle; the routine is not kept waiting for the object to
  // become active.
  EXPECT_FALSE(handle.valid());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// --- scenes ------------------------------------------------------------------

class Marker : public Behaviour {
 public:
  ENGINE_CLONEABLE(Marker)
  void Awake() override { awakeSawValue = value; }
  int value = 0;
  // -1 means that Awake has not run. It differs from the default of value, so an Awake that saw 0
  // can be told from none at all.
  int awakeSawValue = -1;
};

TEST(SceneTest, AdditiveLoadRunsOverFramesAndReportsLoadedAFrameLater) {
  Runtime runtime;
  // Objects made by the builder become roots of the scene being loaded. Their Awake is held back
  // while it builds, unlike AddComponent on a live object, which runs it at once.
  SceneRegistry::Register("_Scenes/Test/Room", [](Scene&) {
    GameObject* go = GameObject::Create("roomRoot");
    Marker* m = go->AddComponent<Marker>();
    m->value = 42;  // set after AddComponent: Awake must still see it
  });
  // Spreads the load over three frames, so the loop below takes exactly three progress readings.
  runtime.scenes().set_loadFrames(3);
  Scene* main = runtime.scenes().activeScene();
  auto op = runtime.scenes().LoadSceneAsync("_Scenes/Test/Room", LoadSceneMode::Additive);
  std::vector<float> progress;
  while (!op->isDone()) {
    progress.push_back(op->progress());
    runtime.Frame(0.016f);
  }
  EXPECT_EQ(progress.size(), 3u);
  EXPECT_LT(progress[1], progress[2]);
  // The name of a scene is the last part of its path.
  Scene* room = runtime.scenes().GetSceneByName("Room");
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->path(), "_Scenes/Test/Room");
  EXPECT_FALSE(room->isLoaded());  // lags a frame
  runtime.Frame(0.016f);
  EXPECT_TRUE(room->isLoaded());
  EXPECT_EQ(runtime.scenes().activeScene(), main);  // additive keeps the active scene
  ASSERT_EQ(room->rootCount(), 1);
  EXPECT_EQ(room->rootObjects()[0]->GetComponent<Marker>()->awakeSawValue, 42);

  Ref<GameObject> root(room->rootObjects()[0]);
  EXPECT_TRUE(runtime.scenes().UnloadScene(room));
  // Unloading frees the objects within the call, whereas Destroy leaves them until the end of the
  // frame.
  EXPECT_FALSE(root);
  EXPECT_EQ(runtime.scenes().GetSceneByName("Room"), nullptr);
}

TEST(SceneTest, SingleLoadKeepsOnlyPersistentObjects) {
  Runtime runtime;
  SceneRegistry::Register("_Scenes/Test/Next", [](Scene&) { GameObject::Create("fresh"); });
  GameObject* kept = GameObject::Create("kept");
  DontDestroyOnLoad(kept);
  Ref<GameObject> dropped(GameObject::Create("dropped"));
  // Loads within the call: the new scene is active and the old one's objects are gone before any
  // frame runs.
  Scene* next = runtime.scenes().LoadSceneNow("_Scenes/Test/Next", LoadSceneMode::Single);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(runtime.scenes().activeScene(), next);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(GameObject::Find("kept"), kept);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
}

TEST(SceneTest, UnknownSceneIsAnErrorNotACrash) {
  Runtime runtime;
  LogCapture log;
  auto op = runtime.scenes().LoadSceneAsync("_Scenes/Nowhere", LoadSceneMode::Additive);
  runtime.Frames(5, 0.016f);
  // A failed load also counts as done, so code that waits for isDone comes to an end and must ask
  // failed() to tell the two apart.
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(log.Contains("_Scenes/Nowhere"));
}

TEST(ResourcesTest, PrefabOriginalGetsNoHooksAndCopiesAreLive) {
  Runtime runtime;
  Resources::RegisterPrefab("Prefab/Test", [](GameObject& root) {
    root.AddComponent<Marker>()->value = 7;
  });
  GameObject* original = Resources::Load("Prefab/Test");
  ASSERT_NE(original, nullptr);
  // Still -1: the component exists and holds its 7, but Awake was not run on the original.
  EXPECT_EQ(original->GetComponent<Marker>()->awakeSawValue, -1);
  // A second load hands out the same original, so a change made to it would show up in later
  // copies.
  EXPECT_EQ(Resources::Load("Prefab/Test"), original);
  GameObject* copy = Instantiate(*original);
  // Field values are copied before the copy's Awake runs, so it sees 7 and not the default 0.
  EXPECT_EQ(copy->GetComponent<Marker>()->awakeSawValue, 7);
  EXPECT_EQ(copy->scene(), runtime.scenes().activeScene());
  LogCapture log;
  EXPECT_EQ(Resources::Load("Prefab/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Prefab/Missing"));
}

}  // namespace

namespace {

class SelfDestroyer : public engine::Behaviour {
 public:
  // Asks for the destruction of an object that is already being destroyed.
  void OnDestroy() override { engine::Destroy(gameObject()); }
};

TEST(SceneTest, DestroyFromInsideADestroyHookDuringUnloadIsHarmless) {
  engine::Runtime runtime;
  engine::SceneRegistry::Register("_Scenes/Test/Selfish", [](engine::Scene&) {
    engine::GameObject::Create("selfish")->AddComponent<SelfDestroyer>();
  });
  engine::Scene* scene = runtime.scenes().LoadSceneNow("_Scenes/Test/Selfish", engine::LoadSceneMode::Additive);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(runtime.scenes().UnloadScene(scene));
  // The hook's request came during the unload. These frames run the end-of-frame flush after the
  // object has gone.
  runtime.Frames(2, 0.016f);
  EXPECT_EQ(engine::GameObject::Find("selfish"), nullptr);
}

}  // namespace

namespace {

// The end-of-frame flush must not reach into what an unload or the runtime's
// teardown already freed (a sanitizer build reports the read).
TEST(SceneTest, ComponentDestroyedThenSceneUnloadedInTheSameFrame) {
  engine::Runtime runtime;
  engine::SceneRegistry::Register("_Scenes/Test/Doomed", [](engine::Scene&) {
    engine::GameObject::Create("doomed")->AddComponent<Marker>();
  });
  engine::Scene* scene = runtime.scenes().LoadSceneNow("_Scenes/Test/Doomed", engine::LoadSceneMode::Additive);
  ASSERT_NE(scene, nullptr);
  engine::GameObject* doomed = engine::GameObject::Find("doomed");
  ASSERT_NE(doomed, nullptr);
  engine::Ref<Marker> marker(doomed->GetComponent<Marker>());
  engine::Ref<engine::GameObject> object(doomed);
  // Schedules the component and then its owner, so two requests are pending for things the unload
  // below frees together.
  engine::Destroy(marker.get());
  engine::Destroy(doomed);
  EXPECT_TRUE(runtime.scenes().UnloadScene(scene));
  EXPECT_FALSE(marker);
  EXPECT_FALSE(object);
  runtime.Frames(2, 0.016f);
  EXPECT_EQ(engine::GameObject::Find("doomed"), nullptr);
}

TEST(SceneTest, ComponentDestroyedJustBeforeTheRuntimeEnds) {
  // Declared outside the block so that it outlives the runtime. No frame runs inside, so both
  // requests are still pending when the runtime is destroyed.
  engine::Ref<Marker> marker;
  {
    engine::Runtime runtime;
    engine::GameObject* go = engine::GameObject::Create("last");
    marker = engine::Ref<Marker>(go->AddComponent<Marker>());
    engine::Destroy(marker.get());
    engine::Destroy(engine::GameObject::Create("also-last"));
  }
  EXPECT_FALSE(marker);
}

}  // namespace
