#include "meta/scene/meta_systems.h"

#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "meta/scene/buildings/building_systems.h"
#include "meta/scene/camera/meta_camera_systems.h"
#include "meta/scene/interface/meta_shell_systems.h"

namespace {

// The village's windows and buttons.
class MetaInterfaceSystems final : public Feature {
public:
    MetaInterfaceSystems(Contexts& contexts, engine::TweenManager& tweens) {
        Add(meta_shell::MetaInfoPanelInitializationReacting(contexts.game, contexts.meta));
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
    Add(meta_shell::HardCurrencyAmountChangeReacting(game, meta));
    Add(meta_shell::MetaCurrencyAmountChangeReacting(game, meta));
    Add<MetaInterfaceSystems>(contexts, settings.tweens);
    Add<MetaBuildingsSystems>(contexts, settings.config, settings.world);
    Add(meta_shell::MetaLoadingReacting(game, meta));
    Add(meta_shell::MetaUnloadingReacting(game, meta, settings.tweens));
    Add<MetaEventSystems>(meta);
    Add<MetaCleanupSystems>(meta);
}
