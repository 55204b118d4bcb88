#pragma once
// Whether a fighter stands in its warden form, which takes blows on its own health and fights by its own rules.

#include "ecs/contexts.h"

inline bool InWardenForm(GameEntity e) {
    return e.hasWardenActive() && e.wardenActive().value;
}
