// The hero's entity as it is built: numbers from its view and the profile, its stacks, and the first pass.
#include "engine/ecs/members.h"
#include "game/player/hero_test_support.h"

namespace hero_test {
namespace {

// Checks what the hero's entity holds once Boot has built it from the view, the profile and the
// vendor settings. Values on the view and in the settings are changed before Boot, since the
// set-up reads them; the profile's level can also change later and is followed in the next frame.
// The last two tests do not call Boot: one needs to catch the set-up's exception, the other only
// asks for the start marker.
TEST_F(HeroTest, TheHeroStartsFromItsViewAndTheProfilesLevel) {
    Boot();
    GameEntity e = hero();
    EXPECT_TRUE(e.isPlayer() && e.isUnit() && e.isWarrior() && !e.isArcher());
    EXPECT_FALSE(e.hasAccuracyCurve());
    EXPECT_EQ(e.dataKey().value, "zerir");
    // The profile's level 1 is used as an index from zero, so the health is the table's second
    // entry, 20, not 10.
    EXPECT_EQ(e.health().value, 20);
    EXPECT_EQ(e.maxHealth().value, 20);
    EXPECT_EQ(e.armorLevel().value, 1);
    // Damage always starts from the first entry, whatever the level.
    EXPECT_EQ(e.damage().value, 5);
    EXPECT_EQ(e.weaponLevel().value, 0);
    EXPECT_EQ(e.position().value, engine::Vec3(0, 0, -12));
}

TEST_F(HeroTest, AStoredPlayerLevelRebuildsHealthWithTheLevelClampedToTheTable) {
    Boot();
    profile().ReplaceUserDataPlayerLevel(5);
    Step();
    // Level 5 lies past a table of three entries, so the last one, 30, is taken.
    EXPECT_EQ(hero().health().value, 30);
    EXPECT_EQ(hero().maxHealth().value, 30);
    // Only the table lookup is clamped; the armour level keeps the stored 5.
    EXPECT_EQ(hero().armorLevel().value, 5);
}

TEST_F(HeroTest, ARangedHeroIsAnArcherWithItsAccuracyCurve) {
    // Has to come before Boot, which decides between warrior and archer while building the entity.
    view->isMelee = false;
    view->rangeProperties.attackRange = 7;
    Boot();
    EXPECT_TRUE(hero().isArcher());
    EXPECT_FALSE(hero().isWarrior());
    ASSERT_TRUE(hero().hasAccuracyCurve());
    EXPECT_FLOAT_EQ(hero().accuracyCurve().value.Evaluate(1.0f), 0.75f);
    EXPECT_FLOAT_EQ(hero().attackRange().value, 7);
}

TEST_F(HeroTest, EachStackGetsItsOwnEntityEmptyAndUnscaled) {
    Boot();
    const auto stacks = Members(contexts.game, GameMatcher::Stack);
    // Stops the test on a wrong count, as the lines below index both entries; the gold stack is
    // expected first.
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_TRUE(stacks[0].isGold() && stacks[0].isGoldMoneyStack() && !stacks[0].isSilver());
    EXPECT_TRUE(stacks[1].isSilver() && stacks[1].isSilverMoneyStack() && !stacks[1].isGold());
    for (GameEntity s : stacks) {
        EXPECT_EQ(s.count().value, 0);
        EXPECT_EQ(s.scale().value, engine::Vec3(0, 0, 0));
    }
}

TEST_F(HeroTest, VendorTablesGiveTheMaximaAndTheirFirstEntriesReplaceTheViewsValues) {
    HeroSettings settings;
    settings.vendor.speedValue = {7, 8, 9, 10};
    settings.vendor.speedRotate = {30, 32, 34, 36};
    settings.vendor.magnetValue = {3};
    Boot(settings);
    // The maximum is the last index of the table, so four speeds give 3.
    EXPECT_EQ(hero().playerMaxSpeedLevelUpgrade().value, 3);
    // An empty table gives a maximum of -1, which tells it apart from a table of one entry, whose
    // only level is 0.
    EXPECT_EQ(hero().playerMaxAuraLevelUpgrade().value, -1);
    EXPECT_FLOAT_EQ(hero().movementSpeed().value, 7);
    EXPECT_FLOAT_EQ(hero().turningSpeed().value, 30);
    EXPECT_FLOAT_EQ(hero().playerCollectMoneyRadius().value, 3);
    // Without an aura table the level counts as -1 and the view's radius stays.
    EXPECT_EQ(hero().playerAuraLevelUpgrade().value, -1);
    EXPECT_FLOAT_EQ(hero().playerBuffRadius().value, view->buffRadius);
}

TEST_F(HeroTest, ASceneWithoutTheHerosViewStopsTheSetUp) {
    world.Destroy(view->object());
    // Ends the frame so that the destroyed object is gone before Initialize looks for the hero.
    // The fixture's view pointer must not be used after this, so neither may hero() nor
    // heroPosition().
    world.EndFrame();
    systems.Add<PlayerSystems>(contexts, config, world, HeroSettings{});
    try {
        systems.Initialize();
        // Reached only if Initialize returns without throwing.
        FAIL() << "the set-up went on without a hero";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Player was not found at current scene!");
    }
}

TEST_F(HeroTest, TheStartMarkerIsTheOneOfTheScenesLoadedNow) {
    EXPECT_EQ(PlayerStartPoint::Position(world), engine::Vec3(0, 0, -12));
    world.Destroy(*world.FindObject("PlayerStartPoint"));
    world.EndFrame();
    engine::SceneObject& moved = world.CreateObject("PlayerStartPoint");
    moved.transform().SetPosition({4, 0, -20});
    moved.AddBehaviour<PlayerStartPoint>();
    // The position is looked up in the world on each call, so a new scene's marker is found and
    // the old place, z = -12, is not remembered.
    EXPECT_EQ(PlayerStartPoint::Position(world), engine::Vec3(4, 0, -20));
}

}  // namespace
}  // namespace hero_test
