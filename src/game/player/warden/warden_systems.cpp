/*
 * Turns the hero into the warden and back through reactive systems that talk to each other by
 * flags on the hero's entity. The way in saves the hero's numbers on a separate entity and writes
 * the warden's over them. An empty level or spent warden health only raises the flag for the way
 * back, and the last system does the change itself. Timers as long as the animations hold the
 * stick and lower the start flags when they run out, so the form counts as on until the leaving
 * timer ends.
 */
#include "game/player/warden/warden_systems.h"

#include "core/common/current_game.h"
#include "core/common/warden_form.h"
#include "core/configs/game_config.h"
#include "ecs/ecs.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/player/growth/hero_damage.h"
#include "game/player/view/player_view.h"

namespace {

using engine::ecs::Matcher;

// A wait on the game clock that takes the stick away while it runs; the form goes on without a stick too.
void HoldStick(engine::World& world, GameEntity stick, float seconds, std::function<void()> done) {
    // The tweened value goes unused; only its length and its two callbacks matter.
    world.service<engine::TweenManager>()
        .Value<float>(0.0f, 1.0f, seconds, engine::Ease::Linear, [](float) {})
        .OnStart([stick] {
            // The stick may be an empty entity or be destroyed during the wait, so both callbacks
            // test it first.
            if (stick.alive())
                stick.ReplaceJoystickActive(false);
        })
        .OnComplete([stick, done = std::move(done)] {
            if (stick.alive())
                stick.ReplaceJoystickActive(true);
            // Runs whether or not there is a stick, as the transformation flags are lowered here.
            done();
        });
}

// Answers the flag that WardenView::OnWardenActive raises when the form is switched on. The flag
// stays up until the arrival timer lowers it.
class WardenStartTransformationReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    WardenStartTransformationReactiveSystem(GameContext& game, engine::World& world, const GameConfig& config)
        : ReactiveSystem(game, GameMatcher::StartTransformToWarden.Added()),
          game_(game),
          world_(world),
          config_(config),
          sticks_(game, GameMatcher::Joystick) {}

private:
    // The flag is tested again because it may have been lowered between the change and this
    // system's turn.
    bool Filter(GameEntity e) const override { return e.isStartTransformToWarden() && e.isPlayer(); }

    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            // WardenView writes the spawn clip's length onto the hero; half a second is added to
            // it. A clip of 1.2 seconds gives 1.7, and a hero without the component waits 0.5.
            const float arrival = (hero.hasSpawnAnimationTime() ? hero.spawnAnimationTime().value : 0.0f) + 0.5f;
            auto arrived = [hero] {
                if (hero.alive())
                    hero.isStartTransformToWarden(false);
            };
            // With no stick one wait still runs on an empty entity, or the start flag would stay
            // up. With several, each stick gets its own wait and arrived runs once for each.
            const auto& sticks = Members(sticks_);
            if (sticks.empty())
                HoldStick(world_, GameEntity{}, arrival, arrived);
            for (GameEntity stick : sticks)
                HoldStick(world_, stick, arrival, arrived);
            // The snapshot has to be taken before the replacements below write over the hero's
            // numbers.
            GameEntity stats = game_.CreateEntity();
            stats.isPlayerStats(true);
            stats.AddAttackDuration(hero.attackDuration().value);
            stats.AddAttackRange(hero.attackRange().value);
            stats.AddAttackRecharge(hero.attackRecharge().value);
            stats.AddDamage(hero.damage().value);
            stats.AddMovementSpeed(hero.movementSpeed().value);
            const int level = HeroLevel(game_, 1);
            // From level 10 the health is 404 whatever the hero's maximum. Below that, a maximum
            // of 100 with a multiplier of 3 gives 300; the int drops any fraction.
            const int health = level >= 10 ? 404 : hero.maxHealth().value * config_.wardenHealthMultiplay;
            hero.ReplaceAttackDuration(config_.wardenAttackDuration);
            hero.ReplaceAttackRange(config_.wardenAttackRange);
            hero.ReplaceAttackRecharge(config_.wardenAttackRecharge);
            hero.ReplaceDamage(config_.wardenDamage);
            // The warden's health is a component of its own, so the hero's maximum stays
            // untouched. Writing it also wakes WardenDeathReactiveSystems, whose filter ignores
            // values of 1 and above.
            hero.ReplaceWardenHealh(health);
            hero.ReplaceMovementSpeed(config_.wardenMovmentSpeed);
        }
    }

    GameContext& game_;
    engine::World& world_;
    const GameConfig& config_;
    GameGroup sticks_;
};

// No enemy left: the warden leaves.
class AllEnemyDeathReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AllEnemyDeathReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AliveEnemiesCount.Added()),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::WardenActive})) {}

