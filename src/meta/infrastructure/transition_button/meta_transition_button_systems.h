#pragma once
// When the village button shows and when it can be pressed: between fights, at the base, from the level the
// village opens at, with no trader panel or settings open and the main game camera live.

#include "ecs/ecs.h"

namespace engine {
class World;
}
class MetaConfig;
class MetaBattlePassConfig;

namespace MetaInfrastructure::UI::Systems {

class UISystems final : public engine::ecs::Feature {
public:
    UISystems(Contexts& contexts, const MetaConfig& config, const MetaBattlePassConfig& pass,
              const engine::World& world);
};

}  // namespace MetaInfrastructure::UI::Systems
