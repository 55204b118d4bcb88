#pragma once
// The names under which scene data places the hero's views and markers.

namespace engine {
class BehaviourRegistry;
}

// PlayerView, PlayerStartPoint, ArmorView, WardenView, PigTransportView, Arrow, Flask, Fireball, GhastSpit,
// AbilityButton and WardenDungeonView.
void RegisterPlayerBehaviours(engine::BehaviourRegistry& registry);
