#pragma once
// The configs of features that the application core itself reads: the tutorial switch, the bonus levels'
// transition times and the village's transition time. Their features add the rest of their fields here.

#include "core/audio/audio_config.h"
#include "core/configs/config.h"
#include "core/configs/meta_config.h"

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
    }
    float EntranceTransitionDuration = 0;
    float ExitTransitionDuration = 0;
};

// The sound settings as the catalog's `audioConfig` field holds them.
class AudioConfigRecord final : public Config {
public:
    static constexpr const char* kClassName = "AudioConfig";
    void Bind(engine::FieldBinder& b) override { value.Bind(b); }
    AudioConfig value;
};
