#pragma once
// The village's own rules, in running order, rebuilt at each visit.

#include "ecs/ecs.h"

namespace engine {
class TweenManager;
class World;
}  // namespace engine
class MetaConfig;
class MetaBattlePassConfig;

struct MetaSystemsSettings {
    const MetaConfig& config;
    const MetaBattlePassConfig& battlePass;
    engine::TweenManager& tweens;
    engine::World& world;
};

class MetaSystems final : public engine::ecs::Feature {
public:
    MetaSystems(Contexts& contexts, MetaSystemsSettings settings);
};
