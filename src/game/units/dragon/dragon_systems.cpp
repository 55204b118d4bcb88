/*
 * Runs the summoned dragon's life as a chain of component changes. A spawn request puts a view
 * beside each living hero and raises a creation request that carries it. When the Dragon mark
 * lands on the finished unit, a stay timer is set and then counted down each frame; its end, or
 * the lack of enemies, marks the dragon exhausted. That mark takes it out of the fight and starts
 * a climb, at whose end the dragon is marked off. A separate rule steps the buff level kept on the
 * profile entity.
 */
#include "game/units/dragon/dragon_systems.h"

#include "core/common/current_game.h"
#include "core/common/entity_position.h"
#include "core/configs/game_config.h"
#include "core/views/instance_heap.h"
#include "ecs/ecs.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/units/dragon/bot_dragon.h"

namespace {

// Where the dragon's copy is first put beside the hero, before its creation moves it to the configured spot.
const engine::Vec3 kFirstPlacement{10.0f, 0.0f, -10.0f};
// A world height, not a distance: the climb ends at this y wherever it began.
constexpr float kLairHeight = 100.0f;
constexpr float kRiseSeconds = 4.0f;
constexpr float kComeToHeroSeconds = 2.0f;

class DragonRequestSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    DragonRequestSystem(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::SpawnDragon.Added()), game_(game), services_(services) {}

private:
    void Execute(GameEntities requests) override {
        const engine::SceneTemplate* dragon = services_.config.DragonPrefab;
        // The requests only count, as nothing is read from them: two in one pulse summon two
        // dragons for each living hero.
        for (std::size_t i = 0; i < requests.size(); ++i)
            for (GameEntity hero :
                 Members(game_, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Unit, GameMatcher::Alive})))
                Summon(hero, dragon);
        // Raised once after all the summons; DragonGoBackToHisLair lowers it again.
        GameEntity group = game_.battleRewardGroupEntity();
        if (!group.null())
            group.isDragonAnimationPlaying(true);
    }

    // Makes the view first, then a bare entity that carries it; turning that entity into a full
    // unit is left to the answer to RequestCreateGameElement.
    void Summon(GameEntity hero, const engine::SceneTemplate* dragon) {
        if (dragon == nullptr || services_.world == nullptr)
            return;
        const engine::Vec3 at = ScenePosition(hero);
        auto& loader = services_.world->service<engine::SceneLoader>();
        // For a hero at (5, 0, 20) the copy is asked for at (15, 0, 10), while the position given
        // to the request below is the hero's plus the configured offset.
        engine::SceneObject& copy = loader.Instantiate(*dragon, at + kFirstPlacement, engine::Quat(1, 0, 0, 0),
                                                       &InstanceHeap::Parent(*services_.world));
        copy.SetName(dragon->name());
        auto* view = copy.GetBehaviour<BotDragon>();
        if (view == nullptr)
            return;
        GameEntity request = game_.CreateEntity();
        request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(view));
        request.isUnit(true);
        request.isBot(true);
        request.AddArmorLevel(0);
        request.AddWeaponLevel(0);
        request.AddPosition(at + services_.config.DragonSpawnPosition);
        request.AddSquadIndex(0);
        request.isRequestCreateGameElement(true);
    }

    GameContext& game_;
    const UnitServices services_;
};

// Starts the stay when a living allied unit gains the Dragon mark. Replace serves a unit with or
// without a timer, so a mark added anew starts the full stay again.
class DragonTimerStartReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    DragonTimerStartReactSystem(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::Dragon.Added()), services_(services) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.isAlive() && e.isBot(); }
    void Execute(GameEntities dragons) override {
        for (GameEntity dragon : dragons)
            dragon.ReplaceTimerForDragonStayOnBattlefield(services_.config.TimerForDragonDespawn());
    }
    const UnitServices services_;
};

// The stay runs down on game time, and ends early once no enemy is left.
class DragonTimerDecrease final : public engine::ecs::IExecuteSystem {
public:
    // Exhausted dragons are outside the group, so the end of a stay is declared once.
    DragonTimerDecrease(GameContext& game, const UnitServices& services)
        : game_(game),
          services_(services),
          group_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Bot, GameMatcher::Dragon,
                                           GameMatcher::TimerForDragonStayOnBattlefield})
                           .NoneOf({GameMatcher::DragonExhausted})) {}

    void Execute() override {
        if (group_.empty())
            return;
        // Listed before the loop, because removing a timer or adding the exhausted mark changes
        // who belongs to the group.
        const auto dragons = Members(group_);
        // Asked once for all dragons, and only while at least one is on its stay.
        const bool noEnemies = NoEnemyLeft(game_);
        for (GameEntity dragon : dragons) {
            // With 0.1 left and a frame of 0.25 this gives -0.15, which ends the stay in this same
            // frame.
            const float left = dragon.timerForDragonStayOnBattlefield().value - units::DeltaTime(services_);
            dragon.ReplaceTimerForDragonStayOnBattlefield(left);
            if (left <= 0 || noEnemies) {
                dragon.RemoveTimerForDragonStayOnBattlefield();
                dragon.isDragonExhausted(true);
            }
        }
    }

private:
    GameContext& game_;
    const UnitServices services_;
    GameGroup group_;
};

// Takes an exhausted dragon out of the fight before its body leaves, so the four seconds of
// climbing are only a picture.
class DragonGoBackToHisLair final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    DragonGoBackToHisLair(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::DragonExhausted.Added()), game_(game), services_(services) {}

