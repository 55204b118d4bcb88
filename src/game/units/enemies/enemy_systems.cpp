/*
 * Steers enemies between their post and their targets by setting marks and target ids. A new enemy
 * is sent to its post, and two marks record whether it is walking there or has arrived. One search
 * looks round the post and either names a chase target, which clears both marks, or asks for the
 * walk home. A second search looks round the enemy itself, names an attack target and orders the
 * attack, which the attack systems carry out. While an attack target is held the chase search
 * leaves that enemy alone. Targets are stored as hash codes, not as entity handles.
 */
#include "game/units/enemies/enemy_systems.h"

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ecs/ecs.h"
#include "game/units/model/nearest_in_reach.h"
#include "game/units/model/unit_services.h"

namespace {

// A new enemy goes to its post at once.
class NewEnemyCreatedReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit NewEnemyCreatedReactSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Enemy.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.hasOriginalPoint(); }
    void Execute(GameEntities enemies) override {
        for (GameEntity enemy : enemies)
            enemy.requestSetMoveStateGoToWaitPoint(true);
    }
};

// Turns the request for the walk home into a path destination once per walk: an enemy already on
// its way is filtered out, so search pulses that keep asking do not set its path again.
class EnemyGoToWaitPointReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit EnemyGoToWaitPointReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::SetMoveStateGoToWaitPoint.Added()) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isEnemy() && e.hasOriginalPoint() && !e.isMoveStateGoingToWaitPoint();
    }
    void Execute(GameEntities enemies) override {
        for (GameEntity enemy : enemies) {
            enemy.ReplaceAiPathSetDestination(enemy.originalPoint().value);
            enemy.isMoveStateGoingToWaitPoint(true);
        }
    }
};

// An enemy without a target to strike looks round its post for an ally to chase.
class EnemyNewSearchBotInAgroRangeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit EnemyNewSearchBotInAgroRangeSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::SearchTargetInAgroRange.Added()),
          candidates_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                                .AnyOf({GameMatcher::Bot, GameMatcher::Player})
                                .NoneOf({GameMatcher::Dragon, GameMatcher::WardenDeath})) {}

private:
    // An enemy that holds an attack target is left out, so its chase target and move marks stay as
    // they are until AttackRangeSearch drops that target.
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isEnemy() && e.isAlive() && e.hasOriginalPoint() && e.hasDefenceArea() &&
               !e.hasAttackRangeTarget();
    }
    void Execute(GameEntities enemies) override {
        // Naming a target moves no ally, so the allies are placed once for the whole pulse.
        const std::vector<units::Placed>& allies = units::PlacedMembers(candidates_, placed_);
        for (GameEntity enemy : enemies) {
            // Measured from the post, not from the enemy: with a defence area of 10, an ally 12
            // away from the post is ignored even if it stands beside the enemy.
            GameEntity target = units::NearestInReach(allies, enemy.originalPoint().value, enemy.defenceArea().value);
            if (!target.null()) {
                enemy.ReplaceAgroRangeTarget(target.hashCode().value);
                // Both marks must go when a chase begins. A leftover waiting mark would keep
                // turning the enemy to the base, and a leftover going mark would make the next
                // walk home look as if it were already under way.
                enemy.isMoveStateGoingToWaitPoint(false);
                enemy.isMoveStateOnWaitPoint(false);
            } else {
                if (enemy.hasAgroRangeTarget())
                    enemy.RemoveAgroRangeTarget();
                // Asked at each pulse that finds nobody. An enemy already waiting at its post has
                // its path set to the same point again and keeps its waiting mark.
                enemy.requestSetMoveStateGoToWaitPoint(true);
            }
        }
    }
    GameGroup candidates_;
    std::vector<units::Placed> placed_;  // each pass lists its candidates again here
};

// Any candidate within reach is struck, chased or not. The new and the older search differ only in who counts.
class AttackRangeSearch final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    // One class serves two registrations, so each passes its own name. Only the pointer is kept,
    // so the text must outlive the system, as a string literal does.
    AttackRangeSearch(const char* name, GameContext& game, const engine::ecs::Matcher& candidates)
        : ReactiveSystem(game, GameMatcher::SearchTargetInAttackRange.Added()),
          candidates_(game, candidates),
          name_(name) {}
    std::string_view name() const override { return name_; }

