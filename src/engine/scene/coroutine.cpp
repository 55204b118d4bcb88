/*
 * Starts, suspends, resumes and destroys coroutine frames on behalf of behaviours. Start runs a
 * routine up to its first wait; WaitAwaiter stores that wait in the promise, and Tick tests the
 * wait of each record's current frame and resumes it when ready. Awaiting a nested coroutine moves
 * current down to the child, and the child's end moves it back to the parent. Sweep is held back
 * during a pass, so that the indices Tick walks by stay good.
 */
#include "engine/scene/coroutine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/coroutine_scheduler.h"
#include "engine/scene/world.h"

namespace engine {
namespace detail {

Coroutine CoroutinePromise::get_return_object() {
    return Coroutine(CoroutineHandle::from_promise(*this));
}

// Returning the parent resumes it directly. With no parent, the no-op handle gives control back to
// Resume, which finds the frame suspended at its end and can still read its error.
std::coroutine_handle<> CoroutinePromise::FinalAwaiter::await_suspend(CoroutineHandle done) noexcept {
    CoroutinePromise& promise = done.promise();
    if (promise.parent) {
        if (promise.record != nullptr)
            promise.record->current = promise.parent;
        return promise.parent;
    }
    return std::noop_coroutine();
}

void WaitAwaiter::await_suspend(CoroutineHandle handle) {
    CoroutinePromise& promise = handle.promise();
    promise.wait.condition = std::move(condition);
    if (promise.record == nullptr)
        throw std::logic_error("a coroutine waits without being started by a behaviour");
    promise.record->scheduler->BeginWait(promise.wait, kind, amount);
}

CoroutineScheduler::~CoroutineScheduler() {
    Clear();
}

void CoroutineScheduler::Clear() {
    for (auto& record : records_)
        if (record->top && !record->running) {
            record->top.destroy();
            record->top = {};
        }
    records_.clear();
}

void CoroutineScheduler::BeginWait(CoroutineWait& wait, CoroutineWait::Kind kind, double amount) const {
    wait.kind = kind;
    switch (kind) {
        case CoroutineWait::Kind::Frames:
            // Counted from the frame the wait begins in, whose pass may not have run yet.
            wait.frame = tick_ + static_cast<std::int64_t>(amount) + (ticking_ || passDone_ ? 0 : 1);
            break;
        case CoroutineWait::Kind::ScaledSeconds:
            wait.until = scaledTime_ + amount;
            break;
        case CoroutineWait::Kind::RealSeconds:
            wait.until = realTime_ + amount;
            break;
        default:
            break;
    }
}

CoroutineId CoroutineScheduler::Start(Behaviour& owner, Coroutine routine) {
    if (!owner.isActiveAndEnabled())
        throw std::logic_error("a coroutine can only be started by an enabled behaviour on an active object");
    CoroutineHandle handle = routine.Release();
    if (!handle)
        return {};
    auto record = std::make_unique<CoroutineRecord>();
    record->scheduler = this;
    record->id = nextId_++;
    record->owner = &owner;
    record->top = handle;
    record->current = handle;
    handle.promise().record = record.get();
    CoroutineRecord& ref = *record;
    // Listed before it runs, so that the routine's first stretch can already be stopped through
    // its owner. The record is on the heap, so ref survives growth of the vector.
    records_.push_back(std::move(record));
    CoroutineId id{ref.id};
    Resume(ref);
    if (!ticking_)
        Sweep();
    return id;
}

void CoroutineScheduler::Stop(CoroutineId id) {
    for (auto& record : records_)
        if (record->id == id.value && !record->stopped) {
            Finish(*record);
            break;
        }
    if (!ticking_)
        Sweep();
}

void CoroutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& record : records_)
        if (record->owner == &owner && !record->stopped)
            Finish(*record);
    if (!ticking_)
        Sweep();
}

// A routine that stops itself is still executing, so it is only marked here; Resume destroys its
// frame once control returns.
void CoroutineScheduler::Finish(CoroutineRecord& record) {
    record.stopped = true;
    if (!record.running && record.top) {
        record.top.destroy();
        record.top = {};
    }
}

bool CoroutineScheduler::Ready(CoroutineRecord& record) {
    CoroutineWait& wait = record.current.promise().wait;
    switch (wait.kind) {
        case CoroutineWait::Kind::Frames:
            return tick_ >= wait.frame;
        case CoroutineWait::Kind::ScaledSeconds:
            return scaledTime_ >= wait.until;
        case CoroutineWait::Kind::RealSeconds:
            return realTime_ >= wait.until;
        case CoroutineWait::Kind::Until:
            // A WaitUntil without a condition counts as met.
            return wait.condition == nullptr || wait.condition();
        case CoroutineWait::Kind::None:
            return true;
    }
    return true;
}

void CoroutineScheduler::Resume(CoroutineRecord& record) {
    record.running = true;
    // Cleared before resuming, since the routine may begin its next wait before resume() returns.
    record.current.promise().wait = {};
    record.current.resume();
    record.running = false;
    if (!record.stopped && record.top.done()) {
        // An error in a nested routine gets here only if its callers let it through.
        if (std::exception_ptr error = record.top.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                world_.Report(e, *record.owner, "coroutine");
            } catch (...) {
                world_.Report(std::runtime_error("a non-standard exception"), *record.owner, "coroutine");
            }
        }
        record.stopped = true;
    }
    if (record.stopped && record.top) {
        record.top.destroy();
        record.top = {};
    }
}

void CoroutineScheduler::Tick() {
    ++tick_;
    ticking_ = true;
    std::size_t count = records_.size();  // those started during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        CoroutineRecord& record = *records_[i];
        if (record.stopped)
            continue;
        bool ready = false;
        try {
            ready = Ready(record);
        } catch (const std::exception& e) {
            world_.Report(e, *record.owner, "coroutine condition");
            Finish(record);
            continue;
        }
        if (ready)
            Resume(record);
    }
    ticking_ = false;
    passDone_ = true;
    Sweep();
}

void CoroutineScheduler::Sweep() {
    // A stopped record that still has its frame is executing further up the call stack, so it
    // stays until Resume has released the frame.
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](auto& r) { return r->stopped && !r->top; }),
                   records_.end());
}

int CoroutineScheduler::count() const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](auto& r) { return !r->stopped; }));
}

}  // namespace detail

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_)
        handle_.destroy();
}

// The child takes over the caller's record, so its waits go to the same scheduler, and returning
// its handle starts it at once.
std::coroutine_handle<> Coroutine::await_suspend(detail::CoroutineHandle caller) {
    detail::CoroutinePromise& child = handle_.promise();
    child.record = caller.promise().record;
    child.parent = caller;
    if (child.record != nullptr)
        child.record->current = handle_;
    return handle_;
}

// Runs in the caller once the child has ended, so the child's exception surfaces at the co_await.
void Coroutine::await_resume() {
    if (handle_ && handle_.promise().error)
        std::rethrow_exception(handle_.promise().error);
}

}  // namespace engine
