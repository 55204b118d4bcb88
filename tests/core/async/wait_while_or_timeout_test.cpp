/*
 * Exercises the wall-clock timer and the wait built on it, with a simulated clock that moves only
 * when a test advances it. A wait makes its first check as soon as it is created and one more on
 * each Resume, until it completes. Once the timer runs, a check looks at the time limit first,
 * then at cancellation, and calls the condition last. The call counts show which of these ended
 * the wait.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "core/async/timer.h"
#include "core/async/wait_while_or_timeout.h"
#include "engine/time/date_time_source.h"

using namespace Tolvan::Common;
using namespace std::chrono_literals;

namespace {

engine::SimulatedDateTimeSource StartClock() {
    return engine::SimulatedDateTimeSource(engine::DateTime::FromUnixSeconds(1.8e9));
}

// A condition that counts its calls and stays true until told otherwise.
struct Condition {
    int calls = 0;
    bool waiting = true;
    // The returned function points back at this object, so the Condition must outlive the wait
    // that calls it.
    auto Fn() {
        return [this] {
            ++calls;
            return waiting;
        };
    }
};

}  // namespace

TEST(Timer, WorksUntilItsDurationHasPassedOnTheWallClock) {
    auto clock = StartClock();
    Timer timer(clock, 2s);
    EXPECT_TRUE(timer.IsWorking());
    clock.Advance(1.5);
    EXPECT_TRUE(timer.IsWorking());
    // 1.5 s + 0.5 s lands exactly on the 2 s limit, which already counts as passed.
    clock.Advance(0.5);
    EXPECT_FALSE(timer.IsWorking()) << "the end itself is no longer working";

    timer.Initialize(500ms);
    EXPECT_TRUE(timer.IsWorking()) << "initialising again restarts from now";
    clock.Advance(0.5);
    EXPECT_FALSE(timer.IsWorking());

    EXPECT_FALSE(Timer(clock, 0s).IsWorking());
    // A negative duration behaves like zero: the timer has ended from the start.
    EXPECT_FALSE(Timer(clock, -3s).IsWorking());
    EXPECT_TRUE(Timer(clock, TimeSpan(1e300)).IsWorking()) << "a huge duration must not wrap into the past";
}

TEST(WaitWhileOrTimeout, CancelledBeforehandEndsAtOnceWithoutCallingTheCondition) {
    auto clock = StartClock();
    CancellationSource source;
    source.Cancel();
    Condition condition;
    auto wait = Tasks::WaitWhileOrTimeout(condition.Fn(), 0s, source.Token(), clock);
    ASSERT_TRUE(wait.IsCompleted());
    // Cancellation wins even over a zero timeout, since the timer never starts.
    EXPECT_EQ(wait.Result(), (WaitOutcome{false, true}));
    EXPECT_EQ(condition.calls, 0);
}

TEST(WaitWhileOrTimeout, ZeroTimeoutTimesOutAtTheFirstCheck) {
    auto clock = StartClock();
    Condition condition;
    // Creating the wait runs its first check, and a zero limit has already passed by then, so the
    // condition is not consulted.
    auto wait = Tasks::WaitWhileOrTimeout(condition.Fn(), 0s, {}, clock);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), (WaitOutcome{true, false}));
    EXPECT_EQ(condition.calls, 0);
}

TEST(WaitWhileOrTimeout, ClearConditionEndsWithoutYielding) {
    auto clock = StartClock();
    Condition condition;
    condition.waiting = false;
    auto wait = Tasks::WaitWhileOrTimeout(condition.Fn(), 5s, {}, clock);
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), (WaitOutcome{false, false}));
    EXPECT_EQ(condition.calls, 1);
}

TEST(WaitWhileOrTimeout, ChecksOnceAResumeUntilTheConditionClears) {
    auto clock = StartClock();
    Condition condition;
    auto wait = Tasks::WaitWhileOrTimeout(condition.Fn(), 5s, {}, clock);
    EXPECT_FALSE(wait.IsCompleted());
    // Asking for the outcome of an unfinished wait is an error, not an empty outcome.
    EXPECT_THROW(wait.Result(), std::logic_error);
    for (int frame = 0; frame < 3; ++frame) {
        clock.Advance(1.0 / 60);
        wait.Resume();
    }
    // One call on creation and one for each of the three resumes. The clock has moved only 3/60 =
    // 0.05 s, far from the 5 s limit.
    EXPECT_EQ(condition.calls, 4);
    EXPECT_FALSE(wait.IsCompleted());

    condition.waiting = false;
    wait.Resume();
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), (WaitOutcome{false, false}));
    wait.Resume();
    EXPECT_EQ(condition.calls, 5) << "a completed wait checks nothing more";
}

TEST(WaitWhileOrTimeout, CancellingWhileWaitingEndsAtTheNextCheck) {
    auto clock = StartClock();
    CancellationSource source;
    Condition condition;
    auto wait = Tasks::WaitWhileOrTimeout(condition.Fn(), 5s, source.Token(), clock);
    source.Cancel();
    wait.Resume();
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), (WaitOutcome{false, true}));
    // The one call is from creation; the resume sees the cancellation before it gets to the
    // condition.
    EXPECT_EQ(condition.calls, 1);
}

TEST(WaitWhileOrTimeout, TimeRunsOutBeforeCancellationAndConditionAreLookedAt) {
    auto clock = StartClock();
    CancellationSource source;
    Condition condition;
    auto wait = Tasks::WaitWhileOrTimeout(condition.Fn(), 1s, source.Token(), clock);
    source.Cancel();
    condition.waiting = false;
    clock.Advance(1.0);
    wait.Resume();
    ASSERT_TRUE(wait.IsCompleted());
    // All three reasons to stop hold at once. The limit ends the wait, yet the cancellation is
    // still reported beside it, so a caller may find both flags set.
    EXPECT_EQ(wait.Result(), (WaitOutcome{true, true}));
    EXPECT_EQ(condition.calls, 1) << "only the first check called the condition";
}

TEST(WaitWhileOrTimeout, AConditionThatThrowsEndsTheWaitWithItsError) {
    auto clock = StartClock();
    int calls = 0;
    auto wait = Tasks::WaitWhileOrTimeout(
        [&]() -> bool {
            // The first call, on creation, returns normally; the second, on resume, throws. The
            // error is kept and thrown from Result, not out of Resume.
            if (++calls == 2)
                throw std::runtime_error("provider gone");
            return true;
        },
        5s, {}, clock);
    wait.Resume();
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_THROW(wait.Result(), std::runtime_error);
    wait.Resume();
    // The failed wait counts as completed, so this last resume does not call the condition a third
    // time.
    EXPECT_EQ(calls, 2);
}
