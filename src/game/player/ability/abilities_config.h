#pragma once
// Blade Fury's numbers: how long it acts, how long it reloads, and the charges a reload gives before the stored
// ones are read back.

#include "core/configs/config.h"
#include "engine/scene/field_binder.h"

class AbilitiesConfig final : public Config {
public:
    static constexpr const char* kClassName = "AbilitiesConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("BladeFuryDuration", BladeFuryDuration);
        b.Field("BladeFuryReloadTime", BladeFuryReloadTime);
        b.Field("BladeFuryCounter", BladeFuryCounter);
    }

    float BladeFuryDuration = 5.0f;
    int BladeFuryReloadTime = 10;
    int BladeFuryCounter = 10;
};