private:
    // The count is checked at each change, but only zero passes.
    bool Filter(GameEntity e) const override { return e.hasAliveEnemiesCount() && e.aliveEnemiesCount().value == 0; }
    void Execute(GameEntities) override {
        // WardenActive carries a value and stays on the hero when set to false, so membership of
        // the group does not prove the form is on; InWardenForm decides.
        for (GameEntity hero : Members(heroes_))
            if (InWardenForm(hero))
                hero.isStartTransformToPlayer(true);
    }
    GameGroup heroes_;
};

// The warden's health is gone: it leaves and strikes no more.
class WardenDeathReactiveSystems final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit WardenDeathReactiveSystems(GameContext& game) : ReactiveSystem(game, GameMatcher::WardenHealh.Added()) {}

private:
    // Everything below 1 counts as gone, so a blow that takes the health past zero to -20 ends the
    // form as well.
    bool Filter(GameEntity e) const override { return e.hasWardenHealh() && e.wardenHealh().value < 1; }
    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            hero.isStartTransformToPlayer(true);
            // This mark lasts through the leaving animation; the timer in the next system clears
            // it.
            hero.isWardenDeath(true);
        }
    }
};

// Back to the hero. Its numbers come from what holds now, not from before the form: the sword buff and a running
// fury count as they are; only the reach is the one it had.
class StartTransfromationToPlayerReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The sword buff is copied from the config here, but the vendor tables are held by reference
    // and must outlive this system.
    StartTransfromationToPlayerReactiveSystem(GameContext& game, engine::World& world, const GameConfig& config,
                                              const HeroVendorTables& vendor)
        : ReactiveSystem(game, GameMatcher::StartTransformToPlayer.Added()),
          world_(world),
          swordBuff_(config.buffMeleWeapon),
          vendor_(vendor),
          sticks_(game, GameMatcher::Joystick),
          snapshots_(game, GameMatcher::PlayerStats) {}

private:
    bool Filter(GameEntity e) const override { return e.isStartTransformToPlayer() && e.isPlayer(); }

    void Execute(GameEntities heroes) override {
        for (GameEntity hero : heroes) {
            // WardenView stores the despawn and rage clips' lengths added together, so this covers
            // both. Without the component the wait is zero.
            const float leaving = hero.hasDeSpawnAnimationTime() ? hero.deSpawnAnimationTime().value : 0.0f;
            HoldStick(world_, FirstMember(sticks_), leaving, [hero] {
                if (!hero.alive())
                    return;
                // The form is switched off only when the animation is over, because this change
                // makes WardenView hide the giant and show the skin again.
                hero.ReplaceWardenActive(false);
                hero.isWardenDeath(false);
                // A target kept through a fallen warden's last blows would stop the hero's search for good.
                if (hero.hasAttackRangeTarget())
                    hero.RemoveAttackRangeTarget();
                hero.isStartTransformToPlayer(false);
            });
            // From here on the work is done at once, while the leaving animation still plays; only
            // the callback above waits.
            for (GameEntity stats : Members(snapshots_))
                if (stats.hasAttackRange())
                    hero.ReplaceAttackRange(stats.attackRange().value);
            if (!hero.hasPlayerView() || !hero.playerView().value)
                continue;
            // The view holds the hero's base attack numbers. A running fury puts zero in place of
            // both duration and recharge: a base duration of 0.4 is written as 0.4 without fury
            // and as 0 with it.
            const PlayerCombatProperties& p = hero.playerView().value->CombatProperties();
            const bool fury = hero.hasAbilityType() && hero.abilityType().Value == AbilityType::BladeFury;
            hero.ReplaceAttackDuration(fury ? 0.0f : p.attackDuration);
            hero.ReplaceAttackRecharge(fury ? 0.0f : p.attackRate);
            hero.ReplaceDamage(hero_stats::FullDamage(hero, swordBuff_));
            hero.ReplaceMovementSpeed(hero_stats::SpeedsFromLevel(hero, vendor_).movement);
        }
    }

    engine::World& world_;
    int swordBuff_;
    const HeroVendorTables& vendor_;
    GameGroup sticks_;
    GameGroup snapshots_;
};

}  // namespace

WardenSystems::WardenSystems(Contexts& contexts, engine::World& world, const GameConfig& config, HeroSettings settings)
    : settings_(std::move(settings)) {
    Add<WardenStartTransformationReactiveSystem>(contexts.game, world, config);
    Add<AllEnemyDeathReactiveSystem>(contexts.game);
    Add<WardenDeathReactiveSystems>(contexts.game);
    // The system keeps a reference to the tables, so it is given the member's; the settings
    // parameter has been moved from and ends with the constructor.
    Add<StartTransfromationToPlayerReactiveSystem>(contexts.game, world, config, settings_.vendor);
}
