#include "root/behaviours.h"

#include "core/app/boot_label.h"
#include "core/app/game_core.h"
#include "core/app/preview_scene.h"
#include "core/views/core_behaviours.h"
#include "engine/scene/behaviour_registry.h"
#include "game/units/bots/allied_behaviours.h"
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier.h"
#include "meta/infrastructure/transition_button/meta_transition_button.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"

void RegisterGameBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<PreviewScene>("PreviewScene");
    registry.Register<BootLabel>("BootLabel");
    registry.Register<GameCore>("GameCore");
    RegisterCoreBehaviours(registry);
    // Each feature's views and markers are registered here as they land.
    registry.Register<MultiplierElement>("MultiplierElement");
    registry.Register<MetaCurrencyMultiplier>("MetaCurrencyMultiplier");
    registry.Register<MetaTransitionButton>("MetaTransitionButton");
    registry.Register<MetaInfrastructure::Tutorial::TutorialHandView>("TutorialHandView");
    registry.Register<MetaInfrastructure::Tutorial::TutorialMask>("TutorialMask");
    RegisterAlliedUnitBehaviours(registry);
}
