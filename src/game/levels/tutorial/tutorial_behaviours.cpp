/*
 * Ties six view types to the names by which scene data asks for them, so it has to run before
 * anything that uses those names is loaded; a renamed string breaks data that still carries the
 * old one.
 */
#include "game/levels/tutorial/tutorial_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "game/levels/tutorial/arrow_pointer_views.h"
#include "game/levels/tutorial/bonus_tutorial_systems.h"
#include "game/levels/tutorial/locked_place_views.h"

void RegisterTutorialBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<ArrowPointerView>("ArrowPointerView");
    registry.Register<ArrowPointerForBaseView>("ArrowPointerForBaseView");
    registry.Register<VerticalPointerView>("VerticalPointerView");
    registry.Register<LockedPlacesWrapObjectView>("LockedPlacesWrapObjectView");
    registry.Register<FutureStateView>("FutureStateView");
    registry.Register<BonusLevelTutorialTrigger>("BonusLevelTutorialTrigger");
}
