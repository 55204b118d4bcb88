#pragma once
// Runs every tween and sequence of one run. Owned by the runtime (there is no global state) and
// stepped once a frame, after the behaviours, with the scaled and the unscaled frame time.
//
// Promise:
// - Tweens step in the order they were made; a tween made during a step first moves in the next Update.
// - Callbacks may kill, restart or build any tween, this one included, and kill by target or all, while the manager
//   is iterating; the iteration stays valid and a killed tween's slot is reused only after the step.
// - Tween records are pooled and kept: once the pool has grown, building, restarting and stepping tweens allocates
//   nothing beyond what the getter, setter and callback objects themselves need.
// - A zero-length tween starts, updates and completes in its first step, even when no time passes.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/look_random.h"
#include "engine/tween/driver.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_driver.h"

namespace engine {

class TweenManager {
public:
    // seed feeds the shake tweens' random directions, so a run with the same seed shakes the same way.
    explicit TweenManager(std::uint32_t seed = 1);
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // One frame: scaled tweens advance by scaledDelta, unscaled ones by unscaledDelta.
    void Update(float scaledDelta, float unscaledDelta);

    // Every tween is built with its ease: there is no default, so each caller says how its value moves.

    // A tween from the getter's value at first play to end.
    template <class T>
    Tween To(TweenGetter<T> getter, TweenSetter<T> setter, T end, float duration, const EaseSpec& ease) {
        return Create<ValueDriver<T>>(duration, ease, std::move(getter), std::move(setter), end, end);
    }
    // A tween between two given values (no getter), written through the setter.
    template <class T>
    Tween Value(T from, T to, float duration, const EaseSpec& ease, TweenSetter<T> setter) {
        return Create<ValueDriver<T>>(duration, ease, TweenGetter<T>{}, std::move(setter), from, to);
    }
    // Calls callback once `delay` seconds have passed.
    Tween DelayedCall(float delay, TweenCallback callback);
    Sequence CreateSequence();

    // A tween of `duration` seconds with `ease`, driven by a driver of type D built in place from args.
    template <class D, class... Args>
    Tween Create(float duration, const EaseSpec& ease, Args&&... args) {
        Tween tween = Allocate(duration, false);
        DriverOf(tween).template Emplace<D>(std::forward<Args>(args)...);
        tween.SetEase(ease);
        return tween;
    }

    // Kills every tween and sequence (outside sequences) whose target is `target`; with complete set each first
    // completes. Returns how many were killed.
    int KillTarget(ObjectId target, bool complete = false);
    int KillAll(bool complete = false);

    // Tweens and sequences alive, the ones inside sequences included.
    std::size_t LiveCount() const { return live_; }
    // Slots ever made; stays flat in a steady state.
    std::size_t PoolSize() const;

    // Where an exception thrown by a callback, getter or setter during Update goes; the frame's other tweens still
    // run. Without a handler it leaves Update (and the manager stays usable).
    void SetErrorHandler(std::function<void(const std::exception&)> handler) { errorHandler_ = std::move(handler); }

    // The next number from the manager's seeded source (used to seed shakes).
    std::uint32_t NextRandom();

private:
    friend class Tween;
    friend class Sequence;
    struct Record;
    struct SequenceItem;
    class Token;

    Tween Allocate(float duration, bool sequence);
    DriverSlot& DriverOf(Tween tween);
    Record* Find(const Tween& tween) const;
    Record* FindControllable(const Tween& tween) const;
    Record& At(std::uint32_t index) const;

    // Tween operations.
    void Play(Record& r);
    void Pause(Record& r);
    void SetDirection(Record& r, bool backwards);
    void Restart(Record& r, bool includeDelay);
    void Rewind(Record& r);
    void Complete(Record& r);
    void Kill(Record& r, bool complete);
    void Retarget(Record& r, const std::type_info& type, const void* start, const void* end);

    // Sequence building.
    void Insert(Record& sequence, float time, Record* child, std::uint32_t childIndex, TweenCallback callback);

    // Stepping.
    void Step(Record& r, float delta);
    bool Startup(Record& r);
    bool AdvanceForward(Record& r, float delta);
    bool AdvanceBackward(Record& r, float delta);
    bool ApplyAt(Record& r, bool atEnd);
    bool SeekChildren(Record& sequence, float to, bool backwards);
    bool SeekChild(Record& child, float target, bool backwards);
    void RewindChildren(Record& sequence);
    void ResetRun(Record& r);
    bool Fire(Record& r, TweenCallback Record::*callback);
    bool FireUpdate(Record& r);
    void Invoke(TweenCallback& callback);

    // Life.
    void Destroy(Record& r, bool runKillCallback);
    void Release(std::uint32_t index);
    void FlushReleases();

    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingRelease_;
    std::vector<std::uint64_t> active_;  // top-level tweens in creation order: index and generation
    std::size_t slots_ = 0;
    std::size_t live_ = 0;
    int updating_ = 0;
    int callbackDepth_ = 0;
    int silent_ = 0;  // above 0 while restoring positions, when no callback runs
    std::function<void(const std::exception&)> errorHandler_;
    LookRandom random_;
};

}  // namespace engine
