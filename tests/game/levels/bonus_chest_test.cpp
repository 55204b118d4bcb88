// Bonus-level chests: standing at a health chest fills its ring and asks for its advert; the paid chest heals the
// hero a hundredth a frame and then vanishes; an event chest fires once, with armour or a cut of the squads.
#include "levels_test_support.h"

namespace levels_test {
namespace {

using engine::ecs::Matcher;

// Brings up a bonus level with three chests and a hurt hero. Start runs with the plain stage
// first, the level type is then switched, and Load brings in the cave. The tests mark the hero as
// inside a chest's area or call Grant, let frames pass and read the result off the entities, so no
// hero has to walk and no advert has to play.
class BonusChests : public LevelsTest {
protected:
    void SetUp() override {
        AddTemplate("s", StageText("s", 0));
        AddStage("s", 1, 0, 1, 0);
        AddTemplate("cave", R"({ "name": "cave",
          "behaviours": [ { "type": "BonusLevelView", "_winnerFlagView": "Flag",
                            "_chestBonusPackViews": ["Health", "Armour", "Cut"] } ],
          "children": [ { "name": "Flag", "behaviours": [ { "type": "WinnerFlagView" } ] },
            { "name": "Health", "behaviours": [ { "type": "HealthChestBonusPackView", "viewTime": 1 } ] },
            { "name": "Armour", "behaviours": [ { "type": "EventChestView", "BonusLevelChest": "MagicArmor",
                                                  "_chestEventType": "ArmorAdding" } ] },
            { "name": "Cut", "behaviours": [ { "type": "EventChestView", "BonusLevelChest": "KillingMushroom",
                                               "_chestEventType": "SquadPartialDestruction" } ] } ] })");
        BonusLevelInfo row;
        row.LevelName = "cave";
        bonus.LevelInfos.push_back(row);
        // The placement of the requested advert is written on this entity, and the health test
        // reads it back from there, so it has to exist before a chest asks.
        contexts.analytic.CreateEntity().isADSAnalyticInformationReward(true);
        Start();
        // This must come before Load: the level type decides whether the load takes the bonus row
        // or stage "s", and without the cave there are no chests to find.
        profile().ReplaceUserDataLevelType(LevelType::Bonus);
        Load();
        hero = contexts.game.CreateEntity();
        hero.isPlayer(true);
        hero.AddPlayerView({});  // the hero's view, which only needs to be there
        hero.isAlive(true);
        hero.AddMaxHealth(150);
        // Starting 50 points below the maximum of 150 leaves room to watch several single steps of
        // healing before the limit is reached.
        hero.AddHealth(100);
        // The chest entities come from the loaded level, so this loop has to follow Load.
        for (GameEntity chest : Members(contexts.game, GameMatcher::ChestBonusPack))
            chest.isRewardReady(true);
    }
    // Picks a chest by its effect, not by its name or place in the level, and gives a null entity
    // when none has that effect.
    GameEntity Chest(ChestBonusLevelPackType kind) {
        for (GameEntity chest : Members(contexts.game, GameMatcher::ChestBonusPack))
            if (chest.chestBonusPackEffect().value == kind)
                return chest;
        return {};
    }
    // Puts a chest in the state that follows a watched advert: activated, asked to open and no
    // longer waiting for a result. It works on a chest nobody has stood at, which is how the event
    // chests are set off.
    void Grant(GameEntity chest) {
        chest.ReplaceChestBonusActivated(true);
        chest.requestChestBonusIsOpened(true);
        chest.isWaitAdvResult(false);
    }
    GameEntity hero;
};

TEST_F(BonusChests, StandingAtTheHealthChestAsksForItsAdvertAndThePaidChestHealsThenVanishes) {
    GameEntity chest = Chest(ChestBonusLevelPackType::HealthBonus);
    chest.isPlayerInsideDetectionArea(true);
    Frames(30);
    EXPECT_FALSE(chest.isWaitAdvResult());
    // With the 30 frames before, this makes 62, just over the one second of viewTime at 60 frames
    // a second; after the first half second the advert must not have been asked for yet.
    Frames(32);
    EXPECT_TRUE(chest.isWaitAdvResult());
    EXPECT_TRUE(chest.bonusLevelChestShowLockButton().value);
    EXPECT_EQ(contexts.analytic.aDSAnalyticInformationRewardEntity().aDSPlacement().value, "button_healthbonus_reward");
    Grant(chest);
    Frames(1);
    const int healed = hero.health().value;
    EXPECT_GT(healed, 100);
    Frames(1);
    EXPECT_EQ(hero.health().value, healed + 1);  // a hundredth of 150, at least one point
    // At least 102 points are reached by now, so at one point a frame the missing 48 fit into 60
    // frames. The spare frames show that healing stops at exactly 150.
    Frames(60);
    EXPECT_EQ(hero.health().value, 150);
    EXPECT_TRUE(chest.chestBonusIsHide().value);
    EXPECT_FALSE(chest.hasChestBonusValue());
}

TEST_F(BonusChests, EventChestsFireOnceWithArmourOrACutOfTheSquads) {
    hero.ReplaceMaxHealth(200);
    Grant(Chest(ChestBonusLevelPackType::MagicArmor));
    Frames(2);
    EXPECT_EQ(hero.armor().Value, 250);
    EXPECT_EQ(hero.maxArmor().Value, 250);
    EXPECT_TRUE(Chest(ChestBonusLevelPackType::MagicArmor).chestBonusIsHide().value);

    std::vector<GameEntity> enemies;
    // Squads 0 to 3 get 1, 2, 3 and 5 members. The expected losses of 0, 1, 1 and 2 are half of
    // each squad rounded down, so a squad of one loses nobody.
    const int squads[] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3};
    for (int squad : squads) {
        GameEntity e = contexts.game.CreateEntity();
        e.isUnit(true);
        e.isEnemy(true);
        e.isAlive(true);
        e.AddSquadIndex(squad);
        e.AddHealth(10);
        enemies.push_back(e);
    }
    Grant(Chest(ChestBonusLevelPackType::KillingMushroom));
    Frames(2);
    // One slot a squad, indexed by squad number. The dead are told by health of 0, so an enemy
    // left with part of its 10 points would not count.
    std::vector<int> fallen(4, 0);
    for (GameEntity e : enemies)
        if (e.health().value == 0)
            ++fallen[static_cast<size_t>(e.squadIndex().value)];
    EXPECT_EQ(fallen, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_TRUE(Chest(ChestBonusLevelPackType::KillingMushroom).primaryActivation().Value);
}

}  // namespace
}  // namespace levels_test
