/*
 * Builds the offered animals at start, then drives them through reactions to component changes.
 * The pool system instantiates the copies and raises a request for each; requests become animal
 * entities that start switched off. The shop's choice, bonus levels and the end of a death act
 * through ActivateAnimal, and one system answers that switch by showing the animal or sending it
 * home hidden. AgroRangeTarget holds the hash code of what the animal is after; lending the effect
 * and stuck detection depend on it. Stuck handling is a chain of velocity ratio, delay, check and
 * teleport request.
 */
#include "game/units/animals/animal_systems.h"

#include "core/common/current_game.h"
#include "core/common/entity_position.h"
#include "engine/nav/path_agent.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "game/units/animals/animal_config.h"
#include "game/units/animals/animal_views.h"
#include "game/units/pathfinding/ai_path_views.h"

namespace allies {

// The number depends on sibling order alone: index 0 gives 1, index 2 gives 3. Reordering the
// pool's children or putting other objects among them would make the shop's choice point at a
// different animal. An offer without a template gets no child and so takes up no number.
int AnimalNumber(GameEntity animal) {
    if (!animal.hasAnimalView() || animal.animalView().value.get() == nullptr)
        return 0;
    return animal.animalView().value->transform().siblingIndex() + 1;
}

// A shop that has no index yet does not match, so it gives 0 just as a missing shop does.
// AnimalNumber starts at 1 for an animal with a view, so 0 can stand for no choice.
int ChosenAnimal(UiContext& ui) {
    const UiEntity shop = FirstMember(
        ui, UiMatcher::AllOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor, UiMatcher::AnimalIndexChosen}));
    return shop.null() ? 0 : shop.animalIndexChosen().value;
}

// A missing component counts as no. The second test lets an ability that is already acting carry
// on after its ready flag has dropped to false.
bool MayAct(UiEntity circle) {
    return (circle.hasAnimalAbilityReadyForUse() && circle.animalAbilityReadyForUse().value) ||
           (circle.hasAnimalAbilityStateType() && circle.animalAbilityStateType().value == AbilityStateType::Acting);
}

}  // namespace allies

namespace {

using engine::Vec3;
using engine::ecs::Matcher;
using namespace allies;

// Built on the first call and shared afterwards. PlayerView is part of it, so a player entity that
// has no view yet is not found as a hero.
const Matcher& Heroes() {
    static const Matcher m = GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView});
    return m;
}

// AnimalView keeps the creation requests out: they are flagged as animals too, but carry only
// InstantiatedPrefab until the real entity is made.
const Matcher& Animals() {
    static const Matcher m = GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView});
    return m;
}

// The point behind the hero that animals follow; the hero itself when its view has no such marker.
engine::Ref<engine::SceneObject> HeroAnimalPoint(GameEntity hero) {
    // Without a hero, or with one that has no transform, the result is an empty Ref, so users have
    // to test it before reading a position.
    engine::SceneTransform* at = hero.null() ? nullptr : TransformOf(hero);
    if (at == nullptr)
        return {};
    engine::SceneTransform& t = *at;
    // The lookup goes by this exact object name; renaming the marker in the hero's scene template
    // silently moves the follow point to the hero itself.
    if (engine::SceneTransform* point = t.Find("AnimalPoint"))
        return engine::Ref<engine::SceneObject>(&point->object());
    return engine::Ref<engine::SceneObject>(&t.object());
}

// Every offered animal becomes a hidden copy under one pool parent, in offer order.
class AnimalPoolCreationSystem final : public engine::ecs::IInitializeSystem {
public:
    // The game context and the config are kept by reference and must outlive the system, while the
    // services are copied.
    AnimalPoolCreationSystem(GameContext& game, const AllyServices& services, const AnimalConfig& config)
        : game_(game), services_(services), config_(config) {}

