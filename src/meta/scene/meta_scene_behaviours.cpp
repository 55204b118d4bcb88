/*
 * Pairs each view class of the village with the text name by which a scene can ask for it. It
 * pulls in the view headers of all the village's areas because registering a class needs its full
 * definition, which keeps that dependency out of the short header.
 */
#include "meta/scene/meta_scene_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "meta/scene/battle_pass/battle_pass_views.h"
#include "meta/scene/buildings/building_views.h"
#include "meta/scene/camera/meta_camera_views.h"
#include "meta/scene/debug/meta_debug.h"
#include "meta/scene/income/income_views.h"
#include "meta/scene/interface/meta_interface_views.h"
#include "meta/scene/meta_core.h"
#include "meta/scene/meta_views.h"
#include "meta/scene/offers/offer_views.h"
#include "meta/scene/tutorial/village_tutorial_views.h"
#include "meta/scene/villagers/villager_views.h"
#include "meta/scene/windows/building_window_views.h"

// Has to run before a village scene is loaded, so that the names are known when its objects are
// built. The strings are the link to the scene data: renaming a class in code leaves them valid,
// while changing a string also means changing the scenes that use it. Each name appears once here
// and at present equals its class name.
void RegisterMetaSceneBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<MetaCore>("MetaCore");
    registry.Register<MetaRootSchema>("MetaRootSchema");
    registry.Register<MetaCanvasView>("MetaCanvasView");
    registry.Register<MetaElement>("MetaElement");
    registry.Register<MetaGameElement>("MetaGameElement");
    // A base class has its own entry and does not stand in for its descendants: InfoPanel,
    // MetaExitButton and the income views derive from this one and are still registered
    // separately. A new view needs its own line too.
    registry.Register<MetaInterfaceElement>("MetaInterfaceElement");
    registry.Register<InfoPanel>("InfoPanel");
    registry.Register<MetaExitButton>("MetaExitButton");
    registry.Register<MetaLoadingScreen>("MetaLoadingScreen");
    registry.Register<MetaBuildingView>("MetaBuildingView");
    registry.Register<MetaBuildingInterface>("MetaBuildingInterface");
    registry.Register<BuildingCamera>("BuildingCamera");
    registry.Register<MetaGameCamera>("MetaGameCamera");
    registry.Register<MetaUiCamera>("MetaUiCamera");
    registry.Register<MetaGroundView>("MetaGroundView");
    registry.Register<MetaBuildingInfoView>("MetaBuildingInfoView");
    registry.Register<MetaBuildingUpgradeWindow>("MetaBuildingUpgradeWindow");
    registry.Register<BuildingIncomeWindow>("BuildingIncomeWindow");
    registry.Register<BuildingIncomeWindowOpenButton>("BuildingIncomeWindowOpenButton");
    registry.Register<BattlePassView>("BattlePassView");
    registry.Register<BattlePassOpenButton>("BattlePassOpenButton");
    registry.Register<BattlePassRewardPairView>("BattlePassRewardPairView");
    registry.Register<BattlePassRewardView>("BattlePassRewardView");
    registry.Register<BattlePassVipRewardView>("BattlePassVipRewardView");
    registry.Register<MetaTutorialHandView>("MetaTutorialHandView");
    registry.Register<MetaTutorialMask>("MetaTutorialMask");
    registry.Register<MetaVillagersContainer>("MetaVillagersContainer");
    registry.Register<PatrolCheckPointContainer>("PatrolCheckPointContainer");
    registry.Register<PatrolRoutine>("PatrolRoutine");
    registry.Register<PatrolCheckPoint>("PatrolCheckPoint");
    registry.Register<MetaVillagerView>("MetaVillagerView");
    registry.Register<OfferingVillagerView>("OfferingVillagerView");
    registry.Register<VillagerOfferConfirmationWindow>("VillagerOfferConfirmationWindow");
    registry.Register<MetaDebugScreen>("MetaDebugScreen");
}
