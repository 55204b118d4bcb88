#include <gtest/gtest.h>

#include "driver/state_hash.h"
#include "ecs/contexts.h"

using namespace playtest;

namespace {

// The same small battle in a fresh set of contexts: the hero, an enemy that targets it, the player's gold. The
// scene-object ids (hash codes) are whatever this run's scene handed out; `churn` entities come and go first,
// so entity indices and creation indices differ between runs too.
std::string Battle(int heroId, int enemyId, int churn, int gold = 250, bool enemyTargetsHero = true) {
    Contexts contexts;
    for (int i = 0; i < churn; ++i) {
        GameEntity passing = contexts.game.CreateEntity();
        passing.AddHashCode(90000 + i);
        passing.Destroy();
    }
    GameEntity hero = contexts.game.CreateEntity();
    hero.AddHashCode(heroId);
    hero.isPlayer(true);
    hero.AddTargetPosition(engine::Vec3(1.5f, 0, -2));
    GameEntity enemy = contexts.game.CreateEntity();
    enemy.AddHashCode(enemyId);
    enemy.AddHitTargetId(enemyTargetsHero ? heroId : enemyId);
    GameEntity user = contexts.game.CreateEntity();
    user.isUserData(true);
    user.AddUserDataGold(gold);
    return StateHash(contexts);
}

}  // namespace

TEST(PlaytestStateHash, EqualStatesHashEqualWhateverIdsAndIndicesTheRunHandedOut) {
    const std::string first = Battle(1001, 1002, 0);
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(Battle(52017, 48, 3), first);
}

TEST(PlaytestStateHash, PlainValuesFlagsAndWhoTargetsWhomEnterTheHash) {
    const std::string base = Battle(1001, 1002, 0);
    EXPECT_NE(Battle(1001, 1002, 0, 251), base);
    EXPECT_NE(Battle(1001, 1002, 0, 250, false), base);

    Contexts a, b;
    a.game.CreateEntity().isPlayer(true);
    b.game.CreateEntity().isUnit(true);
    EXPECT_NE(StateHash(a), StateHash(b));
}

TEST(PlaytestStateHash, EntitiesJsonListsContextsInOrderAndEntitiesByCreation) {
    Contexts contexts;
    GameEntity first = contexts.game.CreateEntity();
    GameEntity second = contexts.game.CreateEntity();
    first.Destroy();
    GameEntity third = contexts.game.CreateEntity();  // may reuse the first one's place
    second.AddUserDataGold(7);
    third.AddHashCode(77);
    third.isPlayer(true);

    const auto all = EntitiesJson(contexts);
    ASSERT_EQ(all.size(), contexts.allContexts().size());
    EXPECT_EQ(all[0]["context"], "Adv");

    const auto game = EntitiesJson(contexts, "Game", {.keepObjectIds = true});
    ASSERT_EQ(game.size(), 1u);
    const auto& entities = game[0]["entities"];
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0]["index"], 1);
    EXPECT_EQ(entities[0]["components"]["UserDataGold"]["value"], 7);
    EXPECT_EQ(entities[1]["index"], 2);
    EXPECT_EQ(entities[1]["components"]["HashCode"]["value"], 77);
    EXPECT_EQ(entities[1]["components"]["Player"], true);

    // The hashed form leaves the object id out.
    const auto hashed = EntitiesJson(contexts, "Game");
    EXPECT_FALSE(hashed[0]["entities"][1]["components"].contains("HashCode"));
    EXPECT_TRUE(EntitiesJson(contexts, "Nowhere").empty());
}

TEST(PlaytestStateHash, ReferencesAreLeftOutOfTheValues) {
    Contexts contexts;
    GameEntity portal = contexts.game.CreateEntity();
    portal.AddLevelChangePortal({}, LevelType::Bonus);
    portal.AddAiPath({});
    const auto components = EntitiesJson(contexts, "Game")[0]["entities"][0]["components"];
    EXPECT_EQ(components["LevelChangePortal"], nlohmann::ordered_json({{"TargetLevelType", 1}}));
    EXPECT_EQ(components["AiPath"], nlohmann::ordered_json::object());
}
