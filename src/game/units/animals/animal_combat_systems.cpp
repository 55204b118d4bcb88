/*
 * Runs an animal's attack as a chain of components and lets a healer restore the hero's health.
 * The search stores a target hash and sets StartAttack; the charge system reacts by writing two
 * deadlines on the services clock. The first one ends in Attack and the blow, the second ends the
 * recharge. AttackRangeTarget and Recharge both keep an animal out of the search, so a new attack
 * starts only once both are gone. Search and healing also share the UI circles, which must allow
 * an ability to act and are moved from Expecting to Acting.
 */
#include <algorithm>
#include <vector>

#include "core/common/entity_position.h"
#include "core/tools/game_tools_geometry.h"
#include "ecs/ecs.h"
#include "engine/scene/scene_object.h"
#include "game/units/animals/animal_systems.h"
#include "game/units/model/deadline_system.h"
#include "game/units/model/hit_request.h"
#include "game/units/model/nearest_in_reach.h"
#include "game/units/model/unit_services.h"

namespace {

using engine::Vec3;
using engine::ecs::Matcher;
using namespace allies;

// Built on the first call and kept from then on, so the reference stays valid and both users
// select the same circles.
const Matcher& Circles() {
    static const Matcher m = UiMatcher::AllOf({UiMatcher::AnimalAbilityTimer});
    return m;
}

bool IsWarrior(GameEntity animal) {
    return animal.hasAnimalEffectType() && animal.animalEffectType().value == AnimalEffectType::Warrior;
}

// Only an Expecting circle changes; one that is already Acting or Reloading keeps its state, so
// repeated calls write nothing new.
void StartActing(UiEntity circle) {
    if (circle.hasAnimalAbilityStateType() && circle.animalAbilityStateType().value == AbilityStateType::Expecting)
        circle.ReplaceAnimalAbilityStateType(AbilityStateType::Acting);
}

// A warrior beside the hero aims at the nearest living enemy within reach while its ability may act.
class AnimalSearchEnemyInAttackRangeSystem final : public engine::ecs::IExecuteSystem {
public:
    // Excluding AttackRangeTarget and Recharge means a warrior with a target, or one still
    // recharging, is not searched for again.
    explicit AnimalSearchEnemyInAttackRangeSystem(Contexts& contexts)
        : group_(contexts.game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView,
                                                    GameMatcher::ActivateAnimal, GameMatcher::AnimalEffectType})
                                    .NoneOf({GameMatcher::AttackRangeTarget, GameMatcher::Recharge})),
          enemies_(contexts.game, units::LivingEnemies()),
          circles_(contexts.ui, Circles()) {}

    void Execute() override {
        // Read at the first warrior that searches: most frames none does. Naming a target moves no enemy.
        const std::vector<units::Placed>* enemies = nullptr;
        for (GameEntity animal : Members(group_)) {
            // The group only proves that ActivateAnimal is present, so its value is tested here.
            // The range must exist before it is read below.
            if (!IsWarrior(animal) || !animal.activateAnimal().value || !animal.isAnimalActivateEffect() ||
                !animal.hasAttackRange())
                continue;
            if (enemies == nullptr)
                enemies = &units::PlacedMembers(enemies_, placed_);
            GameEntity target = units::NearestInReach(*enemies, ScenePosition(animal), animal.attackRange().value);
            // The target is stored by hash, so an enemy without one cannot be named and the
            // warrior stays without a target this pass.
            if (target.null() || !target.hasHashCode())
                continue;
            // If no circle may act, nothing is written even with an enemy in reach. With several,
            // the same target is written again and each allowed circle starts acting.
            for (UiEntity circle : Members(circles_)) {
                if (!MayAct(circle))
                    continue;
                animal.ReplaceAttackRangeTarget(target.hashCode().value);
                // This flag is what AnimalChargeSystem reacts to; the target is already in place
                // by then.
                animal.isStartAttack(true);
                StartActing(circle);
            }
        }
    }

private:
    GameGroup group_;
    GameGroup enemies_;
    std::vector<units::Placed> placed_;  // each pass lists its candidates again here
    UiGroup circles_;
};

// The charge and the recharge start together.
class AnimalChargeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AnimalChargeSystem(GameContext& game, const AllyServices& services)
        : ReactiveSystem(game, GameMatcher::StartAttack.Added()), services_(services) {}

