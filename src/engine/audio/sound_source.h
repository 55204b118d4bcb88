#pragma once
// A sound source: one clip at a time, with loop, volume and pitch, played through the audio system.
//
// Promises:
// - Plays on real time, so it carries on while the game's time scale is 0.
// - Play restarts the clip from its beginning; setting another clip stops the one playing; Stop fades out in a
//   few milliseconds and isPlaying() turns false at once.
// - Volume, pitch and loop apply at once to the sound already playing.
// - Without a clip, Play plays nothing. Playing before the source is bound to a system is a logic error.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/object.h"

namespace engine {

class AudioSystem;

class SoundSource {
public:
    SoundSource() = default;
    explicit SoundSource(AudioSystem& system) { Bind(system); }
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    void Bind(AudioSystem& system);
    bool bound() const { return bound_; }

    const Ref<AudioClip>& clip() const { return clip_; }
    void SetClip(Ref<AudioClip> clip);
    bool loop() const { return settings_.loop; }
    void SetLoop(bool loop);
    float volume() const { return settings_.volume; }
    void SetVolume(float volume);  // kept within 0..1
    float pitch() const { return settings_.pitch; }
    void SetPitch(float pitch);

    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip, 0 when not playing.
    float time() const;

private:
    void Apply();

    std::weak_ptr<Mixer> mixer_;
    bool bound_ = false;
    Ref<AudioClip> clip_;
    Mixer::VoiceSettings settings_;
    Mixer::VoiceId voice_ = 0;
};

}  // namespace engine
