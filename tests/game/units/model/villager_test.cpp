// Caged villagers: unlocked when all their squads are dead, freed only by stepping into their save area, and the
// contents of the reward chest they leave.
#include "game/units/villagers/villager_systems.h"

#include "core/common/level_profile.h"
#include "game/units/villagers/locked_villager_view.h"
#include "game/units/villagers/villager_chest.h"
#include "units_test_support.h"

namespace units_test {
namespace {

// Adds nothing of its own; SquadArea needs a concrete behaviour whose Init ties the scene object
// to the area's entity.
class Squad final : public MonoBehAdvGame {};

class VillagerTest : public UnitsTest {
protected:
    // The area starts with its squad alive, and a test brings the squad down by clearing that
    // flag. Init has to run here, because Villager reaches the scene object through the entity's
    // transform.
    GameEntity SquadArea(const char* name) {
        engine::SceneObject& object = world.CreateObject(name);
        GameEntity area = contexts.game.CreateEntity();
        object.AddBehaviour<Squad>().Init(area);
        area.isEnemyUnitArea(true);
        area.isSquadAlive(true);
        return area;
    }
    // The view refers to its guards by scene object, not by entity, so each guard must come from
    // SquadArea. The villager starts locked with its marker hidden, which lets a test read both
    // changes as the systems' work.
    GameEntity Villager(std::vector<GameEntity> guards) {
        engine::SceneObject& object = world.CreateObject("villager");
        auto& view = object.AddBehaviour<LockedVillagerView>();
        for (GameEntity guard : guards)
            view.enemyUnitAreas.emplace_back(&guard.transform().value->object());
        GameEntity villager = contexts.game.CreateEntity();
        view.Init(villager);
        villager.isUnit(true);
        villager.isVillager(true);
        villager.isLockedVillager(true);
        villager.AddLockedVillagerView(&view);
        villager.AddDelayForAnimationPlay(1);
        villager.AddVillagerMarkerVisibility(false);
        return villager;
    }
    // The flag is dropped before it is raised, so a villager whose area the player already stands
    // in still gets a fresh entry. Raising a flag that is already up would change nothing.
    void StepIn(GameEntity villager) {
        villager.isPlayerInsideDetectionArea(false);
        villager.isPlayerInsideDetectionArea(true);
    }

    VillagerSystems systems{contexts.game, contexts.ui, {}};
};

TEST_F(VillagerTest, UnlocksOnlyWhenEverySquadGuardingItIsDown) {
    GameEntity north = SquadArea("north");
    GameEntity south = SquadArea("south");
    GameEntity villager = Villager({north, south});
    north.isSquadAlive(false);
    Frame(systems);
    EXPECT_TRUE(villager.isLockedVillager());
    south.isSquadAlive(false);
    Frame(systems);
    EXPECT_FALSE(villager.isLockedVillager());
    EXPECT_TRUE(villager.isAllEnemyAroundIsDown());
    EXPECT_TRUE(villager.villagerMarkerVisibility().Value);
}

// The open shop holds back the marker only: the guards' fall is still recorded on the villager in
// the same frame.
TEST_F(VillagerTest, TheMarkerStaysHiddenWhileTheShopIsOpen) {
    GameEntity squad = SquadArea("squad");
    GameEntity villager = Villager({squad});
    UiEntity shop = contexts.ui.CreateEntity();
    shop.isSkinUiVendor(true);
    shop.AddUIDataKey("shop");
    shop.AddVendorUIActivity(true);
    squad.isSquadAlive(false);
    Frame(systems);
    EXPECT_TRUE(villager.isAllEnemyAroundIsDown());
    EXPECT_FALSE(villager.villagerMarkerVisibility().Value);
}

TEST_F(VillagerTest, OnlyStepingInAfterTheGuardsFallFreesIt) {
    GameEntity squad = SquadArea("squad");
    GameEntity villager = Villager({squad});
    // This entry comes too early, as the squad is alive, and it must not be remembered for later.
    StepIn(villager);
    Frame(systems);
    EXPECT_FALSE(villager.isFreeVillager());
    squad.isSquadAlive(false);
    Frame(systems);
    EXPECT_FALSE(villager.isFreeVillager());  // still standing inside since before
    StepIn(villager);
    Frame(systems);
    EXPECT_TRUE(villager.isFreeVillager());
}

// The kept record is for chest 4, with 2 gold and 3 silver. Chest 1 has no record, so it takes the
// config's 10 silver and 7 gold. Gold is held at 0 for both until the profile's help flag is on.
TEST_F(VillagerTest, ChestHoldsWhatTheProfileKeptOrTheConfigsAmounts) {
    GameEntity profile = contexts.game.CreateEntity();
    profile.isUserData(true);
    profile.AddListOfEmptyChests(std::vector<SavableChestOnBattlefield>{{true, 4, 2, 3}});
    profile.AddUserDataHelpToPlayerWithGold(false);
    config.chestSilverCount = 10;
    config.chestGoldCount = 7;
    VillagerMoneyChest kept = MoneyChestContents(contexts.game, config, 4);
    EXPECT_EQ(kept.silver, 3);
    EXPECT_EQ(kept.gold, 0);
    VillagerMoneyChest fresh = MoneyChestContents(contexts.game, config, 1);
    EXPECT_EQ(fresh.silver, 10);
    EXPECT_EQ(fresh.gold, 0);
    profile.ReplaceUserDataHelpToPlayerWithGold(true);
    // With the flag on, the same two chests give their gold: 2 from the record and 7 from the
    // config.
    EXPECT_EQ(MoneyChestContents(contexts.game, config, 4).gold, 2);
    EXPECT_EQ(MoneyChestContents(contexts.game, config, 1).gold, 7);
}

TEST_F(VillagerTest, NoSkinChestWhenEveryObjectIsPromised) {
    GameEntity profile = contexts.game.CreateEntity();
    profile.isUserData(true);
    profile.AddSkinAvailableForObjectList(std::vector<int>{3, 5});
    // The same two numbers in another order: a reservation counts by value, not by its place in
    // the list.
    profile.AddSkinReserveForObjectList(std::vector<int>{5, 3});
    config.chestObjectCount = 1;
    EXPECT_FALSE(SkinChestContents(contexts.game, config, 0).has_value());
    // Now 3 is free again. The result is 1, which matches chestObjectCount and not the number of
    // the free skin.
    profile.ReplaceSkinReserveForObjectList(std::vector<int>{5});
    EXPECT_EQ(SkinChestContents(contexts.game, config, 0), 1);
}

TEST_F(VillagerTest, TheBonusLevelsChestsComeFromItsOwnProfile) {
    GameEntity main = contexts.game.CreateEntity();
    main.isUserData(true);
    // The level type on the main profile is what sends LevelProfile to the bonus entity, and the
    // chest record is then read from there: 1 silver for chest 0.
    main.AddUserDataLevelType(LevelType::Bonus);
    GameEntity bonus = contexts.game.CreateEntity();
    bonus.isBonusLevelUserData(true);
    bonus.AddListOfEmptyChests(std::vector<SavableChestOnBattlefield>{{true, 0, 0, 1}});
    EXPECT_EQ(LevelProfile(contexts.game), bonus);
    EXPECT_EQ(MoneyChestContents(contexts.game, config, 0).silver, 1);
}

}  // namespace
}  // namespace units_test
