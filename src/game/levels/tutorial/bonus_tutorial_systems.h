#pragma once
// The bonus levels' own short tutorial, with its own step on the profile: on the first bonus level the game stops
// in the tutorial zone until the ability button is pressed; from the fourth bonus level on it points at the golem
// key and then at the door's button. It shares the main tutorial's targets and pointers.
//
// The level feature's list registers these, tutorial skipped or not.

#include "core/views/mono_beh_adv.h"
#include "ecs/contexts.h"

class DetectionArea;

namespace engine {
class World;
}

// The preference under which the last bonus step reported to analytics is kept.
inline constexpr const char* kBonusTutorialStepPreference = "tutorial_bonus_index_step";

class BonusTutorialSystems final : public engine::ecs::Feature {
public:
    BonusTutorialSystems(Contexts& contexts, engine::World& world);
};

// The start zone of the bonus tutorial in a bonus level's template.
class BonusLevelTutorialTrigger : public MonoBehAdvGameLevelCleanup {
public:
    engine::Ref<DetectionArea> _detectionArea;
    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
};

// Gives the door's button an entity of its own while the tutorial points at it; the button outlives the link.
class BonusDoorButtonTarget : public MonoBehAdvGame {
public:
    BonusDoorButtonTarget() { isPoolObject = true; }
};
