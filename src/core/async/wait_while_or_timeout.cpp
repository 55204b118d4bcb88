/*
 * Takes a wait from running to completed once: the constructor makes the first check, Resume
 * repeats it, and Complete or a caught exception ends it. From then on the condition is released
 * and Result gives the stored outcome.
 */
#include "core/async/wait_while_or_timeout.h"

#include <stdexcept>
#include <utility>

namespace Tolvan::Common {

WaitWhileTask::WaitWhileTask(std::function<bool()> waiter, TimeSpan timeout, CancellationToken token,
                             const engine::DateTimeSource& clock)
    : waiter_(std::move(waiter)), token_(std::move(token)) {
    if (token_.IsCancellationRequested()) {
        // timer_ stays empty on this path; Resume's test of completed_ keeps Check from reading
        // it.
        Complete(false, true);
        return;
    }
    timer_.emplace(clock, timeout);
    Check();
}

void WaitWhileTask::Resume() {
    if (!completed_)
        Check();
}

void WaitWhileTask::Check() {
    // A timeout of 0 ends here during construction, without the condition being called.
    if (!timer_->IsWorking()) {
        Complete(true, token_.IsCancellationRequested());
        return;
    }
    if (token_.IsCancellationRequested()) {
        Complete(false, true);
        return;
    }
    bool keepWaiting = false;
    try {
        keepWaiting = waiter_();
    } catch (...) {
        // Stored so that the exception surfaces in Result, not in whoever calls Resume.
        error_ = std::current_exception();
        completed_ = true;
        waiter_ = nullptr;
        return;
    }
    if (!keepWaiting)
        Complete(false, token_.IsCancellationRequested());
    // Otherwise the wait yields; the scheduler calls Resume() for the next check.
}

void WaitWhileTask::Complete(bool timedOut, bool cancelled) {
    completed_ = true;
    outcome_ = {timedOut, cancelled};
    waiter_ = nullptr;  // let go of whatever the condition captured
}

WaitOutcome WaitWhileTask::Result() const {
    if (!completed_)
        throw std::logic_error("the wait has not completed yet");
    if (error_)
        std::rethrow_exception(error_);
    return outcome_;
}

}  // namespace Tolvan::Common
