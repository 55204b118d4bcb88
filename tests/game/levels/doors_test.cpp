// Keys, doors and key chests on a bonus level: picking a key up, the unlock timer in a lock's zone, the key it
// spends, and what a level load forgets.
#include "core/views/instance_heap.h"
#include "levels_test_support.h"

namespace levels_test {
namespace {

using engine::ecs::Matcher;

// Loads a bonus level with a door, two key chests and a key, and a hero whose body can be moved.
// The key count lives in the profile, so tests can hand out keys there without a pickup. Being in
// a lock's zone is set as a flag on the lock's entity, and the frames that follow run its timer,
// open it and take the key.
class Doors : public LevelsTest {
protected:
    void SetUp() override {
        AddTemplate("s", StageText("s", 0));
        AddStage("s", 1, 0, 1, 0);
        // The three zones are 4 wide and stand at x -6, 0 and 6, so they cover -8 to -4, -2 to 2
        // and 4 to 8 and never overlap. The key at z 4 lies clear of them, as they begin at z 8.
        AddTemplate("cave", R"({ "name": "cave",
          "behaviours": [ { "type": "BonusLevelView", "_winnerFlagView": "Flag", "_doorViews": ["Door"],
                            "_chestKeyViews": ["Chest", "GoldChest"], "_keyViews": ["Key"] } ],
          "children": [
            { "name": "Flag", "behaviours": [ { "type": "WinnerFlagView" } ] },
            { "name": "Door", "position": [0, 0, 10],
              "behaviours": [ { "type": "DoorView", "detectionArea": "Door/Zone", "timeForButtonTime": 1 } ],
              "children": [ { "name": "Zone", "behaviours": [ { "type": "DetectionArea", "size": [4, 2, 4] } ] } ] },
            { "name": "Chest", "position": [6, 0, 10],
              "behaviours": [ { "type": "ChestKeyView", "detectionArea": "Chest/Zone", "RewardCount": 3,
                                "RewardType": "UltimateReward", "timeForButtonTime": 1 } ],
              "children": [ { "name": "Zone", "behaviours": [ { "type": "DetectionArea", "size": [4, 2, 4] } ] } ] },
            { "name": "GoldChest", "position": [-6, 0, 10],
              "behaviours": [ { "type": "ChestKeyView", "detectionArea": "GoldChest/Zone", "RewardCount": 3,
                                "RewardType": "MoneyReward", "SpawnPoints": ["GoldChest/P0", "GoldChest/P1"],
                                "timeForButtonTime": 1 } ],
              "children": [ { "name": "Zone", "behaviours": [ { "type": "DetectionArea", "size": [4, 2, 4] } ] },
                            { "name": "P0", "position": [-0.5, 1, 0] }, { "name": "P1", "position": [0.5, 1, 0] } ] },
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
    // The cave has a single door, so the first member is always the one meant. The key chests are
    // two and need more care.
    GameEntity Door() { return FirstMember(contexts.game, GameMatcher::Door); }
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
    // The hero leaves before the key is picked up, so the timer is tried on a fresh entry with a
    // key in hand.
    door.isPlayerInsideDetectionArea(false);
    // From the start at the origin the key is 4 away, beyond the collecting radius of 1.5; here it
    // is 0.5 away and gets picked up.
    heroBody->SetPosition({0, 0, 4.5f});
    Frames(1);
    EXPECT_EQ(Keys(), 1);
    EXPECT_TRUE(FirstMember(contexts.game, GameMatcher::Key).pickedUpKey().value);
    door.isPlayerInsideDetectionArea(true);
    Frames(30);
    EXPECT_TRUE(door.hasDoorButtonTimer());
    EXPECT_FALSE(door.lockOpened().value);
    // Frame 61 is just past the one second of timeForButtonTime, while the check at frame 30 falls
    // halfway through it.
    Frames(31);
    EXPECT_TRUE(door.lockOpened().value);
    EXPECT_TRUE(door.unlockedDoor().value);
    EXPECT_EQ(Keys(), 0);
    // Back at the open door with another key: the key is kept.
    profile().ReplaceUserDataKeyInInventory(1);
    // The zone is left for a frame so that the next flag counts as a new entry, the moment at
    // which a timer could start again.
    door.isPlayerInsideDetectionArea(false);
    Frames(1);
    door.isPlayerInsideDetectionArea(true);
    // 90 frames are longer than the 60 the timer takes, so a timer started by mistake would have
    // run out and spent the key.
    Frames(90);
    EXPECT_FALSE(door.hasDoorButtonTimer());
    EXPECT_EQ(Keys(), 1);
}

TEST_F(Doors, LeavingTheZoneStopsTheTimerAndALoadForgetsTheLocksAndKeys) {
    profile().ReplaceUserDataKeyInInventory(1);
    // Both key chests match here. The test relies on getting "Chest", the first one listed,
    // because the saved state is looked up under that name and its reward is the ultimate one.
    GameEntity chest = FirstMember(contexts.game, GameMatcher::ChestKey);
    chest.isPlayerInsideDetectionArea(true);
    Frames(20);
    chest.isPlayerInsideDetectionArea(false);
    Frames(1);
    EXPECT_FALSE(chest.hasDoorButtonTimer());
    // Breaking off after 20 frames costs nothing: the key is spent when the lock opens, not when
    // the timer starts.
    EXPECT_EQ(Keys(), 1);
    chest.isPlayerInsideDetectionArea(true);
    // A full 61 frames are given again, so the 20 frames of the first try are not counted on.
    Frames(61);
    EXPECT_TRUE(chest.unlockedDoor().value);
    // The ultimate reward gives nothing.
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::RequestedReward), 0);
    Frames(2);
    EXPECT_FALSE(prefs->GetString("Chest").empty());
    // The first key went into the chest, so two new ones are handed out; otherwise a count of 0
    // after the load would prove nothing.
    profile().ReplaceUserDataKeyInInventory(2);
    Load();
    EXPECT_EQ(Keys(), 0);
    EXPECT_TRUE(prefs->GetString("Chest").empty());
    // The chest is looked up again because the load sets the level up anew, and the entity held
    // from before may no longer be the one in play.
    EXPECT_FALSE(FirstMember(contexts.game, GameMatcher::ChestKey).unlockedDoor().value);
}

// The coins come out as real coins with their views, thrown about the chest, and can be taken once they have landed.
TEST_F(Doors, AGoldChestThrowsOutItsCoins) {
    world.CreateObject("InstanceHeap").AddBehaviour<InstanceHeap>();
    profile().ReplaceUserDataKeyInInventory(1);
    GameEntity chest;
    // With two key chests in the level the gold one is found by its data key, which is the name of
    // its object.
    for (GameEntity e : Members(contexts.game, GameMatcher::ChestKey))
        if (e.dataKey().value == "GoldChest")
            chest = e;
    ASSERT_FALSE(chest.null());
    chest.isPlayerInsideDetectionArea(true);
    // Just long enough to open the chest and throw the coins, so the checks below see them still
    // in flight and not yet collectable.
    Frames(62);
    ASSERT_TRUE(chest.unlockedDoor().value);
    // No reward request is left waiting: the coins themselves are the reward.
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::RequestedReward), 0);
    const auto coins = Members(
        contexts.game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold, GameMatcher::ChestForKeyMoney}));
    // The number comes from RewardCount, not from the spawn points, of which there are two.
    ASSERT_EQ(coins.size(), 3u);
    for (GameEntity coin : coins) {
        EXPECT_TRUE(coin.hasMoneyView());
        EXPECT_TRUE(coin.isUnStackedMoney());
        EXPECT_TRUE(coin.isMoneyInsideChest());
        EXPECT_TRUE(coin.isMoneyUncollectable());
    }
    EXPECT_TRUE(chest.isChestIsFull());
    Frames(40);
    for (GameEntity coin : coins) {
        EXPECT_FALSE(coin.isMoneyUncollectable());
        // The chest stands at (-6, 0, 10). The spawn points are about 1.12 from it, being 0.5
        // aside and 1 up, so a distance of 0.8 shows that the coins have moved on to their landing
        // places.
        const engine::Vec3 d = coin.transform().value->position() - engine::Vec3(-6, 0, 10);
        EXPECT_NEAR(glm::length(d), 0.8f, 0.01f);
    }
}

}  // namespace
}  // namespace levels_test
