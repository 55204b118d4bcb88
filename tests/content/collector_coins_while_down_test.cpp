// The wolf brings the coins on its back to the hero. One that comes up to him while he is down keeps them, and hands
// them over once he is back: handed to a fallen hero, they were counted yet stayed hanging where its back had been,
// out of every stack, for good.
#include <gtest/gtest.h>

#include <vector>

#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "root/driver_test_support.h"

namespace {

TEST(CollectorCoins, TheWolfComingUpToTheFallenHeroHandsItsCoinsOverOnceHeIsBack) {
    playtest::Driver driver(playtest::RunSettings{}, driver_test::BootShippedGame);
    driver_test::StartWithTheAnimal(driver, {.row = 4, .heroLevel = 5}, "Wolf", 4);
    if (HasFatalFailure())
        return;
    GameContext& game = driver.game()->contexts().game;
    GameEntity wolf;
    for (GameEntity animal : Members(game, GameMatcher::AllOf({GameMatcher::Animal, GameMatcher::AnimalName})))
        if (animal.animalName().value == "Wolf4")
            wolf = animal;
    ASSERT_FALSE(wolf.null());
    for (int frame = 0; frame < 10 * 60 && !wolf.isAnimalActivateEffect(); ++frame)
        driver.RunFrames(1);
    ASSERT_TRUE(wolf.isAnimalActivateEffect()) << "the wolf has come to the hero's side";

    // The hero runs off, the wolf behind him, and falls; the wolf comes up to him while he is down.
    GameEntity hero = FirstMember(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView}));
    driver.Do("steer 8 0 -4");
    ASSERT_FALSE(wolf.isAnimalActivateEffect()) << "the wolf is still on its way to the hero's side";
    hero.isDeath(true);
    // Three gold on its back meanwhile, laid there as a level load lays what it carried.
    GameEntity profile = game.userDataEntity();
    const int goldBefore = profile.userDataGold().value;
    wolf.ReplaceAnimalGoldCount(3);
    profile.isUpdateMoneyStackOnBackOfAnimal(true);
    driver.RunFrames(2);
    std::vector<GameEntity> carried;
    for (GameEntity coin : Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::StackedAnimalMoney})))
        carried.push_back(coin);
    ASSERT_EQ(carried.size(), 3u);
    // The play must hold the moment this is about: the wolf at the side of the hero while he is down.
    bool reachedWhileDown = false, keptWhileDown = true;
    for (int frame = 0; frame < 12 * 60; ++frame) {
        driver.RunFrames(1);
        if (hero.isAlive() || !wolf.isAnimalActivateEffect())
            continue;
        reachedWhileDown = true;
        for (GameEntity coin : carried)
            keptWhileDown = keptWhileDown && coin.alive() && coin.isStackedAnimalMoney();
    }
    ASSERT_TRUE(reachedWhileDown) << "the wolf came up to the hero while he was down";
    EXPECT_TRUE(keptWhileDown) << "the wolf kept its coins while the hero was down";

    ASSERT_TRUE(hero.isAlive());
    EXPECT_EQ(profile.userDataGold().value, goldBefore + 3);
    EXPECT_EQ(wolf.animalGoldCount().value, 0);
    for (GameEntity coin : carried) {
        EXPECT_TRUE(coin.alive() && coin.isStackedMoney()) << "a coin the wolf handed over is on the hero's back";
    }
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
