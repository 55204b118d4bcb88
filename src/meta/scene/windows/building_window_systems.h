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
using SystemPtr = std::unique_ptr<engine::ecs::ISystem>;

SystemPtr MakeMetaBuildingInfoOpenRequestReacting(MetaContext& meta, engine::World& world);
SystemPtr MakeMetaBuildingInfoCloseRequestReacting(MetaContext& meta, engine::World& world);
SystemPtr MakeMetaBuildingUpgradeWindowProcessing(MetaContext& meta, const MetaConfig& config, engine::World& world);
SystemPtr MakeMetaBuildingCameraUpdate(MetaContext& meta, const MetaConfig& config);

// The footprint-scaled size of the close-up: the base size plus the building's ground area times the factor.
float BuildingCameraSize(const MetaConfig& config, const engine::Vec3& extents);
}  // namespace meta_windows
