#include "core/views/particle_system_callback_holder.h"

int ParticleSystemCallbackHolder::AddCallback(Handler handler) {
    const int token = nextToken_++;
    callbacks_.emplace(token, std::move(handler));
    return token;
}

void ParticleSystemCallbackHolder::RemoveCallback(int token) {
    callbacks_.erase(token);
}

void ParticleSystemCallbackHolder::OnParticleSystemStopped() {
    const auto present = callbacks_;
    for (const auto& [token, handler] : present)
        if (handler)
            handler();
}
