/*
 * Puts together the village's services for the game scene by adding each system or group of
 * systems to one feature, handing each just the contexts and settings it works with.
 */
#include "meta/infrastructure/meta_infrastructure_systems.h"

#include "game/units/villagers/village_bookkeeping.h"
#include "meta/infrastructure/battle_pass_track.h"
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier_systems.h"
#include "meta/infrastructure/transition_button/meta_transition_button_systems.h"
#include "meta/infrastructure/tutorial/meta_tutorial_systems.h"
#include "meta/infrastructure/village_income.h"

// The settings are a bundle of references, and systems made here keep some of them, such as the
// configs and the clock. The struct may go after this call, but the objects behind it must outlive
// the feature.
MetaInfrastructureSystems::MetaInfrastructureSystems(Contexts& contexts, const MetaInfrastructureSettings& settings) {
    Add(MakeSettledVillagerDataChangeReactingSystem(contexts.game, contexts.meta));
    Add<MetaInfrastructure::Tutorial::Systems::MetaTutorialSystems>(contexts, settings.config);
    Add(MakeMetaImprovementsProcessingSystem(contexts.game, settings.config));
    Add(MakeMetaImprovementsChangeReactingSystem(contexts.game));
    Add<MetaCurrencyMultiplierSystems>(contexts, settings.config, settings.clock);
    Add(MakeBattlePassUserDataInitializationSystem(contexts.game, settings.battlePass));
    Add<MetaBuildingIncomeSystems>(contexts.game, contexts.meta, settings.config, settings.dates, settings.clock);
    Add<MetaInfrastructure::UI::Systems::UISystems>(contexts, settings.config, settings.battlePass, settings.world);
}
