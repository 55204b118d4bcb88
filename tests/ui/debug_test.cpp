// The testers' cheats and the buff-levels panel.
#include "core/common/core_test_support.h"
#include "engine/ui/ui_text.h"
#include "ui/debug/debug_systems.h"
#include "ui/debug/debug_views.h"

namespace core_test {
namespace {

// Sets up two wallets, the main profile with 5 gold and no silver and the bonus level's with
// nothing, plus a living hero without a position. Cheats are requested by creating an entity with
// the matching flag and running the systems.
class DebugTest : public CoreTest {
protected:
    DebugTest() {
        contexts.game.isUserData(true);
        contexts.game.isBonusLevelUserData(true);
        profile = contexts.game.userDataEntity();
        profile.AddUserDataLevelType(LevelType::Main);
        profile.AddUserDataGold(5);
        hero = contexts.game.CreateEntity();
        hero.isPlayer(true);
        hero.isAlive(true);
        systems.Add<DbgModuleSystems>(contexts);
        systems.Initialize();
    }
    GameEntity Enemy() {
        GameEntity e = contexts.game.CreateEntity();
        e.isUnit(true);
        e.isEnemy(true);
        e.isAlive(true);
        e.AddHealth(30);
        return e;
    }
    engine::ecs::Systems systems;
    GameEntity profile, hero;
};

// The same teleport request is made twice, with a living enemy and after its death. The hero
// starts without a position, so having none after the first request proves that it was refused.
TEST_F(DebugTest, TeleportWaitsForTheLastEnemyAndKillAllClearsTheWay) {
    GameEntity flag = contexts.game.CreateEntity();
    flag.isWinnerFlag(true);
    engine::SceneObject& pole = world.CreateObject("Flag");
    pole.transform().SetPosition({4, 0, 40});
    // The flag entity carries the pole's transform, and the hero is expected at exactly that
    // place, (4, 0, 40).
    flag.AddTransform(engine::Ref<engine::SceneTransform>(&pole.transform()));
    GameEntity enemy = Enemy();
    contexts.game.CreateEntity().isDbgKeyTeleportToFlag(true);
    Frame(systems);
    EXPECT_FALSE(hero.hasPosition());
    contexts.game.CreateEntity().isDbgKeyKillAllEnemy(true);
    Frame(systems);
    // The cheat takes health from 30 to 0 but the alive flag is cleared by hand below, before the
    // teleport is asked for again.
    EXPECT_EQ(enemy.health().value, 0);
    enemy.isAlive(false);  // the units' rules let it die
    contexts.game.CreateEntity().isDbgKeyTeleportToFlag(true);
    Frame(systems);
    EXPECT_EQ(hero.position().value, (engine::Vec3{4, 0, 40}));
}

TEST_F(DebugTest, MoneyGoesToTheWalletOfTheLevelBeingPlayed) {
    contexts.game.CreateEntity().isDbgAddMoneyToPlayer(true);
    contexts.game.CreateEntity().isDbgAddMoneyToPlayer(true);
    Execute(systems);
    // 5 gold plus one grant of 10 makes 15; paying both requests would make 25. Silver starts
    // absent and ends at 10.
    EXPECT_EQ(profile.userDataGold().value, 15) << "two requests in a frame count once";
    EXPECT_EQ(profile.userDataSilver().value, 10);
    EXPECT_EQ(MemberCount(contexts.game, GameMatcher::HardCurrencyAmountChangeRequest), 1);
    // Closes the first frame before the level type changes, so the two requests above are done
    // with under the main level.
    Finish(systems);
    profile.ReplaceUserDataLevelType(LevelType::Bonus);
    contexts.game.CreateEntity().isDbgAddMoneyToPlayer(true);
    Frame(systems);
    // The bonus wallet had no gold component, so the grant also has to create it, while the main
    // wallet stays at 15.
    EXPECT_EQ(contexts.game.bonusLevelUserDataEntity().userDataGold().value, 10);
    EXPECT_EQ(profile.userDataGold().value, 15);
}

TEST(BuffsInfoCheat, ShowsLevelsAgainstTheirMaximum) {
    engine::World world;
    world.CreateScene("Main");
    engine::SceneObject& panel = world.CreateObject("Buffs");
    panel.SetActive(false);
    auto& cheat = panel.AddBehaviour<UIBuffsInfoCheat>();
    auto& value = world.CreateObject("Value").AddBehaviour<engine::UiText>();
    auto& level = world.CreateObject("Level").AddBehaviour<engine::UiText>();
    // Entry 0 of both lists forms the row that ShowRow(0, ...) writes.
    cheat.buffsText = {&value};
    cheat.levelNumberText = {&level};
    struct Case {
        int v, m;
        const char* shown;
        const char* word;
    };
    // Levels count from zero and are shown plus one: 1 gives "2", -1 gives "0", and 3 of 3 gives
    // "4" with "Max". For 5 of 3, above the maximum, the row is expected to keep the texts of the
    // case before it, so the order of the cases matters.
    for (Case c :
         {Case{3, 3, "4", "Max"}, Case{-1, 3, "0", "level"}, Case{1, 3, "2", "level"}, Case{5, 3, "2", "level"}}) {
        cheat.ShowRow(0, c.v, c.m);
        EXPECT_EQ(value.text, c.shown) << c.v << " of " << c.m;
        EXPECT_EQ(level.text, c.word) << c.v << " of " << c.m;
    }
}

}  // namespace
}  // namespace core_test
