/*
 * Builds a sleeping copy of a bot template under an inactive holder and hands back a reference to
 * its bot, or an empty one when any step cannot be met.
 */
#include "game/base/bot_spawn/bot_prototype.h"

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/units/bots/bot_views.h"

engine::Ref<Bot> DormantBotOf(engine::SceneObject& owner, const engine::SceneTemplate* botTemplate) {
    if (botTemplate == nullptr)
        return {};
    engine::World& world = owner.world();
    auto* loader = world.TryService<engine::SceneLoader>();
    if (loader == nullptr)
        return {};
    // Behaviours wake only once active in the hierarchy, so nothing below the holder ever runs.
    engine::SceneObject& holder = world.CreateObject("BotPrefab", &owner.transform());
    // Must come before Instantiate: a copy placed under an active holder could wake.
    holder.SetActive(false);
    engine::SceneObject& copy = loader->Instantiate(*botTemplate, &holder.transform());
    Bot* bot = copy.GetBehaviour<Bot>();
    if (bot == nullptr) {
        // The copy hangs below the holder, so removing the holder drops both.
        world.Destroy(holder);
        return {};
    }
    return engine::Ref<Bot>(bot);
}
