#pragma once
// The reward track's window in the village (the track itself is the game scene's, see battle_pass_track.h): it
// fills the window with a row per pair, refreshes which rewards are locked, ready or claimed, opens and closes
// it, and pays a claim in the frame it is made.

#include "ecs/ecs.h"

namespace engine {
class World;
}  // namespace engine
class MetaBattlePassConfig;

class BattlePassSystems final : public engine::ecs::Feature {
public:
    BattlePassSystems(Contexts& contexts, const MetaBattlePassConfig& config, engine::World& world);
};