    void Initialize() override {
        engine::World* world = services_.world;
        if (world == nullptr)
            return;
        // Both the start marker and the loader are needed before anything is created; if one is
        // absent no pool object and no requests appear, and the other systems simply find no
        // animals.
        engine::SceneTransform* marker = AnimalStartPoint::Position(*world);
        auto* loader = world->TryService<engine::SceneLoader>();
        if (marker == nullptr || loader == nullptr)
            return;
        engine::SceneTransform& parent = world->CreateObject("AnimalPool").transform();
        for (std::size_t i = 0; i < config_.OfferPoints.size(); ++i) {
            const AnimalPoint& offer = config_.OfferPoints[i];
            // An offer without a template is passed over, but i still advances, so the names of
            // later offers keep their own list index.
            if (offer.AnimalView == nullptr)
                continue;
            engine::SceneObject& copy = loader->Instantiate(*offer.AnimalView, marker->position(),
                                                            engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}, &parent);
            auto* view = copy.GetBehaviour<Animal>();
            // A template whose root lacks an Animal behaviour cannot be driven by these systems,
            // so its copy is removed again before any request refers to it.
            if (view == nullptr) {
                world->Destroy(copy);
                continue;
            }
            // The request is a temporary entity that only carries the offer's data and the copy's
            // reference. CreateAnimalReactSystem reads it, builds the lasting entity and destroys
            // the request.
            GameEntity request = game_.CreateEntity();
            request.requestCreateAnimal(true);
            request.isAnimal(true);
            request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(view));
            request.AddAnimalEffectType(offer.AnimalEffect);
            // The index keeps two offers with the same BuffName apart: "Cat" at index 2 becomes
            // "Cat2". Create also uses this name as the DataKey, so reordering or renaming offers
            // gives an animal a different key.
            request.AddAnimalName(offer.BuffName + std::to_string(i));
            request.AddAnimalSpecies(offer.AnimalSpecies);
            request.AddMaxHealth(offer.HealthValue);
            request.AddHealth(offer.HealthValue);
            request.AddBuffHealth(0);
            request.AddParentAnimal(engine::Ref<engine::SceneTransform>(&parent));
            request.AddAnimalStartPoint(engine::Ref<engine::SceneTransform>(marker));
            request.AddPosition(marker->position());
            request.AddRotation(copy.transform().rotation());
            request.AddAnimalDeathDuration(config_.DeathAnimationDuration);
        }
    }

private:
    GameContext& game_;
    AllyServices services_;
    const AnimalConfig& config_;
};

// Copies the kind's own numbers from the view to the entity. The offer's effect and the view's
// class have to agree: a Healer offer on a view that is not AnimalHealing fails the cast, and the
// animal then exists without healing or ability components. NoEffect ends up in the same state on
// purpose of the switch.
void AddKindComponents(GameEntity animal, Animal& view, AnimalEffectType kind) {
    // Shared by the three kinds with an ability. It starts ready, so the first use does not have
    // to wait for a cooldown.
    auto ability = [&](float duration, float cooldown) {
        animal.AddAnimalAbilityReadyForUse(true);
        animal.AddAnimalAbilityActivityTime(duration);
        animal.AddAnimalAbilityCooldown(cooldown);
    };
    switch (kind) {
        case AnimalEffectType::Warrior:
            if (auto* w = dynamic_cast<AnimalWarrior*>(&view)) {
                animal.AddDamage(w->Damage);
                animal.AddAttackRange(w->AttackRange);
                animal.AddAttackDuration(w->AttackDuration);
                animal.AddAttackRecharge(w->AttackRecharge);
                animal.AddAnimalBuffAoeAttack(w->MaxCountEnemiesAttacked);
                ability(w->AbilityDuration, w->AbilityCooldown);
            }
            break;
        case AnimalEffectType::Healer:
            if (auto* h = dynamic_cast<AnimalHealing*>(&view)) {
                animal.AddAnimalHealingPercent(h->HealingPercent);
                ability(h->AbilityDuration, h->AbilityCooldown);
            }
            break;
        case AnimalEffectType::Collector:
            if (auto* c = dynamic_cast<AnimalCollector*>(&view)) {
                animal.AddAnimalTimeCollecting(c->TimeCollecting);
                animal.AddAnimalRadiusCollecting(c->RadiusCollecting);
                ability(c->AbilityDuration, c->AbilityCooldown);
                // The counters exist from the start at zero, so a collector has a count to read
                // before its first coin.
                animal.AddAnimalGoldCount(0);
                animal.AddAnimalSilverCount(0);
                animal.AddPreviuosAnimalGoldCount(0);
            }
            break;
        case AnimalEffectType::NoEffect:
            break;
    }
}

