#pragma once
// Small reads that every tutorial rule shares: the profile's tutorial state, the running level and its targets.

#include "core/common/current_game.h"
#include "core/common/entity_position.h"
#include "ecs/ecs.h"

namespace engine {
class PreferenceStore;
}

namespace tutorial {

// The profile, when it exists and still plays the main tutorial.
bool MainTutorialRunning(GameEntity profile);
bool BonusTutorialRunning(GameEntity profile);
int MainStep(GameEntity profile);

// Every target loses its mark.
void ClearTargets(GameContext& game);

// The analytics report of a step: the preference keeps the last step reported, -1 before the first.
void ReportStep(GameEntity profile, engine::PreferenceStore& prefs, const char* key, int step);

}  // namespace tutorial
