#pragma once
// The audio source behaviour: a sound source on a scene object.
//
// Promises:
// - Binds to the world's AudioSystem service when it wakes; a world without one is reported as a missing service.
// - With playOnAwake set, it starts its clip each time it is enabled on an active object.
// - Disabling, deactivating or destroying it stops its sound. A source that is not active and enabled does not
//   play: Play() on it does nothing.
// - Everything else is the plain SoundSource's: real time, restart on Play, stop on a clip change.

#include "engine/audio/sound_source.h"
#include "engine/scene/behaviour.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
    const Ref<AudioClip>& clip() const { return source_.clip(); }
    void SetClip(Ref<AudioClip> clip) { source_.SetClip(std::move(clip)); }
    bool loop() const { return source_.loop(); }
    void SetLoop(bool loop) { source_.SetLoop(loop); }
    float volume() const { return source_.volume(); }
    void SetVolume(float volume) { source_.SetVolume(volume); }
    float pitch() const { return source_.pitch(); }
    void SetPitch(float pitch) { source_.SetPitch(pitch); }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void Play();
    void Stop() { source_.Stop(); }
    bool isPlaying() const { return source_.isPlaying(); }
    float time() const { return source_.time(); }

    SoundSource& source() { return source_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    unsigned hooks() const override { return kNone; }

private:
    SoundSource source_;
    bool playOnAwake_ = true;
};

// Marks the object that hears the game. Sound here is not positional, so it carries no settings; it names the
// listening object for the code that sets channels up.
class AudioListener final : public Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

}  // namespace engine
