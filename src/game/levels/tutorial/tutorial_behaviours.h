#pragma once
// The tutorial's and the guidance's views, registered by name for scenes and templates.

namespace engine {
class BehaviourRegistry;
}

void RegisterTutorialBehaviours(engine::BehaviourRegistry& registry);
