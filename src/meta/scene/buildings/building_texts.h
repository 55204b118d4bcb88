#pragma once
// What a building's window says about it: its name, and its description with the effect of its current level
// written in where the text holds a "$".

#include <string>
#include <string_view>

#include "ecs/ecs.h"

class MetaConfig;

namespace meta_buildings {
std::string_view BuildingName(BuildingType type);
std::string_view VillagerName(VillagerType type);
// Throws std::out_of_range (naming "type") for a value outside the seven buildings.
std::string Description(const MetaConfig& config, BuildingType type, int level);
}  // namespace meta_buildings
