#pragma once
// The chests of bonus levels: standing at them, their rewarded advert, their effects (speed, a heal, armour, a cut
// of the enemy squads) and their reset when used up or when the level is left. Also the armour rule that the
// hero's list registers.

#include <memory>

#include "ecs/contexts.h"

class BonusLevelSettingsConfig;

namespace engine {
class FrameClock;
class PreferenceStore;
}  // namespace engine

struct BonusChestServices {
    const BonusLevelSettingsConfig& settings;
    const engine::FrameClock& clock;
    engine::PreferenceStore& prefs;
};

class BonusLevelChestSystems final : public engine::ecs::Feature {
public:
    BonusLevelChestSystems(Contexts& contexts, const BonusChestServices& services);
};

class EventChestSystems final : public engine::ecs::Feature {
public:
    EventChestSystems(Contexts& contexts, const BonusLevelSettingsConfig& settings);
};

// For the hero's list: a main level takes the armour away. (The units' list holds the rule that restores an armour
// level's look once the armour has run out.)
std::unique_ptr<engine::ecs::ISystem> MakeArmorInitializationSystem(Contexts& contexts);
