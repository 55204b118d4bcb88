/*
 * Passes a particle effect's stop on to any number of handlers, each held under a token. Awake
 * hooks the holder to the effect on its own object; without one, handlers run only if
 * OnParticleSystemStopped is called directly.
 */
#include "core/views/particle_system_callback_holder.h"

#include "engine/particles/particle_effect.h"

int ParticleSystemCallbackHolder::AddCallback(Handler handler) {
    const int token = nextToken_++;
    callbacks_.emplace(token, std::move(handler));
    return token;
}

void ParticleSystemCallbackHolder::RemoveCallback(int token) {
    callbacks_.erase(token);
}

void ParticleSystemCallbackHolder::OnParticleSystemStopped() {
    // Iterating a copy lets a handler add or remove callbacks; one removed midway still runs this
    // time.
    const auto present = callbacks_;
    for (const auto& [token, handler] : present)
        if (handler)
            handler();
}

void ParticleSystemCallbackHolder::Awake() {
    auto* effect = object().GetBehaviour<engine::ParticleEffect>();
    if (effect == nullptr)
        return;
    engine::Ref<ParticleSystemCallbackHolder> self(this);
    effect->SetStoppedCallback([self] {
        if (ParticleSystemCallbackHolder* live = self.get())
            live->OnParticleSystemStopped();
    });
}
