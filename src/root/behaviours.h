#pragma once
// Every behaviour type that scene and template files may name.

namespace engine {
class BehaviourRegistry;
}

void RegisterGameBehaviours(engine::BehaviourRegistry& registry);
