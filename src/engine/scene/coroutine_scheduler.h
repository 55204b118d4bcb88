#pragma once
// The world's coroutine pass: every running coroutine in the order it was started, each resumed when its wait ends.
// Internal to the scene layer; behaviours reach it through StartCoroutine and StopCoroutine.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/coroutine.h"

namespace engine {

class Behaviour;
class World;

namespace detail {

class CoroutineScheduler;

struct CoroutineRecord {
    CoroutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;  // valid while the record lives: the owner stops it before it goes
    CoroutineHandle top;
    CoroutineHandle current;  // the innermost routine, the one that waits
    bool running = false;
    bool stopped = false;
};

class CoroutineScheduler {
public:
    explicit CoroutineScheduler(World& world) : world_(world) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    CoroutineId Start(Behaviour& owner, Coroutine routine);
    void Stop(CoroutineId id);
    void StopAll(const Behaviour& owner);
    void Clear();

    // One pass: resumes every coroutine whose wait has ended, on the clocks last set.
    void Tick();
    // The frame is over: what starts from now on belongs to the next one.
    void EndFrame() { passDone_ = false; }
    void SetClock(double scaledTime, double realTime) {
        scaledTime_ = scaledTime;
        realTime_ = realTime;
    }

    // Fills in a wait begun now.
    void BeginWait(CoroutineWait& wait, CoroutineWait::Kind kind, double amount) const;

    int count() const;

private:
    bool Ready(CoroutineRecord& record);
    void Resume(CoroutineRecord& record);
    void Finish(CoroutineRecord& record);
    void Sweep();

    World& world_;
    std::vector<std::unique_ptr<CoroutineRecord>> records_;
    std::uint64_t nextId_ = 1;
    std::int64_t tick_ = 0;  // the pass running, or the last one run
    bool ticking_ = false;
    bool passDone_ = false;  // this frame's pass has run
    double scaledTime_ = 0;
    double realTime_ = 0;
};

}  // namespace detail
}  // namespace engine