// A request becomes the animal entity, linked to its copy, sent home hidden, with its saved health loaded.
class CreateAnimalReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CreateAnimalReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CreateAnimal.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isAnimal() && e.hasInstantiatedPrefab(); }

    // The hero is looked up once for the whole batch and may be null; the animals are created all
    // the same, with an empty follow point. Each request is destroyed even when its prefab is not
    // an Animal, so none is left behind.
    void Execute(GameEntities requests) override {
        GameEntity hero = FirstMember(game_, Heroes());
        for (GameEntity request : requests) {
            if (auto* view = dynamic_cast<Animal*>(request.instantiatedPrefab().value.get()))
                Create(request, *view, hero);
            request.Destroy();
        }
    }

    void Create(GameEntity request, Animal& view, GameEntity hero) {
        GameEntity animal = game_.CreateEntity();
        view.Init(animal);
        engine::SceneTransform* parent = request.hasParentAnimal() ? request.parentAnimal().value.get() : nullptr;
        // Moved only if it is not there yet, because the place under this parent is what
        // AnimalNumber counts.
        if (parent != nullptr && view.transform().parent() != parent)
            view.transform().SetParent(parent, true);
        const std::string& name = request.animalName().value;
        animal.AddDataKey(name);
        animal.AddAnimalName(name);
        animal.isUnit(true);
        animal.isAnimal(true);
        animal.isAlive(true);
        animal.AddAnimalEffectType(request.animalEffectType().value);
        animal.AddAnimalStartPoint(request.animalStartPoint().value);
        animal.AddPlayerAnimalPoint(HeroAnimalPoint(hero));
        animal.AddAnimalView(engine::Ref<Animal>(&view));
        animal.AddPosition(request.hasPosition() ? request.position().value : view.transform().position());
        animal.AddRotation(request.hasRotation() ? request.rotation().value : view.transform().rotation());
        // Home is the start marker, or the animal's own position if the marker is gone. Making it
        // the first destination and holding it as reached leaves the new animal with nowhere to
        // walk until it is switched on.
        const Vec3 home = request.animalStartPoint().value.get() != nullptr
                              ? request.animalStartPoint().value->position()
                              : animal.position().value;
        animal.AddAiPathSetDestination(home);
        animal.isAiPathDestinationReachedHold(true);
        AIBaseView* pathView = view.aiBaseView.get();
        if (pathView != nullptr) {
            // An animal gets one of the two path components, the rich one being tried first. Only
            // RichAiPath counts for stuck detection and teleporting: HasOpenPath is false for an
            // animal that walks by AiPath.
            if (auto* rich = dynamic_cast<RichAIPathView*>(pathView))
                animal.AddRichAiPath(rich->richAI);
            else if (auto* simple = dynamic_cast<AIPathView*>(pathView))
                animal.AddAiPath(simple->aIPath);
            animal.AddAiSeeker(pathView->seeker);
            animal.AddAiRVOController(pathView->rvoController);
        }
        animal.AddMovementSpeed(view.movementSpeed);
        animal.AddTurningSpeed(view.turningSpeed);
        animal.AddAcceleration(view.acceleration);
        // The distance within which AnimalTeleportReactSystem still regards the animal as being
        // where it got stuck.
        animal.AddAnimalStuckOffset(2.0f);
        animal.AddVelocity(Vec3{0.0f});
        animal.AddVelocityRatio(0.0f);
        animal.AddMaxHealth(request.maxHealth().value);
        animal.AddHealth(request.health().value);
        animal.AddBuffHealth(request.hasBuffHealth() ? request.buffHealth().value : 0);
        animal.AddAnimalDeathDuration(request.hasAnimalDeathDuration() ? request.animalDeathDuration().value : 0.0f);
        // The view itself listens, so changes of position, rotation and velocity ratio on the
        // entity reach the scene object without a system here touching it.
        animal.AddPositionListener(view);
        animal.AddRotationListener(view);
        animal.AddVelocityRatioListener(view);
        animal.AddAnimalSpecies(request.animalSpecies().value);
        animal.isAnimalHBHide(true);
        AddKindComponents(animal, view, request.animalEffectType().value);
        if (pathView != nullptr)
            pathView->Listen(animal);
        // Gives the switch its first value. AnimalSetDefaultStateReactSystem answers it by placing
        // the animal at home and hiding it, which relies on the start point and position added
        // above.
        animal.ReplaceActivateAnimal(false);
        animal.systemTriggerLoadData(true);
    }

    GameContext& game_;
};

