#pragma once
// Waiting, without blocking, for a condition to clear within a time limit.
//
//     auto wait = Tasks::WaitWhileOrTimeout([&] { return !answer; }, 5s, token, clock);
//     // each frame, until wait.IsCompleted():  wait.Resume();
//     auto [timedOut, cancelled] = wait.Result();
//
// Promises:
// - The first check runs inside the call, so a wait that can end at once is already complete when it is returned.
// - Each Resume() is one check: one clock reading and at most one call of the condition. The caller's scheduler
//   resumes the wait (once a frame in the game); nothing here sleeps or starts a thread.
// - The time limit is tested before the cancellation and the cancellation before the condition, so a condition that
//   clears in the check in which the time runs out still ends as timed out.
// - An exception thrown by the condition completes the wait; Result() throws it again.

#include <exception>
#include <functional>
#include <optional>

#include "core/async/cancellation.h"
#include "core/async/timer.h"

namespace Tolvan::Common {

// How a wait ended: whether its time ran out, and whether cancellation had been requested by then.
struct WaitOutcome {
    bool timedOut = false;
    bool cancelled = false;
    bool operator==(const WaitOutcome&) const = default;
};

class WaitWhileTask {
public:
    // A wait already cancelled completes here without starting its timer or calling `waiter`.
    WaitWhileTask(std::function<bool()> waiter, TimeSpan timeout, CancellationToken token,
                  const engine::DateTimeSource& clock);

    bool IsCompleted() const { return completed_; }

    // One more check; does nothing once the wait is complete.
    void Resume();

    // The outcome of a completed wait; rethrows the condition's exception. Throws std::logic_error while the wait is
    // still running.
    WaitOutcome Result() const;

private:
    void Check();
    void Complete(bool timedOut, bool cancelled);

    std::function<bool()> waiter_;
    CancellationToken token_;
    std::optional<Timer> timer_;  // started only when the wait is not cancelled up front
    bool completed_ = false;
    WaitOutcome outcome_;
    std::exception_ptr error_;
};

namespace Tasks {

// Waits while `waiter` returns true, for at most `timeout`, unless `token` is cancelled first.
inline WaitWhileTask WaitWhileOrTimeout(std::function<bool()> waiter, TimeSpan timeout, CancellationToken token,
                                        const engine::DateTimeSource& clock) {
    return WaitWhileTask(std::move(waiter), timeout, std::move(token), clock);
}

}  // namespace Tasks

}  // namespace Tolvan::Common
