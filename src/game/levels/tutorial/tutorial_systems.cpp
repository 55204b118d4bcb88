/*
 * Runs the main tutorial as a step number on the profile, from 0 to 17. Condition systems watch
 * the game and set MarkStepAsComplete, or write a later step when the player skips ahead.
 * IncreaseTutorialStepReactSystem raises the number by one, and ChangeTutorialStepReactSystem acts
 * on the new number, mostly by moving the TargetPoint mark. Pointer systems read that mark to
 * place, show and hide the arrows. Some steps mark themselves complete, so 6 runs on to 7, and 16
 * runs on to 17, where the tutorial ends.
 */
#include "game/levels/tutorial/tutorial_systems.h"

#include <cmath>
#include <stdexcept>

#include "core/configs/core_read_configs.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/core/rotation.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/levels/tutorial/arrow_pointer_views.h"
#include "game/levels/tutorial/tutorial_support.h"

namespace tutorial {
namespace {

using engine::ecs::Matcher;

constexpr float kDegreesPerRadian = 57.29578f;

// The yaw that faces from one point to another, about the world's vertical axis.
engine::Quat YawTowards(engine::Vec3 from, engine::Vec3 to) {
    // x comes first, so 0 faces along +z and a target straight along +x gives atan2(1, 0), which
    // is 90 degrees. Height is left out, so the arrow stays level.
    const float yaw = std::atan2(to.x - from.x, to.z - from.z) * kDegreesPerRadian;
    return engine::QuatFromEulerDegrees({0.0f, yaw, 0.0f});
}

// ---- The step machine -------------------------------------------------------------------------------------------

// A step written while no level runs is kept for the start of play.
class TutorialSLoadingSuccessfulReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TutorialSLoadingSuccessfulReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::TutorialCurrentStep.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isUserData() && MainTutorialRunning(e); }
    void Execute(GameEntities profiles) override {
        // ChangeTutorialStepReactSystem acts only in a started level, so without this request a
        // step written earlier would pass it by. The request carries no number, because the
        // profile still holds it.
        for (std::size_t i = 0; i < profiles.size(); ++i)
            if (!GameStarted(game_))
                game_.CreateEntity().isTutorialFakeChangeStepRequest(true);
    }
    GameContext& game_;
};

// When a new game's first level starts, the kept step is applied again now that there is something to point at.
class TutorialFakeRequestReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TutorialFakeRequestReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::GameStarted.Added()),
          game_(game),
          requests_(game, GameMatcher::TutorialFakeChangeStepRequest) {}

private:
    bool Filter(GameEntity) const override { return MainTutorialRunning(game_.userDataEntity()); }
    void Execute(GameEntities) override {
        const auto requests = Members(requests_);
        for (GameEntity request : requests) {
            GameEntity profile = game_.userDataEntity();
            // Both must hold: the level was started as a new game and its analytics number is 0.
            // Otherwise the request is dropped and the step is left untouched.
            const bool newGame =
                profile.hasUserDataGameLevelStartType() && profile.userDataGameLevelStartType().value == "new_game" &&
                profile.hasUserDataGameLevelNumberAnalytic() && profile.userDataGameLevelNumberAnalytic().value == 0;
            // The number stays the same; the write is there for its Added trigger, which makes
            // ChangeTutorialStepReactSystem act on the step, for example point at the starter
            // money at step 0.
            if (newGame && profile.hasTutorialCurrentStep())
                profile.ReplaceTutorialCurrentStep(profile.tutorialCurrentStep().value);
            request.Destroy();
        }
    }
    GameContext& game_;
    GameGroup requests_;
};

// Creates the one tutorial entity when TutorialEnded is written as false. The trigger can come
// again, so an entity that already exists is kept and no second one is made.
class TutorialInitializeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit TutorialInitializeSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::TutorialEnded.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isUserData() && MainTutorialRunning(e) && e.hasTutorialCurrentStep();
    }
    void Execute(GameEntities) override {
        if (game_.isTutorial())
            return;
        GameEntity tutorialEntity = game_.CreateEntity();
        tutorialEntity.isTutorial(true);
        tutorialEntity.isTutorialStarted(true);
    }
    GameContext& game_;
};

