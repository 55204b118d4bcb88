#pragma once
// The level feature's views and markers, by the names scenes and templates use, with the ground's looks and the
// tutorial's pointers.

namespace engine {
class BehaviourRegistry;
}

void RegisterLevelBehaviours(engine::BehaviourRegistry& registry);
