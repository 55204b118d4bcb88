#pragma once
// Builds the hero's entity once, in the first initialise pass, from its scene view, the start marker, the profile's
// player level and the settings; also the entities of the two coin stacks on its back, of the pig mount and of the
// warden. Its stored record ("zerir") is asked for at once and arrives in the next storage pass.

#include <memory>

#include "ecs/contexts.h"
#include "game/player/hero_settings.h"

namespace engine {
class World;
namespace ecs {
class ISystem;
}
}  // namespace engine

std::unique_ptr<engine::ecs::ISystem> MakePlayerInitializeSystem(GameContext& game, engine::World& world,
                                                                 const HeroSettings& settings);
