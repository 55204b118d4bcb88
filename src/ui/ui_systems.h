#pragma once
// The interface's rules, in the order they run inside the gameplay list: the root that binds the scene's
// screens and widgets, then the money grid, the attack pad, the health HUD, the progress widgets, the settings
// and the rate-us window. Places that belong to the trader, the shop and the resurrection window are kept in
// their order for those features to fill.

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
    // Filled once the shop's offer configs exist; without it the chosen offer costs nothing.
    ShopOfferPrice shopOfferPrice = {};
    // Filled once the level tables exist; without it every level counts as one stage.
    StageCount stageCount = {};
};

class UISystems final : public Feature {
public:
    UISystems(GameContext& game, StateContext& state, UiContext& ui, AdvContext& adv, const UISettings& settings);
};
