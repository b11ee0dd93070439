#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

// Records the clip events that reach the animated object.
class EventListener : public Behaviour {
 public:
  bool ReceiveMessage(std::string_view method, const std::optional<std::string>& text) override {
    received.push_back(std::string(method) + (text ? ":" + *text : "") + "@" +
                       std::to_string(Time::frameCount()));
    return true;
  }
  std::vector<std::string> received;
};

std::shared_ptr<AnimationClip> MoveClip(const char* name, float from, float to, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>(name, length, loop);
  clip->SetCurve("Arm", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0f, from, length, to));
  return clip;
}

// Frames of a quarter second; a root with a child "Arm" and an animator whose
// controller has "InitState" (2 s, still) and "CameraWalking" (1 s loop,
// Arm x from 0 to 4), switched by the bool "play".
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    arm->SetParent(root->transform(), false);
    controller->AddParameter("play", AnimatorParameterType::Bool);
    controller->AddParameter("jump", AnimatorParameterType::Trigger);
    controller->AddParameter("speed", AnimatorParameterType::Float);
    controller->AddState("InitState", MoveClip("Init", 0.0f, 0.0f, 2.0f, false))
        .AddTransition("CameraWalking")
        .If("play");
    AnimatorState& walking = controller->AddState("CameraWalking", MoveClip("Walk", 0.0f, 4.0f, 1.0f, true));
    walking.SetTag("final");
    walking.AddTransition("InitState").IfNot("play").Duration(0.5f);
    controller->AddState("Jump", MoveClip("Jump", 10.0f, 10.0f, 0.5f, false)).AddTransition("InitState").ExitTime(1.0f);
    controller->AddAnyStateTransition("Jump").If("jump");
    animator = root->AddComponent<Animator>(controller);
  }

  void Frames(int n) { runtime.Frames(n, 0.25f); }
  float ArmX() const { return arm->localPosition().x; }
  bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

  Runtime runtime;
  GameObject* root = GameObject::Create("result");
  Transform* arm = GameObject::Create("Arm")->transform();
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Result");
  Animator* animator = nullptr;
};

TEST(AnimatorHash, IsTheStableCrc32OfTheName) {
  EXPECT_EQ(Animator::StringToHash("123456789"), -873187034);
  EXPECT_EQ(Animator::StringToHash("CameraWalking"), 684680968);
  EXPECT_NE(Animator::StringToHash("InitState"), Animator::StringToHash("CameraWalking"));
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneForAStateThatDoesNotLoop) {
  EXPECT_TRUE(In("InitState"));
  Frames(4);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  Frames(8);
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.5f);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  EXPECT_FALSE(info.loop);
  EXPECT_TRUE(In("Base Layer.InitState"));
}

