#pragma once
// The interface's rules, in the order they run inside the gameplay list: the root that binds the scene's
// screens and widgets, then the money grid, the attack pad, the health HUD, the trader's message, the progress
// widgets, the elytra counter, the vendor panel's toggles, the game screen's level and kill-all signal, the villager
// markers, the animal's revival, the island map, the resurrection window, the settings, the shop button, the
// animal's ability timer and the rate-us window.

#include "ecs/contexts.h"
#include "ecs/ecs.h"
#include "ui/hud/money_systems.h"
#include "ui/hud/progress_systems.h"

class ConfigsCatalogsManager;
namespace engine {
class FrameClock;
class PreferenceStore;
class World;
}  // namespace engine

// What the interface needs of the run beside the contexts.
struct UISettings {
    engine::World& world;
    engine::PreferenceStore& prefs;
    const ConfigsCatalogsManager& configs;
    const engine::FrameClock& clock;
    // Left empty, the shop's and the level tables' configs answer.
    ShopOfferPrice shopOfferPrice = {};
    StageCount stageCount = {};
};

class UISystems final : public engine::ecs::Feature {
public:
    UISystems(Contexts& contexts, const UISettings& settings);
};
