/*
 * Builds tween sequences, steps them in quarter-second frames and compares the variables their
 * parts write with values worked out from the timeline. A test adds parts with calls such as
 * Append, Insert or Prepend, advances with Frames, and reads the captured locals between steps.
 * Callbacks record frame numbers or bump counters, which shows both when they ran and how often.
 * The parts hold references to locals of the test body, so stepping has to stay inside that body.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "tween_fixture.h"

using namespace engine;

namespace {

class SequenceTest : public TweenFrames {
 protected:
  // The tween keeps a reference to `value`, so the variable must outlive the stepping. The linear
  // ease keeps expectations simple fractions: 0 to 1 over 1 s reads 0.5 after two frames.
  static Tween Linear(float& value, float end, float duration) {
    return TweenFloat([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  std::vector<long long> calls;
  // Stores the frame number rather than a flag, so a callback that runs late or twice shows up in
  // the comparison.
  void Note() { calls.push_back(Time::frameCount()); }
};

TEST_F(SequenceTest, AppendedPartsPlayInTurnWithTheirOwnEases) {
  float a = 0.0f, b = 7.0f;
  Sequence s = NewSequence();
  // The parts lie end to end: a from 0 to 1 s, b from 1 to 2 s, the pause until 2.5 s, then the
  // callback, which has no length of its own.
  s.Append(Linear(a, 1.0f, 1.0f))
      .Append(TweenFloat([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::InQuad))
      .AppendInterval(0.5f)
      .AppendCallback([this] { Note(); });
  s.OnComplete([this] { Note(); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  Frames(2);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 7.0f);  // not touched before its start; its start value is read then
  // Set while a is still playing, so b must begin from 0. Had 7 been stored when the part was
  // appended, b would read 7 - 6 * 0.25 = 5.5 at 1.5 s.
  b = 0.0f;
  Frames(4);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.25f);  // in-quad at the half of its second
  Frames(2);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_TRUE(calls.empty());
  Frames(2);
  // 2.5 s is frame 10. The callback at the very end and the completion both fall into that step.
  EXPECT_EQ(calls, (std::vector<long long>{10, 10}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TheSequencesOwnEaseMapsItsTimeOntoTheParts) {
  float x = 0.0f;
  Sequence s = NewSequence();
  // SetEase acts on what Append returns, the sequence, and not on the part. At 0.5 s the in-quad
  // gives 0.5 * 0.5 = 0.25 s of inner time, where the linear part reads 0.25.
  s.Append(Linear(x, 1.0f, 1.0f)).SetEase(Ease::InQuad);
  Frames(2);
  EXPECT_FLOAT_EQ(x, 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, InsertJoinAndPrependPlaceParts) {
  float a = 0.0f, joined = 0.0f, inserted = 0.0f, prepended = 0.0f;
  Sequence s = NewSequence();
  // Before anything is prepended, a covers 0 to 1 s, joined 0.25 to 0.75 s and inserted 0.5 to 1
  // s. The two prepends push these back by 0.5 and 0.25 s, and the prepended tween itself ends up
  // at 0.25 to 0.75 s.
  s.Append(Linear(a, 1.0f, 1.0f))
      .Join(Linear(joined, 1.0f, 0.5f).SetDelay(0.25f))  // from a's start, plus its own delay
      .Insert(0.5f, Linear(inserted, 1.0f, 0.5f))
      .Prepend(Linear(prepended, 1.0f, 0.5f))
      .PrependInterval(0.25f);
  EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
  Frames(3);  // 0.75 s: the prepended part is done, everything else shifted by 0.75 s
  EXPECT_FLOAT_EQ(prepended, 1.0f);
  EXPECT_FLOAT_EQ(a, 0.0f);
  Frames(2);  // 1.25 s = 0.5 s into the original timeline
  EXPECT_FLOAT_EQ(a, 0.5f);
  // 0.25 s into its half second; inserted, at 0.5 s on the same timeline, is only just starting.
  EXPECT_FLOAT_EQ(joined, 0.5f);
  EXPECT_FLOAT_EQ(inserted, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(joined, 1.0f);
  EXPECT_FLOAT_EQ(inserted, 1.0f);
}

TEST_F(SequenceTest, APartsDelayBecomesPartOfTheTimeline) {
  // Two logos: the first shown at once, then fades that wait `stay` first.
  float first = 1.0f, second = 0.0f;
  auto fade = [](float& alpha, float to, float duration) {
    return TweenFloat([&alpha] { return alpha; }, [&alpha](float v) { alpha = v; }, to, duration);
  };
  Sequence s = NewSequence();
  // The first fade runs from 1 to 1.5 s, the second from 1.5 to 2 s, and the last from 3 to 3.5 s
  // after its wait. The default ease is in use, so values are checked just where fades begin or
  // end.
  s.Append(fade(first, 0.0f, 0.5f).SetDelay(1.0f))
      .Append(fade(second, 1.0f, 0.5f))
      .Append(fade(second, 0.0f, 0.5f).SetDelay(1.0f))
      .OnComplete([this] { Note(); });
  EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
  Frames(4);
  EXPECT_FLOAT_EQ(first, 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(first, 0.0f);
  EXPECT_FLOAT_EQ(second, 0.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(second, 1.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(second, 1.0f);
  EXPECT_TRUE(calls.empty());
  Frames(2);
  EXPECT_FLOAT_EQ(second, 0.0f);
  EXPECT_EQ(calls, (std::vector<long long>{14}));
}

TEST_F(SequenceTest, EndlessRestartLoopsJumpPartsBackToTheirStarts) {
  // Three images marching in one after another and out again.
  float x[3] = {-100.0f, -100.0f, -100.0f};
  Sequence s = NewSequence();
  // Entries start at 0, 0.25 and 0.5 s, exits at 1, 1.25 and 1.5 s, so one pass lasts 2 s. Each
  // variable has two parts, and its exit starts from the 0 its entry left.
  for (int i = 0; i < 3; ++i) s.Insert(i * 0.25f, Linear(x[i], 0.0f, 0.5f));
  for (int j = 0; j < 3; ++j) s.Insert(0.5f + 2 * 0.25f + j * 0.25f, Linear(x[j], 100.0f, 0.5f));
  s.SetLoops(-1);
  // Passing false asks for the length of a single pass, which stays finite although the loops are
  // endless.
  EXPECT_FLOAT_EQ(s.Duration(false), 2.0f);

  Frames(1);
  EXPECT_EQ((std::vector<float>{x[0], x[1], x[2]}), (std::vector<float>{-50.0f, -100.0f, -100.0f}));
  Frames(5);  // 1.5 s
  // x[0] has finished its exit, x[1] is half-way through its own, and x[2] is at the start of its
  // exit.
  EXPECT_EQ((std::vector<float>{x[0], x[1], x[2]}), (std::vector<float>{100.0f, 50.0f, 0.0f}));
  Frames(2);  // 2.0 s: the loop restarts from the beginning
  EXPECT_EQ((std::vector<float>{x[0], x[1], x[2]}), (std::vector<float>{-100.0f, -100.0f, -100.0f}));
  Frames(1);
  EXPECT_EQ((std::vector<float>{x[0], x[1], x[2]}), (std::vector<float>{-50.0f, -100.0f, -100.0f}));
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, RelativePartsInALoopDoNotAccumulate) {
  float y = 100.0f;
  Sequence s = NewSequence();
  // One pass is a wait to 0.5 s, a move from 100 to 700 until 1 s, and a hold to 1.5 s. The second
  // pass must again reach 700; adding the offset to the previous end would give 1300.
  s.Append(Linear(y, 600.0f, 0.5f).SetRelative().SetDelay(0.5f)).AppendInterval(0.5f).SetLoops(-1);
  Frames(4);
  EXPECT_FLOAT_EQ(y, 700.0f);
  Frames(2);  // 1.5 s: restarted
  EXPECT_FLOAT_EQ(y, 100.0f);
  Frames(4);
  EXPECT_FLOAT_EQ(y, 700.0f);
}

TEST_F(SequenceTest, KillLeavesValuesAndSkipsCompletion) {
  float rise = 0.0f, alpha = 1.0f;
  bool hidden = false;
  Sequence popup = NewSequence();
  popup.Append(Linear(rise, 1.0f, 1.0f)).Join(Linear(alpha, 0.5f, 1.0f)).OnComplete([&] { hidden = true; });
  Frames(2);
  popup.Kill();
  Frames(4);
  EXPECT_FLOAT_EQ(rise, 0.5f);
  EXPECT_FLOAT_EQ(alpha, 0.75f);
  EXPECT_FALSE(hidden);
  EXPECT_FALSE(popup.IsActive());
}

TEST_F(SequenceTest, RestartRewindsPartsInReverseOrder) {
  float x = 0.0f;
  int callbacks = 0;
  Sequence s = NewSequence();
  // The second tween starts from the 10 the first one leaves, so 1.5 s reads 10 + 10 * 0.5 = 15.
  s.Append(Linear(x, 10.0f, 1.0f)).AppendCallback([&] { ++callbacks; }).Append(Linear(x, 20.0f, 1.0f));
  Frames(6);
  ASSERT_FLOAT_EQ(x, 15.0f);
  // Both parts write x. Rewinding the later one first puts back 10 and then the earlier one puts
  // back 0; the opposite order would leave 10.
  s.Restart();
  EXPECT_FLOAT_EQ(x, 0.0f);  // the first part's start, not the second's
  Frames(2);
  EXPECT_FLOAT_EQ(x, 5.0f);
  Frames(6);
  EXPECT_FLOAT_EQ(x, 20.0f);
  // One call per forward pass: the rewind itself adds none.
  EXPECT_EQ(callbacks, 2);
}

TEST_F(SequenceTest, YoyoPlaysBackToTheStartWithoutRepeatingCallbacks) {
  float x = 0.0f;
  int callbacks = 0;
  Sequence s = NewSequence();
  // The callback sits at 0.5 s, exactly the turning point, where the way back could easily raise
  // it again.
  s.Append(Linear(x, 1.0f, 0.5f)).AppendCallback([&] { ++callbacks; }).SetLoops(2, LoopType::Yoyo);
  Frames(3);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesAndCallbacksAtTheStart) {
  float a = 0.0f, b = 0.0f;
  Sequence inner = NewSequence();
  inner.Append(Linear(a, 1.0f, 0.5f)).Append(Linear(b, 1.0f, 0.5f));
  Sequence outer = NewSequence();
  // The callback is at time 0 and is raised by the first step. The inner sequence covers 0.5 to
  // 1.5 s, so at frame 5 it is 0.75 s in: a is done and b is half-way.
  outer.AppendCallback([this] { Note(); }).AppendInterval(0.5f).Append(inner);
  Frames(1);
  EXPECT_EQ(calls, (std::vector<long long>{1}));
  Frames(4);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_TRUE(inner.IsNested());
  Frames(1);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, StartedTweensAndSequencesRefuseNewParts) {
  LogCapture log;
  float x = 0.0f, y = 0.0f;
  Tween running = Linear(x, 1.0f, 1.0f);
  Sequence s = NewSequence();
  s.Append(Linear(y, 1.0f, 1.0f));
  // This step starts both `running` and `s`, which is what makes the two appends below be refused,
  // with one warning each.
  Frames(1);
  s.Append(Linear(y, 5.0f, 1.0f));
  Sequence other = NewSequence();
  other.Append(running);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_FALSE(running.IsNested());
  // The refused tween goes on by itself and ends at 1 s, the fourth frame.
  Frames(3);
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, KillingAPartDirectlyIsRefused) {
  LogCapture log;
  float x = 0.0f;
  Tween part = Linear(x, 1.0f, 1.0f);
  Sequence s = NewSequence();
  s.Append(part);
  // The sequence owns the timing of its part, so the kill changes nothing but the log and x still
  // reaches 1.
  part.Kill();
  EXPECT_TRUE(part.IsActive());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  Frames(4);
  EXPECT_FLOAT_EQ(x, 1.0f);
}

}  // namespace