// The shop's choice switches the chosen animal on and every other one off.
class AnimalIsChosenReactSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    AnimalIsChosenReactSystem(Contexts& contexts, const AllyServices& services, const AnimalConfig& config)
        : ReactiveSystem(contexts.ui, UiMatcher::AnimalIndexChosen.Added()),
          services_(services),
          config_(config),
          animals_(contexts.game,
                   GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView, GameMatcher::MaxHealth})) {}

private:
    bool Filter(UiEntity e) const override { return e.hasAnimalIndexChosen(); }

    void Execute(UiEntities shops) override {
        // Only the first entity of the batch is read, so the code counts on a single shop holding
        // the choice.
        const int chosen = shops.front().animalIndexChosen().value;
        for (GameEntity animal : Members(animals_)) {
            // An animal whose switch has not been set yet counts as inactive.
            const bool active = animal.hasActivateAnimal() && animal.activateAnimal().value;
            const int n = AnimalNumber(animal);
            // Only animals whose state differs are written, so choosing the same number again
            // triggers nothing. With animal 1 active and 3 chosen, 1 is switched off, 3 is
            // switched on with a new sound timer, and 2 is left alone. A choice of 0 switches off
            // whichever numbered animal was active.
            if (n != chosen && active) {
                animal.ReplaceActivateAnimal(false);
            } else if (n == chosen && !active) {
                animal.ReplaceActivateAnimal(true);
                animal.ReplaceAnimalSoundTimer(services_.random.Range(config_.minTime, config_.maxTime));
            }
        }
    }

    AllyServices services_;
    const AnimalConfig& config_;
    GameGroup animals_;
};

// Switched on, an animal follows the hero; switched off, it waits hidden at home and takes its effect back.
class AnimalSetDefaultStateReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalSetDefaultStateReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ActivateAnimal.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isAnimal() && e.hasActivateAnimal(); }

    void Execute(GameEntities animals) override {
        GameEntity hero = FirstMember(game_, GameMatcher::Player);
        for (GameEntity animal : animals) {
            animal.isAnimalReachPlayer(false);
            if (animal.activateAnimal().value) {
                // The hero's hash code as target is what ties the animal to it: the reach and
                // stuck systems ignore an animal without a target. With no hero present the animal
                // is still shown, just without a target.
                if (!hero.null() && hero.hasHashCode())
                    animal.ReplaceAgroRangeTarget(hero.hashCode().value);
                animal.ReplaceSetActive(true);
                continue;
            }
            animal.ReplaceAnimalStartPoint(animal.animalStartPoint().value);
            engine::SceneTransform* home = animal.animalStartPoint().value.get();
            // Without a marker the animal stays where it is in the scene instead of jumping to the
            // origin.
            const Vec3 p = home != nullptr ? home->position() : ScenePosition(animal);
            animal.ReplacePosition(p);
            // Position and destination are set to the same point; were the old destination kept,
            // the hidden animal would still have somewhere to go.
            animal.ReplaceAiPathSetDestination(p);
            animal.isAiPathDestinationReachedHold(true);
            animal.ReplaceVelocityRatio(0.0f);
            if (animal.hasAnimalPlaySound())
                animal.RemoveAnimalPlaySound();
            // Dropping the target also shuts the animal out of the reach and stuck filters while
            // it is switched off.
            if (animal.hasAgroRangeTarget())
                animal.RemoveAgroRangeTarget();
            // The effect is taken from the hero right here, without waiting for the path's reset
            // event that AnimalLosePlayerReactSystem needs.
            if (!hero.null() && hero.hasActivatePlayerAnimalEffectType())
                hero.RemoveActivatePlayerAnimalEffectType();
            animal.ReplaceSetActive(false);
        }
    }

    GameContext& game_;
};

// The stuck delay counts down by the scaled frame time; the replacement brings it back next frame.
class AnimalTimerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AnimalTimerReactSystem(GameContext& game, const AllyServices& services)
        : ReactiveSystem(game, GameMatcher::AnimalDelayTimer.Added()), services_(services) {}

private:
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            if (!e.hasAnimalDelayTimer())
                return;
            const float left = e.animalDelayTimer().value - DeltaTime(services_);
            e.ReplaceAnimalDelayTimer(left);
            // With a delay of 1 s and frames of 0.4 s the value runs 0.6, 0.2, -0.2, and the third
            // step raises the finish flag. Removing the timer ends the countdown, since it lives
            // only on being replaced.
            if (left <= 0.0f) {
                e.isAnimalDelayTimerFinish(true);
                e.RemoveAnimalDelayTimer();
            }
        }
    }

    AllyServices services_;
};