private:
    // A running charge is never restarted, because an animal that still has its duration counter
    // is turned away. That also lets Execute use Add for the counter.
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && e.isAlive() && e.hasAnimalAbilityReadyForUse() && e.animalAbilityReadyForUse().value &&
               !e.hasAttackDurationCounter() && e.hasAttackDuration() && e.hasAttackRecharge();
    }

    void Execute(GameEntities animals) override {
        const double now = Now(services_.clock);
        for (GameEntity animal : animals) {
            // Both counters hold points in time, not remaining seconds, and count from the same
            // moment. At 10 with a duration of 0.5 and a recharge of 2, the charge ends at 10.5
            // and the recharge at 12, not 12.5.
            animal.AddAttackDurationCounter(static_cast<float>(now + animal.attackDuration().value));
            animal.isAnimalAttacking(true);
            animal.ReplaceAttackRechargeCounter(static_cast<float>(now + animal.attackRecharge().value));
            animal.isRecharge(true);
        }
    }

    AllyServices services_;
};

// The blow strikes the first enemies of the group that stand within reach and not behind the animal.
class AnimalHitSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AnimalHitSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Attack.Added()), game_(game) {}

private:
    // Requiring AttackRangeTarget means that a warrior which let its target go during the charge
    // strikes nobody.
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && e.isAlive() && e.hasAttackRange() && e.hasAttackRangeTarget() &&
               e.hasAnimalBuffAoeAttack() && e.hasDamage();
    }

    void Execute(GameEntities animals) override {
        for (GameEntity animal : animals) {
            // The stored target only permits the blow. Who is struck is worked out afresh below
            // from reach and facing, so the enemy once named may be spared if it has moved.
            animal.RemoveAttackRangeTarget();
            std::vector<GameEntity> struck;
            const Vec3 own = ScenePosition(animal);
            const Vec3 forward = Forward(animal);
            const float range = animal.attackRange().value;
            // A negative count becomes 0 before the cast; otherwise -1 would wrap to a huge
            // unsigned number and lift the limit. With 0 the loop below stops at once.
            const auto most = static_cast<std::size_t>(std::max(0, animal.animalBuffAoeAttack().value));
            for (GameEntity enemy : Members(game_, units::LivingEnemies())) {
                if (struck.size() >= most)
                    break;
                const Vec3 p = ScenePosition(enemy);
                if (!GameTools::IsInFlatRange(own, p, range) || !GameTools::IsInFlatFront(forward, own, p))
                    continue;
                struck.push_back(enemy);
            }
            // Hits are raised only after the choice is complete, so raising one cannot disturb the
            // walk over the enemies.
            for (GameEntity enemy : struck) {
                if (!enemy.hasHashCode())
                    continue;
                RaiseHit(game_, animal.damage().value, enemy.hashCode().value);
            }
        }
    }

    GameContext& game_;
};

// Away from the hero, or with its target out of reach, the warrior lets the target go.
class AnimalRemoveAttackRangeTargetSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit AnimalRemoveAttackRangeTargetSystem(GameContext& game)
        : group_(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalView, GameMatcher::AnimalEffectType,
                                           GameMatcher::AttackRangeTarget})),
          enemies_(game, units::LivingEnemies()) {}

    void Execute() override {
        for (GameEntity animal : Members(group_)) {
            if (!IsWarrior(animal))
                continue;
            if (!animal.isAnimalActivateEffect()) {
                animal.RemoveAttackRangeTarget();
                // The target component is gone now, so the lookup below must not read it.
                continue;
            }
            // Only a target that is found and out of reach is dropped. If the lookup gives null,
            // the component stays, and a charge under way can still end in a blow on others in
            // reach.
            GameEntity enemy = FindInGroup(enemies_, animal.attackRangeTarget().value);
            if (!enemy.null() && animal.hasAttackRange() &&
                !GameTools::IsInFlatRange(ScenePosition(animal), ScenePosition(enemy), animal.attackRange().value))
                animal.RemoveAttackRangeTarget();
        }
    }

private:
    GameGroup group_;
    GameGroup enemies_;
};

// The healer tops the hero up at the hero's own healing pace while the hero is out in the field and not fighting.
class AnimalHealingPlayerSystem final : public engine::ecs::IExecuteSystem {
public:
    AnimalHealingPlayerSystem(Contexts& contexts, const AllyServices& services)
        : services_(services),
          animals_(contexts.game, GameMatcher::AllOf({GameMatcher::Alive, GameMatcher::Animal, GameMatcher::AnimalView,
                                                      GameMatcher::ActivateAnimal, GameMatcher::AnimalEffectType})),
          heroes_(contexts.game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive,
                                                     GameMatcher::PlayerBeyondFrontBorderLine})
                                     .NoneOf({GameMatcher::AttackRangeTarget, GameMatcher::Recharge,
                                              GameMatcher::CompletelyHealthy, GameMatcher::PlayerOnBonusLevel})),
          circles_(contexts.ui, Circles()) {}

    void Execute() override {
        for (GameEntity animal : Members(animals_)) {
            if (animal.animalEffectType().value != AnimalEffectType::Healer || !animal.activateAnimal().value)
                continue;
            // Each healer is paired with each hero and circle. The delay counter sits on the hero,
            // so with a pause above zero the first heal makes the remaining pairs wait.
            for (GameEntity hero : Members(heroes_))
                for (UiEntity circle : Members(circles_))
                    Heal(animal, hero, circle);
        }
    }

