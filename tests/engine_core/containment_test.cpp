// Exceptions that game code lets escape: from a host message's handler, a
// behaviour's hook, a routine, a tween callback or a UI listener. Each costs
// one error line that says where it came from, and the frame loop goes on.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_event.h"

using namespace engine;

namespace {

// Counts the frames it sees: the frame loop is alive while it counts.
class Heartbeat : public Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

// The host's messages land here; "Boom" throws, everything else is recorded.
class MessageSink : public Behaviour {
 public:
  bool ReceiveMessage(std::string_view method, const std::optional<std::string>&) override {
    // Recorded before the throw, so the list shows that "Boom" was delivered even though its
    // handler failed.
    received.emplace_back(method);
    if (method == "Boom") throw std::runtime_error("listener failed");
    return true;
  }
  std::vector<std::string> received;
};

// Gives each test a runtime, a log capture and a beating object. The members are built in the
// order they are declared, so the runtime exists before the heartbeat's object is created.
class ContainmentTest : public ::testing::Test {
 protected:
  // The default manager outlives a single test, and its tweens may hold references to locals of a
  // test body that has already returned, so they are dropped here without being played.
  void TearDown() override { TweenManager::Default().KillAll(); }

  void Frame() { runtime.Frame(1.0f / 60.0f); }

  // The error lines written so far.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const LogCapture::Line& line : log.lines()) {
      // Only lines of level Error are kept, so other log output doesn't disturb the counts. The
      // list is built anew on each call and reflects the log at that moment.
      if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
  }

  Runtime runtime;
  LogCapture log;
  Heartbeat* heartbeat = GameObject::Create("Heart")->AddComponent<Heartbeat>();
};

TEST_F(ContainmentTest, AThrowingMessageHandlerLosesOnlyItsOwnMessage) {
  auto* sink = GameObject::Create("sdkmanager")->AddComponent<MessageSink>();
  runtime.PostMessage("sdkmanager", "Boom", std::string("x"));
  runtime.PostMessage("sdkmanager", "After");
  // Both messages are queued before this frame, so the second has to be delivered in the same pass
  // in which the first one throws.
  Frame();
  EXPECT_EQ(sink->received, (std::vector<std::string>{"Boom", "After"}));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("'Boom'"), std::string::npos) << Errors()[0];
  EXPECT_NE(Errors()[0].find("listener failed"), std::string::npos) << Errors()[0];

  // The failed message is gone for good, not handed over again later.
  runtime.PostMessage("sdkmanager", "Later");
  Frame();
  // One frame would be enough to deliver "Later"; the second one shows that nothing is handed over
  // twice.
  Frame();
  EXPECT_EQ(sink->received, (std::vector<std::string>{"Boom", "After", "Later"}));
  EXPECT_EQ(heartbeat->updates, 3);
  EXPECT_EQ(Errors().size(), 1u);
}

// --- hooks, routines, tweens and UI listeners ---------------------------

enum class Where { Start, Update, FixedUpdate, LateUpdate, Routine, RoutineCondition };

// Throws once from the one place that the test selects. The test sets where after AddComponent,
// which works because Start runs in a later frame and not while the component is being added.
class Faulty : public Behaviour {
 public:
  Where where = Where::Update;
  bool armed = true;  // throws once, then behaves

  void Start() override {
    Fail(Where::Start);
    // The routines are started only for their own cases, so the hook cases run without any
    // coroutine.
    if (where == Where::Routine) StartCoroutine(Work());
    if (where == Where::RoutineCondition) StartCoroutine(Wait());
  }
  void Update() override { Fail(Where::Update); }
  void FixedUpdate() override { Fail(Where::FixedUpdate); }
  void LateUpdate() override { Fail(Where::LateUpdate); }

  Routine Work() {
    // Waiting a frame first makes the throw leave the coroutine while the runtime resumes it, and
    // not inside the call to Start.
    co_await NextFrame();
    Fail(Where::Routine);
    resumedAfterThrow = true;
  }
  Routine Wait() {
    co_await WaitUntil([this] {
      Fail(Where::RoutineCondition);
      // Never true, even when asked again after the throw. The line after the wait could therefore
      // run only if the runtime took a failed condition for a fulfilled one.
      return false;
    });
    resumedAfterThrow = true;
  }

  bool resumedAfterThrow = false;

 private:
  void Fail(Where at) {
    if (at != where || !armed) return;
    // Disarmed before throwing, since nothing after the throw runs. Otherwise Update would throw
    // in each of the five frames and the test would find five error lines, not one.
    armed = false;
    throw std::runtime_error("bad state");
  }
};

struct HookCase {
  Where where;
  const char* name;
  const char* mention;  // what the error line names
};

// GoogleTest uses this to print the parameter when a case fails; without it the struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const HookCase& c) { return out << c.name; }

class HookContainmentTest : public ContainmentTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(HookContainmentTest, AThrowIsOneErrorLineNamingTheComponentAndTheFrameGoesOn) {
  // Makes the fixed step as long as the frame, so that FixedUpdate gets its turn within the few
  // frames that are run.
  runtime.time().fixedDeltaTime = 1.0f / 60.0f;
  auto* faulty = GameObject::Create("Referee")->AddComponent<Faulty>();
  faulty->where = GetParam().where;
  // More frames than the fault needs: a routine throws only after Start has run and a frame has
  // passed, and the frames after that show that no second error line follows.
  for (int i = 0; i < 5; ++i) Frame();

