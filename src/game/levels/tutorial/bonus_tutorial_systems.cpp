/*
 * Runs the bonus levels' tutorial as a chain of reactive systems around one number, the bonus step
 * on the profile, which goes from 1000 to 1007. Events in the level (a zone entered, an ability
 * used, a key taken, a door opened, a flag captured) either set a mark, which raises the step by
 * one, or write a step directly. A write of the step wakes one system that applies its effects:
 * pulsing the ability button, setting target points or ending the tutorial. Time and the joystick
 * are stopped by one system and released by another, so those two must stay in agreement.
 */
#include "game/levels/tutorial/bonus_tutorial_systems.h"

#include <functional>

#include "core/common/current_game.h"
#include "core/common/detection_area.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/levels/doors/door_views.h"
#include "game/levels/tutorial/tutorial_support.h"

void BonusLevelTutorialTrigger::Bind(engine::FieldBinder& b) {
    MonoBehAdvGameLevelCleanup::Bind(b);
    b.Field("_detectionArea", _detectionArea);
}

// The base initialisation runs first; the flag then lets the ability system tell this zone from
// other detection areas. The bounds are read once, here, and a zone without a detection area gets
// none.
void BonusLevelTutorialTrigger::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isBonusLevelTutorialTrigger(true);
    if (DetectionArea* area = _detectionArea.get())
        entity.AddBounds(area->WorldBounds());
}

namespace tutorial {
namespace {

using engine::ecs::Matcher;

constexpr const char* kGolemKey = "golem_key";
constexpr const char* kDoor = "Door";

// A profile with no stored step counts as standing at 1000, the step at which the tutorial zone
// works. The first completed step then stores 1000 + 1 = 1001.
int BonusStep(GameEntity profile) {
    return profile.hasBonusTutorialCurrentStep() ? profile.bonusTutorialCurrentStep().value : 1000;
}
// Counts from zero; a missing value also reads as 0, the first bonus level.
int BonusLevelIndex(GameEntity profile) {
    return profile.hasUserDataBonusLevel() ? profile.userDataBonusLevel().Value : 0;
}

// Switching between main and bonus levels drops the old targets and applies the step of the new kind's tutorial.
class ManageTutorialArrowsReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ManageTutorialArrowsReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataLevelType.Added()), game_(game) {}

private:
    void Execute(GameEntities) override {
        ClearTargets(game_);
        const std::optional<LevelType> type = LevelTypeOf(game_);
        if (!type)
            return;
        GameEntity profile = game_.userDataEntity();
        // Writing the same value back still counts as a change and wakes the step's own system,
        // which sets the targets again: a step of 1005 stays 1005 and points at the door button
        // once more. The test for a stored step keeps the default of 1000 from being written to a
        // profile that has none.
        if (type == LevelType::Bonus && BonusTutorialRunning(profile) && profile.hasBonusTutorialCurrentStep())
            profile.ReplaceBonusTutorialCurrentStep(BonusStep(profile));
        else if (type == LevelType::Main && MainTutorialRunning(profile) && profile.hasTutorialCurrentStep())
            profile.ReplaceTutorialCurrentStep(MainStep(profile));
    }
    GameContext& game_;
};

class IncreaseBonusTutorialStepReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit IncreaseBonusTutorialStepReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::MarkBonusStepAsComplete.Added()), game_(game) {}

private:
    // A mark set outside a bonus level leaves the step as it is.
    bool Filter(GameEntity) const override { return OnBonusLevel(game_); }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        profile.ReplaceBonusTutorialCurrentStep(BonusStep(profile) + 1);
        profile.systemTriggerSaveData(true);
    }
    GameContext& game_;
};

class ChangeBonusTutorialStepReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ChangeBonusTutorialStepReactSystem(GameContext& game, UiContext& ui, engine::World& world)
        : ReactiveSystem(game, GameMatcher::BonusTutorialCurrentStep.Added()), game_(game), ui_(ui), world_(world) {}

