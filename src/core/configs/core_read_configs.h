#pragma once
// The configs of features that the application core itself reads: the tutorial switch, the bonus levels'
// transition times and the village's transition time. Their features add the rest of their fields here.

#include "core/audio/audio_config.h"
#include "core/configs/config.h"
#include "core/configs/meta_config.h"
#include "engine/core/geometry.h"

class TutorialConfig final : public Config {
public:
    static constexpr const char* kClassName = "TutorialConfig";
    void Bind(engine::FieldBinder& b) override { b.Field("skipTutorial", skipTutorial); }
    bool skipTutorial = false;
};

class BonusLevelSettingsConfig final : public Config {
public:
    static constexpr const char* kClassName = "BonusLevelSettingsConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("EntranceTransitionDuration", EntranceTransitionDuration);
        b.Field("ExitTransitionDuration", ExitTransitionDuration);
        b.Field("BonusLevelSpeedFactor", BonusLevelSpeedFactor);
        b.Field("BonusLevelSpeedTime", BonusLevelSpeedTime);
        b.Field("BonusLevelHealthValue", BonusLevelHealthValue);
        b.Field("ArmorEffectOffset", ArmorEffectOffset);
        b.Field("MaxArmorValue", MaxArmorValue);
        b.Field("HealthToArmorConversionFactor", HealthToArmorConversionFactor);
    }
    float EntranceTransitionDuration = 1.5f;
    float ExitTransitionDuration = 4;
    float BonusLevelSpeedFactor = 1.75f;
    float BonusLevelSpeedTime = 90;
    int BonusLevelHealthValue = 10;
    engine::Vec3 ArmorEffectOffset{0.0f};
    int MaxArmorValue = 400;
    float HealthToArmorConversionFactor = 1.25f;
};

// The sound settings as the catalog's `audioConfig` field holds them.
class AudioConfigRecord final : public Config {
public:
    static constexpr const char* kClassName = "AudioConfig";
    void Bind(engine::FieldBinder& b) override { value.Bind(b); }
    AudioConfig value;
};
