// Keys, doors and key chests on a bonus level: picking a key up, the unlock timer in a lock's zone, the key it
// spends, and what a level load forgets.
#include "levels_test_support.h"

namespace levels_test {
namespace {

using engine::ecs::Matcher;

class Doors : public LevelsTest {
protected:
    void SetUp() override {
        AddTemplate("s", StageText("s", 0));
        AddStage("s", 1, 0, 1, 0);
        AddTemplate("cave", R"({ "name": "cave",
          "behaviours": [ { "type": "BonusLevelView", "_winnerFlagView": "Flag", "_doorViews": ["Door"],
                            "_chestKeyViews": ["Chest"], "_keyViews": ["Key"] } ],
          "children": [
            { "name": "Flag", "behaviours": [ { "type": "WinnerFlagView" } ] },
            { "name": "Door", "position": [0, 0, 10],
              "behaviours": [ { "type": "DoorView", "detectionArea": "Door/Zone", "timeForButtonTime": 1 } ],
              "children": [ { "name": "Zone", "behaviours": [ { "type": "DetectionArea", "size": [4, 2, 4] } ] } ] },
            { "name": "Chest", "position": [6, 0, 10],
              "behaviours": [ { "type": "ChestKeyView", "detectionArea": "Chest/Zone", "RewardCount": 3,
                                "RewardType": "UltimateReward", "timeForButtonTime": 1 } ],
              "children": [ { "name": "Zone", "behaviours": [ { "type": "DetectionArea", "size": [4, 2, 4] } ] } ] },
            { "name": "Key", "position": [0, 0, 4], "behaviours": [ { "type": "KeysView" } ] }
          ] })");
        BonusLevelInfo row;
        row.LevelName = "cave";
        bonus.LevelInfos.push_back(row);
        Start();
        profile().ReplaceUserDataLevelType(LevelType::Bonus);
        Load();
        hero = contexts.game.CreateEntity();
        engine::SceneObject& body = world.CreateObject("hero");
        heroBody = &body.transform();
        hero.isPlayer(true);
        hero.isAlive(true);
        hero.AddPlayerCollectMoneyRadius(1.5f);
        hero.AddTransform(engine::Ref<engine::SceneTransform>(heroBody));
    }
    GameEntity Door() { return First(GameMatcher::Door); }
    int Keys() { return profile().userDataKeyInInventory().value; }

    GameEntity hero;
    engine::SceneTransform* heroBody = nullptr;
};

TEST_F(Doors, AKeyOpensTheDoorAfterItsTimerAndAnOpenDoorSpendsNoSecondKey) {
    EXPECT_EQ(Keys(), 0);
    GameEntity door = Door();
    door.isPlayerInsideDetectionArea(true);
    Frames(1);
    EXPECT_FALSE(door.hasDoorButtonTimer());  // no key, no timer
    door.isPlayerInsideDetectionArea(false);
    heroBody->SetPosition({0, 0, 4.5f});
    Frames(1);
    EXPECT_EQ(Keys(), 1);
    EXPECT_TRUE(First(GameMatcher::Key).pickedUpKey().value);
    door.isPlayerInsideDetectionArea(true);
    Frames(30);
    EXPECT_TRUE(door.hasDoorButtonTimer());
    EXPECT_FALSE(door.lockOpened().value);
    Frames(31);
    EXPECT_TRUE(door.lockOpened().value);
    EXPECT_TRUE(door.unlockedDoor().value);
    EXPECT_EQ(Keys(), 0);
    // Back at the open door with another key: the key is kept.
    profile().ReplaceUserDataKeyInInventory(1);
    door.isPlayerInsideDetectionArea(false);
    Frames(1);
    door.isPlayerInsideDetectionArea(true);
    Frames(90);
    EXPECT_FALSE(door.hasDoorButtonTimer());
    EXPECT_EQ(Keys(), 1);
}

TEST_F(Doors, LeavingTheZoneStopsTheTimerAndALoadForgetsTheLocksAndKeys) {
    profile().ReplaceUserDataKeyInInventory(1);
    GameEntity chest = First(GameMatcher::ChestKey);
    chest.isPlayerInsideDetectionArea(true);
    Frames(20);
    chest.isPlayerInsideDetectionArea(false);
    Frames(1);
    EXPECT_FALSE(chest.hasDoorButtonTimer());
    EXPECT_EQ(Keys(), 1);
    chest.isPlayerInsideDetectionArea(true);
    Frames(61);
    EXPECT_TRUE(chest.unlockedDoor().value);
    // The ultimate reward gives nothing.
    EXPECT_EQ(Count(GameMatcher::RequestedReward), 0);
    Frames(2);
    EXPECT_FALSE(prefs->GetString("Chest").empty());
    profile().ReplaceUserDataKeyInInventory(2);
    Load();
    EXPECT_EQ(Keys(), 0);
    EXPECT_TRUE(prefs->GetString("Chest").empty());
    EXPECT_FALSE(First(GameMatcher::ChestKey).unlockedDoor().value);
}

}  // namespace
}  // namespace levels_test