private:
    // The step sits on the profile, so the trigger entity is the profile itself. A step written
    // before the game has started is stored, but that write applies no effects.
    bool Filter(GameEntity e) const override { return BonusTutorialRunning(e) && GameStarted(game_); }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null())
            return;
        const int step = BonusStep(profile);
        ReportStep(profile, world_.service<engine::PreferenceStore>(), kBonusTutorialStepPreference, step);
        // Steps 1000 and 1003 have no case: the first waits for the zone, the second is where the
        // ability part rests until a key level writes 1004.
        switch (step) {
            case 1001:
                PulseAbilityButton(true);
                break;
            case 1002:
                PulseAbilityButton(false);
                break;
            case 1004:
                if (GameEntity key = Named(GameMatcher::Key, kGolemKey); !key.null())
                    key.isTargetPoint(true);
                break;
            case 1005:
                // The key was the target until now. Clearing has to come before the door button is
                // marked, or it would drop the new target too.
                ClearTargets(game_);
                PointAtDoorButton();
                break;
            case 1006:
                // Passing false looks for an existing pointer without making one. The pointer's
                // entity is destroyed, not the button it was linked to.
                if (MemberCount(game_, GameMatcher::Door) > 0)
                    if (BonusDoorButtonTarget* target = ButtonTarget(false); target != nullptr && target->linked())
                        target->gameEntity().Destroy();
                ClearTargets(game_);
                // Step 1006 waits for nothing: the mark carries it on to 1007, where the tutorial
                // ends.
                profile.isMarkBonusStepAsComplete(true);
                break;
            case 1007:
                profile.ReplaceBonusTutorialEnded(true);
                break;
            default:
                break;
        }
    }

    void PulseAbilityButton(bool on) {
        // Built once and shared by later calls. The first matching button gets the request; with
        // no match the call does nothing.
        static const Matcher buttons =
            UiMatcher::AllOf({UiMatcher::AbilityButton, UiMatcher::AbilityButtonAnimationSettings,
                              UiMatcher::AbilityButtonCirclesScale});
        auto found = Members(ui_, buttons);
        if (!found.empty())
            found.front().ReplaceAbilityButtonTutorAnimationChangeRequest(on);
    }
    // Gives a null entity when nothing matches, so callers test for that before using the result.
    GameEntity Named(const Matcher& kind, const char* key) {
        for (GameEntity e : Members(game_, kind))
            if (e.hasDataKey() && e.dataKey().value == key)
                return e;
        return {};
    }
    // The door's button object carries the pointer's own entity; made once and reused while it lives. The button
    // is the one the door's view was given, whatever the template calls it.
    BonusDoorButtonTarget* ButtonTarget(bool make) {
        // A missing door, a door without a view and a view without a button all lead to the same
        // null result, which callers take as nothing to point at.
        GameEntity door = Named(GameMatcher::Door, kDoor);
        const DoorView* view = !door.null() && door.hasDoorView() ? door.doorView().value.get() : nullptr;
        engine::SceneObject* button = view != nullptr ? view->DoorButton() : nullptr;
        if (button == nullptr)
            return nullptr;
        auto* target = button->GetBehaviour<BonusDoorButtonTarget>();
        if (target == nullptr && make)
            target = &button->AddBehaviour<BonusDoorButtonTarget>();
        return target;
    }
    void PointAtDoorButton() {
        if (MemberCount(game_, GameMatcher::Door) == 0)
            return;
        BonusDoorButtonTarget* target = ButtonTarget(true);
        if (target == nullptr)
            return;
        // Step 1005 can be applied again, for instance after a switch of level type. The link test
        // lets the first run create the entity and later runs reuse it, so a button does not
        // gather several pointers.
        if (!target->linked())
            target->Init(game_.CreateEntity());
        target->gameEntity().isTargetPoint(true);
    }

    GameContext& game_;
    UiContext& ui_;
    engine::World& world_;
};

// The hero reaches the tutorial zone while enemies remain: time stops until the ability is used.
class BonusAbilityStateTypeReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusAbilityStateTypeReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.Added()), game_(game), ui_(ui) {}

