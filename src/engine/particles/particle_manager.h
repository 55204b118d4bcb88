#pragma once
// Steps every active particle effect of a world once a frame and lists them for drawing.
//
// Promise: effects are stepped and listed in the order they became active; one that becomes active during a step
// waits for the next. Effects without a seed of their own get one from the manager's sequence, in the order they
// wake, so a run is repeatable. An exception from a stopped callback goes to the error handler (the log when none
// is set), and the other effects still step.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace engine {

class ParticleEffect;

class ParticleManager {
public:
    explicit ParticleManager(std::uint32_t seed = 1) : nextSeed_(seed) {}
    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;
    // Effects still registered forget the manager, so either may go first.
    ~ParticleManager();

    // The frame's scaled and unscaled time; each effect takes the one it runs on.
    void Update(float scaledDelta, float unscaledDelta);

    // The effects to draw, in a fixed order.
    const std::vector<ParticleEffect*>& effects() const { return effects_; }
    int count() const { return static_cast<int>(effects_.size() - holes_); }

    std::uint32_t NextSeed();

    using ErrorHandler = std::function<void(const std::exception& error, const ParticleEffect& where)>;
    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

private:
    friend class ParticleEffect;
    void Register(ParticleEffect& effect);
    void Unregister(ParticleEffect& effect);
    // Notes that a registered effect began to play.
    void MarkPlaying(const ParticleEffect& effect);

    std::vector<ParticleEffect*> effects_;
    // Beside effects_, 1 where that effect plays: the step reads this packed byte rather than every stopped effect
    // of the world (most of a battle's hit and dust effects, most frames).
    std::vector<std::uint8_t> playing_;
    std::size_t holes_ = 0;
    bool updating_ = false;
    std::uint32_t nextSeed_;
    ErrorHandler onError_;
};

}  // namespace engine