// True only while a rich path exists and its goal has not been reached. An animal standing at its
// goal is therefore idle, not stuck.
bool HasOpenPath(GameEntity animal) {
    engine::PathAgent* agent = animal.hasRichAiPath() ? animal.richAiPath().value.get() : nullptr;
    return agent != nullptr && agent->hasPath() && !agent->reachedDestination();
}

// An animal that has a path but hardly moves is stuck; exactly the ratio the velocity measure gives then.
class AnimalStuckReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Heard on the animals' own group: every walking unit puts its ratio back each frame.
    explicit AnimalStuckReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::VelocityRatio}).Added()) {}

private:
    // The ratio alone does not prove a blockage, so the animal must also be moving, have a target
    // and an unfinished path. The stuck flag keeps the following frames from restarting the delay
    // and overwriting the recorded position.
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && e.hasAnimalView() && !e.isAnimalStuck() && e.isMoving() && e.hasAgroRangeTarget() &&
               e.hasVelocityRatio() && e.velocityRatio().value == 0.25f && HasOpenPath(e);
    }

    void Execute(GameEntities animals) override {
        for (GameEntity animal : animals) {
            animal.isAnimalStuck(true);
            Animal* view = animal.animalView().value.get();
            // The position and the target are recorded together with the delay so that the later
            // check can tell whether the animal got away or changed its errand. Without a view the
            // delay is 1 s.
            animal.ReplaceAnimalDelayTimer(view != nullptr ? view->stuckDelay : 1.0f);
            animal.ReplaceAnimalStuckPosition(ScenePosition(animal));
            animal.ReplaceAnimalStuckAgroRange(animal.agroRangeTarget().value);
        }
    }
};

// Still blocked near where it got stuck, on the same errand, after the delay: it teleports to its path's goal.
class AnimalTeleportReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalTeleportReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AnimalDelayTimerFinish.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasVelocityRatio() && e.hasRichAiPath() && e.isAnimal() && e.isAnimalStuck() &&
               e.hasAnimalStuckAgroRange() && e.hasAgroRangeTarget();
    }

    void Execute(GameEntities animals) override {
        for (GameEntity animal : animals) {
            // Cleared before the checks, so that whatever they decide the animal can be found
            // stuck again later.
            animal.isAnimalStuck(false);
            const Vec3 moved =
                ScenePosition(animal) -
                (animal.hasAnimalStuckPosition() ? animal.animalStuckPosition().value : ScenePosition(animal));
            const float limit = animal.hasAnimalStuckOffset() ? animal.animalStuckOffset().value : 2.0f;
            // One failed condition is enough to call off the teleport. With the limit of 2, an
            // animal that crept 0.5 with the same target, ratio 0.25 and an open path is
            // teleported; one that got 2.5 away is merely released.
            if (glm::length(moved) > limit || animal.animalStuckAgroRange().value != animal.agroRangeTarget().value ||
                animal.velocityRatio().value != 0.25f || !HasOpenPath(animal))
                continue;
            // The goal is handed over as a request in components; the position is not changed
            // here.
            animal.isAnimalTeleporting(true);
            animal.ReplaceAnimalTeleport(animal.richAiPath().value->destination());
        }
    }
};

// A loaded main level brings the active animal to the hero's side at once.
class AnimalTranstionToPlayerFinishStageReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalTranstionToPlayerFinishStageReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AnimalTeleportation.Added()), game_(game) {}

private:
    // The trigger sits on the hero, not on the animal, and other level types are ignored even if
    // the trigger is raised there.
    bool Filter(GameEntity e) const override { return e.hasPlayerView() && LevelTypeOf(game_) == LevelType::Main; }

    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            const Vec3 heroPosition = PlacedPosition(hero);
            for (GameEntity animal : Members(game_, Animals())) {
                if (!animal.hasActivateAnimal() || !animal.activateAnimal().value)
                    continue;
                engine::SceneObject* point =
                    animal.hasPlayerAnimalPoint() ? animal.playerAnimalPoint().value.get() : nullptr;
                // The marker's local offset is added as it is: a hero at (10, 0, 5) with a marker
                // at (0, 0, -2) gives (10, 0, 3). An empty marker means the hero's own position.
                const Vec3 target = heroPosition + (point != nullptr ? point->transform().localPosition() : Vec3{0.0f});
                animal.isAnimalTeleporting(true);
                animal.isAiPathDestinationReachedHold(true);
                animal.ReplaceAnimalTeleport(target);
                // The destination moves along with the animal, otherwise it would set off for its
                // previous goal after arriving.
                animal.ReplaceAiPathSetDestination(target);
            }
        }
    }

    GameContext& game_;
};

