#pragma once
// The base's views and markers by the names scenes and templates use: its buildings, zones, wait areas, the
// launcher and the air strike, the storage, the villagers' chests and the coins.

namespace engine {
class BehaviourRegistry;
}

void RegisterBaseBehaviours(engine::BehaviourRegistry& registry);
