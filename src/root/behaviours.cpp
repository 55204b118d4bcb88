#include "root/behaviours.h"

#include "ads/interstitial/interstitial_count_down.h"
#include "ads/rewarded/animal_transport_offer_view.h"
#include "ads/rewarded/player_bonus_views.h"
#include "core/app/boot_label.h"
#include "core/app/game_core.h"
#include "core/app/preview_scene.h"
#include "core/views/core_behaviours.h"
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
#include "game/levels/level_behaviours.h"
#include "game/levels/tutorial/tutorial_behaviours.h"
#include "game/player/player_behaviours.h"
#include "game/trade/panel/price_panel_view.h"
#include "game/trade/panel/ui_buffs_info.h"
#include "game/trade/panel/vendor_buff_button_view.h"
#include "game/trade/panel/vendor_panel_views.h"
#include "game/trade/shop/preview_views.h"
#include "game/trade/shop/shop_views.h"
#include "game/trade/shop/skin_shop_button.h"
#include "game/trade/shop/skin_trader_view.h"
#include "game/trade/trader/trader_views.h"
#include "game/units/bots/allied_behaviours.h"
#include "game/units/unit_behaviours.h"
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier.h"
#include "meta/infrastructure/transition_button/meta_transition_button.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"
#include "meta/scene/meta_scene_behaviours.h"
#include "services/advertising/fake_adv_canvas.h"
#include "services/consent/gdpr_window_controller.h"
#include "services/consent/user_consent_dialog.h"
#include "ui/ui_behaviours.h"

void RegisterGameBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<PreviewScene>("PreviewScene");
    registry.Register<BootLabel>("BootLabel");
    registry.Register<GameCore>("GameCore");
    RegisterCoreBehaviours(registry);
    // Each feature's views and markers, by the type names scene data gives them.
    RegisterUnitBehaviours(registry);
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
    RegisterTutorialBehaviours(registry);
    registry.Register<MultiplierElement>("MultiplierElement");
    registry.Register<MetaCurrencyMultiplier>("MetaCurrencyMultiplier");
    registry.Register<MetaTransitionButton>("MetaTransitionButton");
    registry.Register<MetaInfrastructure::Tutorial::TutorialHandView>("TutorialHandView");
    registry.Register<MetaInfrastructure::Tutorial::TutorialMask>("TutorialMask");
    RegisterMetaSceneBehaviours(registry);
    registry.Register<Lumbrel::GDPRWindowController>("GDPRWindowController");
    registry.Register<Adapters::AdMediation::FakeAdvCanvas>("FakeAdvCanvas");
    registry.Register<InterstitialCountDown>("InterstitialCountDown");
    registry.Register<AnimalTransportOfferView>("AnimalTransportOfferView");
    registry.Register<PlayerBonusCanvas>("PlayerBonusCanvas");
    registry.Register<PlayerBonusItemSet>("PlayerBonusItemSet");
    registry.Register<PlayerBonusOfferTime>("PlayerBonusOfferTime");
    registry.Register<PlayerBonusDuration>("PlayerBonusDuration");
    registry.Register<PlayerBonusItemExplosives>("PlayerBonusItemExplosives");
    registry.Register<PlayerBonusItemWings>("PlayerBonusItemWings");
    registry.Register<PlayerBonusItemDragon>("PlayerBonusItemDragon");
    registry.Register<PlayerBonusItemAura>("PlayerBonusItemAura");
    registry.Register<PlayerBonusItemSword>("PlayerBonusItemSword");
    registry.Register<PlayerBonusItemMagnet>("PlayerBonusItemMagnet");
    registry.Register<PlayerBonusBladeFuryReload>("PlayerBonusBladeFuryReload");
    registry.RegisterMethod("GDPRWindowController.Accept", &Lumbrel::GDPRWindowController::Accept);
    registry.Register<Lumbrel::UserConsentDialog>("UserConsentDialog");
    RegisterLevelBehaviours(registry);
    registry.Register<BaseModelLook>("BaseModelLook");
    registry.Register<BaseView>("BaseView");
    registry.Register<CanvasView>("CanvasView");
    registry.Register<BotLogicAreaView>("BotLogicAreaView");
    registry.Register<FrontBorder>("FrontBorder");
    registry.Register<StartAttackPointView>("StartAttackPointView");
    registry.Register<UpgradeZoneView>("UpgradeZoneView");
    registry.Register<MoneyView>("MoneyView");
    registry.Register<GoldStack>("GoldStack");
    registry.Register<SilverStack>("SilverStack");
    registry.Register<SecondStackView>("SecondStackView");
    registry.Register<ThirdStackView>("ThirdStackView");
    registry.Register<FourthStackView>("FourthStackView");
    registry.Register<FifthStackView>("FifthStackView");
    registry.Register<StarterMoneyStackView>("StarterMoneyStackView");
    registry.Register<ChestMoneyPackView>("ChestMoneyPackView");
    registry.Register<ObjectForChestView>("ObjectForChestView");
    RegisterUiBehaviours(registry);
    RegisterPlayerBehaviours(registry);
    RegisterAlliedUnitBehaviours(registry);
    registry.Register<VendorUIView>("VendorUIView");
    registry.Register<VendorPanelView>("VendorPanelView");
    registry.Register<VendorBuffButtonView>("VendorBuffButtonView");
    registry.Register<VendorBuffDescriptionView>("VendorBuffDescriptionView");
    registry.Register<VendorUIRewardButton>("VendorUIRewardButton");
    registry.RegisterMethod("VendorUIRewardButton.ClickToVendorReward", &VendorUIRewardButton::ClickToVendorReward);
    registry.Register<PricePanelView>("PricePanelView");
    registry.Register<UiBuffsInfo>("UIBuffsInfo");
    registry.Register<UiBuffElement>("UiBuffElement");
    registry.Register<SkinUIVendorActivateView>("SkinUIVendorActivateView");
    registry.Register<SkinShopButton>("SkinShopButton");
    RegisterShopBehaviours(registry);
    registry.Register<TraderView>("TraderView");
    registry.Register<TraderBuffButtonView>("TraderBuffButtonView");
    registry.Register<PointsForSpawnView>("PointsForSpawnView");
    registry.Register<TraderNewView>("TraderNewView");
    registry.Register<VendorActivateView>("VendorActivateView");
    registry.Register<UITraderMessageScreen>("UITraderMessageScreen");
}
