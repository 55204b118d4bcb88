/*
 * Binds the audio settings to named fields and turns a sound setting into a request entity in the
 * audio context. Nothing plays here: the request carries the clip and its settings, and the audio
 * systems pick it up from the context.
 */
#include "core/audio/audio_config.h"

#include "engine/audio/audio_clip.h"
#include "engine/scene/field_binder.h"

void AudioConfig::SoundClip::Bind(engine::FieldBinder& binder) {
    binder.Field("clip", clip);
    binder.Field("volume", volume);
    binder.Field("pitch", pitch);
    binder.Field("loop", loop);
}

void AudioConfig::Bind(engine::FieldBinder& binder) {
    binder.Field("buttonSound", buttonSound);
    binder.Field("mainThemeMusic", mainThemeMusic);
    binder.Field("fadeInTime", fadeInTime);
    binder.Field("fadeInVolume", fadeInVolume);
    binder.Field("fadeOutTime", fadeOutTime);
    binder.Field("fadeOutVolume", fadeOutVolume);
    binder.Field("winMusic", winMusic);
    binder.Field("failMusic", failMusic);
    binder.Field("masterVolume", masterVolume);
}

AudioEntity AudioConfig::CreateSound(AudioContext& audio, const SoundClip& soundClip, float delayPlay,
                                     double gameTime) {
    AudioEntity e = audio.CreateEntity();
    e.AddRequestPlaySound(soundClip.clip);
    e.AddVolume(soundClip.volume);
    e.AddPitch(soundClip.pitch);
    e.isLoop(soundClip.loop);
    // The component holds a deadline, not a length: a delay of 0.5 at game time 12 stores 12.5.
    // Without a delay it is left off, and gameTime goes unused.
    if (delayPlay > 0)
        e.AddDelayPlay(static_cast<float>(gameTime + delayPlay));
    return e;
}

AudioEntity AudioConfig::ButtonSound(AudioContext& audio, float delay, double gameTime) const {
    return CreateSound(audio, buttonSound, delay < 0 ? 0.0f : delay, gameTime);
}
