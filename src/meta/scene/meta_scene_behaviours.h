#pragma once
// Names the village scene's views for the scene loader.

namespace engine {
class BehaviourRegistry;
}

void RegisterMetaSceneBehaviours(engine::BehaviourRegistry& registry);
