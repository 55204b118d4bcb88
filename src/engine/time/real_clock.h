#pragma once
// Monotonic real time in seconds, for frame deltas and pacing. It never goes back, whatever the wall clock does.
// The manual clock stands in for it where a run must not depend on how fast the machine is.

namespace engine {

class RealClock {
public:
    virtual ~RealClock() = default;
    // Seconds since an arbitrary fixed start; never decreases.
    virtual double Seconds() const = 0;
};

class MonotonicClock final : public RealClock {
public:
    MonotonicClock();
    double Seconds() const override;

private:
    double origin_;
};

class ManualClock final : public RealClock {
public:
    double Seconds() const override { return seconds_; }
    // Negative steps are ignored, so the clock stays monotonic.
    void Advance(double seconds) {
        if (seconds > 0)
            seconds_ += seconds;
    }

private:
    double seconds_ = 0;
};

}  // namespace engine
