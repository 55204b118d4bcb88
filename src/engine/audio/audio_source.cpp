#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

namespace engine {

void AudioSource::Awake() {
    source_.Bind(world().service<AudioSystem>());
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && source_.bound())  // unbound: the missing service was reported when it woke
        source_.Play();
}

void AudioSource::OnDisable() {
    source_.Stop();
}

void AudioSource::OnDestroy() {
    source_.Stop();
}

void AudioSource::Play() {
    if (isActiveAndEnabled() && source_.bound())
        source_.Play();
}

}  // namespace engine
