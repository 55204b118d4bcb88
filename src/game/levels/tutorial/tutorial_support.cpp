/*
 * Reads the tutorial state off the profile, clears target marks and decides whether a step still
 * needs reporting.
 */
#include "game/levels/tutorial/tutorial_support.h"

#include "core/common/current_game.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/scene_object.h"

namespace tutorial {

bool MainTutorialRunning(GameEntity profile) {
    return !profile.null() && profile.hasTutorialEnded() && !profile.tutorialEnded().value;
}

bool BonusTutorialRunning(GameEntity profile) {
    return !profile.null() && profile.hasBonusTutorialEnded() && !profile.bonusTutorialEnded().value;
}

// A profile without the component counts as being at step 0; a null profile is not tested for
// here.
int MainStep(GameEntity profile) {
    return profile.hasTutorialCurrentStep() ? profile.tutorialCurrentStep().value : 0;
}

void ClearTargets(GameContext& game) {
    for (GameEntity target : Members(game, GameMatcher::TargetPoint))
        target.isTargetPoint(false);
}

// With 4 stored, step 5 raises the flag and is stored, and a second call with 5 does nothing; the
// initial -1 lets step 0 through.
void ReportStep(GameEntity profile, engine::PreferenceStore& prefs, const char* key, int step) {
    if (!prefs.HasKey(key))
        prefs.SetInt(key, -1);
    if (prefs.GetInt(key) == step)
        return;
    profile.isUserDataSendAnalyticTutorialStepChanged(true);
    prefs.SetInt(key, step);
}

}  // namespace tutorial
