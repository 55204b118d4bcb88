#pragma once
// What the game scene keeps for the village whether it is loaded or not: the villagers freed in a stage, counted
// as rescued once the stage is won, and the building levels turned into buffs of the allied bots.

#include <vector>

#include "ecs/ecs.h"

class MetaConfig;

// The villagers of one stage of the level table, as the one-time recovery walks it.
struct StageVillagers {
    int LevelNumber = 0;
    int StageNumber = 0;
    std::vector<VillagerType> VillagerTypes;
};

// Registered at the end of the units' villager list: freeing counts a villager, a won stage moves the count to the
// rescued villagers, and once per profile the villagers of the stages already passed are counted.
class VillagerRescueBookkeepingSystems final : public engine::ecs::Feature {
public:
    VillagerRescueBookkeepingSystems(GameContext& game, std::vector<StageVillagers> levelTable);
};

// The settled total, and the building levels as play buffs.
std::unique_ptr<engine::ecs::ISystem> MakeSettledVillagerDataChangeReactingSystem(GameContext& game, MetaContext& meta);
std::unique_ptr<engine::ecs::ISystem> MakeMetaImprovementsProcessingSystem(GameContext& game, const MetaConfig& config);
std::unique_ptr<engine::ecs::ISystem> MakeMetaImprovementsChangeReactingSystem(GameContext& game);
