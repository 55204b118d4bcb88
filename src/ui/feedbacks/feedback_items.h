#pragma once
// Scene data for one feedback player: the sound it plays and its haptic and camera items, written into the
// engine feedback player on the same object when the object wakes. The sound comes first, so the sound switch of
// the settings reaches it.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/feedback/haptics.h"
#include "engine/scene/behaviour.h"

class FeedbackItems final : public engine::Behaviour {
public:
    struct Haptic {
        engine::HapticKind kind = engine::HapticKind::Preset;
        std::string clip;
        engine::HapticPreset preset = engine::HapticPreset::Selection;
        float amplitude = 1.0f;
        float frequency = 0.5f;
        float duration = 0.2f;
        void Bind(engine::FieldBinder& binder);
    };

    engine::Ref<engine::AudioClip> sound;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    std::vector<Haptic> haptics;
    float shake = 0.0f;  // camera shake amplitude in metres; 0 for none
    // Seconds after a play in which the player refuses to play again: an event raised every frame while it lasts
    // (a step, a hit's fading flash) then sounds once. 0 lets every play through.
    float cooldown = 0.0f;

    void Bind(engine::FieldBinder& binder) override;
    // Builds the items once; later calls do nothing.
    void Apply();

protected:
    void Awake() override { Apply(); }
    unsigned hooks() const override { return kNone; }

private:
    bool applied_ = false;
};
