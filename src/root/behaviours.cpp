#include "root/behaviours.h"

#include "core/app/boot_label.h"
#include "core/app/game_core.h"
#include "core/app/preview_scene.h"
#include "core/views/core_behaviours.h"
#include "engine/scene/behaviour_registry.h"
#include "game/base/air_field/air_field_view.h"
#include "game/base/armoury/armoury_parts.h"
#include "game/base/armoury/armoury_view.h"
#include "game/base/bot_spawn/building_model.h"
#include "game/base/bot_spawn/spawn_building_view.h"
#include "game/base/bot_wait_area/bot_wait_area_view.h"
#include "game/base/convertor/convertor_view.h"
#include "game/base/elytra/elytra_markers.h"
#include "game/base/elytra/elytra_views.h"
#include "game/base/launcher/launcher_view.h"
#include "game/base/medical/medical_centre_view.h"
#include "game/base/player_upgrade/player_upgrade_zone_view.h"
#include "game/base/storage/storage_view.h"
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier.h"
#include "meta/infrastructure/transition_button/meta_transition_button.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"

void RegisterGameBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<PreviewScene>("PreviewScene");
    registry.Register<BootLabel>("BootLabel");
    registry.Register<GameCore>("GameCore");
    RegisterCoreBehaviours(registry);
    // Each feature's views and markers are registered here as they land.
    registry.Register<BuildingModel>("BuildingModel");
    registry.Register<ArmouryView>("ArmouryView");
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
    registry.Register<AirFieldView>("AirFieldView");
    registry.Register<MedicalCentreView>("MedicalCentreView");
    registry.Register<MultiplierElement>("MultiplierElement");
    registry.Register<MetaCurrencyMultiplier>("MetaCurrencyMultiplier");
    registry.Register<MetaTransitionButton>("MetaTransitionButton");
    registry.Register<MetaInfrastructure::Tutorial::TutorialHandView>("TutorialHandView");
    registry.Register<MetaInfrastructure::Tutorial::TutorialMask>("TutorialMask");
}