private:
    // The step must be exactly 1000, so entering the zone at 1001 or later stops nothing. When the
    // ability is not ready the step stays 1000, and a later entry can still start this part.
    bool Filter(GameEntity e) const override {
        GameEntity profile = game_.userDataEntity();
        return BonusTutorialRunning(profile) && OnBonusLevel(game_) && e.isBonusLevelTutorialTrigger() &&
               BonusStep(profile) == 1000 && EnemiesLeft(game_) && AbilityReady();
    }
    // Stopping time for an ability that cannot be used now would stop the game for good.
    bool AbilityReady() const {
        // One entity must hold both the counter and the state. A counter of 2 with a state other
        // than Acting gives true; a counter of 0, or no such entity, gives false.
        const GameEntity ability =
            FirstMember(game_, GameMatcher::AllOf({GameMatcher::AbilityCounter, GameMatcher::AbilityStateType}));
        return !ability.null() && ability.abilityCounter().Value > 0 &&
               ability.abilityStateType().Value != AbilityStateType::Acting;
    }
    // The mark takes the step to 1001, which the finish system below requires before it releases
    // time and the joystick. With several zones in one run the same values are simply set again.
    void Execute(GameEntities zones) override {
        for (std::size_t i = 0; i < zones.size(); ++i) {
            game_.userDataEntity().isMarkBonusStepAsComplete(true);
            for (UiEntity button : Members(ui_, UiMatcher::AllOf({UiMatcher::AbilityButton, UiMatcher::SetActive})))
                button.ReplaceSetActive(true);
            for (UiEntity screen : Members(ui_, UiMatcher::UIGameScreen)) {
                screen.isBonusAbilityButtonReadyToUse(true);
                screen.isTimeStopper(true);
            }
            if (GameEntity joystick = FirstMember(game_, GameMatcher::Joystick); !joystick.null())
                joystick.ReplaceJoystickActive(false);
        }
    }
    GameContext& game_;
    UiContext& ui_;
};

class BonusAbilityStateTypeFinishReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusAbilityStateTypeFinishReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::AbilityType.Added()), game_(game), ui_(ui) {}

private:
    // The release answers to BladeFury at step 1001, the state the stop above leads to. The same
    // ability at 1000 or 1002 touches neither the joystick nor the step.
    bool Filter(GameEntity e) const override {
        GameEntity profile = game_.userDataEntity();
        return BonusTutorialRunning(profile) && OnBonusLevel(game_) &&
               e.abilityType().Value == AbilityType::BladeFury && BonusStep(profile) == 1001;
    }
    // Mirrors the stop: whatever else is frozen there needs its release here. The mark takes 1001
    // to 1002, which ends the button's pulse.
    void Execute(GameEntities) override {
        game_.userDataEntity().isMarkBonusStepAsComplete(true);
        if (GameEntity joystick = FirstMember(game_, GameMatcher::Joystick); !joystick.null())
            joystick.ReplaceJoystickActive(true);
        for (UiEntity screen : Members(ui_, UiMatcher::UIGameScreen)) {
            screen.isBonusAbilityButtonReadyToUse(false);
            screen.isTimeStopper(false);
        }
    }
    GameContext& game_;
    UiContext& ui_;
};

// With the index counted from zero, 2 (the third bonus level) is refused and 3 (the fourth) is
// accepted.
bool KeyLevel(GameEntity profile) {
    return BonusTutorialRunning(profile) && BonusLevelIndex(profile) > 2;
}

