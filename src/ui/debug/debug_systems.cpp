/*
 * Debug cheats for a running game, each a reactive system that wakes when its own debug component
 * is added. Execute ignores the entities that woke it, so several requests arriving together act
 * once, and the targets come from groups set up in the constructor. DbgModuleSystems adds the
 * handlers, with the game context as their shared state.
 */
#include "ui/debug/debug_systems.h"

#include "core/common/level_profile.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "game/units/model/unit_services.h"

namespace {

using engine::ecs::Matcher;

// Every living enemy drops to no health and every villager is freed.
class DbgKeyKillAllEnemyHandler final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DbgKeyKillAllEnemyHandler(GameContext& game)
        : ReactiveSystem(game, GameMatcher::DbgKeyKillAllEnemy.Added()),
          enemies_(game, units::LivingEnemies()),
          villagers_(game, GameMatcher::Villager) {}

private:
    void Execute(GameEntities) override {
        for (GameEntity enemy : Members(enemies_))
            enemy.ReplaceHealth(0);
        for (GameEntity villager : Members(villagers_))
            villager.isFreeVillager(true);
    }
    GameGroup enemies_;
    GameGroup villagers_;
};

// With the level cleared, the hero stands at the winner flag (the last one, if there are several).
class DbgKeyTeleportToFlagHandler final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DbgKeyTeleportToFlagHandler(GameContext& game)
        : ReactiveSystem(game, GameMatcher::DbgKeyTeleportToFlag.Added()),
          enemies_(game, units::LivingEnemies()),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive})),
          flags_(game, GameMatcher::AllOf({GameMatcher::WinnerFlag, GameMatcher::Transform})) {}

private:
    void Execute(GameEntities) override {
        // One living enemy is enough to refuse, and the request is not kept for when the level is
        // cleared.
        if (enemies_.size() > 0)
            return;
        // Each flag overwrites the position set by the one before: with flags at x 3 and then x 8
        // the hero ends at 8. A flag whose transform is gone is skipped.
        for (GameEntity hero : Members(heroes_))
            for (GameEntity flag : Members(flags_))
                if (engine::SceneTransform* at = flag.transform().value.get())
                    hero.ReplacePosition(at->position());
    }
    GameGroup enemies_;
    GameGroup heroes_;
    GameGroup flags_;
};

// Ten gems, and ten gold and ten silver into the wallet of the level being played.
class DbgAddMoneyToPlayerSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DbgAddMoneyToPlayerSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::DbgAddMoneyToPlayer.Added()),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive})) {}

private:
    static constexpr int kAmount = 10;
    void Execute(GameEntities) override {
        const std::size_t heroes = heroes_.size();
        // The grant is made once per living hero: with two, the wallet gets 20 gold and 20 silver
        // and two gem requests of 10 are made; with none, nothing happens.
        for (std::size_t i = 0; i < heroes; ++i) {
            context().CreateEntity().AddHardCurrencyAmountChangeRequest(kAmount);
            // Without a level wallet the gems are still requested, but gold, silver and the stack
            // update are left out.
            if (GameEntity wallet = LevelProfile(context()); !wallet.null()) {
                AddGold(wallet, kAmount);
                AddSilver(wallet, kAmount);
                wallet.isUpdateMoneyStackOnBackOfPlayer(true);
            }
        }
    }
    GameGroup heroes_;
};

// Flips the equip value of each living hero that has a view. A missing component counts as false,
// so the first request sets true and the next one false.
class DbgPlayerEquipHandler final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DbgPlayerEquipHandler(GameContext& game)
        : ReactiveSystem(game, GameMatcher::DbgPlayerEquip.Added()),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Alive, GameMatcher::PlayerView})) {}

private:
    void Execute(GameEntities) override {
        for (GameEntity hero : Members(heroes_))
            hero.ReplaceIsPlayerEquip(!(hero.hasIsPlayerEquip() && hero.isPlayerEquip().value));
    }
    GameGroup heroes_;
};

}  // namespace

DbgModuleSystems::DbgModuleSystems(Contexts& contexts) {
    Add<DbgKeyKillAllEnemyHandler>(contexts.game);
    Add<DbgKeyTeleportToFlagHandler>(contexts.game);
    Add<DbgAddMoneyToPlayerSystem>(contexts.game);
    Add<DbgPlayerEquipHandler>(contexts.game);
}