// The chosen animal stays home while a bonus level is played.
class AnimalHideOrOpenOnBonusLevelReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AnimalHideOrOpenOnBonusLevelReactSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game, GameMatcher::BonusLevelLaunch.AddedOrRemoved()),
          game_(contexts.game),
          ui_(contexts.ui) {}

private:
    void Execute(GameEntities entities) override {
        // The system wakes both when the launch flag is set and when it is removed, so the flag's
        // present state tells which happened: set sends the chosen animal home, removed brings it
        // back.
        const bool launch = entities.front().isBonusLevelLaunch();
        const UiEntity shop =
            FirstMember(ui_, UiMatcher::AllOf({UiMatcher::AnimalUiVendor, UiMatcher::AnimalIndexChosen}));
        if (shop.null())
            return;
        const int chosen = shop.animalIndexChosen().value;
        for (GameEntity animal : Members(game_, Animals()))
            if (AnimalNumber(animal) == chosen)
                animal.ReplaceActivateAnimal(!launch);
    }

    GameContext& game_;
    UiContext& ui_;
};

// Beside the hero the animal lends it its effect.
class AnimalReachPlayerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalReachPlayerReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AiPathDestinationReached.Added()), heroes_(game, Heroes()) {}

private:
    // A collector reaches points on its trips too; the running collecting timer keeps such an
    // arrival from counting as having come back to the hero.
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && e.isAlive() && e.hasAnimalEffectType() && e.hasAgroRangeTarget() &&
               !e.hasAnimalTimerCollecting();
    }

    void Execute(GameEntities animals) override {
        for (GameEntity animal : animals) {
            // The target's hash is searched among the heroes only, so arriving at a target that is
            // not a hero finds nothing and lends nothing.
            GameEntity hero = FindInGroup(heroes_, animal.agroRangeTarget().value);
            if (hero.null())
                continue;
            const AnimalEffectType effect = animal.animalEffectType().value;
            // The component is written only when it is missing or holds a different effect. A
            // healer arriving again at a hero who already has Healer causes no new change event.
            if (!hero.hasActivatePlayerAnimalEffectType())
                hero.AddActivatePlayerAnimalEffectType(effect);
            else if (hero.activatePlayerAnimalEffectType().value != effect)
                hero.ReplaceActivatePlayerAnimalEffectType(effect);
            animal.isAnimalActivateEffect(true);
        }
    }

    GameGroup heroes_;
};

// Leaving the hero's side takes the effect back.
class AnimalLosePlayerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalLosePlayerReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AiPathDestinationReachedReset.Added()),
          heroes_(game, GameMatcher::ActivatePlayerAnimalEffectType) {}

private:
    bool Filter(GameEntity e) const override { return e.isAnimal() && e.isAlive() && e.hasAnimalEffectType(); }

    void Execute(GameEntities animals) override {
        for (GameEntity animal : animals) {
            for (GameEntity hero : Members(heroes_)) {
                // An animal whose target is now something else leaves the hero's effect in place:
                // target 7 takes it from the hero with hash 7, but not from one with hash 9. If
                // the animal has no target or the hero no hash code, the effect is taken back.
                if (animal.hasAgroRangeTarget() && hero.hasHashCode() &&
                    animal.agroRangeTarget().value != hero.hashCode().value)
                    continue;
                hero.RemoveActivatePlayerAnimalEffectType();
            }
            // The animal's own flag drops even when the loop above left a hero's effect alone.
            animal.isAnimalActivateEffect(false);
        }
    }

    GameGroup heroes_;
};

