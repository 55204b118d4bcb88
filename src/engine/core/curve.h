#pragma once
// A keyframed float curve with Hermite tangents, as designers draw them for balance and motion.

#include <vector>

namespace engine {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const CurveKey&) const = default;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float value);

    // Clamped outside the first and last keys; 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    bool operator==(const Curve&) const = default;

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
