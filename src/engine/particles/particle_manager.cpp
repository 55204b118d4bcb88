#include "engine/particles/particle_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/particles/particle_effect.h"

namespace engine {

ParticleManager::~ParticleManager() {
    for (ParticleEffect* e : effects_)
        if (e != nullptr)
            e->manager_ = nullptr;
}

void ParticleManager::Register(ParticleEffect& effect) {
    effects_.push_back(&effect);
}

void ParticleManager::Unregister(ParticleEffect& effect) {
    auto found = std::find(effects_.begin(), effects_.end(), &effect);
    if (found == effects_.end())
        return;
    // During an update a hole keeps the walk valid; it is closed when the update ends.
    if (updating_) {
        *found = nullptr;
        ++holes_;
    } else {
        effects_.erase(found);
    }
}

std::uint32_t ParticleManager::NextSeed() {
    // A Weyl sequence: distinct, well spread seeds.
    nextSeed_ += 0x9E3779B9u;
    return nextSeed_ != 0 ? nextSeed_ : 1;
}

void ParticleManager::Update(float scaledDelta, float unscaledDelta) {
    updating_ = true;
    std::size_t n = effects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        ParticleEffect* e = effects_[i];
        // A stopped effect has nothing to step; its settings were taken when it woke, before it came here.
        if (e == nullptr || !e->playing_)
            continue;
        try {
            e->Step(e->settings_.unscaledTime ? unscaledDelta : scaledDelta);
        } catch (const std::exception& error) {
            if (onError_)
                onError_(error, *e);
            else
                Log::Exception(error, "stopped callback of the particle effect on '" + e->object().name() + "'");
        }
    }
    updating_ = false;
    if (holes_ > 0) {
        std::erase(effects_, nullptr);
        holes_ = 0;
    }
}

}  // namespace engine
