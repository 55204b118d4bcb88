#pragma once
// The configs of features that the application core itself reads, kept here so the core needs no feature: the
// tutorial's switches, the bonus levels' transition times and values, and the sound settings as a catalog holds them.

#include "core/audio/audio_config.h"
#include "core/configs/config.h"
#include "core/configs/meta_config.h"
#include "engine/core/geometry.h"
#include "engine/scene/scene_template.h"

class TutorialConfig final : public Config {
public:
    static constexpr const char* kClassName = "TutorialConfig";
    void Bind(engine::FieldBinder& b) override {
        b.Field("skipTutorial", skipTutorial);
        b.Field("verticalPointer", verticalPointer);
        b.Field("disableCutscenes", disableCutscenes);
        b.Field("newBuildingFocusDuration", newBuildingFocusDuration);
    }
    bool SkipTutorial() const { return skipTutorial; }
    const engine::SceneTemplate* VerticalPointer() const { return verticalPointer; }
    // Spelled as the rest of the game has always called it.
    bool DisbaleCutscenes() const { return disableCutscenes; }
    // Kept for the asset; no rule of the game reads it.
    float NewBuildingFocusDuration() const { return newBuildingFocusDuration; }

    bool skipTutorial = false;
    // The bouncing pointer that stands over the tutorial's current target.
    const engine::SceneTemplate* verticalPointer = nullptr;
    // Turns off the camera reveals of newly unlocked buildings.
    bool disableCutscenes = false;
    float newBuildingFocusDuration = 0;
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
