/*
 * Exercises a bus that keeps an ordered list of listeners for each signal and calls them when the
 * signal is raised. A listener is known by its receiver and method, or by two pointers when it
 * wraps a lambda, and the first one subscribed fixes the argument and return types for that
 * signal. Most cases subscribe small recorders, raise a signal and compare the order of the tags
 * they leave. Each such case has a bus of its own, so no subscription leaks from one test into the
 * next.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "common/signal/signal_mgr.h"

namespace {

using Ovrant::Common::Signal::funsig;
using Ovrant::Common::Signal::funsigret;
using Ovrant::Common::Signal::GAME_EVT;
using Ovrant::Common::Signal::SignalMgr;
using Ovrant::Common::Signal::SignalTypeError;

// A receiver that records which of its listeners ran, in order.
struct Recorder {
    // Points at the fixture's vector. Both recorders write to the same one, which is what makes
    // their relative order visible.
    std::vector<char>* calls;
    char tag;
    void OnSignal() { calls->push_back(tag); }
    // Stores the value as its digit character, so 7 becomes '7'. This is readable for 0 to 9 only.
    void OnValue(int value) { calls->push_back(static_cast<char>('0' + value)); }
    int Answer() { return tag; }
};

class SignalMgrTest : public ::testing::Test {
protected:
    // A separate object instead of SignalMgr::instance(), whose listeners would last from test to
    // test.
    SignalMgr bus;
    std::vector<char> calls;
    Recorder a{&calls, 'a'};
    Recorder b{&calls, 'b'};
};

TEST_F(SignalMgrTest, RaisingAnEmptySlotDoesNothing)
{
    EXPECT_NO_THROW(bus.Raise(GAME_EVT::ON_GIFT_SUCCESS));
    EXPECT_NO_THROW(bus.Raise(GAME_EVT::ON_DART_SHOOT_TARGET, 5));
    // With no listener to answer, the result is the return type's zero value: 0 for int, false for
    // bool.
    EXPECT_EQ(bus.RaiseRet<int>(GAME_EVT::ON_PAY_SUCCESS), 0);
    EXPECT_FALSE(bus.RaiseRet<bool>(GAME_EVT::ON_PAY_FAILED));
}

TEST_F(SignalMgrTest, ListenersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice)
{
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&a, &Recorder::OnSignal));
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&b, &Recorder::OnSignal));
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&a, &Recorder::OnSignal));
    bus.Raise(GAME_EVT::ON_BACK_PRESSED);
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'a'}));
}

TEST_F(SignalMgrTest, UnsubscribingAFreshCallableRemovesEveryOccurrence)
{
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&a, &Recorder::OnSignal));
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&b, &Recorder::OnSignal));
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&a, &Recorder::OnSignal));
    // A newly built funsig matches because receiver and method are compared, not the object that
    // was subscribed. Both entries for a go in one call.
    bus.Unsubscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&a, &Recorder::OnSignal));
    bus.Raise(GAME_EVT::ON_BACK_PRESSED);
    EXPECT_EQ(calls, (std::vector<char>{'b'}));

    // Once empty, the slot takes another shape.
    bus.Unsubscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&b, &Recorder::OnSignal));
    EXPECT_FALSE(bus.HasListeners(GAME_EVT::ON_BACK_PRESSED));
    // The int shape is accepted only because the last listener has gone; with b still subscribed
    // this would throw.
    EXPECT_NO_THROW(bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<int>(&a, &Recorder::OnValue)));
}

TEST_F(SignalMgrTest, SameMethodOnAnotherReceiverIsAnotherListener)
{
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&a, &Recorder::OnSignal));
    bus.Unsubscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&b, &Recorder::OnSignal));
    bus.Raise(GAME_EVT::ON_BACK_PRESSED);
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
}

TEST_F(SignalMgrTest, MissingListenersAreIgnored)
{
    // A funsig without a target is dropped at Subscribe, so the slot stays empty and has no shape
    // yet.
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>());
    EXPECT_FALSE(bus.HasListeners(GAME_EVT::ON_BACK_PRESSED));
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&a, &Recorder::OnSignal));
    bus.Unsubscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>());
    bus.Raise(GAME_EVT::ON_BACK_PRESSED);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SignalMgrTest, ShapeMismatchesAreErrorsAndRunNoListener)
{
    bus.Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET, funsig<int>(&a, &Recorder::OnValue));
    // The int listener above has fixed the shape, and the refused one must leave the slot as it
    // was.
    EXPECT_THROW(bus.Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET, funsig<>(&b, &Recorder::OnSignal)),
                 std::invalid_argument);
    EXPECT_THROW(bus.Raise(GAME_EVT::ON_DART_SHOOT_TARGET), SignalTypeError);
    // Argument types have to match exactly: a float is not converted to int.
    EXPECT_THROW(bus.Raise(GAME_EVT::ON_DART_SHOOT_TARGET, 1.5f), SignalTypeError);
    // The return type is part of the shape too, so a listener without a result cannot be asked for
    // one.
    EXPECT_THROW(bus.RaiseRet<int>(GAME_EVT::ON_DART_SHOOT_TARGET, 1), SignalTypeError);
    EXPECT_TRUE(calls.empty());
    // The failed calls have not harmed the slot, and the right shape still gets through.
    bus.Raise(GAME_EVT::ON_DART_SHOOT_TARGET, 7);
    EXPECT_EQ(calls, (std::vector<char>{'7'}));
}

TEST_F(SignalMgrTest, SignalsOutsideTheTableAreOutOfRange)
{
    // Values on both sides of the table are refused, 6 above it and -1 below it, by each of the
    // three operations.
    const auto outside = static_cast<GAME_EVT>(6);
    EXPECT_THROW(bus.Raise(outside), std::out_of_range);
    EXPECT_THROW(bus.Subscribe(static_cast<GAME_EVT>(-1), funsig<>(&a, &Recorder::OnSignal)), std::out_of_range);
    EXPECT_THROW(bus.Unsubscribe(outside, funsig<>(&a, &Recorder::OnSignal)), std::out_of_range);
}

TEST_F(SignalMgrTest, ChangesDuringARaiseApplyFromTheNextRaise)
{
    int lateCalls = 0;
    int tag = 0;
    const funsig<> late(&tag, &tag, [&] { ++lateCalls; });
    // While the first raise runs, this adds late and removes b. The raise keeps to the listeners
    // it began with, so b still runs and late does not. The second raise sees both changes.
    const funsig<> subscriber(&calls, &calls, [&] {
        calls.push_back('s');
        bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, late);
        bus.Unsubscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&b, &Recorder::OnSignal));
    });
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, subscriber);
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&b, &Recorder::OnSignal));
    bus.Raise(GAME_EVT::ON_BACK_PRESSED);
    EXPECT_EQ(calls, (std::vector<char>{'s', 'b'}));
    EXPECT_EQ(lateCalls, 0);
    bus.Raise(GAME_EVT::ON_BACK_PRESSED);
    EXPECT_EQ(lateCalls, 1);
}

TEST_F(SignalMgrTest, AThrowingListenerStopsTheRestOfTheRaise)
{
    int tag = 0;
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&tag, &tag, [] { throw std::runtime_error("listener"); }));
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&a, &Recorder::OnSignal));
    // The exception reaches whoever raised the signal, and a, next in line, is never called.
    EXPECT_THROW(bus.Raise(GAME_EVT::ON_BACK_PRESSED), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(SignalMgrTest, RaiseRetRunsAllAndReturnsTheLastResult)
{
    bus.Subscribe(GAME_EVT::ON_VIDEO_SUCCESS, funsigret<int>(&a, &Recorder::Answer));
    bus.Subscribe(GAME_EVT::ON_VIDEO_SUCCESS, funsigret<int>(&b, &Recorder::Answer));
    // The result of a, 'a', is discarded in favour of that of b, which subscribed last.
    EXPECT_EQ(bus.RaiseRet<int>(GAME_EVT::ON_VIDEO_SUCCESS), 'b');
}

TEST_F(SignalMgrTest, DisposeDropsEverySubscription)
{
    bus.Subscribe(GAME_EVT::ON_BACK_PRESSED, funsig<>(&a, &Recorder::OnSignal));
    bus.Dispose();
    bus.Raise(GAME_EVT::ON_BACK_PRESSED);
    EXPECT_TRUE(calls.empty());
}

// Code in different places meets on this one bus, so the reference must be the same at each call.
TEST(SignalMgrInstance, IsOneBusForTheProcess) { EXPECT_EQ(&SignalMgr::instance(), &SignalMgr::instance()); }

}  // namespace
