#pragma once
// The audio settings the designer sets: the click of the play buttons, the main theme, the jingles of a won and a
// lost level, and how far and how fast the main track ducks while a jingle plays. Also the fixed channel layout.

#include "ecs/contexts.h"
#include "engine/core/object.h"

namespace engine {
class AudioClip;
class FieldBinder;
}  // namespace engine

class AudioConfig {
public:
    static constexpr const char* AudioListenerObjectName = "[AudioChannels]";
    static constexpr const char* SoundChannelsObjectName = "-sounds";
    static constexpr const char* MusicChannelsObjectName = "-music";
    static constexpr const char* AmbientChannelObjectName = "-ambient";
    static constexpr int SoundChannelsCount = 16;
    static constexpr int MusicChannelsCount = 4;
    static constexpr int AmbientChannelsCount = 1;

    struct SoundClip {
        engine::Ref<engine::AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        void Bind(engine::FieldBinder& binder);
    };

    SoundClip buttonSound;
    engine::Ref<engine::AudioClip> mainThemeMusic;
    float fadeInTime = 0.0f;
    float fadeInVolume = 0.0f;
    float fadeOutTime = 0.0f;
    float fadeOutVolume = 0.0f;
    engine::Ref<engine::AudioClip> winMusic;
    engine::Ref<engine::AudioClip> failMusic;
    // The level of the whole mix: below 1 it leaves the limiter headroom, so that a few sounds together still fit
    // under full scale and the limiter only guards.
    float masterVolume = 1.0f;

    const engine::Ref<engine::AudioClip>& MainThemeMusic() const { return mainThemeMusic; }
    float FadeInTime() const { return fadeInTime; }
    float FadeInVolume() const { return fadeInVolume; }
    float FadeOutTime() const { return fadeOutTime; }
    float FadeOutVolume() const { return fadeOutVolume; }
    const engine::Ref<engine::AudioClip>& WinMusic() const { return winMusic; }
    const engine::Ref<engine::AudioClip>& FailMusic() const { return failMusic; }

    void Bind(engine::FieldBinder& binder);

    // A sound request with the clip's volume, pitch and loop; a positive delay holds it back until the game time
    // `gameTime + delayPlay`.
    static AudioEntity CreateSound(AudioContext& audio, const SoundClip& soundClip, float delayPlay, double gameTime);
    // The click, a negative delay taken as none.
    AudioEntity ButtonSound(AudioContext& audio, float delay, double gameTime) const;
};