// Any number of completion marks in one pass move the step on by one.
class IncreaseTutorialStepReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit IncreaseTutorialStepReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::MarkStepAsComplete.Added()), game_(game) {}

private:
    // The mark may sit on any entity, such as a building, a launcher or the profile, since no
    // filter looks at its bearer; the number raised is the profile's.
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null() || !profile.hasTutorialCurrentStep())
            return;
        profile.ReplaceTutorialCurrentStep(profile.tutorialCurrentStep().value + 1);
        profile.systemTriggerSaveData(true);
    }
    GameContext& game_;
};

// Carries out a step once it is current. The number is read from the profile when the system runs,
// not when it was written, so several writes between two runs count as the last: 2, then 4, then 5
// acts on 5 alone.
class ChangeTutorialStepReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ChangeTutorialStepReactSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::TutorialCurrentStep.Added()), game_(game), world_(world) {}

private:
    // A change outside a started level is dropped here; TutorialSLoadingSuccessfulReactSystem
    // keeps a request for it. A profile marked BonusLevelLaunch is left out too, so no main step
    // sets targets then.
    bool Filter(GameEntity e) const override {
        return MainTutorialRunning(e) && GameStarted(game_) && !e.isBonusLevelLaunch();
    }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null())
            return;
        const int step = MainStep(profile);
        ReportStep(profile, world_.service<engine::PreferenceStore>(), kTutorialStepPreference, step);
        switch (step) {
            case 0:
                Point(GameMatcher::StarterMoney);
                break;
            case 1:
                Point(GameMatcher::FirstBuild);
                break;
            case 2:
                Unpoint(GameMatcher::FirstBuild);
                break;
            case 3:
                Point(GameMatcher::PlayerUpgradeZone);
                break;
            case 4:
                Unpoint(GameMatcher::PlayerUpgradeZone);
                break;
            case 5:
                Point(GameMatcher::WinnerFlag);
                break;
            case 8:
                PointAtShown(GameMatcher::Launcher);
                break;
            case 11:
                PointAtFreeableVillager();
                break;
            case 15:
                PointAtShown(GameMatcher::ElytraAirport);
                break;
            case 6:
            case 9:
            case 12:
            case 16:
                // These steps only close what came before; the next frame moves on by itself.
                ClearTargets(game_);
                profile.isMarkStepAsComplete(true);
                break;
            // Nothing is pointed at until a villager's guards fall and
            // VillagerIsAvailableStepSystem leads on to 11.
            case 10:
                ClearTargets(game_);
                break;
            // From here on MainTutorialRunning is false, which silences the condition systems.
            case 17:
                profile.ReplaceTutorialEnded(true);
                break;
            // Steps 7, 13 and 14 have no action: 7 waits for the launcher to be shown, 13 for
            // level 1's flag and 14 for the elytra airport.
            default:
                break;
        }
    }

    // Marking fires VerticalPointerSetOnTargetReactSystem, which takes the mark from earlier
    // targets that carry a hash code, so nothing is cleared here first. With no member of the kind
    // nothing happens and the former target stays.
    void Point(const Matcher& kind) {
        if (GameEntity first = FirstMember(game_, kind); !first.null())
            first.isTargetPoint(true);
    }
    void Unpoint(const Matcher& kind) {
        if (GameEntity first = FirstMember(game_, kind); !first.null())
            first.isTargetPoint(false);
    }
    // A hidden building is no target yet.
    void PointAtShown(const Matcher& kind) {
        // BuildHide has to be present and false; a building without it counts as hidden. The
        // search stops at the first one shown, which keeps to a single target.
        for (GameEntity building : Members(game_, kind))
            if (building.hasBuildHide() && !building.buildHide().value) {
                building.isTargetPoint(true);
                return;
            }
    }
    // The villager whose guards have fallen and who waits to be freed. The guards' fall itself took the villager's
    // lock away, so the lock is no mark of it; a villager freed already needs no pointer.
    void PointAtFreeableVillager() {
        static const Matcher villagers = GameMatcher::AllOf({GameMatcher::Villager, GameMatcher::AllEnemyAroundIsDown})
                                             .NoneOf({GameMatcher::FreeVillager});
        Point(villagers);
    }

    GameContext& game_;
    engine::World& world_;
};