private:
    void Heal(GameEntity animal, GameEntity hero, UiEntity circle) {
        const double now = Now(services_.clock);
        if (MayAct(circle) && hero.hasHealth() && hero.hasMaxHealth()) {
            if (hero.hasPlayerDelayTimerForHealCounter() && hero.playerDelayTimerForHealCounter().value > now)
                return;
            const float pause = hero.hasPlayerDelayTimerForHeal() ? hero.playerDelayTimerForHeal().value : 0.0f;
            // The next wait is set before the fighting check, so a hero turned away there still
            // has to sit out the pause.
            hero.ReplacePlayerDelayTimerForHealCounter(static_cast<float>(now + pause));
            if (hero.hasAttackRangeTarget() || hero.isRecharge())
                return;
            const int percent = animal.hasAnimalHealingPercent() ? animal.animalHealingPercent().value : 0;
            const int max = hero.maxHealth().value;
            // The fraction is cut off, but a heal gives at least 1 point: 5 percent of 250 is 12.5
            // and heals 12, while 0 percent heals 1.
            const int heal =
                std::max(1, static_cast<int>(static_cast<float>(percent) / 100.0f * static_cast<float>(max)));
            // The clamp needs a maximum of at least 0. At 245 of 250, a heal of 12 gives 257 and
            // is cut to 250; the next line reads the new health, so the healing flag goes down.
            hero.ReplaceHealth(std::clamp(hero.health().value + heal, 0, max));
            hero.isPlayerHealing(hero.health().value < max);
            StartActing(circle);
        }
        if (circle.hasAnimalAbilityStateType() && circle.animalAbilityStateType().value == AbilityStateType::Reloading)
            hero.isPlayerHealing(false);
    }

    AllyServices services_;
    GameGroup animals_;
    GameGroup heroes_;
    UiGroup circles_;
};

}  // namespace

// The systems are added in the order of one attack: search, charge, end of charge, blow, end of
// recharge, release of the target.
AnimalAttackSystems::AnimalAttackSystems(Contexts& contexts, const AllyServices& services) {
    Add<AnimalSearchEnemyInAttackRangeSystem>(contexts);
    Add<AnimalChargeSystem>(contexts.game, services);
    Add<DeadlineSystem>(
        "AnimalChargingSystem", contexts.game, services.clock,
        GameMatcher::AllOf({GameMatcher::Alive, GameMatcher::Animal, GameMatcher::AttackDurationCounter}),
        [](GameEntity animal) { return animal.attackDurationCounter().value; },
        [](GameEntity animal) {
            // Removing the counter takes the animal out of this matcher, so one charge gives one
            // Attack, and it lets the charge system accept the animal again.
            animal.RemoveAttackDurationCounter();
            animal.isAttack(true);
        });
    Add<AnimalHitSystem>(contexts.game);
    // Only the warrior's recharge ends here.
    Add<DeadlineSystem>(
        "AnimalRechargeProcessSystem", contexts.game, services.clock,
        GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Animal, GameMatcher::AnimalEffectType,
                            GameMatcher::AttackRechargeCounter}),
        [](GameEntity animal) { return animal.attackRechargeCounter().value; },
        [](GameEntity animal) {
            if (!IsWarrior(animal))
                return;
            // Counter and flag go together: the first ends this deadline, the second readmits the
            // warrior to the search. Alive is not asked for here, unlike in the charging step.
            animal.RemoveAttackRechargeCounter();
            animal.isRecharge(false);
        });
    Add<AnimalRemoveAttackRangeTargetSystem>(contexts.game);
}

// Handed out separately from the attack systems; the caller owns the result and sees only the
// ISystem interface.
std::unique_ptr<engine::ecs::ISystem> MakeAnimalHealingPlayerSystem(Contexts& contexts, const AllyServices& services) {
    return std::make_unique<AnimalHealingPlayerSystem>(contexts, services);
}
