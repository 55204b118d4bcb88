#pragma once
// How coin feedbacks are paced: the hold-back after each grows along a curve with the length of the streak, from
// a minimum to a maximum, and a pause ends the streak.

#include <algorithm>

#include "core/configs/config.h"
#include "engine/core/curve.h"

class FeedbacksConfig final : public Config {
public:
    static constexpr const char* kClassName = "FeedbacksConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("VibrationIntervalCurve", VibrationIntervalCurve);
        b.Field("Threshold", Threshold);
        b.Field("MinDelay", MinDelay);
        b.Field("MaxDelay", MaxDelay);
        b.Field("FatigueDuration", FatigueDuration);
    }

    // Seconds of hold-back for a streak filled to `ratio` (0..1).
    float GetDelay(float ratio) const {
        const float c = std::clamp(VibrationIntervalCurve.Evaluate(ratio), 0.0f, 1.0f);
        return MinDelay + (MaxDelay - MinDelay) * c;
    }

    engine::Curve VibrationIntervalCurve = engine::Curve::Linear(0, 0, 1, 1);
    int Threshold = 25;
    float MinDelay = 0.05f;
    float MaxDelay = 0.25f;
    float FatigueDuration = 0.5f;
};