// Every health change shows the bar for 1.5 s, sets the animal alive or not and is saved.
class ChangeAnimalHealthSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ChangeAnimalHealthSystem(GameContext& game, const AllyServices& services)
        : ReactiveSystem(game, GameMatcher::Health.Added()), services_(services) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && e.hasAnimalView() && e.hasMaxHealth() && e.hasHealth();
    }

    void Execute(GameEntities animals) override {
        for (GameEntity animal : animals) {
            // Alive is derived from health on each change: falling to 0 removes it, which wakes
            // AnimalDeadSystem, and health raised above 0 later sets it again.
            animal.isAlive(animal.health().value > 0);
            animal.isAnimalHBShow(true);
            // Stored as a point in time, not as a remaining duration, so a new change pushes the
            // end back: a hit at 10 s gives 11.5, another at 11 s gives 12.5.
            animal.ReplaceAnimalHBTimer(static_cast<float>(Now(services_.clock) + 1.5));
            animal.systemTriggerSaveData(true);
        }
    }

    AllyServices services_;
};

// Raises the hide flag once the stored time has come, equality included. Removing the timer takes
// the animal out of the group, so this happens once for each showing.
class ShowAnimalHBProcessSystem final : public engine::ecs::IExecuteSystem {
public:
    ShowAnimalHBProcessSystem(GameContext& game, const AllyServices& services)
        : services_(services), group_(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalHBTimer})) {}

    void Execute() override {
        for (GameEntity animal : Members(group_)) {
            if (animal.animalHBTimer().value > Now(services_.clock))
                continue;
            animal.RemoveAnimalHBTimer();
            animal.isAnimalHBHide(true);
        }
    }

private:
    AllyServices services_;
    GameGroup group_;
};

// While stuck or teleporting the active animal cannot be picked as a target.
class ActivatesAnimalImmortalModeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ActivatesAnimalImmortalModeSystem(GameContext& game)
        : ReactiveSystem(game,
                         {GameMatcher::AnimalStuck.AddedOrRemoved(), GameMatcher::AnimalTeleporting.AddedOrRemoved()}),
          active_(game,
                  GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView, GameMatcher::ActivateAnimal})) {}

private:
    void Execute(GameEntities entities) override {
        for (GameEntity e : entities) {
            // Both flags are read whichever of them changed. When the teleport check clears the
            // stuck flag and sets the teleporting flag in one go, the result stays true and the
            // protection has no gap.
            const bool immortal = e.isAnimalStuck() || e.isAnimalTeleporting();
            for (GameEntity animal : Members(active_))
                if (animal.activateAnimal().value)
                    animal.isImmortal(immortal);
        }
    }

    GameGroup active_;
};

// The chosen animal's death plays out and names it for the resurrection offer.
class AnimalDeadSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AnimalDeadSystem(Contexts& contexts, const AllyServices& services)
        : ReactiveSystem(contexts.game, GameMatcher::Alive.Removed()), ui_(contexts.ui), services_(services) {}

private:
    bool Filter(GameEntity e) const override { return e.isAnimal(); }

    void Execute(GameEntities animals) override {
        // With nothing chosen there is no death to play and no animal to offer, so the whole batch
        // is dropped.
        const int chosen = ChosenAnimal(ui_);
        if (chosen == 0)
            return;
        const UiEntity window = FirstMember(ui_, UiMatcher::AllOf({UiMatcher::AnimalResurrectionWindow,
                                                                   UiMatcher::UIRewardReady, UiMatcher::UIBuffTime}));
        if (!window.null())
            window.ReplaceAnimalForResurrection(chosen);
        for (GameEntity animal : animals) {
            // Losing Alive plays out only for the chosen animal; another animal in the pool gets
            // neither the death flag nor the delay.
            if (AnimalNumber(animal) != chosen)
                continue;
            animal.isDeath(true);
            const float lying = animal.hasAnimalDeathDuration() ? animal.animalDeathDuration().value : 0.0f;
            // Delay holds the time at which the lying ends: a death at 20 s with a duration of 3 s
            // gives 23. Without a duration it is already due when AddDieingProcessSystem checks
            // it.
            animal.ReplaceDelay(static_cast<float>(Now(services_.clock) + lying));
        }
    }

    UiContext& ui_;
    AllyServices services_;
};