// ---- The step conditions ----------------------------------------------------------------------------------------

// The guard every condition shares: the tutorial runs and the hero plays the given level.
bool RunningOn(GameContext& game, int level) {
    // The profile test comes first and also covers a null profile, so a caller can read MainStep
    // after it.
    return MainTutorialRunning(game.userDataEntity()) && GameLevelNumber(game, kNoLevelNumber) == level;
}

// Completes step 0 once a starter money stack has been emptied and the profile holds silver. Both
// are asked, so a stack at count 0 does not pass as picked up while silver is still 0.
class MoneyWasPickedUpStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyWasPickedUpStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Count.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override {
        GameEntity profile = game_.userDataEntity();
        return !profile.null() && profile.hasUserDataSilver() && profile.userDataSilver().value > 0 && e.isStack() &&
               e.isStarterMoney() && e.count().value == 0;
    }
    void Execute(GameEntities piles) override {
        GameEntity profile = game_.userDataEntity();
        if (!RunningOn(game_, kFirstLessonsLevel) || MainStep(profile) != 0)
            return;
        for (std::size_t i = 0; i < piles.size(); ++i)
            // The profile's stage row, beside the level number asked above: the first stage itself.
            if (profile.hasUserDataGameLevel() && profile.userDataGameLevel().value == 0)
                profile.isMarkStepAsComplete(true);
    }
    GameContext& game_;
};

// Completes step 1 when the building marked FirstBuild is bought. Its target mark is taken off
// here without waiting for step 2, which removes it as well.
class FirsBuildingWasBuildStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FirsBuildingWasBuildStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildPurchased.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isFirstBuild() && base_buildings::Bought(e); }
    void Execute(GameEntities buildings) override {
        GameEntity profile = game_.userDataEntity();
        if (!RunningOn(game_, kFirstLessonsLevel) || !GameStarted(game_) || MainStep(profile) != 1)
            return;
        for (GameEntity building : buildings) {
            building.isTargetPoint(false);
            building.isMarkStepAsComplete(true);
        }
    }
    GameContext& game_;
};

// The flag opening on level 0 skips the hero-upgrade step, which only the trader's first visit asks for.
class PlayerKillAllEnemyStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerKillAllEnemyStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AvailableWinnerFlag.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.availableWinnerFlag().value; }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (!RunningOn(game_, kFirstLessonsLevel))
            return;
        // The write to 4 is read back by the next test, so step 2 passes both: it becomes 4, is
        // marked and ends at 5, where the flag is pointed at. Step 4 takes the second test alone,
        // and other steps stay as they are.
        if (MainStep(profile) == 2)
            profile.ReplaceTutorialCurrentStep(4);
        if (MainStep(profile) == 4)
            profile.isMarkStepAsComplete(true);
    }
    GameContext& game_;
};

class PlayerCapturedFlagStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerCapturedFlagStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::TutorialFlagCaptured.Added()), game_(game) {}

private:
    // Flags of a bonus level do not count towards the main steps.
    bool Filter(GameEntity) const override { return !game_.userDataEntity().null() && !OnBonusLevel(game_); }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (!RunningOn(game_, kFirstLessonsLevel))
            return;
        ClearTargets(game_);
        // Before step 5 a single raise would not reach 6, so 6 is written outright, from step 3
        // for example. At 5 the mark alone gives 6. Step 6 then marks itself and goes on to 7.
        if (MainStep(profile) < 5)
            profile.ReplaceTutorialCurrentStep(6);
        else
            profile.isMarkStepAsComplete(true);
    }
    GameContext& game_;
};

