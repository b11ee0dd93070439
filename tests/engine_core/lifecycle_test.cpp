/*
 * Drives a Runtime frame by frame and checks which hooks its components get, and in what order.
 * Recorder appends each hook it receives, prefixed with its tag, to the vector behind g_events,
 * which the fixture points at its own list for the length of one test. A test sets up objects,
 * steps the runtime, compares the list and clears it between stages, so each comparison covers one
 * stage only. Other tests count fixed steps or read the clocks, cloned objects, posted messages
 * and the random ranges.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// Null outside a LifecycleTest. TearDown resets it before the fixture's members are destroyed, so
// hooks that run while the runtime is torn down find null in Add and are not logged.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  ENGINE_CLONEABLE(Recorder)
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  bool ReceiveMessage(std::string_view method, const std::optional<std::string>& text) override {
    Add(std::string("msg:") + std::string(method) + ":" + text.value_or("<none>"));
    return true;
  }
  Ref<Transform> target;
  // A plain copy of target would still point into the original's tree. The map swaps it for the
  // matching transform of the clone.
  void RemapReferences(const CloneMap& map) override { target = map.Remap(target); }

 private:
  void Add(const std::string& e) {
    if (g_events) g_events->push_back(tag_ + "." + e);
  }
  // Clones carry the same tag, so hooks of a copy made from "orig" are also logged as "orig.".
  std::string tag_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
  Runtime runtime;
};

TEST_F(LifecycleTest, AddedComponentAwakesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  events.clear();
  runtime.time().fixedDeltaTime = 1.0f;  // no fixed step this frame
  runtime.Frame(0.016f);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

class Spawner : public Behaviour {
 public:
  void Update() override {
    // Without the flag a further Recorder would be added in every frame, and the second frame's
    // list would hold another Awake and OnEnable.
    if (!spawned) {
      spawned = true;
      gameObject()->AddComponent<Recorder>("late");
    }
  }
  bool spawned = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdatesStartsNextFrame) {
  runtime.time().fixedDeltaTime = 1.0f;
  GameObject::Create("a")->AddComponent<Spawner>();
  runtime.Frame(0.016f);
  // Awake and OnEnable run inside AddComponent, in the middle of the update pass. Start, Update
  // and even this frame's LateUpdate are held back until the next frame.
  EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  events.clear();
  runtime.Frame(0.016f);
  EXPECT_EQ(events, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentHoldsHooksUntilActivated) {
  GameObject* parent = GameObject::Create("parent");
  // The parent has to be inactive before the child gets its component; on an active object
  // AddComponent would run Awake and OnEnable at once.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_TRUE(events.empty());
  // The child's own flag stays on. Only the combined state, which takes the parents into account,
  // is off.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  events.clear();
  parent->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("doomed");
  go->AddComponent<Recorder>();
  Ref<GameObject> ref(go);
  // Gets Start out of the way, so that after the clear the list can only hold what follows from
  // Destroy.
  runtime.Frame(0.016f);
  events.clear();
  Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  // Lookup by name skips the object from the moment it is scheduled, although references to it
  // remain valid until the frame ends.
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
  runtime.Frame(0.016f);
  EXPECT_FALSE(ref);
  // Scheduled objects get no more updates, only their last hooks.
  EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  GameObject* go = GameObject::Create("keeper");
  Recorder* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  Destroy(r);
  // Like Find for objects, GetComponent stops returning a scheduled component at once, while the
  // Ref is emptied only by the frame that follows.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  runtime.Frame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("keeper"), go);
}

TEST_F(LifecycleTest, FixedStepsFollowTheAdjustableStepLength) {
  GameObject::Create("a")->AddComponent<Recorder>();
  runtime.time().fixedDeltaTime = 0.02f;
  runtime.Frame(0.05f);  // two steps, 0.01 left over
  int fixed = 0;
  // The log also holds Awake, Update and the other hooks, so the fixed steps have to be picked out
  // by name.
  for (const auto& e : events) fixed += e == "r.FixedUpdate" ? 1 : 0;
  EXPECT_EQ(fixed, 2);
  events.clear();
  // The remainder must be carried in seconds. Kept as a fraction of a step, the 0.01 left over
  // would count as half a step, and this frame would give 10 steps instead of 20.
  runtime.time().fixedDeltaTime = 0.001f;
  runtime.Frame(0.01f);  // 0.01 carried + 0.01 = 20 steps of 0.001
  fixed = 0;
  for (const auto& e : events) fixed += e == "r.FixedUpdate" ? 1 : 0;
  EXPECT_EQ(fixed, 20);
}

TEST_F(LifecycleTest, TimeScaleScalesGameTimeOnly) {
  runtime.time().timeScale = 0.5f;
  // Both clocks start at zero with the new Runtime, so after a single frame the totals equal the
  // deltas: 0.1 * 0.5 = 0.05 scaled and 0.1 unscaled.
  runtime.Frame(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::time(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.1f);
}

TEST_F(LifecycleTest, InstantiateCopiesTreeValuesAndRemapsInnerReferences) {
  GameObject* original = GameObject::Create("dart");
  GameObject* tip = GameObject::Create("tip", original->transform());
  tip->transform()->set_localPosition({0, 0, 0.1f});
  Recorder* r = original->AddComponent<Recorder>("orig");
  r->target = tip->transform();
  // Drops the original's own Awake and OnEnable, which carry the same tag as the copy's and could
  // not be told apart from them.
  events.clear();

  GameObject* copy = Instantiate(*original);
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->name(), "dart");
  ASSERT_EQ(copy->transform()->childCount(), 1);
  Transform* copiedTip = copy->transform()->GetChild(0);
  EXPECT_EQ(copiedTip->localPosition().z, 0.1f);
  auto* copiedRecorder = copy->GetComponent<Recorder>();
  ASSERT_NE(copiedRecorder, nullptr);
  EXPECT_EQ(copiedRecorder->target.get(), copiedTip);
  // The copy's hooks ran once the whole tree existed.
  EXPECT_EQ(events, (std::vector<std::string>{"orig.Awake", "orig.OnEnable"}));
}

TEST_F(LifecycleTest, MessagesAreDeliveredToNamedObjectsNextFrame) {
  GameObject::Create("SdkBridge")->AddComponent<Recorder>();
  events.clear();
  runtime.PostMessage("SdkBridge", "OnPaid", std::string("coins"));
  runtime.PostMessage("SdkBridge", "OnClosed");
  EXPECT_TRUE(events.empty());
  // Opened before the message to the missing object is posted, so the complaint is caught whether
  // it is logged on posting or on delivery.
  LogCapture log;
  runtime.PostMessage("Nobody", "OnPaid");
  runtime.Frame(0.016f);
  // Only a lower bound, because the same frame also logs Start and the updates. The messages come
  // first, even ahead of Start, for a component that has not yet run a frame.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "r.msg:OnPaid:coins");
  EXPECT_EQ(events[1], "r.msg:OnClosed:<none>");
  EXPECT_TRUE(log.Contains("Nobody"));
}

TEST(RandomTest, RangesFollowTheirEndRules) {
  Random::InitState(7);
  bool sawUpperInt = false;
  for (int i = 0; i < 5000; ++i) {
    // The integer range leaves out its upper end and the float range may include it. For (0, 3)
    // the largest result is 2, which the flag below makes sure really turns up.
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawUpperInt = sawUpperInt || v == 2;
    const float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    const glm::vec2 p = Random::insideUnitCircle();
    ASSERT_LE(glm::dot(p, p), 1.0f);
  }
  EXPECT_TRUE(sawUpperInt);
  // Equal ends return that value, although a range without its upper end would hold nothing here.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(99);
  const float a = Random::value();
  Random::InitState(99);
  EXPECT_EQ(a, Random::value());
}

}  // namespace