// A reactive step condition on the profile: a trigger and its filter (none takes every trigger while there is a
// profile), a test of the profile, and what it does to the step.
class BonusStepCondition final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    using Test = std::function<bool(GameEntity trigger, GameEntity profile)>;
    using Guard = std::function<bool(GameEntity profile)>;
    using Act = void (*)(GameEntity profile);

    // The name is kept as a bare pointer and must outlive the system, as the string literals
    // passed below do. Guard and act are called without a test for empty, so both are required;
    // the filter may be null.
    BonusStepCondition(const char* name, GameContext& game, engine::ecs::Trigger trigger, Test filter, Guard guard,
                       Act act)
        : ReactiveSystem(game, std::move(trigger)),
          game_(game),
          filter_(std::move(filter)),
          guard_(std::move(guard)),
          act_(act),
          name_(name) {}
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override {
        GameEntity profile = game_.userDataEntity();
        return !profile.null() && (!filter_ || filter_(e, profile));
    }
    // The filter judges each trigger, but the guard and the act run once for the whole batch, so
    // two triggers in one run change the step once.
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (guard_(profile))
            act_(profile);
    }
    GameContext& game_;
    Test filter_;
    Guard guard_;
    Act act_;
    const char* name_;
};

}  // namespace
}  // namespace tutorial

// The system that turns marks into steps is added ahead of the one that applies a step. Several
// lambdas hold a reference to the game context, so the contexts must outlive these systems.
BonusTutorialSystems::BonusTutorialSystems(Contexts& contexts, engine::World& world) {
    using namespace tutorial;
    GameContext& game = contexts.game;
    Add<ManageTutorialArrowsReactSystem>(game);
    Add<IncreaseBonusTutorialStepReactSystem>(game);
    Add<ChangeBonusTutorialStepReactSystem>(game, contexts.ui, world);
    Add<BonusAbilityStateTypeReactSystem>(game, contexts.ui);
    Add<BonusAbilityStateTypeFinishReactSystem>(game, contexts.ui);
    // The first bonus level's flag closes the ability part.
    Add<BonusStepCondition>(
        "BonusLevelByPassAbilityButtonReactSystem", game, GameMatcher::TutorialFlagCaptured.Added(),
        [&game](GameEntity, GameEntity p) { return OnBonusLevel(game) && BonusStep(p) < 1003; },
        [](GameEntity p) { return BonusLevelIndex(p) < 1 && BonusStep(p) <= 1002; },
        [](GameEntity p) { p.ReplaceBonusTutorialCurrentStep(1003); });
    // From the fourth bonus level on, the key part starts whatever came before.
    Add<BonusStepCondition>(
        "BonusKeyAvailableReactSystem", game, GameMatcher::BonusLevelLaunch.Added(), nullptr,
        [](GameEntity p) { return KeyLevel(p); }, [](GameEntity p) { p.ReplaceBonusTutorialCurrentStep(1004); });
    // Takes 1004 to 1005, which moves the pointer from the key to the door's button. A trigger
    // whose value is false is ignored.
    Add<BonusStepCondition>(
        "BonusKeyWasPickedUpReactSystem", game, GameMatcher::PickedUpKey.Added(),
        [](GameEntity e, GameEntity) { return e.pickedUpKey().value; },
        [&game](GameEntity p) { return KeyLevel(p) && OnBonusLevel(game); },
        [](GameEntity p) { p.isMarkBonusStepAsComplete(true); });
    // The trigger alone does not prove that a door opened, so both the kind and the value are
    // tested. The mark takes 1005 to 1006, which removes the button's pointer.
    Add<BonusStepCondition>(
        "BonusLevelDoorWasOpenedReactSystem", game, GameMatcher::LockOpened.Added(),
        [](GameEntity e, GameEntity) { return e.isDoor() && e.lockOpened().value; },
        [&game](GameEntity p) { return KeyLevel(p) && OnBonusLevel(game); },
        [](GameEntity p) { p.isMarkBonusStepAsComplete(true); });
    // A captured flag from the fourth bonus level on ends the bonus tutorial.
    Add<BonusStepCondition>(
        "BonusLevelByPassReactSystem", game, GameMatcher::CapturedWinnerFlag.Added(),
        [&game](GameEntity, GameEntity) { return OnBonusLevel(game); }, [](GameEntity p) { return KeyLevel(p); },
        [](GameEntity p) { p.ReplaceBonusTutorialCurrentStep(1007); });
}
