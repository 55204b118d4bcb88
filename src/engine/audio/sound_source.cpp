/*
 * Plays one clip as a single mixer voice and passes setting changes on to that voice. The mixer is
 * held weakly and locked for each call, so once it is gone a call does nothing, while the settings
 * stay here for the next Play. A voice id of 0 stands for no voice.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_system.h"

namespace engine {

SoundSource::~SoundSource() {
    Stop();
}

void SoundSource::Bind(AudioSystem& system) {
    // The voice id belongs to the old mixer, so it must be stopped before mixer_ is replaced.
    Stop();
    mixer_ = system.mixerHandle();
    bound_ = true;
}

void SoundSource::SetClip(Ref<AudioClip> clip) {
    if (clip == clip_)
        return;
    Stop();
    clip_ = std::move(clip);
}

void SoundSource::SetLoop(bool loop) {
    settings_.loop = loop;
    Apply();
}

void SoundSource::SetVolume(float volume) {
    settings_.volume = std::clamp(volume, 0.0f, 1.0f);
    Apply();
}

void SoundSource::SetPitch(float pitch) {
    settings_.pitch = pitch;
    Apply();
}

void SoundSource::Apply() {
    if (auto mixer = mixer_.lock(); mixer && voice_ != 0)
        mixer->Change(voice_, settings_);
}

void SoundSource::Play() {
    if (!bound_)
        throw std::logic_error("a sound source was played before it was bound to an audio system");
    Stop();
    auto mixer = mixer_.lock();
    if (AudioClip* clip = clip_.get(); clip != nullptr && mixer)
        voice_ = mixer->Play(clip->shared(), settings_);
}

void SoundSource::Stop() {
    if (voice_ == 0)
        return;
    if (auto mixer = mixer_.lock())
        mixer->Stop(voice_);
    // Cleared even when the mixer is gone, so isPlaying() turns false at once.
    voice_ = 0;
}

bool SoundSource::isPlaying() const {
    auto mixer = mixer_.lock();
    return voice_ != 0 && mixer && mixer->IsPlaying(voice_);
}

float SoundSource::time() const {
    auto mixer = mixer_.lock();
    return voice_ == 0 || !mixer ? 0.0f : static_cast<float>(mixer->Position(voice_));
}

}  // namespace engine
