#pragma once
// The trigger for a rule that hears only the hero's change of a component that every unit of a battle puts back
// each frame (its velocity, its fading hit flash): taken on the hero's own group, the other units' changes never
// reach the rule's collector, where they would be gathered every frame only for its filter to drop them.

#include "ecs/contexts.h"

inline engine::ecs::Trigger HeroAdded(engine::ecs::SlotMatcher slot) {
    return GameMatcher::AllOf({GameMatcher::Player, slot}).Added();
}
