#pragma once
// The allied side's views and markers, by the names scenes and templates use.

namespace engine {
class BehaviourRegistry;
}

void RegisterAlliedUnitBehaviours(engine::BehaviourRegistry& registry);
