/*
 * Fills the registry through which scene data finds behaviour types by name. One function does it
 * all: some types are registered here directly, while larger features add theirs through functions
 * of their own. It holds no state, and Application::Create calls it before Boot loads the first
 * scene, so the names are known by the time that scene is read.
 */
#include "root/behaviours.h"

#include "ads/interstitial/interstitial_count_down.h"
#include "ads/rewarded/animal_transport_offer_view.h"
#include "ads/rewarded/player_bonus_views.h"
#include "core/app/boot_label.h"
#include "core/app/game_core.h"
#include "core/app/preview_scene.h"
#include "core/views/core_behaviours.h"
#include "engine/scene/behaviour_registry.h"
#include "game/base/base_behaviours.h"
#include "game/levels/level_behaviours.h"
#include "game/player/player_behaviours.h"
#include "game/trade/trade_behaviours.h"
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
    // The string is the key that data uses, and the compiler does not tie it to the class. If the
    // class is renamed, the string has to stay as it is, or the data must change with it.
    registry.Register<PreviewScene>("PreviewScene");
    registry.Register<BootLabel>("BootLabel");
    registry.Register<GameCore>("GameCore");
    RegisterCoreBehaviours(registry);
    // Each feature's views and markers, by the type names scene data gives them.
    RegisterUnitBehaviours(registry);
    // A new view of a feature that has such a function belongs inside that function; only types
    // without one are listed here.
    RegisterBaseBehaviours(registry);
    registry.Register<MultiplierElement>("MultiplierElement");
    registry.Register<MetaCurrencyMultiplier>("MetaCurrencyMultiplier");
    registry.Register<MetaTransitionButton>("MetaTransitionButton");
    // Keys leave out the namespace, so this type is plain "TutorialHandView" in data. Two classes
    // of the same name in different namespaces would therefore need different keys.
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
    // This registers a method, not a type, under a key made of the type's registered name, a dot
    // and the method's name. Renaming Accept in C++ leaves the key untouched, so data that names
    // it keeps working.
    registry.RegisterMethod("GDPRWindowController.Accept", &Lumbrel::GDPRWindowController::Accept);
    registry.Register<Lumbrel::UserConsentDialog>("UserConsentDialog");
    RegisterLevelBehaviours(registry);
    RegisterUiBehaviours(registry);
    RegisterPlayerBehaviours(registry);
    RegisterTradeBehaviours(registry);
}
