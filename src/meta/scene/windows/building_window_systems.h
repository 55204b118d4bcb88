#pragma once
// The building windows' rules, members of the village interface in this order: open the info window on a tapped
// building, close it, celebrate a build or upgrade, and frame the chosen building for the window's close-up.

#include <memory>

#include "ecs/ecs.h"

namespace engine {
class World;
}  // namespace engine
class MetaConfig;

namespace meta_windows {
std::unique_ptr<engine::ecs::ISystem> MakeMetaBuildingInfoOpenRequestReacting(MetaContext& meta, engine::World& world);
std::unique_ptr<engine::ecs::ISystem> MakeMetaBuildingInfoCloseRequestReacting(MetaContext& meta, engine::World& world);
std::unique_ptr<engine::ecs::ISystem> MakeMetaBuildingUpgradeWindowProcessing(MetaContext& meta,
                                                                              const MetaConfig& config,
                                                                              engine::World& world);
std::unique_ptr<engine::ecs::ISystem> MakeMetaBuildingCameraUpdate(MetaContext& meta, const MetaConfig& config);

// The footprint-scaled size of the close-up: the base size plus the building's ground area times the factor.
float BuildingCameraSize(const MetaConfig& config, const engine::Vec3& extents);
}  // namespace meta_windows
