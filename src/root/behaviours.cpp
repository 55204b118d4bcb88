#include "root/behaviours.h"

#include "ads/interstitial/interstitial_count_down.h"
#include "ads/rewarded/animal_transport_offer_view.h"
#include "ads/rewarded/player_bonus_views.h"
#include "core/app/boot_label.h"
#include "core/app/game_core.h"
#include "core/app/preview_scene.h"
#include "core/views/core_behaviours.h"
#include "engine/scene/behaviour_registry.h"
#include "game/base/base_model_look.h"
#include "game/base/base_view.h"
#include "game/base/buildings/building_registry_view.h"
#include "game/base/canvas_view.h"
#include "game/base/chests/chest_money_pack_view.h"
#include "game/base/front_border.h"
#include "game/base/money/money_stack.h"
#include "game/base/money/money_view.h"
#include "game/base/money/starter_money_stack_view.h"
#include "game/base/zones/start_attack_point_view.h"
#include "game/base/zones/upgrade_zone_view.h"
#include "game/levels/level_behaviours.h"
#include "game/units/unit_behaviours.h"
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier.h"
#include "meta/infrastructure/transition_button/meta_transition_button.h"
#include "meta/infrastructure/tutorial/tutorial_views.h"
#include "services/advertising/fake_adv_canvas.h"
#include "services/consent/gdpr_window_controller.h"
#include "services/consent/user_consent_dialog.h"

void RegisterGameBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<PreviewScene>("PreviewScene");
    registry.Register<BootLabel>("BootLabel");
    registry.Register<GameCore>("GameCore");
    RegisterCoreBehaviours(registry);
    // Each feature's views and markers are registered here as they land.
    RegisterUnitBehaviours(registry);
    RegisterUnitPeerBehaviours(registry);
    registry.Register<MultiplierElement>("MultiplierElement");
    registry.Register<MetaCurrencyMultiplier>("MetaCurrencyMultiplier");
    registry.Register<MetaTransitionButton>("MetaTransitionButton");
    registry.Register<MetaInfrastructure::Tutorial::TutorialHandView>("TutorialHandView");
    registry.Register<MetaInfrastructure::Tutorial::TutorialMask>("TutorialMask");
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
}
