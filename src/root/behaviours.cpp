#include "root/behaviours.h"

#include "ads/interstitial/interstitial_count_down.h"
#include "ads/rewarded/animal_transport_offer_view.h"
#include "ads/rewarded/player_bonus_views.h"
#include "core/app/boot_label.h"
#include "core/app/game_core.h"
#include "core/app/preview_scene.h"
#include "core/views/core_behaviours.h"
#include "engine/scene/behaviour_registry.h"
#include "game/trade/panel/price_panel_view.h"
#include "game/trade/panel/ui_buffs_info.h"
#include "game/trade/panel/vendor_buff_button_view.h"
#include "game/trade/panel/vendor_panel_views.h"
#include "game/trade/shop/skin_shop_button.h"
#include "game/trade/shop/skin_trader_view.h"
#include "game/trade/trader/trader_views.h"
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
    registry.Register<TraderView>("TraderView");
    registry.Register<TraderBuffButtonView>("TraderBuffButtonView");
    registry.Register<PointsForSpawnView>("PointsForSpawnView");
    registry.Register<TraderNewView>("TraderNewView");
    registry.Register<VendorActivateView>("VendorActivateView");
    registry.Register<UITraderMessageScreen>("UITraderMessageScreen");
}
