#pragma once
// The level feature's views and markers, by the names scenes and templates use.

namespace engine {
class BehaviourRegistry;
}

void RegisterLevelBehaviours(engine::BehaviourRegistry& registry);
