#pragma once
// The names under which scene data places the hero's views and markers.

namespace engine {
class BehaviourRegistry;
}

void RegisterPlayerBehaviours(engine::BehaviourRegistry& registry);
