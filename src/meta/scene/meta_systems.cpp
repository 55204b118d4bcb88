/*
 * Puts the village's rules together in the order they run in a frame. Shell, camera, villager,
 * building, battle pass, income, tutorial and offer rules come first, then loading and unloading,
 * and last the debug, event and cleanup systems. Data passes between them through the contexts, so
 * moving a line can delay an effect by a frame.
 */
#include "meta/scene/meta_systems.h"

#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "meta/scene/battle_pass/battle_pass_systems.h"
#include "meta/scene/buildings/building_systems.h"
#include "meta/scene/camera/meta_camera_systems.h"
#include "meta/scene/debug/meta_debug.h"
#include "meta/scene/income/income_systems.h"
#include "meta/scene/interface/meta_shell_systems.h"
#include "meta/scene/offers/offer_systems.h"
#include "meta/scene/tutorial/village_tutorial_systems.h"
#include "meta/scene/villagers/villager_systems.h"
#include "meta/scene/windows/building_window_systems.h"

namespace {

// The village's windows and buttons.
class MetaInterfaceSystems final : public engine::ecs::Feature {
public:
    MetaInterfaceSystems(Contexts& contexts, const MetaConfig& config, engine::TweenManager& tweens,
                         engine::World& world) {
        Add(meta_shell::MakeMetaInfoPanelInitializationReacting(contexts.game, contexts.meta));
        Add(meta_windows::MakeMetaBuildingInfoOpenRequestReacting(contexts.meta, world));
        Add(meta_windows::MakeMetaBuildingInfoCloseRequestReacting(contexts.meta, world));
        Add(meta_windows::MakeMetaBuildingUpgradeWindowProcessing(contexts.meta, config, world));
        Add(meta_windows::MakeMetaBuildingCameraUpdate(contexts.meta, config));
        Add(meta_shell::MakeMetaExitButtonInteractable(contexts.adv, contexts.meta));
        // Added after the advert rule, so when both act in one pass the lock is written last and
        // the button stays held.
        Add(meta_shell::MakeMetaExitButtonLockOnVillagerOfferClick(contexts.meta, tweens));
    }
};

}  // namespace

// The systems keep references to the contexts and to what the settings refer to, so these must
// live as long as the feature does.
MetaSystems::MetaSystems(Contexts& contexts, MetaSystemsSettings settings) {
    GameContext& game = contexts.game;
    MetaContext& meta = contexts.meta;
    Add(meta_shell::MakeSettledVillagersUpdateRequestReacting(game, meta, settings.config));
    Add(meta_shell::MakeSettledVillagerNumberChangeReacting(game, meta));
    const auto& clock = settings.world.service<engine::FrameClock>();
    Add(meta_camera::MakeMetaInputEntityInitialization(meta, settings.config));
    Add(meta_camera::MakeInputHandling(meta, settings.world.service<engine::InputState>()));
    Add(meta_camera::MakeDraggableMetaCameraProcessing(meta, settings.config, clock));
    Add(meta_camera::MakeMetaCameraOffsetChangeReacting(meta, settings.config, clock));
    Add<MetaLifeSimulationSystems>(contexts, settings.config, settings.world);
    Add(meta_shell::MakeHardCurrencyAmountChangeReacting(game, meta));
    Add(meta_shell::MakeMetaCurrencyAmountChangeReacting(game, meta));
    Add<MetaInterfaceSystems>(contexts, settings.config, settings.tweens, settings.world);
    Add<MetaBuildingsSystems>(contexts, settings.config, settings.world);
    Add<BattlePassSystems>(contexts, settings.battlePass, settings.world);
    Add<BuildingIncomeSystems>(contexts, settings.config, settings.tweens);
    Add<Meta::Tutorial::Systems::MetaTutorialSystems>(contexts, settings.config, settings.world);
    Add<OfferSystems>(contexts, settings.config, settings.world);
    // Stands behind the rules that answer its requests, which therefore take them up in a later
    // pass.
    Add(meta_shell::MakeMetaLoadingReacting(game, meta));
    // Clears the Meta context only when the rules above have finished their pass.
    Add(meta_shell::MakeMetaUnloadingReacting(game, meta, settings.tweens));
    Add<MetaDebugSystems>(contexts, settings.config);
    // Follows the rules that replace amounts, so listeners can hear of a change in the frame it
    // was made.
    Add<MetaEventSystems>(meta);
    // Stays last, so that nothing is cleared before the other systems have had their turn.
    Add<MetaCleanupSystems>(meta);
}
