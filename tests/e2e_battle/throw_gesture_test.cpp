/*
 * Plays scripted fingers and mouse drags into a practice battle on the headless backend and checks
 * whether the dart leaves the hand or returns to it. Input is queued on the backend's feed and
 * followed by a step, so each step stands for one frame of the gesture. The touch tests share a
 * fixture that has already started the battle; the mouse tests start their own, because they pass
 * other arguments to Start.
 */
#include "battle_fixture.h"
#include "engine/platform/headless/touch_script.h"

namespace e2e_battle {
namespace {

class ThrowGestureTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        Start(Core::EGameMode::Practice, Core::EDifficulty::Easy);
    }
    bool Thrown() const { return battle()->playerUsedDartList.size() == 1; }
    // Not simply the opposite of Thrown: the hand must be full again and the battle no longer
    // ready, so a dart still held fails both.
    bool PutBack() const
    {
        return battle()->playerUsedDartList.empty() && battle()->playerDartList.size() == 3 && !battle()->ready;
    }
};

struct SwipeCase {
    const char* name;
    float distance;
    int moveFrames;
    bool throws;
};

class SwipeTest : public ThrowGestureTest, public ::testing::WithParamInterface<SwipeCase> {};

// 60 frames a second: time counts every moved frame, distance from where the
// first moved frame left the finger.
TEST_P(SwipeTest, ThrowsOnlyALongOrFastEnoughSwipe)
{
    const SwipeCase& c = GetParam();
    engine::Swipe(harness->backend(), {540.0f, 600.0f}, {540.0f, 600.0f + c.distance}, c.moveFrames, 2);
    EXPECT_EQ(Thrown(), c.throws);
    // Checked as well as Thrown, so a swipe too weak to throw must not leave the dart in the air
    // or in the finger.
    EXPECT_EQ(PutBack(), !c.throws);
}

// The same 40 pixels throw over 18 frames but not over 6. With even steps the uncounted first one
// takes about 2 pixels of the slow swipe, leaving 38, and about 7 of the quick one, leaving 33.
// The names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Swipes, SwipeTest,
                         ::testing::Values(SwipeCase{"SlowSteady40px", 40.0f, 18, true},
                                           SwipeCase{"QuickFlick100px", 100.0f, 6, true},
                                           SwipeCase{"QuickFlick40px", 40.0f, 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThrowGestureTest, SwipingBackDownPutsTheDartBack)
{
    engine::InputFeed& input = harness->backend().input();
    input.TouchDown(2, {540.0f, 600.0f});
    harness->backend().Step();
    for (int i = 1; i <= 8; ++i) {
        input.TouchMove(2, {540.0f, 600.0f + 20.0f * i});
        harness->backend().Step();
    }
    // The finger climbed to 760, so this is a drop of 60 that still ends 100 above the touch. The
    // downward move alone must cancel the swipe, before the finger lifts.
    input.TouchMove(2, {540.0f, 700.0f});
    harness->backend().Step();
    EXPECT_FALSE(battle()->startAccumulate);
    EXPECT_FLOAT_EQ(battle()->startAccumulatePosY, 1920.0f);
    input.TouchUp(2);
    harness->backend().Step();
    EXPECT_TRUE(PutBack());
}

TEST_F(ThrowGestureTest, HeldDartLeansAgainstTheFingersDrift)
{
    engine::InputFeed& input = harness->backend().input();
    input.TouchDown(2, {540.0f, 600.0f});
    harness->backend().Step();
    input.TouchMove(2, {560.0f, 600.0f});
    harness->backend().Step();
    // 20 pixels right and then 30 left give the same 30 degrees, with the sign against the
    // movement.
    EXPECT_FLOAT_EQ(battle()->dartDestRotAngleZ, -30.0f);
    input.TouchMove(2, {530.0f, 600.0f});
    harness->backend().Step();
    EXPECT_FLOAT_EQ(battle()->dartDestRotAngleZ, 30.0f);
    harness->backend().Step();  // resting: a sway of at most ten degrees
    EXPECT_LE(std::abs(battle()->dartDestRotAngleZ), 10.0f);
    EXPECT_LT(battle()->dartRotAngleZ, 30.0f);
}

TEST_F(ThrowGestureTest, ATouchOnThePauseButtonPicksUpNoDart)
{
    ASSERT_TRUE(engine::TapOn(harness->backend(), *battle()->pauseBtnGo, 2));
    EXPECT_TRUE(battle()->Paused);
    EXPECT_TRUE(PutBack());
}

TEST_F(ThrowGestureTest, NoDartWhileTheLastOneFlies)
{
    engine::Swipe(harness->backend(), {540.0f, 600.0f}, {540.0f, 700.0f}, 6, 2);
    ASSERT_TRUE(Thrown());
    // Guards the test: if shooting were allowed again, the second touch would prove nothing.
    ASSERT_FALSE(battle()->canShoot);
    harness->backend().input().TouchDown(3, {540.0f, 600.0f});
    harness->backend().Step();
    EXPECT_FALSE(battle()->ready);
    EXPECT_EQ(battle()->playerDartList.size(), 2u);
}

}  // namespace
// A desktop window has no touch screen: the left mouse button throws instead.
TEST_F(BattleTest, WithoutATouchScreenAMouseDragThrows)
{
    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy, 0.0f, false);
    engine::InputFeed& input = harness->backend().input();
    input.MouseMove({540.0f, 600.0f});
    input.MouseDown(0);
    harness->backend().Step();
    for (int i = 1; i <= 6; ++i) {
        input.MouseMove({540.0f, 600.0f + 30.0f * i});
        harness->backend().Step();
    }
    input.MouseUp(0);
    harness->backend().Step();
    EXPECT_EQ(battle()->playerUsedDartList.size(), 1u);
}


// In a small window a brisk flick leaves through the top edge before the
// button comes up; the window keeps the mouse, so the flick still throws.
TEST_F(BattleTest, AMouseFlickOutOfTheWindowsTopStillThrows)
{
    // The size is set before Start, as the battle begins on this screen.
    screenWidth = 540;
    screenHeight = 960;
    Start(Core::EGameMode::Practice, Core::EDifficulty::Easy, 0.0f, false);
    engine::InputFeed& input = harness->backend().input();
    input.set_mouseCaptured(true);
    input.MouseMove({270.0f, 700.0f});
    input.MouseDown(0);
    harness->backend().Step();
    for (int i = 1; i <= 5; ++i) {
        // The third move reaches 940, the fourth 1020 and the last 1100.
        input.MouseMove({270.0f, 700.0f + 80.0f * i});  // past 960 from the fourth frame on
        harness->backend().Step();
    }
    input.MouseUp(0);
    input.set_mouseCaptured(false);
    harness->backend().Step();
    EXPECT_EQ(battle()->playerUsedDartList.size(), 1u);
}

}  // namespace e2e_battle