// Ends a death once its time has come. Until then ActivateAnimal is left on, so the body is not
// sent home before the animation is over; switching it off then hides the animal through the same
// path as a change of choice.
class AddDieingProcessSystem final : public engine::ecs::IExecuteSystem {
public:
    AddDieingProcessSystem(GameContext& game, const AllyServices& services)
        : services_(services), group_(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::Delay})) {}

    void Execute() override {
        for (GameEntity animal : Members(group_)) {
            if (animal.delay().value > Now(services_.clock))
                continue;
            // Removed first, so that the ending is carried out once and not again on the next
            // frame.
            animal.RemoveDelay();
            animal.ReplaceActivateAnimal(false);
            animal.isAnimalDieingFinish(true);
        }
    }

private:
    AllyServices services_;
    GameGroup group_;
};

// The active animal calls out every 35 to 50 s (by the config); an inactive one's timer stands.
class AnimalPlaySoundSystem final : public engine::ecs::IExecuteSystem {
public:
    AnimalPlaySoundSystem(GameContext& game, const AllyServices& services, const AnimalConfig& config)
        : services_(services),
          config_(config),
          group_(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::Alive, GameMatcher::AnimalEffectType,
                                           GameMatcher::ActivateAnimal, GameMatcher::AnimalSoundTimer})) {}

    // Alive is part of the group, so a dead animal makes no sound and its timer does not run. The
    // remaining time is written back only for an active animal.
    void Execute() override {
        for (GameEntity animal : Members(group_)) {
            const float t = animal.animalSoundTimer().value - DeltaTime(services_);
            if (t > 0.0f) {
                if (animal.activateAnimal().value)
                    animal.ReplaceAnimalSoundTimer(t);
                continue;
            }
            animal.ReplaceAnimalPlaySound(animal.hasAnimalSpecies() ? animal.animalSpecies().value
                                                                    : AnimalSpecies::nospecies);
            // A new random interval is drawn after each sound, by default between 35 and 50 s;
            // without it the spent timer would call out again on the next frame.
            animal.ReplaceAnimalSoundTimer(services_.random.Range(config_.minTime, config_.maxTime));
        }
    }

private:
    AllyServices services_;
    const AnimalConfig& config_;
    GameGroup group_;
};

// Listed from cause to effect: healing changes health, the health change settles Alive, losing
// Alive starts the death, and the last system ends it. Keep that order when adding a system.
class AnimalHealthSystems final : public engine::ecs::Feature {
public:
    AnimalHealthSystems(Contexts& contexts, const AllyServices& services) {
        Add(MakeAnimalHealingPlayerSystem(contexts, services));
        Add<ChangeAnimalHealthSystem>(contexts.game, services);
        Add<ShowAnimalHBProcessSystem>(contexts.game, services);
        Add<ActivatesAnimalImmortalModeSystem>(contexts.game);
        Add<AnimalDeadSystem>(contexts, services);
        Add<AddDieingProcessSystem>(contexts.game, services);
    }
};

class AnimalSoundSystems final : public engine::ecs::Feature {
public:
    AnimalSoundSystems(GameContext& game, const AllyServices& services, const AnimalConfig& config) {
        Add<AnimalPlaySoundSystem>(game, services, config);
    }
};

}  // namespace

// The pool comes first because it raises the requests the next system turns into animals; the
// choice stands before the system that answers the switch, and the delay, stuck and teleport
// systems sit together. The contexts and the config are held by reference in the systems above, so
// they must live at least as long as this feature.
AnimalSystems::AnimalSystems(Contexts& contexts, const AllyServices& services, const AnimalConfig& config) {
    GameContext& game = contexts.game;
    Add<AnimalPoolCreationSystem>(game, services, config);
    Add<CreateAnimalReactSystem>(game);
    Add<AnimalIsChosenReactSystem>(contexts, services, config);
    Add<AnimalSetDefaultStateReactSystem>(game);
    Add<AnimalTimerReactSystem>(game, services);
    Add<AnimalStuckReactSystem>(game);
    Add<AnimalTeleportReactSystem>(game);
    Add<AnimalTranstionToPlayerFinishStageReactSystem>(game);
    Add<AnimalHideOrOpenOnBonusLevelReactSystem>(contexts);
    Add<AnimalReachPlayerReactSystem>(game);
    Add<AnimalLosePlayerReactSystem>(game);
    Add<AnimalAttackSystems>(contexts, services);
    Add<AnimalHealthSystems>(contexts, services);
    Add<AnimalCollectingSystems>(contexts, services);
    Add<AnimalSoundSystems>(game, services, config);
}
