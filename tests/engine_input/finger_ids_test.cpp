// The small finger ids the platforms hand their touches: what a landing
// finger takes, what stays taken, and what a cancel lets go.

#include <gtest/gtest.h>

#include "engine/input/finger_ids.h"
#include "engine/input/input_feed.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(FingerIds, ALandingFingerTakesTheSmallestIdNeitherHeldNorStillInTheFrame) {
  engine::InputFeed feed;
  engine::FingerIds ids(feed);
  EXPECT_EQ(ids.IdFor(900001, true), 0);
  feed.TouchDown(0, engine::Vec2(10.0f, 10.0f));
  EXPECT_EQ(ids.IdFor(900002, true), 1);
  feed.TouchDown(1, engine::Vec2(20.0f, 20.0f));
  EXPECT_EQ(ids.IdFor(900001, false), 0) << "a held finger keeps its id";
  feed.EndFrame(kFrame);

  // Lifted in the frame being gathered, its touch still shows there: a
  // finger landing in the same frame must not take over its id.
  feed.TouchUp(0, engine::Vec2(10.0f, 40.0f));
  ids.Release(900001);
  EXPECT_EQ(ids.IdFor(900003, true), 2);
  ASSERT_NE(feed.state().FindTouch(0), nullptr);
  EXPECT_EQ(feed.state().FindTouch(0)->phase, engine::TouchPhase::Ended);

  // Once that frame is over the id is free again.
  feed.EndFrame(kFrame);
  EXPECT_EQ(ids.IdFor(900004, true), 0);
}

TEST(FingerIds, FingersTheGameDoesNotFollowGetNoId) {
  engine::InputFeed feed;
  engine::FingerIds ids(feed);
  EXPECT_EQ(ids.IdFor(5, false), -1) << "a move or lift of a finger that never landed";
  EXPECT_EQ(ids.IdFor(5, true), 0);
  EXPECT_EQ(ids.IdFor(6, true), 1);
  ids.ReleaseAll();
  EXPECT_EQ(ids.IdFor(5, false), -1) << "held through a cancel, it is no longer followed";
  EXPECT_EQ(ids.IdFor(6, false), -1);

  for (int finger = 0; finger < engine::kMaxTouches; ++finger) EXPECT_EQ(ids.IdFor(100 + finger, true), finger);
  EXPECT_EQ(ids.IdFor(999, true), -1) << "more fingers than the engine follows";
  ids.Release(103);
  EXPECT_EQ(ids.IdFor(999, true), 3);
}

}  // namespace
