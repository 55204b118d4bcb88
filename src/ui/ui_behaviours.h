#pragma once
// Registers the interface's views and markers by the names scene data uses.

namespace engine {
class BehaviourRegistry;
}

void RegisterUiBehaviours(engine::BehaviourRegistry& registry);
