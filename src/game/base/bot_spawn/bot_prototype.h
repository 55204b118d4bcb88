#pragma once
// The bot a spawn building sends out. The building's setting names a bot template; the unit feature wants a bot
// of that template to read its kind and template name from, so the building keeps one copy that never wakes.

#include "engine/core/object.h"

namespace engine {
class SceneObject;
class SceneTemplate;
}  // namespace engine
class Bot;

// A copy of `botTemplate` below an inactive holder under `owner`, so it takes no part in play; empty when there
// is no template or its root is not a bot.
engine::Ref<Bot> DormantBotOf(engine::SceneObject& owner, const engine::SceneTemplate* botTemplate);