TEST_F(AnimatorTest, ABoolDrivesTheTransitionAndTheClipDrivesTheChild) {
  Frames(2);
  EXPECT_FALSE(animator->GetBool("play"));
  animator->SetBool("play", true);
  Frames(1);
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("CameraWalking"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.CameraWalking"));
  EXPECT_TRUE(info.IsTag("final"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(ArmX(), 2.0f);
  Frames(3);  // 1.25 s into a 1 s loop
  EXPECT_FLOAT_EQ(ArmX(), 1.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.25f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsAndKeepsTheSourceCurrentUntilItEnds) {
  animator->SetBool("play", true);
  Frames(3);  // walking, 0.5 s in: x = 2
  animator->SetBool("play", false);
  Frames(1);  // the fade starts: walking 0.75 s (x = 3) blended with the still clip (x = 0)
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(In("CameraWalking"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("InitState"));
  EXPECT_FLOAT_EQ(ArmX(), 3.0f);
  Frames(2);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(In("InitState"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeBlendsByTheFadesProgress) {
  animator->Play("CameraWalking", 0, 0.5f);
  animator->CrossFadeInFixedTime("Jump", 0.5f);
  Frames(1);  // walking at 0.75 s (x = 3) and jump (x = 10), half-way through the fade
  EXPECT_FLOAT_EQ(ArmX(), 6.5f);
  EXPECT_TRUE(In("CameraWalking"));
  Frames(1);
  EXPECT_TRUE(In("Jump"));
  EXPECT_FLOAT_EQ(ArmX(), 10.0f);
}

TEST_F(AnimatorTest, CrossFadeInZeroTimeSwitchesAtOnce) {
  animator->SetBool("play", true);
  Frames(3);
  animator->SetBool("play", false);
  animator->CrossFade("InitState", 0.0f);
  EXPECT_TRUE(In("InitState"));
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(ArmX(), 0.0f);

  // Cross-fading to the state already playing starts it again.
  Frames(2);
  animator->CrossFade("InitState", 0.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, TriggersAreConsumedAndExitTimesLeadOn) {
  animator->SetTrigger("jump");
  Frames(1);
  EXPECT_TRUE(In("Jump"));
  EXPECT_FALSE(animator->GetBool("jump"));
  Frames(1);
  EXPECT_FLOAT_EQ(ArmX(), 10.0f);
  EXPECT_TRUE(In("Jump"));
  Frames(1);  // the half-second clip reached its end
  EXPECT_TRUE(In("InitState"));
}

TEST_F(AnimatorTest, UnknownNamesWarnAndChangeNothing) {
  LogCapture log;
  animator->SetBool("missing", true);
  animator->SetFloat("play", 1.0f);  // the parameter is a bool
  animator->CrossFade("Nowhere", 0.0f);
  animator->Play("Nowhere");
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_TRUE(In("InitState"));
  EXPECT_FALSE(animator->GetBool("play"));
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndRestartsFromTheDefaultState) {
  animator->SetBool("play", true);
  Frames(2);
  animator->set_enabled(false);
  const float x = ArmX();
  Frames(4);
  EXPECT_FLOAT_EQ(ArmX(), x);
  animator->SetBool("play", false);
  animator->set_enabled(true);
  EXPECT_TRUE(In("InitState"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  animator->keepAnimatorStateOnDisable = true;
  Frames(2);
  animator->set_enabled(false);
  animator->set_enabled(true);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, StateCallbacksRunOnEnterAndExit) {
  std::vector<std::string> trace;
  auto callbacks = std::make_shared<AnimatorController>();
  AnimatorState& a = callbacks->AddState("A", MoveClip("A", 0.0f, 1.0f, 0.5f, false));
  a.onEnter = [&](Animator&) { trace.push_back("enter A"); };
  a.onExit = [&](Animator&) { trace.push_back("exit A"); };
  a.AddTransition("B").ExitTime(1.0f);
  AnimatorState& b = callbacks->AddState("B");
  b.onEnter = [&](Animator&) { trace.push_back("enter B"); };
  GameObject::Create("calls")->AddComponent<Animator>(callbacks);
  EXPECT_EQ(trace, (std::vector<std::string>{"enter A"}));
  Frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
}

// An animator looping a 1 s clip with the event "OnBeat" ("half") at 0.5 s.
void AddBeatAnimator(GameObject* object) {
  auto looping = std::make_shared<AnimationClip>("Beat", 1.0f, true);
  looping->AddEvent(0.5f, "OnBeat", "half");
  auto beats = std::make_shared<AnimatorController>();
  beats->AddState("Beat", looping);
  object->AddComponent<Animator>(beats);
}

TEST_F(AnimatorTest, ClipEventsReachTheObjectEveryLoop) {
  auto* listener = root->AddComponent<EventListener>();
  AddBeatAnimator(root);
  Frames(6);
  EXPECT_EQ(listener->received, (std::vector<std::string>{"OnBeat:half@2", "OnBeat:half@6"}));
}

// A handler that throws costs its event: the next event still arrives, the
// other animators keep playing, and one error line names the event.
class ThrowingListener : public Behaviour {
 public:
  bool ReceiveMessage(std::string_view method, const std::optional<std::string>&) override {
    ++heard;
    throw std::runtime_error("no " + std::string(method));
  }
  int heard = 0;
};

TEST_F(AnimatorTest, AThrowingEventHandlerCostsOnlyItsEvent) {
  GameObject* drummer = GameObject::Create("drummer");
  auto* listener = drummer->AddComponent<ThrowingListener>();
  AddBeatAnimator(drummer);
  animator->SetBool("play", true);
  LogCapture log;
  Frames(6);
  EXPECT_EQ(listener->heard, 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Animation event 'OnBeat'"));
  EXPECT_TRUE(In("CameraWalking")) << "the other animator played on";
}

TEST_F(AnimatorTest, TurningOnSeveralAxesGivesTheAuthoredRotation) {
  auto turn = std::make_shared<AnimationClip>("Turn", 1.0f, false);
  turn->SetLocalEulerCurves("Arm", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 160.0f),
                            AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 40.0f), AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
  auto turning = std::make_shared<AnimatorController>();
  turning->AddState("Turn", turn);
  animator->set_runtimeAnimatorController(turning);
  for (int frame = 1; frame <= 4; ++frame) {
    Frames(1);
    const float t = frame * 0.25f;
    // Past 90 degrees about x, angles read back are another triple: the pose must not drift.
    EXPECT_LT(math::Angle(arm->localRotation(), math::Euler(160.0f * t, 40.0f * t, 0.0f)), 0.01f) << t;
  }
}

TEST_F(AnimatorTest, ASecondLayerBlendsOverTheFirstByItsWeight) {
  controller->AddLayer("Overlay", 0.5f);
  controller->AddState("Lift", MoveClip("Lift", 8.0f, 8.0f, 1.0f, true), 1);
  animator->set_runtimeAnimatorController(controller);
  Frames(1);
  EXPECT_FLOAT_EQ(ArmX(), 4.0f);  // half of the way from the base layer's 0 to 8
  animator->SetLayerWeight(1, 1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(ArmX(), 8.0f);
  EXPECT_EQ(animator->GetLayerIndex("Overlay"), 1);
}

TEST_F(AnimatorTest, ACopyAnimatesItsOwnChildren) {
  animator->SetBool("play", true);
  GameObject* copy = Instantiate(*root);
  Frames(2);
  Transform* copiedArm = copy->transform()->Find("Arm");
  ASSERT_NE(copiedArm, nullptr);
  // Both took the transition in the first frame and walked a quarter second.
  EXPECT_FLOAT_EQ(ArmX(), 1.0f);
  EXPECT_FLOAT_EQ(copiedArm->localPosition().x, 1.0f);
  copy->GetComponent<Animator>()->SetBool("play", false);
  copy->GetComponent<Animator>()->Play("InitState", 0, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(ArmX(), 2.0f);
  EXPECT_FLOAT_EQ(copiedArm->localPosition().x, 0.0f);
}

TEST_F(AnimatorTest, DestroyingAnAnimatedChildIsSafe) {
  animator->SetBool("play", true);
  Frames(1);
  Destroy(arm->gameObject());
  Frames(3);
  EXPECT_TRUE(In("CameraWalking"));
}

TEST_F(AnimatorTest, ControllerListsItsClipsOnce) {
  controller->AddState("Again", controller->layers()[0].states[0].clip);
  const auto clips = animator->animationClips();
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0]->name(), "Init");
  EXPECT_EQ(clips[2]->name(), "Jump");
}

// Posing at a fixed rate: the pose changes only on the first frame past each
// 1 / sampleRate (every `period`-th frame), takes the clip's value at that
// frame's time, and holds exactly in between, while the state's time moves
// on every frame.
struct PoseRate {
  const char* name;
  float sampleRate;
  float frameSeconds;
  int period;
};

class AnimatorPoseRate : public AnimatorTest, public ::testing::WithParamInterface<PoseRate> {};

TEST_P(AnimatorPoseRate, ThePoseChangesOncePerPeriodAndStateTimeEveryFrame) {
  const PoseRate rate = GetParam();
  animator->sampleRate = rate.sampleRate;
  animator->SetBool("play", true);
  animator->Play("CameraWalking", 0, 0.0f);
  const AnimationClip& walk = *controller->layers()[0].states[1].clip;
  std::vector<int> changes;
  float previous = ArmX();
  for (int frame = 1; frame <= 24; ++frame) {
    runtime.Frame(rate.frameSeconds);
    const float seconds = frame * rate.frameSeconds;
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, seconds, 1e-4f) << "frame " << frame;
    if (ArmX() != previous) {
      changes.push_back(frame);
      EXPECT_NEAR(ArmX(), walk.bindings()[0].curve.Evaluate(walk.ClipTime(seconds)), 1e-4f) << "frame " << frame;
    }
    previous = ArmX();
  }
  ASSERT_GE(changes.size(), 4u);
  // The first pose comes with the new state; from the second on, the rhythm.
  for (size_t i = 2; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], rate.period) << "at frame " << changes[i];
}

INSTANTIATE_TEST_SUITE_P(Rates, AnimatorPoseRate,
                         ::testing::Values(PoseRate{"EveryStep", 0.0f, 1.0f / 60.0f, 1},
                                           PoseRate{"ThirtyAtSixtyFrames", 30.0f, 1.0f / 60.0f, 2},
                                           PoseRate{"ThirtyAtThirtyFrames", 30.0f, 1.0f / 30.0f, 1},
                                           PoseRate{"ThirtyAtTwentyFrames", 30.0f, 1.0f / 20.0f, 1},
                                           PoseRate{"TwentyAtSixtyFrames", 20.0f, 1.0f / 60.0f, 3},
                                           // Between one and two frames a pose: every frame, not now and then two.
                                           PoseRate{"ThirtyAtThirtyFiveFrames", 30.0f, 1.0f / 35.0f, 1}),
                         [](const ::testing::TestParamInfo<PoseRate>& info) { return std::string(info.param.name); });

// A state entered between two poses shows on the next frame, not a period later.
TEST_F(AnimatorTest, AtAFixedRateANewStateIsPosedAtOnce) {
  animator->sampleRate = 30.0f;
  animator->SetBool("play", true);
  animator->Play("CameraWalking", 0, 0.0f);
  float previous = ArmX();
  for (int frame = 0; frame < 6; ++frame) {
    runtime.Frame(1.0f / 60.0f);
    if (frame > 1 && ArmX() != previous) break;  // the next frame holds
    previous = ArmX();
  }
  animator->Play("Jump", 0, 0.0f);
  runtime.Frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(ArmX(), 10.0f);
}

}  // namespace