// The launcher has just been shown on level 1.
class LauncherIsReadyStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LauncherIsReadyStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildHide.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isLauncher() && !e.buildHide().value; }
    void Execute(GameEntities launchers) override {
        GameEntity profile = game_.userDataEntity();
        // Only step 7 waits for this. Two launchers shown at once are both marked, and the step
        // still rises by one, to 8.
        if (!RunningOn(game_, kLauncherLessonLevel) || MainStep(profile) != 7)
            return;
        for (GameEntity launcher : launchers)
            launcher.isMarkStepAsComplete(true);
    }
    GameContext& game_;
};

// Capturing level 1's flag before the launcher and villager steps played skips them.
class NextLevelLauncherToElytraBypassStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit NextLevelLauncherToElytraBypassStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CapturedWinnerFlag.Added()), game_(game) {}

private:
    bool Filter(GameEntity) const override { return !game_.userDataEntity().null() && !OnBonusLevel(game_); }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        // Steps up to and including 13 are written as 13 and marked, so each ends at 14: a capture
        // at step 8 skips the launch and the villager, and step 13 leaves by the same path. From
        // 14 on a capture changes nothing here.
        if (!RunningOn(game_, kLauncherLessonLevel) || MainStep(profile) > 13)
            return;
        profile.ReplaceTutorialCurrentStep(13);
        profile.isMarkStepAsComplete(true);
        // Step 14 has no action of its own, so targets left by the skipped steps have to be
        // cleared here.
        ClearTargets(game_);
    }
    GameContext& game_;
};

class LauncherStartStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit LauncherStartStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LauncherStartAnimation.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isLauncher() && e.hasBuildHide() && !e.buildHide().value; }
    void Execute(GameEntities launchers) override {
        GameEntity profile = game_.userDataEntity();
        if (!RunningOn(game_, kLauncherLessonLevel) || MainStep(profile) != 8)
            return;
        // Relies on being run with at least one launcher in the list. One mark is enough, as a
        // pass raises the step only once.
        launchers.front().isMarkStepAsComplete(true);
    }
    GameContext& game_;
};

class VillagerIsAvailableStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit VillagerIsAvailableStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AllEnemyAroundIsDown.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isVillager() && !e.isFreeVillager(); }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        const int step = MainStep(profile);
        // Steps 9 to 11 pass. From 10 the mark leads to 11, which points at the villager. At 8 the
        // launcher has not been started yet, so the fall of the guards does not move the step.
        if (!RunningOn(game_, kLauncherLessonLevel) || step <= 8 || step > 11)
            return;
        profile.isMarkStepAsComplete(true);
    }
    GameContext& game_;
};

// A villager restored as already free from the save does not count as freed now.
class VillagerIsFreeStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit VillagerIsFreeStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AllOf({GameMatcher::Villager, GameMatcher::FreeVillager}).Added()),
          game_(game) {}

private:
    void Execute(GameEntities villagers) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null())
            return;
        // An index found in ListOfFreeVillagers means a restored villager, and the step stays; a
        // villager without an index cannot match. This holds only while a newly freed villager is
        // not yet in the list when the system runs.
        if (profile.hasListOfFreeVillagers())
            for (GameEntity villager : villagers)
                for (const SaveVillagerOnBattlefield& saved : profile.listOfFreeVillagers().value)
                    if (villager.hasIndex() && saved.villagerIndexForSave == villager.index().value)
                        return;
        // A free TNT reward that is ready holds the step back. Otherwise a step up to 11 goes
        // straight to 12, so freeing a villager at 10 needs no pass through 11; 12 then marks
        // itself and gives 13.
        GameEntity rewards = game_.tNTAndElitraRewardGroupEntity();
        const bool freeTntReady = !rewards.null() && rewards.isRewardTNTReady();
        if (RunningOn(game_, kLauncherLessonLevel) && MainStep(profile) <= 11 && !freeTntReady)
            profile.ReplaceTutorialCurrentStep(12);
    }
    GameContext& game_;
};

