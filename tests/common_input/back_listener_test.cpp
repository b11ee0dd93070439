/*
 * Counts back signals while keys are pressed in a headless run, to check the listener's
 * half-second wait and the limit on its timer. Press queues a key and steps one frame; an accepted
 * key comes back through the signal manager, which calls OnBack.
 */
#include <gtest/gtest.h>

#include "common/input/back_listener.h"
#include "common/signal/signal_mgr.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_backend.h"

using namespace Ovrant::Common;
using Ovrant::Common::Signal::funsig;
using Ovrant::Common::Signal::GAME_EVT;

namespace {

class BackListenerTest : public ::testing::Test {
 protected:
  BackListenerTest() : backend(Options()) {
    Signal::SignalMgr::instance().Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(this, &BackListenerTest::OnBack));
    listener = engine::GameObject::Create("frame")->AddComponent<Input::BackListener>();
  }
  ~BackListenerTest() override {
    Signal::SignalMgr::instance().Unsubscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(this, &BackListenerTest::OnBack));
  }
  static engine::HeadlessOptions Options() {
    engine::HeadlessOptions o;
    // 1/16 s is exact in binary, so eight frames add up to exactly 0.5 s.
    o.frameTime = 0.0625f;
    return o;
  }
  void OnBack() { ++backs; }
  void Press(int key) {
    backend.input().KeyPress(key);
    backend.Step();
  }

  engine::HeadlessBackend backend;
  Input::BackListener* listener = nullptr;
  int backs = 0;
};

TEST_F(BackListenerTest, PressesWithinHalfASecondOfAnAcceptedOneAreIgnored) {
  Press(engine::KeyCode::Escape);  // 0.0625 s after start-up: too early
  EXPECT_EQ(backs, 0);
  backend.Step(6);  // count reaches 0.4375 s
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(backs, 1);
  backend.Step(6);
  Press(engine::KeyCode::Home);  // 0.4375 s after the accepted one
  EXPECT_EQ(backs, 1);
  // The ignored press did not restart the wait: this frame and the next press make 0.5625 s since
  // the accepted one.
  backend.Step();
  Press(engine::KeyCode::Home);
  EXPECT_EQ(backs, 2);
  Press('a');
  backend.Step(10);
  EXPECT_EQ(backs, 2);
}

TEST_F(BackListenerTest, TheCountIsCapped) {
  backend.Step(159);  // 9.9375 s
  EXPECT_FLOAT_EQ(listener->count, 9.9375f);
  // Frame 160 would make 10 s; the count drops to 0.5 instead, which still lets the next press
  // through.
  backend.Step();
  EXPECT_FLOAT_EQ(listener->count, 0.5f);
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(backs, 1);
}

}  // namespace
