#pragma once
// Coroutines: routines that a behaviour runs over several frames.
//
//     Coroutine Blink() {
//         co_await WaitSeconds(0.5f);          // game time: stands still at time scale 0
//         co_await WaitRealSeconds(0.2f);      // unscaled time
//         co_await WaitFrames(2);
//         co_await WaitUntil([this] { return ready; });
//         co_await Fade();                     // another coroutine, run to its end
//     }
//     StartCoroutine(Blink());
//
// Promises:
// - StartCoroutine runs the routine at once up to its first wait. Waits end in the world's coroutine pass, which runs
//   after the Update pass: a wait of n frames begun in frame f resumes in frame f + n. Between EndFrame and the next
//   Update counts as the next frame.
// - A coroutine belongs to the behaviour that started it and stops (its frame is destroyed, locals and all) when that
//   behaviour is disabled, its object deactivated, or either is destroyed. A stopped coroutine never resumes.
// - An exception that leaves a coroutine goes to the world's error handler and ends that coroutine only; one that
//   leaves a nested coroutine comes out of the co_await in its caller.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Coroutine;

namespace detail {

struct CoroutineRecord;

// What a suspended coroutine waits for.
struct CoroutineWait {
    enum class Kind { None, Frames, ScaledSeconds, RealSeconds, Until } kind = Kind::None;
    std::int64_t frame = 0;  // the frame to resume in
    double until = 0;        // the time to resume at
    std::function<bool()> condition;
};

struct CoroutinePromise {
    CoroutineRecord* record = nullptr;  // the top-level routine this frame runs for
    std::coroutine_handle<CoroutinePromise> parent;
    CoroutineWait wait;
    std::exception_ptr error;

    Coroutine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<CoroutinePromise> done) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
};

using CoroutineHandle = std::coroutine_handle<CoroutinePromise>;

// Suspends the awaiting coroutine with a wait filled in by the world's clocks.
struct WaitAwaiter {
    CoroutineWait::Kind kind;
    double amount = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(CoroutineHandle handle);
    void await_resume() const noexcept {}
};

}  // namespace detail

// The return type of a coroutine function. Owns its frame until a behaviour starts it or a coroutine awaits it.
class Coroutine {
public:
    using promise_type = detail::CoroutinePromise;

    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Awaiting a coroutine runs it inside the caller, which resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(detail::CoroutineHandle caller);
    void await_resume();

    detail::CoroutineHandle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    friend struct detail::CoroutinePromise;
    explicit Coroutine(detail::CoroutineHandle handle) : handle_(handle) {}
    detail::CoroutineHandle handle_;
};

// Identifies one started coroutine, for StopCoroutine. 0 is none.
struct CoroutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CoroutineId&) const = default;
};

// Waits.
inline detail::WaitAwaiter NextFrame() {
    return {detail::CoroutineWait::Kind::Frames, 1, {}};
}
inline detail::WaitAwaiter WaitFrames(int frames) {
    return {detail::CoroutineWait::Kind::Frames, static_cast<double>(frames < 1 ? 1 : frames), {}};
}
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {detail::CoroutineWait::Kind::ScaledSeconds, seconds, {}};
}
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {detail::CoroutineWait::Kind::RealSeconds, seconds, {}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {detail::CoroutineWait::Kind::Until, 0, std::move(condition)};
}

}  // namespace engine