private:
    // A recharging enemy is skipped whole: it keeps the target it has and gets no new order until
    // the recharge ends.
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isEnemy() && e.isAlive() && !e.isRecharge() && e.hasAttackRange();
    }
    void Execute(GameEntities enemies) override {
        const std::vector<units::Placed>& candidates = units::PlacedMembers(candidates_, placed_);
        for (GameEntity enemy : enemies) {
            // Here the reach is measured from where the enemy stands now, so it can strike a unit
            // outside the circle round its post.
            GameEntity target = units::NearestInReach(candidates, ScenePosition(enemy), enemy.attackRange().value);
            if (!target.null()) {
                enemy.ReplaceAttackRangeTarget(target.hashCode().value);
                // Raised at each pulse that finds a target; ChargeSystem ignores the order while a
                // charge is already running.
                enemy.isStartAttack(true);
            } else if (enemy.hasAttackRangeTarget()) {
                // Letting go of the target also opens the chase search to this enemy again, as
                // that filter refuses one that holds an attack target.
                enemy.RemoveAttackRangeTarget();
            }
        }
    }
    GameGroup candidates_;
    std::vector<units::Placed> placed_;  // each pass lists its candidates again here
    const char* name_;
};

// The two older searches, registered nowhere: the same nearest-ally rules without the move states, the walk home
// or the animals.
class EnemySearchBotInAgroRangeSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit EnemySearchBotInAgroRangeSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::SearchTargetInAgroRange.Added()), candidates_(game, Allies()) {}

    // Public and static so that the factory for the older attack search can use the same
    // candidates. With nothing excluded, dragons and fallen wardens count here too.
    static engine::ecs::Matcher Allies() {
        return GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
            .AnyOf({GameMatcher::Bot, GameMatcher::Player});
    }

private:
    // An attack target is no bar here, unlike in the newer search, so the chase target goes on
    // changing while the enemy strikes.
    bool Filter(GameEntity e) const override {
        return e.isUnit() && e.isEnemy() && e.isAlive() && e.hasOriginalPoint() && e.hasDefenceArea();
    }
    void Execute(GameEntities enemies) override {
        const std::vector<units::Placed>& allies = units::PlacedMembers(candidates_, placed_);
        for (GameEntity enemy : enemies) {
            GameEntity target = units::NearestInReach(allies, enemy.originalPoint().value, enemy.defenceArea().value);
            if (!target.null())
                enemy.ReplaceAgroRangeTarget(target.hashCode().value);
            else if (enemy.hasAgroRangeTarget())
                enemy.RemoveAgroRangeTarget();
        }
    }
    GameGroup candidates_;
    std::vector<units::Placed> placed_;  // each pass lists its candidates again here
};

// Ends the walk home. The going mark tells this arrival from others: a path that ends during a
// chase finds the mark cleared and changes nothing.
class EnemyReachedWaitPointReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit EnemyReachedWaitPointReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AiPathDestinationReached.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isEnemy() && e.isMoveStateGoingToWaitPoint(); }
    void Execute(GameEntities enemies) override {
        for (GameEntity enemy : enemies) {
            enemy.isMoveStateGoingToWaitPoint(false);
            enemy.isMoveStateOnWaitPoint(true);
        }
    }
};

// At its post an enemy faces the base, down the world's -z.
class EnemyAimOnWaitPointSystem final : public engine::ecs::IExecuteSystem {
public:
    explicit EnemyAimOnWaitPointSystem(GameContext& game)
        : group_(game, units::LivingEnemies().AllOf({GameMatcher::MoveStateOnWaitPoint})) {}

    void Execute() override {
        if (group_.empty())
            return;
        // Half a turn about y takes the forward direction from +z to -z. It is built on first use
        // and shared from then on.
        static const engine::Quat facingBase = glm::angleAxis(glm::radians(180.0f), engine::Vec3(0, 1, 0));
        // Set each frame while the enemy waits, so a turn made by another rule does not last at
        // the post.
        for (GameEntity enemy : Members(group_))
            enemy.ReplaceRotation(facingBase);
    }

private:
    GameGroup group_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeEnemySearchBotInAgroRangeSystem(GameContext& game) {
    return std::make_unique<EnemySearchBotInAgroRangeSystem>(game);
}

// Runs the newer search class with the older candidate list, so the recharge check and the attack
// order are the same and only the choice of targets differs.
std::unique_ptr<engine::ecs::ISystem> MakeEnemySearchBotInAttackRangeSystem(GameContext& game) {
    return std::make_unique<AttackRangeSearch>("EnemySearchBotInAttackRangeSystem", game,
                                               EnemySearchBotInAgroRangeSystem::Allies());
}

EnemySystems::EnemySystems(GameContext& game) {
    Add<NewEnemyCreatedReactSystem>(game);
    Add<EnemyGoToWaitPointReactSystem>(game);
    Add<EnemyNewSearchBotInAgroRangeSystem>(game);
    // Bots, the hero and animals, but never the dragon, a fallen warden or an immortal.
    Add<AttackRangeSearch>("EnemyNewSearchBotInAttackRangeSystem", game,
                           GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Alive})
                               .AnyOf({GameMatcher::Bot, GameMatcher::Player, GameMatcher::Animal})
                               .NoneOf({GameMatcher::Dragon, GameMatcher::WardenDeath, GameMatcher::Immortal}));
    Add<EnemyReachedWaitPointReactSystem>(game);
    Add<EnemyAimOnWaitPointSystem>(game);
}
