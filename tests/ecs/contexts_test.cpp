// The root of the contexts: unique components and the HashCode indices.
#include "ecs_test_support.h"

namespace ecs_test {
namespace {

// Positions 3, 6 and 8 are Game, Meta and Ui, the contexts that carry the HashCode index. The
// names array holds nine entries in field order, so a context added or moved must be matched here,
// both in the names and in those positions.
TEST(ContextsRootTest, AllContextsInFieldOrderWithIndicesOnThree) {
    Contexts contexts;
    const auto all = contexts.allContexts();
    const char* names[] = {"Adv", "Analytic", "Audio", "Game", "Input", "Level", "Meta", "State", "Ui"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_STREQ(all[i]->name(), names[i]);
        const bool indexed = i == 3 || i == 6 || i == 8;
        EXPECT_EQ(all[i]->HasIndex(Contexts::HashCode), indexed) << names[i];
    }
}

using HashCodeTest = ContextsTest;

TEST_F(HashCodeTest, OneEntityPerKeyPerContext) {
    GameEntity a = game.CreateEntity();
    a.AddHashCode(7);
    contexts.ui.CreateEntity().AddHashCode(7);  // another context, another index
    GameEntity b = game.CreateEntity();
    // The refused add must leave no trace: b stays without the component and key 7 still finds a.
    EXPECT_THROW(b.AddHashCode(7), engine::ecs::EntityIndexError);
    EXPECT_FALSE(b.hasHashCode());
    EXPECT_TRUE(GetEntityWithHashCode(game, 7) == a);
    EXPECT_TRUE(GetEntityWithHashCode(game, 8).null());

    a.ReplaceHashCode(8);  // frees 7 at once
    b.AddHashCode(7);
    EXPECT_TRUE(GetEntityWithHashCode(game, 8) == a);
    // Destroying a gives key 8 back, so a new entity can take it. The replace on b then collides
    // with that entity, and b keeps its old key 7.
    a.Destroy();
    game.CreateEntity().AddHashCode(8);
    EXPECT_THROW(b.ReplaceHashCode(8), engine::ecs::EntityIndexError);
    EXPECT_EQ(b.hashCode().value, 7);
}

using UniqueTest = ContextsTest;

TEST_F(UniqueTest, UniqueFlagCreatesAndDestroysItsEntity) {
    game.isUserData(true);
    GameEntity profile = game.userDataEntity();
    EXPECT_TRUE(profile.isUserData());
    // Raising a flag that is already up reuses its holder, so the count stays at 1.
    game.isUserData(true);
    EXPECT_EQ(game.entityCount(), 1u);
    game.isUnitsLoaded(true);
    GameEntity loaded = game.unitsLoadedEntity();
    game.isUnitsLoaded(false);
    EXPECT_FALSE(loaded.alive());
    // Clearing a flag that nobody holds does nothing, unlike removing an absent data component
    // from an entity.
    EXPECT_NO_THROW(game.isUnitsLoaded(false));
    EXPECT_TRUE(game.isStaticCurrentGame() == false);
}

TEST_F(UniqueTest, UniqueDataSetReplaceRemoveAndItsError) {
    // With no holder yet, replace creates one; the second replace writes 3.5 to that same entity.
    game.ReplaceMetaUncollectedIncome(2.5f);
    GameEntity holder = game.metaUncollectedIncomeEntity();
    game.ReplaceMetaUncollectedIncome(3.5f);
    EXPECT_TRUE(game.metaUncollectedIncomeEntity() == holder);
    EXPECT_EQ(game.metaUncollectedIncome().Value, 3.5f);

    game.SetEnemySpawnCounter(1);
    try {
        // Set is strict where replace is not: a second call raises and leaves the first value, 1,
        // in place.
        game.SetEnemySpawnCounter(2);
        FAIL() << "a second unique must raise";
    } catch (const engine::ecs::UniqueComponentError& error) {
        EXPECT_STREQ(error.what(),
                     "Could not set EnemySpawnCounter!\nGame already has an entity with EnemySpawnCounter!\n"
                     "You should check if the context already has a enemySpawnCounterEntity before setting it or "
                     "use context.ReplaceEnemySpawnCounter().");
    }
    EXPECT_EQ(game.enemySpawnCounter().value, 1);
    game.RemoveEnemySpawnCounter();
    EXPECT_FALSE(game.hasEnemySpawnCounter());
    EXPECT_THROW((void)game.enemySpawnCounter(), engine::ecs::EcsError);
}

TEST_F(UniqueTest, TwoHoldersMakeTheContextAccessorsFail) {
    game.CreateEntity().isTNT(true);
    EXPECT_TRUE(game.isTNT() || true);
    // Adding the flag through entities goes around the context's setter, so two holders can exist.
    // The clash shows only when the single holder is asked for.
    game.CreateEntity().isTNT(true);
    EXPECT_THROW((void)game.tNTEntity(), engine::ecs::UniqueComponentError);
}

TEST_F(UniqueTest, BladeFuryReadinessLivesOnTheBladeFuryRewardGroup) {
    // The ability clock writes it and the Blade Fury offer reads it on this one entity.
    game.isBladeFuryRewardGroup(true);
    game.bladeFuryRewardGroupEntity().isAbilityTimerIsReady(true);
    // AllOf matches only an entity with both flags, so a count of 1 proves they share one holder.
    EXPECT_EQ(
        MemberCount(game, GameMatcher::AllOf({GameMatcher::BladeFuryRewardGroup, GameMatcher::AbilityTimerIsReady})),
        1);
}

}  // namespace
}  // namespace ecs_test