private:
    void Execute(GameEntities dragons) override {
        for (GameEntity dragon : dragons) {
            dragon.isCombatMode(false);
            dragon.isSearchTargetInAgroRange(false);
            dragon.isSearchTargetInAttackRange(false);
            dragon.isAttack(false);
            dragon.isStartAttack(false);
            dragon.isDragonFlyUpwards(true);
            // Dropped before the climb starts, so rules that ask for living units, such as the
            // aiming of attackers, pass over the dragon while it is still in sight.
            dragon.isAlive(false);
            Rise(dragon);
        }
        GameEntity group = game_.battleRewardGroupEntity();
        if (!group.null())
            group.isDragonAnimationPlaying(false);
    }

    // With no tween service or no transform there is nothing to move, so the dragon is marked off
    // at once; its end never waits for an animation that cannot run.
    void Rise(GameEntity dragon) {
        engine::TweenManager* tweens =
            services_.world != nullptr ? services_.world->TryService<engine::TweenManager>() : nullptr;
        engine::SceneTransform* at = TransformOf(dragon);
        if (tweens == nullptr || at == nullptr) {
            dragon.isDragonOff(true);
            return;
        }
        engine::SceneTransform& body = *at;
        // Only y changes, so the dragon goes straight up from where it is: from height 4 it climbs
        // 96 units, slowly at first and then faster.
        engine::Vec3 top = body.position();
        top.y = kLairHeight;
        engine::tweens::Move(*tweens, body, top, kRiseSeconds, engine::Ease::InQuad)
            .SetLink(engine::Ref<engine::Object>(&body.object()))
            .OnComplete([dragon] {
                // The handle was captured four seconds earlier and the entity may have been
                // destroyed since, so it is checked before the mark is written.
                if (dragon.alive())
                    dragon.isDragonOff(true);
            });
    }

    GameContext& game_;
    const UnitServices services_;
};

// One step a frame at most: the first request that can move the level does, the rest are dropped.
class DragonLevelUpAndDownRectiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DragonLevelUpAndDownRectiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::DragonLevelUp.Added(), GameMatcher::DragonLevelDown.Added()}),
          game_(game) {}

private:
    void Execute(GameEntities requests) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null() || !profile.hasDragonBuffLevel())
            return;
        const int level = profile.dragonBuffLevel().value;
        // A missing maximum counts as 0: level -1 can still rise to 0, and no further.
        const int max = profile.hasDragonBuffMaxLevel() ? profile.dragonBuffMaxLevel().value : 0;
        for (GameEntity request : requests) {
            // A request that cannot move the level does not use up the pulse: at level 3 of 3, an
            // up followed by a down gives 2.
            if (request.isDragonLevelUp() && level < max) {
                profile.ReplaceDragonBuffLevel(level + 1);
                return;
            }
            // Level 0 may still step down, so -1 is the lowest level reached here; BotDragon
            // colours it with the first entry of its table.
            if (request.isDragonLevelDown() && level >= 0) {
                profile.ReplaceDragonBuffLevel(level - 1);
                return;
            }
        }
    }
    GameContext& game_;
};

// The dragon button's rule, registered nowhere: an exhausted dragon that is still alive but switched off flies to
// the hero in two seconds.
class DragonSummonedByButtonReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    DragonSummonedByButtonReactSystem(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::DragonAppearNearPlayerAfterClick.Added()),
          game_(game),
          services_(services) {}

private:
    void Execute(GameEntities) override {
        engine::TweenManager* tweens =
            services_.world != nullptr ? services_.world->TryService<engine::TweenManager>() : nullptr;
        // Unlike the summoning rule, this one does not ask for a living hero.
        const auto heroes = Members(game_, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Unit}));
        if (tweens == nullptr || heroes.empty())
            return;
        // Read once for the whole pulse, so the flight ends where the first listed hero stood at
        // the request, even if he walks on.
        const engine::Vec3 at = ScenePosition(heroes.front());
        for (GameEntity dragon :
             Members(game_, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Dragon, GameMatcher::Alive,
                                                GameMatcher::DragonExhausted}))) {
            engine::SceneTransform* own = TransformOf(dragon);
            if (own == nullptr)
                continue;
            engine::SceneTransform& body = *own;
            if (body.object().activeSelf())
                continue;
            engine::tweens::Move(*tweens, body, at, kComeToHeroSeconds, engine::Ease::OutQuad)
                .SetLink(engine::Ref<engine::Object>(&body.object()));
        }
    }

    GameContext& game_;
    const UnitServices services_;
};

}  // namespace

// The class sits in an unnamed namespace, so other code can obtain it only through this function.
std::unique_ptr<engine::ecs::ISystem> MakeDragonSummonedByButtonReactSystem(GameContext& game,
                                                                            const UnitServices& services) {
    return std::make_unique<DragonSummonedByButtonReactSystem>(game, services);
}

// Added in the order of a dragon's life: summon, start of the stay, countdown, departure. The
// level rule depends on none of them.
DragonSystems::DragonSystems(GameContext& game, const UnitServices& services) {
    Add<DragonRequestSystem>(game, services);
    Add<DragonTimerStartReactSystem>(game, services);
    Add<DragonTimerDecrease>(game, services);
    Add<DragonGoBackToHisLair>(game, services);
    Add<DragonLevelUpAndDownRectiveSystem>(game);
}