// The elytra steps play on the airport's own unlock level.
bool OnElytraLevel(GameContext& game) {
    GameEntity airport = FirstMember(game, GameMatcher::ElytraAirport);
    // At or past the unlock level: with 2 stored, levels 2 and 3 pass and 1 does not. No airport,
    // or one without the number, gives false.
    return !airport.null() && airport.hasElytraUnlockLevelNumber() &&
           GameLevelNumber(game, kNoLevelNumber) >= airport.elytraUnlockLevelNumber().value;
}

// Completes step 14 once the airport is shown. Step 15 then finds it with BuildHide false and can
// point at it.
class ElytraIsActiveStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElytraIsActiveStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildHide.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isElytraAirport() && !e.buildHide().value; }
    void Execute(GameEntities airports) override {
        GameEntity profile = game_.userDataEntity();
        if (MainStep(profile) != 14 || !MainTutorialRunning(profile) || !OnElytraLevel(game_))
            return;
        for (GameEntity airport : airports)
            airport.isMarkStepAsComplete(true);
    }
    GameContext& game_;
};

class ElytraIsUsedByPlayerStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElytraIsUsedByPlayerStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ElytraActive.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.elytraActive().value; }
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (!MainTutorialRunning(profile) || !OnElytraLevel(game_))
            return;
        // At step 15 the mark gives 16, which clears the targets, marks itself and ends the
        // tutorial at 17.
        profile.isMarkStepAsComplete(true);
    }
    GameContext& game_;
};

// A flag captured on or after the airport's level ends the tutorial even when the elytra was never flown.
class ElytraBypassStepSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ElytraBypassStepSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CapturedWinnerFlag.Added()),
          game_(game),
          airports_(game, GameMatcher::AllOf({GameMatcher::ElytraAirport, GameMatcher::ElytraUnlockLevelNumber})) {}

private:
    void Execute(GameEntities) override {
        GameEntity profile = game_.userDataEntity();
        if (!MainTutorialRunning(profile))
            return;
        const auto airports = Members(airports_);
        // The current step is not consulted: with the airport's level at 2, a capture on level 2
        // or 3 writes 16 even from step 11, and 16 runs on to 17. Without an airport that carries
        // a level nothing is written.
        for (GameEntity airport : airports)
            if (airport.elytraUnlockLevelNumber().value <= GameLevelNumber(game_, kNoLevelNumber) &&
                !OnBonusLevel(game_))
                profile.ReplaceTutorialCurrentStep(16);
    }
    GameContext& game_;
    GameGroup airports_;
};

// ---- The pointers -----------------------------------------------------------------------------------------------

// Each hero gets the scene's tutorial ground arrows, unless the tutorial is over.
class ArrowPointerInitializeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ArrowPointerInitializeSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::Player.Added()), game_(game), world_(world) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer(); }
    void Execute(GameEntities players) override {
        GameEntity profile = game_.userDataEntity();
        // Only a written true stops the linking; without a profile, or before the value is there,
        // the arrows are still prepared.
        if (!profile.null() && profile.hasTutorialEnded() && profile.tutorialEnded().value)
            return;
        for (std::size_t i = 0; i < players.size(); ++i) {
            std::vector<ArrowPointerView*> views;
            world_.FindBehaviours(views, true);
            for (ArrowPointerView* view : views) {
                // The base's guidance arrows have their own initialisation.
                if (dynamic_cast<ArrowPointerForBaseView*>(view) != nullptr || view->linked())
                    continue;
                view->Link(game_);
            }
        }
    }
    GameContext& game_;
    engine::World& world_;
};

class ArrowPointerLookAtTargetExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit ArrowPointerLookAtTargetExecuteSystem(GameContext& game)
        : game_(game),
          arrows_(game, GameMatcher::AllOf({GameMatcher::ArrowPointer, GameMatcher::ArrowPointerType,
                                            GameMatcher::ArrowPointerDistance, GameMatcher::ArrowPointerOffset})),
          players_(game, GameMatcher::Player),
          targets_(game, GameMatcher::TargetPoint) {}

    void Execute() override {
        if (!GameStarted(game_))
            return;
        const GameEntity player = FirstMember(players_);
        const engine::Vec3 hero = player.null() ? engine::Vec3(0.0f) : ScenePosition(player);
        const auto targets = Members(targets_);
        engine::Vec3 target(0.0f);
        for (GameEntity t : targets)
            if (t.hasTransform()) {
                target = ScenePosition(t);
                break;
            }
        for (GameEntity arrow : Members(arrows_)) {
            const ArrowType type = arrow.arrowPointerType().value;
            if (type == ArrowType::Base)
                continue;
            if (targets.empty() && type == ArrowType::TutorialHorizontal) {
                arrow.ReplaceArrowPointerEnabled(false);
                continue;
            }
            const float squared = GameTools::GetSqrDistance(target, hero);
            const bool enabled = arrow.hasArrowPointerEnabled() && arrow.arrowPointerEnabled().value;
            // ArrowPointerDistance is compared with a squared length, so it has to hold the
            // square: 25 hides the arrow within 5 units of the target.
            if (squared >= arrow.arrowPointerDistance().value) {
                // The enabled value is written only when it changes, so its listeners are not told
                // every frame; position and rotation are written each frame, because the hero
                // moves.
                if (!enabled)
                    arrow.ReplaceArrowPointerEnabled(true);
                arrow.ReplacePosition(hero + arrow.arrowPointerOffset().value);
                arrow.ReplaceRotation(YawTowards(hero, target));
            } else if (enabled) {
                arrow.ReplaceArrowPointerEnabled(false);
            }
        }
    }

private:
    GameContext& game_;
    GameGroup arrows_;
    GameGroup players_;
    GameGroup targets_;
};

// One target at a time: the newest. The vertical pointer is made at the first target and moves to each later one.
class VerticalPointerSetOnTargetReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    VerticalPointerSetOnTargetReactSystem(GameContext& game, const TutorialConfig& config, engine::World& world)
        : ReactiveSystem(game, GameMatcher::TargetPoint.Added()),
          game_(game),
          config_(config),
          world_(world),
          oldTargets_(game, GameMatcher::AllOf({GameMatcher::TargetPoint, GameMatcher::HashCode})),
          pointers_(game,
                    GameMatcher::AllOf({GameMatcher::VerticalPointer}).NoneOf({GameMatcher::VerticalShowOnBaseArrow})) {
    }

private:
    void Execute(GameEntities targets) override {
        for (GameEntity target : targets) {
            const auto old = Members(oldTargets_);
            // The new target's own mark must stay, so targets are told apart by hash code: a new
            // target with 7 leaves 7 marked and clears 9. A target without a hash code clears all
            // that have one.
            for (GameEntity other : old)
                if (!target.hasHashCode() || other.hashCode().value != target.hashCode().value)
                    other.isTargetPoint(false);
            // Read anew for each target, so a pointer made for one target of the batch is found
            // for the next and moved, not made twice.
            const auto pointers = Members(pointers_);
            if (!pointers.empty()) {
                pointers.front().ReplacePosition(ScenePosition(target));
                // The starter money look belongs to the first placement; once the pointer moves it
                // is switched off.
                pointers.front().isArrowPointerForStarterMoneyEnabled(false);
                continue;
            }
            MakePointer(target);
        }
    }
    void MakePointer(GameEntity target) {
        const engine::SceneTemplate* source = config_.VerticalPointer();
        // Without a configured template there is no pointer, and the steps go on without it.
        if (source == nullptr)
            return;
        auto& loader = world_.service<engine::SceneLoader>();
        engine::SceneObject& copy =
            loader.Instantiate(*source, engine::Vec3(0.0f, 100.0f, 0.0f), engine::Quat(1, 0, 0, 0));
        auto* view = copy.GetBehaviour<VerticalPointerView>();
        if (view == nullptr) {
            // The copy is already in the world, so it is destroyed before the throw; otherwise an
            // object without an entity would stay behind.
            world_.Destroy(copy);
            throw std::runtime_error("the tutorial's vertical pointer template has no VerticalPointerView");
        }
        GameEntity pointer = game_.CreateEntity();
        view->Init(pointer);
        // This mark is what lets pointers_ find the entity at the next target.
        pointer.isVerticalPointer(true);
        pointer.AddPosition(ScenePosition(target));
        pointer.AddRotation(engine::Quat(1, 0, 0, 0));
        pointer.AddArrowPointerType(view->ArrowType);
        pointer.AddPositionListener(*view);
        pointer.AddRotationListener(*view);
        // Over the starter money the pointer starts with ArrowPointerEnabled false and the money
        // flag true; over another target it is the other way round.
        // VerticalPointersEnableDisableExecuteSystem turns ArrowPointerEnabled on once it finds a
        // target.
        const bool overMoney = target.isStarterMoney();
        pointer.AddArrowPointerEnabled(!overMoney);
        pointer.isArrowPointerForStarterMoneyEnabled(overMoney);
        pointer.AddArrowPointerEnabledListener(*view);
        pointer.AddArrowPointerForStarterMoneyEnabledListener(*view);
        // A flag has no value to hand over, so switching it off needs a listener of its own for
        // the removal.
        pointer.AddArrowPointerForStarterMoneyEnabledRemovedListener(*view);
    }

    GameContext& game_;
    const TutorialConfig& config_;
    engine::World& world_;
    GameGroup oldTargets_;
    GameGroup pointers_;
};

