#pragma once
// The units' views and markers by the names templates use.

namespace engine {
class BehaviourRegistry;
}

void RegisterUnitBehaviours(engine::BehaviourRegistry& registry);
// The path bridge, the animator wrapper and the allied kinds in the shape the unit model uses them.
