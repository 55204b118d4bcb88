#pragma once
// The weapon level-up effect: a base burst, plus one big-sword burst for each weapon level that has one.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/field_binder.h"

namespace engine {
class ParticleEffect;
}

struct LevelUpVfx {
    engine::Ref<engine::ParticleEffect> baseVfx;
    std::vector<engine::Ref<engine::ParticleEffect>> vfxBigSwords;

    void PlayVFX(int level) const;
    void Bind(engine::FieldBinder& b);
};
