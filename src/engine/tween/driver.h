#pragma once
// What a tween moves. The manager owns the timing (delay, loops, direction, ease); a driver reads the start of its
// value when the tween first plays and writes the value for a given progress.
//
// Promise: Capture runs once per tween, when it first starts (after its delay), never at creation, so a tween built
// early or placed late in a sequence starts from where its target is at that moment.

#include <cstddef>
#include <memory>
#include <new>
#include <typeinfo>
#include <utility>

namespace engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value from the target; a relative tween then takes its end as an offset from that start.
    virtual void Capture(bool relative) { (void)relative; }
    // Writes the value; eased is the eased progress, linear the plain progress of this loop (both 0..1, reversed on
    // the way back of a yoyo loop).
    virtual void Apply(float eased, float linear) = 0;
    // New start and end values of type `type`; a null start means "where the target is now". False when the driver
    // does not carry values of that type.
    virtual bool Retarget(const std::type_info& type, const void* start, const void* end) {
        (void)type, (void)start, (void)end;
        return false;
    }
};

// Holds one driver in place when it fits, on the heap otherwise, so a pooled tween record rarely allocates.
class DriverSlot {
public:
    static constexpr std::size_t kInlineSize = 192;

    DriverSlot() = default;
    DriverSlot(const DriverSlot&) = delete;
    DriverSlot& operator=(const DriverSlot&) = delete;
    ~DriverSlot() { Reset(); }

    template <class D, class... Args>
    D& Emplace(Args&&... args) {
        Reset();
        D* made;
        if constexpr (sizeof(D) <= kInlineSize && alignof(D) <= alignof(std::max_align_t)) {
            made = new (storage_) D(std::forward<Args>(args)...);
            inline_ = true;
        } else {
            made = new D(std::forward<Args>(args)...);
            inline_ = false;
        }
        driver_ = made;
        return *made;
    }

    void Reset() {
        if (driver_ == nullptr)
            return;
        if (inline_)
            driver_->~TweenDriver();
        else
            delete driver_;
        driver_ = nullptr;
    }

    TweenDriver* get() const { return driver_; }

private:
    // The pointer first, beside the start of the driver it points to, so a step reads one stretch of memory.
    TweenDriver* driver_ = nullptr;
    bool inline_ = false;
    alignas(std::max_align_t) std::byte storage_[kInlineSize];
};

}  // namespace engine
