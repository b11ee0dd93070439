/*
 * Checks single tweens: timing, easing, loops, control through handles and tags, transform
 * properties, and waiting in coroutines. A tween is created with a getter and a setter or for a
 * transform, the runtime is stepped in quarter-second frames, and the written value is compared
 * with the eased fraction of the way. Tweens run in the default manager whether or not a test
 * keeps the returned handle, and a handle may outlive its tween. Both fixtures rely on the base
 * class to kill what is left when a test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/routine.h"
#include "engine/tween/tweens.h"
#include "tween_fixture.h"

using namespace engine;

namespace {

// `value` is a member rather than a local so that it still exists when TearDown kills tweens that
// write to it.
class FloatTween : public TweenFrames {
 protected:
  // Sets no ease, so a test that wants evenly spaced numbers has to ask for the linear one.
  Tween To(float end, float duration) {
    return TweenFloat([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
  // Value after each of n frames.
  std::vector<float> Record(int n) {
    std::vector<float> out;
    // The sample is taken after the step, so the first entry is the value one frame in and not the
    // start value.
    for (int i = 0; i < n; ++i) {
      Frames(1);
      out.push_back(value);
    }
    return out;
  }
  float value = 0.0f;
  int completions = 0;
};

TEST_F(FloatTween, RunsInGameTimeOncePerFrameAndCompletesOnce) {
  Tween tween = To(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
  // A quarter of 10 per frame. The fifth entry shows that a finished tween leaves its end value
  // alone.
  EXPECT_EQ(Record(5), (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());  // auto-killed after completing
}

TEST_F(FloatTween, DefaultEaseIsOutQuad) {
  // The handle is dropped at once and the tween runs regardless. Out-quad at half time is 1 - 0.5
  // * 0.5 = 0.75 of the way, so 7.5.
  To(10.0f, 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(FloatTween, DelayIsWaitedAndStartValueIsReadWhenTheTweenStarts) {
  To(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(1);
  value = 2.0f;  // changed during the delay: the tween starts from here
  // The delay ends with frame 2, where the value is still 2. The remaining 8 are then covered at 2
  // per frame: 4, 6.
  EXPECT_EQ(Record(3), (std::vector<float>{2.0f, 4.0f, 6.0f}));
}

TEST_F(FloatTween, RelativeEndIsAnOffsetFromTheStart) {
  value = 3.0f;
  // With a start of 3 the end becomes 3 + 2 = 5; an absolute tween would have gone down to 2.
  To(2.0f, 0.5f).SetRelative();
  Frames(2);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(FloatTween, LoopsRestartOrGoBackAndForth) {
  int steps = 0;
  // At 0.5 s the value already shows the second loop's start, 0 instead of 4. The last loop has
  // nothing after it, so it rests on 4, and it counts as a step as well.
  Tween restart = To(4.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart).OnStepComplete([&] { ++steps; });
  EXPECT_EQ(Record(4), (std::vector<float>{2.0f, 0.0f, 2.0f, 4.0f}));
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(restart.IsActive());

  // The first tween left 4 behind, and the next one reads its start from here.
  value = 0.0f;
  // A yoyo passes through 4 at the turn and, with an even number of loops, finishes back at its
  // start.
  To(4.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([this] { ++completions; });
  EXPECT_EQ(Record(4), (std::vector<float>{2.0f, 4.0f, 2.0f, 0.0f}));
  EXPECT_EQ(completions, 1);
}

TEST_F(FloatTween, EndlessYoyoNeverCompletes) {
  Tween pulse = To(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { ++completions; });
  EXPECT_EQ(Record(6), (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_EQ(completions, 0);
  // Six frames are 1.5 s, three loops of 0.5 s; the third counts as completed in the step that
  // reaches its end.
  EXPECT_EQ(pulse.CompletedLoops(), 3);
}

TEST_F(FloatTween, KillLeavesTheValueWithoutCompletionAndKillCompletingJumpsToTheEnd) {
  Tween stopped = To(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
  Frames(1);
  stopped.Kill();
  Frames(2);
  EXPECT_FLOAT_EQ(value, 2.5f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(stopped.IsActive());
  stopped.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(completions, 0);

  // Starts from the 2.5 the killed tween left. Kill(true) writes the end value and raises the
  // completion within the call, without waiting for another frame.
  Tween finished = To(20.0f, 1.0f).OnComplete([this] { ++completions; });
  Frames(1);
  finished.Kill(true);
  EXPECT_FLOAT_EQ(value, 20.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(finished.IsActive());
}

TEST_F(FloatTween, CompleteOfAnEndlessLoopEndsAtTheCurrentLoopsEnd) {
  Tween pulse = To(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { ++completions; });
  // At 0.75 s the second loop is half-way back. Its end is the tween's start, so completing gives
  // 0 and not the target 1.
  Frames(3);  // in the backwards loop
  pulse.Complete();
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(FloatTween, RestartRewindsToTheStartWithOrWithoutTheDelay) {
  Tween tween = To(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  // 0.5 s of delay and 0.5 s of movement make 5.
  Frames(4);
  ASSERT_FLOAT_EQ(value, 5.0f);
  // The start value is written immediately, and then the delay is waited again: two frames at 0
  // before the first 2.5.
  tween.Restart();
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_EQ(Record(3), (std::vector<float>{0.0f, 0.0f, 2.5f}));

  // With false the delay is skipped, so the very next frame already moves.
  tween.Restart(false);
  EXPECT_EQ(Record(1), (std::vector<float>{2.5f}));
}

TEST_F(FloatTween, WithoutAutoKillACompletedTweenStaysToBeRestarted) {
  Tween tween = To(1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
  // One frame past the end. Without auto-kill the handle is active and complete at the same time,
  // which is what allows the restart.
  Frames(3);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsComplete());
  tween.Restart();
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_EQ(Record(2), (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(FloatTween, KillByTagAndByTargetLeaveTheOthersRunning) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  int targetObject = 0;
  // Two tweens share one tag, and the third can be reached just through its target, so each kill
  // call must leave the other kind running.
  TweenFloat([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("Highlight");
  TweenFloat([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetId("Highlight");
  Tween other = TweenFloat([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetTarget(&targetObject);
  Frames(1);
  EXPECT_TRUE(TweenManager::Default().IsTweening("Highlight"));
  // The result is the number of tweens killed, hence 0 when the same tag is asked for again.
  EXPECT_EQ(KillTweens("Highlight"), 2);
  EXPECT_EQ(KillTweens("Highlight"), 0);
  const float aAtKill = a;
  Frames(1);
  EXPECT_FLOAT_EQ(a, aAtKill);
  // c has had one more frame than b, with the same length and ease.
  EXPECT_GT(c, b);
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(KillTweensOf(&targetObject), 1);
  EXPECT_FALSE(other.IsActive());
}

TEST_F(FloatTween, PausedByTagTheyHoldAndPlayedAgainTheyGoOnTheOthersUntouched) {
  float a = 0.0f, other = 0.0f;
  TweenFloat([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("Pulse").SetEase(Ease::Linear);
  TweenFloat([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_EQ(PauseTweens("Pulse"), 1);
  const float held = a, otherBefore = other;
  // The other tween reaches its end during these three frames, while the paused one must neither
  // move nor lose its place.
  Frames(3);
  EXPECT_FLOAT_EQ(a, held);
  EXPECT_GT(other, otherBefore);
  EXPECT_EQ(PlayTweens("Pulse"), 1);
  Frames(1);
  EXPECT_GT(a, held);
  EXPECT_EQ(PauseTweens("NoSuchTag"), 0);
}

TEST_F(FloatTween, AReusedSlotAnswersOnlyToItsOwnId) {
  // Longer than a string keeps inline: the slot keeps its storage for reuse.
  const std::string longId = "round-end-banner-slide-in-from-the-left";
  // Shorter than a frame, so the first step already finishes it.
  To(1.0f, 0.1f).SetId(longId);
  Frames(3);  // completed and released
  EXPECT_FALSE(TweenManager::Default().IsTweening(longId));
  float other = 0.0f;
  // Created right after a release, so it may take over the slot that carried the long id. It never
  // sets an id of its own; if the old text still counted, the kill below would hit it.
  Tween untagged = TweenFloat([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
  Tween tagged = To(2.0f, 1.0f).SetId("Highlight");
  Frames(1);
  EXPECT_EQ(KillTweens(longId), 0);
  EXPECT_TRUE(untagged.IsActive());
  EXPECT_EQ(KillTweens("Highlight"), 1);
  EXPECT_FALSE(tagged.IsActive());
}

TEST_F(FloatTween, UnscaledTweensIgnoreTheTimeScale) {
  float real = 0.0f;
  To(1.0f, 1.0f).SetEase(Ease::Linear);
  TweenFloat([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
  // Game time stands still from here on. The unscaled tween still receives the full two quarter
  // seconds.
  Time::set_timeScale(0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(FloatTween, CallbacksMayKillAndCreateTweensWhileTweensStep) {
  float later = 0.0f;
  Tween victim = To(10.0f, 2.0f);
  // Its getter and setter do nothing: it exists for its completion, which comes in the first
  // frame, while the manager is still stepping tweens.
  TweenFloat([] { return 0.0f; }, [](float) {}, 1.0f, 0.25f).OnComplete([&] {
    victim.Kill();
    // Exactly one frame long, so being stepped in the frame of its creation would already show as
    // 1.
    TweenFloat([&] { return later; }, [&](float v) { later = v; }, 1.0f, 0.25f);
  });
  Frames(1);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_FLOAT_EQ(later, 0.0f);  // made during the step: plays from the next frame
  Frames(1);
  EXPECT_FLOAT_EQ(later, 1.0f);
}

// Uses no fixture, because two runtimes have to live one after the other.
TEST(TweenRuntime, TweensOfADestroyedRuntimeAreDroppedWithIt) {
  Tween leftover;
  {
    Runtime first;
    // Declared after the runtime and therefore destroyed before it. When the runtime goes, the
    // closure's pointer is already dangling, so dropping the tween must not read or write through
    // it.
    auto value = std::make_unique<float>(0.0f);
    float* raw = value.get();
    // Endless, so it cannot finish by itself: an inactive handle after the block can be explained
    // by the runtime's end alone.
    leftover = TweenFloat([raw] { return *raw; }, [raw](float v) { *raw = v; }, 1.0f, 1.0f).SetLoops(-1);
    first.Frames(2, 0.25f);
    EXPECT_TRUE(leftover.IsActive());
  }
  // A later runtime never steps the closure that pointed into the first world.
  EXPECT_FALSE(leftover.IsActive());
  Runtime second;
  float fresh = 0.0f;
  TweenFloat([&] { return fresh; }, [&](float v) { fresh = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
  second.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(fresh, 0.5f);
  // There is no TearDown here, so the manager is emptied by hand while `fresh` still exists.
  TweenManager::Default().KillAll();
}

TEST_F(FloatTween, DelayedCallRunsOnceAfterItsDelay) {
  std::vector<long long> calls;
  DelayedCall(0.5f, [&] { calls.push_back(Time::frameCount()); });
  // Twice the time needed, so that a repeated call would be seen too.
  Frames(4);
  EXPECT_EQ(calls, (std::vector<long long>{2}));
}

// ---------------------------------------------------------------------------

class TransformTween : public TweenFrames {
 protected:
  // The runtime is a member of the base class and is therefore constructed before these
  // initialisers create an object in it. `transform` reads `object`, so the two must stay in this
  // order.
  GameObject* object = GameObject::Create("moved");
  Transform* transform = object->transform();
};

TEST_F(TransformTween, RotationTurnsTheShorterWayRound) {
  transform->set_eulerAngles(Vec3(0.0f, 350.0f, 0.0f));
  TweenRotate(transform, Vec3(0.0f, 10.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  Frames(2);
  // Half-way through a 20 degree turn across 0, not a 340 degree one.
  EXPECT_LT(math::Angle(transform->rotation(), math::Euler(0.0f, 0.0f, 0.0f)), 0.01f);
  // Rotations are compared by the angle between them because one rotation can have several sets of
  // numbers, such as 0 and 360 degrees.
  Frames(2);
  EXPECT_LT(math::Angle(transform->rotation(), math::Euler(0.0f, 10.0f, 0.0f)), 0.01f);

  transform->set_rotation(math::Euler(0.0f, 0.0f, 170.0f));
  // From 170 to -170, which is 190: the short way is 20 degrees through 180, and half of it is
  // 180.
  TweenRotateQuaternion(transform, math::Euler(0.0f, 0.0f, -170.0f), 1.0f).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_LT(math::Angle(transform->rotation(), math::Euler(0.0f, 0.0f, 180.0f)), 0.01f);
}

TEST_F(TransformTween, MovesAndScalesReachTheirTargets) {
  transform->set_localPosition(Vec3(1.0f, 2.0f, 3.0f));
  TweenLocalMoveZ(transform, -1.0f, 0.5f);
  // Out-back overshoots 2 on its way, yet the last step must land on 2 exactly. The move beside it
  // may change z alone.
  TweenScale(transform, 2.0f, 0.5f).SetEase(Ease::OutBack);
  Frames(2);
  EXPECT_EQ(transform->localPosition(), Vec3(1.0f, 2.0f, -1.0f));
  EXPECT_EQ(transform->localScale(), Vec3(2.0f));
}

TEST_F(TransformTween, AFromTweenJumpsToItsValueAndReturnsToTheCurrentOne) {
  Sequence pop = NewSequence();
  // Goes from 2.5 to the scale it found, 1, between 0.25 and 0.75 s. Frame 2 is half-way: (2.5 +
  // 1) / 2 = 1.75.
  pop.Insert(0.25f, TweenScale(transform, 2.5f, 0.5f).SetEase(Ease::Linear).From());
  EXPECT_EQ(transform->localScale(), Vec3(2.5f));  // at once, before its start in the sequence
  Frames(1);
  EXPECT_EQ(transform->localScale(), Vec3(2.5f));
  Frames(1);
  EXPECT_EQ(transform->localScale(), Vec3(1.75f));
  Frames(1);
  EXPECT_EQ(transform->localScale(), Vec3(1.0f));

  transform->set_localPosition(Vec3(0.0f));
  // The relative start is 0 + 3 and the end is the current 0. Passing false holds back the jump to
  // 3 until the tween starts, so x still reads 0 after this line and 1.5 half-way.
  TweenLocalMoveX(transform, 3.0f, 0.5f).SetEase(Ease::Linear).SetRelative().From(false);
  EXPECT_EQ(transform->localPosition().x, 0.0f);
  Frames(1);
  EXPECT_EQ(transform->localPosition().x, 1.5f);
  Frames(1);
  EXPECT_EQ(transform->localPosition().x, 0.0f);
  EXPECT_FALSE(TweenManager::Default().IsTweeningTarget(transform));
}

TEST_F(TransformTween, AnchoredMoveOfOneAxisKeepsTheOther) {
  auto* rect = static_cast<RectTransform*>(GameObject::CreateUI("panel")->transform());
  rect->set_anchoredPosition(Vec2(-500.0f, 40.0f));
  // This tween and the next both write anchoredPosition. Each has to keep the axis it does not
  // own, or the one stepped last would undo the other; y ends at 40 + 600 = 640.
  TweenAnchorPosY(rect, 600.0f, 0.5f).SetRelative();
  TweenAnchorPosX(rect, 0.0f, 0.5f);
  TweenSizeDelta(rect, Vec2(300.0f, 0.0f), 0.5f);
  Frames(2);
  EXPECT_EQ(rect->anchoredPosition(), Vec2(0.0f, 640.0f));
  EXPECT_EQ(rect->sizeDelta(), Vec2(300.0f, 0.0f));
}

TEST_F(TransformTween, DestroyingTheTargetKillsItsTweensSafely) {
  int completions = 0;
  Tween move = TweenMove(transform, Vec3(5.0f), 1.0f).OnComplete([&] { ++completions; });
  // A paused tween dies with its target too: nothing could play it again.
  Tween held = TweenScale(transform, 2.0f, 1.0f).OnComplete([&] { ++completions; });
  Frames(1);
  held.Pause();
  Destroy(object);
  // Either tween would have completed after four frames, so eight leave no doubt that the
  // completions were dropped.
  Frames(8);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(held.IsActive());
  EXPECT_EQ(completions, 0);
}

TEST_F(TransformTween, ANullTransformGivesAnInactiveTween) {
  LogCapture log;
  // The chained SetEase shows that settings can be applied to an inactive tween; the whole chain
  // logs a single error.
  EXPECT_FALSE(TweenMove(nullptr, Vec3(1.0f), 1.0f).SetEase(Ease::Linear).IsActive());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// ---------------------------------------------------------------------------

class Awaiter : public Behaviour {
 public:
  // Takes the handle by value: a coroutine keeps its parameters in its own frame, while a
  // reference could dangle after the first suspension.
  Routine WaitFor(Tween tween) {
    co_await tween;
    resumedAt = Time::frameCount();
  }
  // Frame numbers are not negative, so -1 means not resumed yet.
  long long resumedAt = -1;
};

TEST_F(TransformTween, ARoutineAwaitsATweensCompletionOrKill) {
  auto* awaiter = object->AddComponent<Awaiter>();
  Tween move = TweenLocalMoveX(transform, 1.0f, 1.0f);
  awaiter->StartCoroutine(awaiter->WaitFor(move));
  Frames(4);  // completes in the tween stage of frame 4
  EXPECT_EQ(awaiter->resumedAt, -1);
  // The routine notices the completion in the next frame, not within the step that finished the
  // tween.
  Frames(1);
  EXPECT_EQ(awaiter->resumedAt, 5);

  auto* second = object->AddComponent<Awaiter>();
  // Never completes, so the kill is the one thing that can wake the routine.
  Tween endless = TweenLocalMoveX(transform, 2.0f, 1.0f).SetLoops(-1);
  second->StartCoroutine(second->WaitFor(endless));
  Frames(10);
  EXPECT_EQ(second->resumedAt, -1);
  // Fifteen frames have passed in this test (5 + 10), so the resume comes in frame 16. A killed
  // tween must release its waiters, or the routine would hang forever.
  endless.Kill();
  Frames(1);
  EXPECT_EQ(second->resumedAt, 16);
}

}  // namespace
