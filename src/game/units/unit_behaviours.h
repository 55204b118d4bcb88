#pragma once
// The units' views and markers by the names templates use: bodies, weapons, enemies, the dragon, villagers, the
// allied bots and animals, their animator wrappers and the path-finding bridge.

namespace engine {
class BehaviourRegistry;
}

void RegisterUnitBehaviours(engine::BehaviourRegistry& registry);
