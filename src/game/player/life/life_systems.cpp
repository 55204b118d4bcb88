/*
 * Carries the hero from death to its return and heals it between fights. A death on an ordinary
 * level creates a respawn event with a wait; the start system turns that wait into an end time in
 * the hero's own Delay, the process system removes the Delay when the time has come, and that
 * removal makes the end system request the restore. The systems pass work on only through
 * components, so they depend on the order in which they are added at the end.
 */
#include "game/player/life/life_systems.h"

#include <algorithm>

#include "core/common/game_time.h"
#include "core/configs/game_config.h"
#include "ecs/ecs.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "game/player/view/player_view.h"

namespace {

using engine::ecs::Matcher;

// The hero died: on a bonus level the resurrection window opens, elsewhere its respawn wait begins.
class PlayerDeathReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerDeathReactingSystem(GameContext& game, UiContext& ui, const GameConfig& config)
        : ReactiveSystem(game, GameMatcher::Death.Added()),
          game_(game),
          ui_(ui),
          deathAnimationTime_(config.deathAnimationTime),
          levels_(game, GameMatcher::Level) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer(); }

    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            GameEntity level = FirstMember(levels_);
            // Without a level entity the death counts as one on an ordinary level, so the hero
            // still gets its respawn.
            if (level.alive() && level.isBonusLevel()) {
                ui_.CreateEntity().isResurrectionWindowOpeningEvent(true);
            } else {
                // The wait travels on an entity of its own, and its Delay is a length in seconds,
                // unlike the hero's Delay, which holds a point in game time.
                GameEntity respawn = game_.CreateEntity();
                respawn.isPlayerRespawnEvent(true);
                respawn.AddDelay(deathAnimationTime_);
            }
            // Cleared on both branches; it also takes the hero out of the healing group, so a dead
            // hero gains no health.
            hero.isAlive(false);
        }
    }

    GameContext& game_;
    UiContext& ui_;
    float deathAnimationTime_;
    GameGroup levels_;
};

// A respawn starts: the hero holds still until its wait ends. It acts on every hero, also one that never moved.
class PlayerRespawnStartSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerRespawnStartSystem(GameContext& game, engine::World& world)
        : ReactiveSystem(game, GameMatcher::PlayerRespawnEvent.Added()),
          world_(world),
          heroes_(game, GameMatcher::Player) {}

private:
    void Execute(GameEntities events) override {
        for (GameEntity event : events) {
            // An event without a Delay means no wait: the hero's Delay is then the current time,
            // which the process system already accepts as over.
            const float wait = event.hasDelay() ? event.delay().value : 0.0f;
            for (GameEntity hero : Members(heroes_)) {
                // A second respawn while one waits keeps the first wait.
                if (!hero.hasDelay())
                    hero.AddDelay(Now(world_) + wait);
                hero.ReplaceVelocity({0.0f, 0.0f, 0.0f});
                hero.ReplaceVelocityRatio(0.0f);
            }
        }
    }

    engine::World& world_;
    GameGroup heroes_;
};

// Ends the wait once game time reaches the hero's Delay: set at 40 with a wait of 3, it goes at
// the first pass where the time is 43 or more. Removing the component is the signal
// PlayerRespawnEndSystem reacts to, so nothing else may strip a hero's Delay without also causing
// a restore.
class PlayerRespawnProcessSystem final : public engine::ecs::IExecuteSystem {
public:
    PlayerRespawnProcessSystem(GameContext& game, engine::World& world)
        : world_(world), heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Delay})) {}

    void Execute() override {
        const float now = Now(world_);
        for (GameEntity hero : Members(heroes_))
            if (hero.delay().value <= now)
                hero.RemoveDelay();
    }

private:
    engine::World& world_;
    GameGroup heroes_;
};

// The wait is over: the hero is put back at its start point with full health.
class PlayerRespawnEndSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerRespawnEndSystem(GameContext& game) : ReactiveSystem(game, GameMatcher::Delay.Removed()) {}

private:
    // A hero that has a Delay again is waiting anew and must not be restored yet.
    bool Filter(GameEntity e) const override { return e.isPlayer() && e.hasMaxHealth() && !e.hasDelay(); }
    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes)
            hero.isPlayerRestoreInitialState(true);
    }
};

// Out of the fight the hero heals a share of its maximum health each interval, at least one point a tick.
class PlayerHealingSystem final : public engine::ecs::IExecuteSystem {
public:
    PlayerHealingSystem(GameContext& game, engine::World& world)
        : world_(world),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive})
                            .NoneOf({GameMatcher::PlayerBeyondFrontBorderLine, GameMatcher::CompletelyHealthy,
                                     GameMatcher::PlayerOnBonusLevel})) {}

    void Execute() override {
        const float now = Now(world_);
        for (GameEntity hero : Members(heroes_)) {
            // A hero without the counter is never healed here, because the counter is only
            // replaced below and not created.
            if (!hero.hasPlayerDelayTimerForHealCounter() || !hero.hasHealth() || !hero.hasMaxHealth() ||
                !hero.hasPlayerView() || !hero.playerView().value)
                continue;
            // The counter holds the game time of the next tick, not the time left.
            if (hero.playerDelayTimerForHealCounter().value > now)
                continue;
            const float interval = hero.hasPlayerDelayTimerForHeal() ? hero.playerDelayTimerForHeal().value : 1.0f;
            // The next tick is counted from now, so a long frame gives one tick and the missed
            // ones are not made up.
            hero.ReplacePlayerDelayTimerForHealCounter(now + interval);
            const int max = hero.maxHealth().value;
            // The share is cut to a whole number: 3 percent of 250 is 7.5 and heals 7, while 1
            // percent of 50 is 0.5, becomes 0 and is raised to 1 below.
            int amount =
                static_cast<int>(static_cast<double>(hero.playerView().value->healPercentRecover) / 100.0 * max);
            if (amount < 2)
                amount = 1;
            // With health 248 of 250 and an amount of 7 the result stops at 250, and the healing
            // flag goes off on that same tick. The clamp needs a maximum of at least 0.
            const int healed = std::clamp(hero.health().value + amount, 0, max);
            hero.ReplaceHealth(healed);
            hero.isPlayerHealing(healed < max);
        }
    }

private:
    engine::World& world_;
    GameGroup heroes_;
};

}  // namespace

void AddPlayerLifeSystems(engine::ecs::Feature& list, Contexts& contexts, engine::World& world,
                          const GameConfig& config) {
    // Start, process and end stay in this order so that a respawn without a wait can run through
    // all three in one pass.
    list.Add<PlayerDeathReactingSystem>(contexts.game, contexts.ui, config);
    list.Add<PlayerRespawnStartSystem>(contexts.game, world);
    list.Add<PlayerRespawnProcessSystem>(contexts.game, world);
    list.Add<PlayerRespawnEndSystem>(contexts.game);
    list.Add<PlayerHealingSystem>(contexts.game, world);
}
