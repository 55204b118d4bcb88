#pragma once
// Whether an entity's SetActive switch is on; an entity without the switch counts as off. Game, village and
// interface entities all carry it.

template <class Entity>
bool SetActiveOn(Entity e) {
    return e.hasSetActive() && e.setActive().value;
}