// The vertical pointer shows exactly while something is a target.
class VerticalPointersEnableDisableExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit VerticalPointersEnableDisableExecuteSystem(GameContext& game)
        : targets_(game, GameMatcher::TargetPoint),
          pointers_(game, GameMatcher::AllOf({GameMatcher::VerticalPointer, GameMatcher::ArrowPointerEnabled})) {}

    void Execute() override {
        const bool any = !targets_.empty();
        // Written only on a difference, so a steady state sends nothing to the view.
        for (GameEntity pointer : Members(pointers_))
            if (pointer.arrowPointerEnabled().value != any)
                pointer.ReplaceArrowPointerEnabled(any);
    }

private:
    GameGroup targets_;
    GameGroup pointers_;
};

}  // namespace
}  // namespace tutorial

// The order added here is the order of running. IncreaseTutorialStepReactSystem stands before
// ChangeTutorialStepReactSystem, so a raised step is acted on in the same pass. The condition
// systems come after both, so the marks they set are picked up in the next pass, as are those a
// step sets on itself. The pointer systems stand before the step machine, so a target marked by a
// step gets its pointer one pass later.
TutorialSystems::TutorialSystems(Contexts& contexts, const TutorialConfig& config, engine::World& world) {
    using namespace tutorial;
    GameContext& game = contexts.game;
    Add<TutorialSLoadingSuccessfulReactSystem>(game);
    Add<TutorialFakeRequestReactSystem>(game);
    Add<TutorialInitializeSystem>(game);
    Add<ArrowPointerInitializeSystem>(game, world);
    Add<ArrowPointerLookAtTargetExecuteSystem>(game);
    Add<VerticalPointerSetOnTargetReactSystem>(game, config, world);
    Add<VerticalPointersEnableDisableExecuteSystem>(game);
    Add<IncreaseTutorialStepReactSystem>(game);
    Add<ChangeTutorialStepReactSystem>(game, world);
    Add<MoneyWasPickedUpStepSystem>(game);
    Add<FirsBuildingWasBuildStepSystem>(game);
    Add<PlayerKillAllEnemyStepSystem>(game);
    Add<PlayerCapturedFlagStepSystem>(game);
    Add<LauncherIsReadyStepSystem>(game);
    Add<NextLevelLauncherToElytraBypassStepSystem>(game);
    Add<LauncherStartStepSystem>(game);
    Add<VillagerIsAvailableStepSystem>(game);
    Add<VillagerIsFreeStepSystem>(game);
    Add<ElytraIsActiveStepSystem>(game);
    Add<ElytraIsUsedByPlayerStepSystem>(game);
    Add<ElytraBypassStepSystem>(game);
}