  // Guards against an empty pass: if the selected place were never reached, the fault would still
  // be armed.
  EXPECT_FALSE(faulty->armed) << "the fault was reached";
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(GetParam().mention), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Faulty on 'Referee'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("bad state"), std::string::npos) << errors[0];
  EXPECT_EQ(heartbeat->updates, 5);
  EXPECT_FALSE(faulty->resumedAfterThrow) << "a routine that threw has ended";
}

// The mention is the start of the expected error line's wording for that place. The last argument
// turns each case's name into the test name, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Hooks, HookContainmentTest,
                         ::testing::Values(HookCase{Where::Start, "Start", "Start of"},
                                           HookCase{Where::Update, "Update", "Update of"},
                                           HookCase{Where::FixedUpdate, "FixedUpdate", "FixedUpdate of"},
                                           HookCase{Where::LateUpdate, "LateUpdate", "LateUpdate of"},
                                           HookCase{Where::Routine, "Routine", "Routine of"},
                                           HookCase{Where::RoutineCondition, "RoutineCondition", "wait condition"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Throws on the way in and on the way out.
class Brittle : public Behaviour {
 public:
  // Unlike Faulty, these hooks throw on every call, so a hook that runs twice leaves two lines.
  void Awake() override { throw std::runtime_error("awake"); }
  void OnEnable() override { throw std::runtime_error("enable"); }
  void OnDisable() override { throw std::runtime_error("disable"); }
  void OnDestroy() override { throw std::runtime_error("destroy"); }
};

TEST_F(ContainmentTest, ThrowsOnTheWayInAndOutAreContainedToo) {
  GameObject* object = GameObject::Create("Glass");
  EXPECT_NO_THROW(object->AddComponent<Brittle>());
  EXPECT_NO_THROW(object->SetActive(false));
  EXPECT_NO_THROW(object->SetActive(true));
  Destroy(object);
  EXPECT_NO_THROW(Frame());
  EXPECT_EQ(GameObject::Find("Glass"), nullptr) << "the object went all the same";
  // Adding the component gives Awake and OnEnable, switching the object off and on gives OnDisable
  // and OnEnable, and destroying it gives OnDisable and OnDestroy. A throw in one hook must not
  // make the runtime skip the ones after it.
  const std::vector<std::string> expected = {"Awake", "OnEnable", "OnDisable", "OnEnable", "OnDisable", "OnDestroy"};
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Calling rfind with position 0 matches only at the very start, so the line must begin with
    // this text.
    EXPECT_EQ(errors[i].rfind(expected[i] + " of Brittle on 'Glass' threw: ", 0), 0u) << errors[i];
  }
  Frame();
  EXPECT_EQ(heartbeat->updates, 2);
}

TEST_F(ContainmentTest, AThrowingSystemCostsOneLineAFrameAndTheOthersRun) {
  int later = 0;
  const int failing = runtime.AddSystem(FrameStage::Update, [](Runtime&) { throw std::runtime_error("system"); });
  // Added after the failing system in the same stage, so it would miss its turn if the throw ended
  // the stage.
  runtime.AddSystem(FrameStage::Update, [&](Runtime&) { ++later; });
  Frame();
  Frame();
  runtime.RemoveSystem(failing);
  Frame();
  EXPECT_EQ(later, 3);
  EXPECT_EQ(heartbeat->updates, 3);
  // Two lines for the two frames before the removal; the third frame adds none, while the other
  // system has counted all three.
  ASSERT_EQ(Errors().size(), 2u);
  EXPECT_NE(Errors()[0].find("Update stage"), std::string::npos) << Errors()[0];
}

TEST_F(ContainmentTest, AThrowingTweenCallbackEndsOnlyItsTween) {
  int calls = 0;
  float other = 0.0f;
  // The delay of 0.01 s is shorter than one frame of 1/60 s, so the callback is due in the first
  // frame. The frames after it would raise calls above 1 if the failed tween were kept and tried
  // again.
  TweenManager::Default().DelayedCall(0.01f, [&] {
    ++calls;
    throw std::runtime_error("callback failed");
  });
  TweenManager::Default().To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f);
  // Twelve frames are 0.2 s, twice the length of the other tween, so it has time to reach 1.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(other, 1.0f) << "the other tween played to its end";
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("callback failed"), std::string::npos) << Errors()[0];
  EXPECT_EQ(heartbeat->updates, 12);
}

TEST_F(ContainmentTest, AThrowingUiListenerLetsTheNextListenersRun) {
  UiEvent<> click;
  std::vector<int> ran;
  click.AddListener([&] {
    ran.push_back(1);
    throw std::logic_error("handler failed");
  });
  click.AddListener([&] { ran.push_back(2); });
  // No frame is run here: Invoke itself must catch the exception, log it and go on to the second
  // listener before it returns.
  EXPECT_NO_THROW(click.Invoke());
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("handler failed"), std::string::npos) << Errors()[0];
}

}  // namespace
