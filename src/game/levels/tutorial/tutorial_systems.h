#pragma once
// The new player's tutorial on the main levels: one step on the profile, moved on by what happens in play, and the
// pointers that show the step's target. A step machine turns the step into a target; the step conditions watch the
// game and mark a step complete or set it outright; the pointers follow whatever carries TargetPoint.
//
// Registered first among the gameplay systems, and only while the tutorial is not skipped.

#include "ecs/contexts.h"

class TutorialConfig;

namespace engine {
class World;
}

// The preference under which the last step reported to analytics is kept.
inline constexpr const char* kTutorialStepPreference = "tutorial_index_step";

// The main levels the lessons play on: the money, the first building and the flag on the first; the launcher and
// the freed villager on the next. The airport's lesson plays where its template opens it.
inline constexpr int kFirstLessonsLevel = 0;
inline constexpr int kLauncherLessonLevel = 1;

class TutorialSystems final : public engine::ecs::Feature {
public:
    TutorialSystems(Contexts& contexts, const TutorialConfig& config, engine::World& world);
};
