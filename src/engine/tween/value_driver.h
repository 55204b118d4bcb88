#pragma once
// The driver of a plain value tween: floats, vectors, colours and rotations (blended component-wise; the rotation
// builders drive quaternions themselves).
//
// Promise: the start value is read through the getter when the tween first plays; without a getter the given start
// value is used. Every step writes the whole value through the setter.

#include <functional>
#include <typeinfo>

#include "engine/core/color_gradient.h"
#include "engine/core/geometry.h"
#include "engine/tween/driver.h"

namespace engine {

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(T)>;

inline float TweenMix(float a, float b, float t) {
    return a + (b - a) * t;
}
template <glm::length_t N>
glm::vec<N, float> TweenMix(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float t) {
    return a + (b - a) * t;
}
inline Color TweenMix(const Color& a, const Color& b, float t) {
    return Lerp(a, b, t);
}

inline float TweenAdd(float a, float b) {
    return a + b;
}
template <glm::length_t N>
glm::vec<N, float> TweenAdd(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return a + b;
}
inline Color TweenAdd(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(TweenGetter<T> getter, TweenSetter<T> setter, T start, T end)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          start_(start),
          end_(end),
          requested_(end),
          last_(start) {}

    void Capture(bool relative) override {
        if (getter_)
            start_ = getter_();
        end_ = relative ? TweenAdd(start_, requested_) : requested_;
    }

    void Apply(float eased, float /*linear*/) override {
        last_ = TweenMix(start_, end_, eased);
        if (setter_)
            setter_(last_);
    }

    bool Retarget(const std::type_info& type, const void* start, const void* end) override {
        if (type != typeid(T))
            return false;
        start_ = start != nullptr ? *static_cast<const T*>(start) : getter_ ? getter_() : last_;
        end_ = requested_ = *static_cast<const T*>(end);
        return true;
    }

private:
    TweenGetter<T> getter_;
    TweenSetter<T> setter_;
    T start_;
    T end_;
    T requested_;  // the end as asked for, an offset when the tween is relative
    T last_;
};

}  // namespace engine
