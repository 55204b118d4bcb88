/*
 * Ties each behaviour class of the hero to the name by which scene data refers to it. The strings
 * are part of that data's format: a class may be renamed freely, but its string has to stay as
 * long as scenes use it.
 */
#include "game/player/player_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "game/player/ability/ability_button.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/projectiles/projectile_views.h"
#include "game/player/view/armor_view.h"
#include "game/player/view/player_personal_ui.h"
#include "game/player/view/player_start_point.h"
#include "game/player/view/player_view.h"
#include "game/player/warden/warden_animation.h"
#include "game/player/warden/warden_dungeon_view.h"
#include "game/player/warden/warden_view.h"

void RegisterPlayerBehaviours(engine::BehaviourRegistry& registry) {
    // The class is a template argument, so its full definition must be included above; a forward
    // declaration would not do for a new entry.
    registry.Register<PlayerView>("PlayerView");
    registry.Register<PlayerStartPoint>("PlayerStartPoint");
    registry.Register<ArmorView>("ArmorView");
    registry.Register<PlayerPersonalUI>("PlayerPersonalUI");
    registry.Register<WardenView>("WardenView");
    registry.Register<WardenAnimation>("WardenAnimation");
    registry.Register<PigTransportView>("PigTransportView");
    registry.Register<Arrow>("Arrow");
    registry.Register<Flask>("Flask");
    registry.Register<Fireball>("Fireball");
    registry.Register<GhastSpit>("GhastSpit");
    registry.Register<AbilityButton>("AbilityButton");
    registry.Register<WardenDungeonView>("WardenDungeonView");
}
