#include "engine/audio/sound_source.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_system.h"

namespace engine {

SoundSource::~SoundSource() {
    Stop();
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
    if (voice_ != 0)
        system_->mixer().Change(voice_, settings_);
}

void SoundSource::Play() {
    if (system_ == nullptr)
        throw std::logic_error("a sound source was played before it was bound to an audio system");
    Stop();
    if (AudioClip* clip = clip_.get())
        voice_ = system_->mixer().Play(clip->shared(), settings_);
}

void SoundSource::Stop() {
    if (voice_ == 0)
        return;
    system_->mixer().Stop(voice_);
    voice_ = 0;
}

bool SoundSource::isPlaying() const {
    return voice_ != 0 && system_->mixer().IsPlaying(voice_);
}

float SoundSource::time() const {
    return voice_ == 0 ? 0.0f : static_cast<float>(system_->mixer().Position(voice_));
}

}  // namespace engine
