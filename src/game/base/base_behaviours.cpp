/*
 * Gives the base's behaviour classes their names in the engine's behaviour registry, so that a
 * behaviour named in scene or template data can be matched to its C++ type. The one function does
 * nothing but register and keeps no state of its own. The includes bring in the full class
 * definitions that the registrations are made with, which makes this the place where the otherwise
 * separate parts of the base meet.
 */
#include "game/base/base_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "game/base/air_field/air_field_view.h"
#include "game/base/armoury/armoury_parts.h"
#include "game/base/armoury/armoury_view.h"
#include "game/base/base_model_look.h"
#include "game/base/base_view.h"
#include "game/base/bot_spawn/building_model.h"
#include "game/base/bot_spawn/spawn_building_view.h"
#include "game/base/bot_wait_area/bot_wait_area_view.h"
#include "game/base/buildings/building_registry_view.h"
#include "game/base/canvas_view.h"
#include "game/base/chests/chest_money_pack_view.h"
#include "game/base/convertor/convertor_view.h"
#include "game/base/elytra/elytra_markers.h"
#include "game/base/elytra/elytra_views.h"
#include "game/base/front_border.h"
#include "game/base/launcher/launcher_view.h"
#include "game/base/medical/medical_centre_view.h"
#include "game/base/money/money_stack.h"
#include "game/base/money/money_view.h"
#include "game/base/money/starter_money_stack_view.h"
#include "game/base/player_upgrade/player_upgrade_zone_view.h"
#include "game/base/storage/storage_view.h"
#include "game/base/zones/start_attack_point_view.h"
#include "game/base/zones/upgrade_zone_view.h"

// A new behaviour of the base needs both its include and a line here. The names are plain strings,
// so the compiler does not notice when one stops matching the data after a class is renamed. Each
// name here is spelled like its class and appears once.
void RegisterBaseBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<BaseModelLook>("BaseModelLook");
    registry.Register<BaseView>("BaseView");
    registry.Register<CanvasView>("CanvasView");
    registry.Register<BotLogicAreaView>("BotLogicAreaView");
    registry.Register<FrontBorder>("FrontBorder");
    registry.Register<StartAttackPointView>("StartAttackPointView");
    registry.Register<UpgradeZoneView>("UpgradeZoneView");
    registry.Register<BuildingModel>("BuildingModel");
    registry.Register<ArmouryView>("ArmouryView");
    // ArmouryView finds this part by type on an ingot to reach its hot look. An ingot without it
    // still changes colour in the furnace but never swaps to that look.
    registry.Register<SilverArmouryView>("SilverArmouryView");
    registry.Register<WeaponBox>("WeaponBox");
    registry.Register<BotSpawnPointView>("BotSpawnPointView");
    registry.Register<GolemSpawnBuildingView>("GolemSpawnBuildingView");
    registry.Register<BotWaitAreaView>("BotWaitAreaView");
    registry.Register<BotWaitPositionView>("BotWaitPositionView");
    registry.Register<GolemWaitAreaView>("GolemWaitAreaView");
    registry.Register<PlayerUpgradeZoneView>("PlayerUpgradeZoneView");
    registry.Register<LauncherView>("LauncherView");
    registry.Register<TNTView>("TNTView");
    registry.Register<ElytraAirportView>("ElytraAirportView");
    registry.Register<ElytraGroundTargetCrossView>("ElytraGroundTargetCrossView");
    registry.Register<ElytraPlayerView>("ElytraPlayerView");
    registry.Register<ElytraProjectileView>("ElytraProjectileView");
    registry.Register<ElytraPedestalModelView>("ElytraPedestalModelView");
    registry.Register<FireworkModelView>("FireworkModelView");
    registry.Register<StorageView>("StorageView");
    registry.Register<StorageCounter>("StorageCounter");
    // Views of building kinds that the base never sets up; a template may still hold them.
    registry.Register<ConvertorView>("ConvertorView");
    // These are registered like the rest, so a template that holds one still finds its type by
    // name.
    registry.Register<AirFieldView>("AirFieldView");
    registry.Register<MedicalCentreView>("MedicalCentreView");
    registry.Register<ChestMoneyPackView>("ChestMoneyPackView");
    registry.Register<ObjectForChestView>("ObjectForChestView");
    registry.Register<MoneyView>("MoneyView");
    // Each kind of money stack is a type of its own and needs its own name; registering one does
    // not cover the others.
    registry.Register<GoldStack>("GoldStack");
    registry.Register<SilverStack>("SilverStack");
    registry.Register<SecondStackView>("SecondStackView");
    registry.Register<ThirdStackView>("ThirdStackView");
    registry.Register<FourthStackView>("FourthStackView");
    registry.Register<FifthStackView>("FifthStackView");
    registry.Register<StarterMoneyStackView>("StarterMoneyStackView");
}
