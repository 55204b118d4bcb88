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
    playing_.push_back(effect.playing_ ? 1 : 0);
}

void ParticleManager::MarkPlaying(const ParticleEffect& effect) {
    auto found = std::find(effects_.begin(), effects_.end(), &effect);
    if (found != effects_.end())
        playing_[static_cast<std::size_t>(found - effects_.begin())] = 1;
}

void ParticleManager::Unregister(ParticleEffect& effect) {
    auto found = std::find(effects_.begin(), effects_.end(), &effect);
    if (found == effects_.end())
        return;
    const auto at = found - effects_.begin();
    // During an update a hole keeps the walk valid; it is closed when the update ends.
    if (updating_) {
        *found = nullptr;
        playing_[static_cast<std::size_t>(at)] = 0;
        ++holes_;
    } else {
        effects_.erase(found);
        playing_.erase(playing_.begin() + at);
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
        // A stopped effect has nothing to step; its settings were taken when it woke, before it came here.
        if (playing_[i] == 0)
            continue;
        ParticleEffect* e = effects_[i];
        try {
            e->Step(e->settings_.unscaledTime ? unscaledDelta : scaledDelta);
        } catch (const std::exception& error) {
            if (onError_)
                onError_(error, *e);
            else
                Log::Exception(error, "stopped callback of the particle effect on '" + e->object().name() + "'");
        }
        // Its stopped callback may have let it go, or played it again.
        playing_[i] = effects_[i] != nullptr && effects_[i]->playing_ ? 1 : 0;
    }
    updating_ = false;
    if (holes_ > 0) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < effects_.size(); ++i)
            if (effects_[i] != nullptr) {
                effects_[kept] = effects_[i];
                playing_[kept++] = playing_[i];
            }
        effects_.resize(kept);
        playing_.resize(kept);
        holes_ = 0;
    }
}

}  // namespace engine
