// Cleanup tables: one-frame components end in the cleanup pass of their frame.
#include "ecs_test_support.h"

namespace ecs_test {
namespace {

class CleanupTest : public ContextsTest {
protected:
    GameCleanupSystems cleanup{game};
};

TEST_F(CleanupTest, RequestEntitiesAreDestroyedAndFlagsCleared) {
    GameEntity request = game.CreateEntity();
    request.requestDestroyEntity(true);
    GameEntity unit = game.CreateEntity();
    unit.isUnit(true);
    unit.isStartAttack(true);
    unit.AddAbilityEnded(true);
    cleanup.Cleanup();
    EXPECT_FALSE(request.alive());
    EXPECT_TRUE(unit.alive());
    EXPECT_TRUE(unit.isUnit());
    EXPECT_FALSE(unit.isStartAttack());
    EXPECT_FALSE(unit.hasAbilityEnded());
}

TEST_F(CleanupTest, ARemovedRequestLeavesNoEmptyEntityBehind) {
    GameEntity request = game.CreateEntity();
    request.AddAbilityResetting(true);
    GameEntity hero = game.CreateEntity();
    hero.isPlayer(true);
    hero.AddAbilityResetting(true);
    const std::size_t before = game.entityCount();
    cleanup.Cleanup();
    EXPECT_FALSE(request.alive()) << "nothing was left on it";
    EXPECT_TRUE(hero.alive());
    EXPECT_FALSE(hero.hasAbilityResetting());
    EXPECT_EQ(game.entityCount(), before - 1);
}

TEST_F(CleanupTest, EarlierRowActsFirstOnSharedEntity) {
    // LoadData is cleared (row 12) before DestroyEntity destroys (a later row): both act.
    GameEntity e = game.CreateEntity();
    e.systemTriggerLoadData(true);
    e.requestDestroyEntity(true);
    cleanup.Cleanup();
    EXPECT_FALSE(e.alive());
}

TEST_F(CleanupTest, ComponentRaisedAgainAfterItsRowSurvives) {
    // A view that hears a destruction and raises a flag whose row already ran (LoadData comes early).
    GameEntity keeper = game.CreateEntity();
    struct Raiser final : engine::ecs::GroupObserver {
        GameEntity target;
        void OnGroupEvent(engine::ecs::Group&, engine::ecs::EntityId, engine::ecs::GroupEvent) override {
            target.systemTriggerLoadData(true);
        }
    } raiser;
    raiser.target = keeper;
    game.GetGroup(GameMatcher::DestroyEntity).AddObserver(&raiser, false, true);
    game.CreateEntity().requestDestroyEntity(true);
    cleanup.Cleanup();
    EXPECT_TRUE(keeper.systemTriggerLoadData());
    game.GetGroup(GameMatcher::DestroyEntity).RemoveObserver(&raiser);
}

}  // namespace
}  // namespace ecs_test
