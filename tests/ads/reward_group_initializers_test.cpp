// The reward groups' initialise systems, which no list holds, make each group's entity once.
#include <gtest/gtest.h>

#include "ads/rewarded/reward_group_initializers.h"
#include "ecs/contexts.h"
#include "engine/ecs/system_names.h"

namespace {

TEST(RewardGroupInitializers, EachMakesItsGroupEntityOnceInTheInitialisePass) {
    Contexts contexts;
    engine::ecs::Systems systems;
    // Each system is moved out of the temporary collection, so the list becomes its owner.
    for (auto& system : MakeRewardGroupInitializers(contexts.game))
        systems.Add(std::move(system));
    // The names are compared as a whole list, so an added, dropped or reordered initialiser fails
    // here.
    EXPECT_EQ(
        engine::ecs::MemberNames(systems),
        (std::vector<std::string>{"TNTAndElitraRewardInitialize", "BattleRewardInitialize", "UniversalRewardInitialize",
                                  "BladeFuryRewardInitialize", "NoMoveRewardInitialize"}));
    GameContext& game = contexts.game;
    // Adding the systems makes no entity yet; before the initialise pass the accessor answers with
    // a null one.
    EXPECT_TRUE(game.tNTAndElitraRewardGroupEntity().null());

    systems.Initialize();
    // The handles are kept from the first pass, so that the second can be compared with them.
    const GameEntity groups[] = {game.tNTAndElitraRewardGroupEntity(), game.battleRewardGroupEntity(),
                                 game.universalRewardGroupEntity(), game.bladeFuryRewardGroupEntity(),
                                 game.noMoveRewardGroupEntity()};
    for (const GameEntity& group : groups)
        EXPECT_FALSE(group.null());

    systems.Initialize();  // a second pass keeps the same entities
    EXPECT_TRUE(game.battleRewardGroupEntity() == groups[1]);
    // Counting catches what comparing handles could miss: a second entity with the same flag would
    // make this 2.
    EXPECT_EQ(MemberCount(game, GameMatcher::NoMoveRewardGroup), 1);
}

}  // namespace
