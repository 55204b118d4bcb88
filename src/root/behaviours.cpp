#include "root/behaviours.h"

#include "core/app/boot_label.h"
#include "core/app/game_core.h"
#include "core/app/preview_scene.h"
#include "core/views/core_behaviours.h"
#include "engine/scene/behaviour_registry.h"
#include "game/player/player_behaviours.h"

void RegisterGameBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<PreviewScene>("PreviewScene");
    registry.Register<BootLabel>("BootLabel");
    registry.Register<GameCore>("GameCore");
    RegisterCoreBehaviours(registry);
    // Each feature's views and markers are registered here as they land.
    RegisterPlayerBehaviours(registry);
}
