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
class MetaInterfaceSystems final : public Feature {
public:
    MetaInterfaceSystems(Contexts& contexts, const MetaConfig& config, engine::TweenManager& tweens,
                         engine::World& world) {
        Add(meta_shell::MetaInfoPanelInitializationReacting(contexts.game, contexts.meta));
        Add(meta_windows::MetaBuildingInfoOpenRequestReacting(contexts.meta, world));
        Add(meta_windows::MetaBuildingInfoCloseRequestReacting(contexts.meta, world));
        Add(meta_windows::MetaBuildingUpgradeWindowProcessing(contexts.meta, config, world));
        Add(meta_windows::MetaBuildingCameraUpdate(contexts.meta, config));
        Add(meta_shell::MetaExitButtonInteractable(contexts.adv, contexts.meta));
        Add(meta_shell::MetaExitButtonLockOnVillagerOfferClick(contexts.meta, tweens));
    }
};

}  // namespace

MetaSystems::MetaSystems(Contexts& contexts, MetaSystemsSettings settings) {
    GameContext& game = contexts.game;
    MetaContext& meta = contexts.meta;
    Add(meta_shell::SettledVillagersUpdateRequestReacting(game, meta, settings.config));
    Add(meta_shell::SettledVillagerNumberChangeReacting(game, meta));
    const auto& clock = settings.world.service<engine::FrameClock>();
    Add(meta_camera::MetaInputEntityInitialization(meta, settings.config));
    Add(meta_camera::InputHandling(meta, settings.world.service<engine::InputState>()));
    Add(meta_camera::DraggableMetaCameraProcessing(meta, settings.config, clock));
    Add(meta_camera::MetaCameraOffsetChangeReacting(meta, settings.config, clock));
    Add<MetaLifeSimulationSystems>(contexts, settings.config, settings.world);
    Add(meta_shell::HardCurrencyAmountChangeReacting(game, meta));
    Add(meta_shell::MetaCurrencyAmountChangeReacting(game, meta));
    Add<MetaInterfaceSystems>(contexts, settings.config, settings.tweens, settings.world);
    Add<MetaBuildingsSystems>(contexts, settings.config, settings.world);
    Add<BattlePassSystems>(contexts, settings.battlePass, settings.world);
    Add<BuildingIncomeSystems>(contexts, settings.config, settings.tweens);
    Add<Meta::Tutorial::Systems::MetaTutorialSystems>(contexts, settings.config, settings.world);
    Add<OfferSystems>(contexts, settings.config, settings.world);
    Add(meta_shell::MetaLoadingReacting(game, meta));
    Add(meta_shell::MetaUnloadingReacting(game, meta, settings.tweens));
    Add<MetaDebugSystems>(contexts, settings.config);
    Add<MetaEventSystems>(meta);
    Add<MetaCleanupSystems>(meta);
}
