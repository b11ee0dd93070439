/*
 * Pins down the life of a MonoSingleton: made on first request or adopted from the scene, kept
 * while it lives, replaced once destroyed, and forgotten when the runtime quits or goes away.
 * Jukebox is the class under test and counts its own set-ups. The instance is held per class
 * rather than per test, so each test runs on a fresh Runtime, and destruction is checked only
 * after a frame has been stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/singleton.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

using Ovrant::Common::MonoSingleton;

namespace Ovrant::Tests {

// kFullTypeName reappears in the holder object's name and in the duplicate message, and setUps
// shows how often OnAwake ran.
class Jukebox : public MonoSingleton<Jukebox> {
 public:
  static constexpr std::string_view kFullTypeName = "Ovrant::Tests::Jukebox";
  void OnAwake() override { ++setUps; }
  int setUps = 0;
};

}  // namespace Ovrant::Tests

namespace {

using Ovrant::Tests::Jukebox;

constexpr float kFrame = 1.0f / 60.0f;

class SingletonTest : public ::testing::Test {
 protected:
  engine::Runtime runtime;
  engine::LogCapture log;
};

TEST_F(SingletonTest, InstanceOnAnEmptySceneCreatesOneNamedHolderAndKeepsReturningIt) {
  Jukebox* first = Jukebox::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Singleton of Ovrant::Tests::Jukebox");
  std::vector<Jukebox*> onHolder;
  first->gameObject()->GetComponents(onHolder);
  EXPECT_EQ(onHolder.size(), 1u);
  EXPECT_EQ(first->setUps, 1);  // the creation hook ran inside Instance()
  runtime.Frames(3, kFrame);
  EXPECT_EQ(Jukebox::Instance(), first);
  EXPECT_EQ(engine::GameObject::Find("Singleton of Ovrant::Tests::Jukebox"), first->gameObject());
}

TEST_F(SingletonTest, InstanceAdoptsAComponentAlreadyInTheScene) {
  auto* placed = engine::GameObject::Create("Placed")->AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::Instance(), placed);
  EXPECT_EQ(engine::GameObject::Find("Singleton of Ovrant::Tests::Jukebox"), nullptr);
}

TEST_F(SingletonTest, DuplicateLogsRunsItsSetUpOnceAndIsGoneAfterTheFrame) {
  Jukebox* first = Jukebox::Instance();
  engine::GameObject* other = engine::GameObject::Create("Other");
  Jukebox* duplicate = other->AddComponent<Jukebox>();
  EXPECT_TRUE(log.Contains(
      "Already exist singleton instance Ovrant::Tests::Jukebox, destroy new instance!"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // A refused duplicate still runs OnAwake, and stays readable until the frame below, when its
  // removal takes effect.
  EXPECT_EQ(duplicate->setUps, 1);
  runtime.Frame(kFrame);
  // Only the component goes; its object stays.
  EXPECT_TRUE(other->IsAlive());
  EXPECT_EQ(other->GetComponent<Jukebox>(), nullptr);
  EXPECT_EQ(Jukebox::Instance(), first);
  EXPECT_EQ(first->setUps, 1);
}

TEST_F(SingletonTest, DestroyedInstanceReadsAbsentAndIsReplaced) {
  Jukebox* first = Jukebox::Instance();
  engine::Ref<engine::GameObject> holder(first->gameObject());
  engine::Destroy(first->gameObject());
  runtime.Frame(kFrame);
  ASSERT_FALSE(holder);
  EXPECT_FALSE(Jukebox::HasInstance());
  Jukebox* second = Jukebox::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsAlive());
  // Replacing a destroyed instance must not be taken for a duplicate, which would log an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SingletonTest, QuitForgetsTheInstanceAndCreatesNoNewOne) {
  Jukebox* first = Jukebox::Instance();
  ASSERT_TRUE(Jukebox::HasInstance());
  runtime.Quit();
  EXPECT_FALSE(Jukebox::HasInstance());
  // After quitting, null is returned instead of a new holder, so callers have to allow for it.
  EXPECT_EQ(Jukebox::Instance(), nullptr);
  EXPECT_TRUE(first->IsAlive());  // still in the scene; only forgotten
}

TEST(SingletonAcrossRuntimes, EachRuntimeGetsItsOwnInstance) {
  engine::Ref<Jukebox> fromFirst;
  {
    // The scope ends this runtime before the second starts, so an instance pointer left over from
    // it would dangle.
    engine::Runtime first;
    fromFirst = Jukebox::Instance();
    ASSERT_TRUE(fromFirst);
  }
  EXPECT_FALSE(fromFirst);
  EXPECT_FALSE(Jukebox::HasInstance());
  engine::Runtime second;
  Jukebox* fresh = Jukebox::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->setUps, 1);
  EXPECT_EQ(fresh->gameObject()->scene(), second.scenes().activeScene());
}

}  // namespace
