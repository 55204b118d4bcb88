#include "game/base/bot_spawn/bot_spawn_building_systems.h"

#include "core/common/current_game.h"
#include "engine/ecs/members.h"
#include "game/base/bot_spawn/building_rules.h"

namespace {

using engine::ecs::Matcher;

constexpr float kPurchaseTick = 0.1f;

// The boards of the spawn points that unlock at the very next hero level show once the first building is bought.
class BotSpawnPointLockShowReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotSpawnPointLockShowReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::UserDataPlayerLevel.Added(), GameMatcher::UserDataGameLevelNumber.Added(),
                                GameMatcher::BuildPurchased.Added()}),
          game_(game),
          firstBuilds_(game,
                       GameMatcher::AllOf({GameMatcher::Build, GameMatcher::FirstBuild, GameMatcher::BuildPurchased})),
          spawnPoints_(game,
                       GameMatcher::AllOf({GameMatcher::BotSpawnPoint, GameMatcher::UnitSpawnBuildIndex,
                                           GameMatcher::BotSpawnPointLockShow, GameMatcher::PlayerLevelForActive})) {}

private:
    void Execute(GameEntities) override {
        const auto facts = base_buildings::ReadLockBoardFacts(game_, firstBuilds_);
        if (!facts.known)
            return;
        for (GameEntity point : Members(spawnPoints_))
            point.ReplaceBotSpawnPointLockShow(
                base_buildings::ShowLockBoard(facts, point.playerLevelForActive().value));
    }

    GameContext& game_;
    GameGroup firstBuilds_;
    GameGroup spawnPoints_;
};

// A bought spawn building gets its first wait point with a full timer, so its first unit follows the purchase.
class BotSpawnPointPurchaseReactiveSystems final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotSpawnPointPurchaseReactiveSystems(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BuildPurchase.Added()), game_(game), points_(game) {}

private:
    bool Filter(GameEntity) const override { return GameStarted(game_); }
    void Execute(GameEntities buildings) override {
        for (GameEntity building : buildings)
            base_buildings::PromiseWaitPoint(building, points_, base_buildings::SpawnTimerStart::Full);
    }

    GameContext& game_;
    base_buildings::WaitPoints points_;
};

// The first battle or the next level-up lets the spawn points bought on the very first stage spawn normally.
class BotSpawnPointChangeStateAfterFirstBattleReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotSpawnPointChangeStateAfterFirstBattleReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::CombatMode.Added(), GameMatcher::PlayerLevelUp.Added()}),
          held_(game, GameMatcher::BuildPurchasedOnFirstStageForFirstTime) {}

private:
    void Execute(GameEntities) override {
        for (GameEntity building : Members(held_))
            building.isBuildPurchasedOnFirstStageForFirstTime(false);
    }

    GameGroup held_;
};

// With the second-bot setting on, each spawn that turns the toggle true promises one more point at once.
class ForVideoCreateSecondBotReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ForVideoCreateSecondBotReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ForVideoCreateSecondBot.Added()), points_(game) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasForVideoCreateSecondBot() && e.forVideoCreateSecondBot().value;
    }
    void Execute(GameEntities buildings) override {
        for (GameEntity building : buildings)
            base_buildings::PromiseWaitPoint(building, points_, base_buildings::SpawnTimerStart::Full);
    }

    base_buildings::WaitPoints points_;
};

bool IsSpawnPoint(GameEntity e) {
    return e.isBotSpawnPoint();
}

}  // namespace

BotSpawnBuildingSystems::BotSpawnBuildingSystems(Contexts& contexts) {
    GameContext& game = contexts.game;
    Add<BotSpawnPointLockShowReactiveSystem>(game);
    // The hero in an unbought, offered spawn point pays a silver coin every tenth of a second.
    Add<base_buildings::StartHeroTickSystem>(
        "PlayerInsideBotSpawnBuildReactiveSystem", game,
        [](GameEntity e) { return IsSpawnPoint(e) && !base_buildings::Bought(e) && !base_buildings::HeldBack(e); },
        kPurchaseTick);
    Add<base_buildings::BuyAtPriceSystem>("CheckBotSpawnPointCurrentCurrencyReactiveSystem", game, IsSpawnPoint);
    Add<BotSpawnPointPurchaseReactiveSystems>(game);
    Add<BotSpawnPointChangeStateAfterFirstBattleReactiveSystem>(game);
    Add<ForVideoCreateSecondBotReactiveSystem>(game);
}
