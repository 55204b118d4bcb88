// A caged villager in the shipped game, played by touch: its cage stays shut while the squads beside it live, its
// lock sign shows until they fall, and once freed it leaves a chest that opens for the hero and spills its coins;
// a villager whose level gives it a skin chest leaves a gift instead, which opens the quick skin offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/vendor_panel.h"
#include "driver/campaign/campaign_bot.h"
#include "driver/driver.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "game/base/chests/chest_money_pack_view.h"
#include "game/units/model/unit_services.h"
#include "game/units/villagers/locked_villager_view.h"
#include "root/driver_test_support.h"
#include "skin_chest_gift.h"

namespace {

bool Shows(const engine::SceneObject* sign) {
    return sign != nullptr && sign->activeInHierarchy() && sign->transform().localScale().x > 0.5f;
}

// The outfit standing over a chest that holds a skin rather than coins.
const engine::SceneObject* OutfitMark(GameEntity chest) {
    const ChestMoneyPackView* view = chest.hasChestView() ? chest.chestView().Value.get() : nullptr;
    const engine::SceneTransform* mark = view != nullptr ? view->transform().Find("SkinSign") : nullptr;
    return mark != nullptr ? &mark->object() : nullptr;
}

// The forest (row 1) holds one villager, caged beside the camp, with two more squads on the way and by the flag.
TEST(VillagerRescue, TheCageOpensForItsOwnSquadsAndItsChestSpillsItsCoinsForTheHero) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    driver_test::StartOnRow(driver, {.row = 1});
    GameContext& game = driver.game()->contexts().game;
    GameEntity villager = FirstMember(game, GameMatcher::Villager);
    ASSERT_FALSE(villager.null());
    const LockedVillagerView* view = villager.lockedVillagerView().value.get();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->enemyUnitAreas.size(), 1u);
    EXPECT_EQ(view->enemyUnitAreas[0]->name(), "Camp");
    const int guard = static_cast<int>(view->enemyUnitAreas[0]->id());

    playtest::campaign::CampaignBot bot(driver, {.stages = 1});
    bool otherSquadFellWhileShut = false;
    bool signShownWhileShut = false;
    bool unlockShownOnceDown = false;
    GameEntity chest;
    int silverInChest = 0;
    bool floatingCoinsSeen = false;
    for (int tick = 0; tick < 1800 && (chest.null() || !chest.isChestIsEmpty()); ++tick) {
        bot.PlayFrames(10);
        ASSERT_TRUE(driver.ok()) << driver.failureText();
        bool guardAlive = false;
        bool otherDown = false;
        for (GameEntity squad : Members(game, GameMatcher::EnemyUnitArea)) {
            if (squad.hashCode().value == guard)
                guardAlive = squad.isSquadAlive();
            else
                otherDown = otherDown || !squad.isSquadAlive();
        }
        if (guardAlive) {
            ASSERT_TRUE(villager.isLockedVillager()) << "the camp still stands";
            otherSquadFellWhileShut = otherSquadFellWhileShut || otherDown;
            signShownWhileShut = signShownWhileShut || Shows(view->LockGO.get());
        } else if (villager.isAllEnemyAroundIsDown() && !villager.isFreeVillager()) {
            unlockShownOnceDown = unlockShownOnceDown || (Shows(view->UnlockGO.get()) && !Shows(view->LockGO.get()));
        }
        if (chest.null())
            if (GameEntity made = FirstMember(game, GameMatcher::ChestView); !made.null()) {
                chest = made;
                silverInChest = chest.chestSilverCount().Value;
                EXPECT_FALSE(Shows(OutfitMark(chest))) << "a chest of coins carries no outfit over it";
            }
        if (!chest.null())
            for (GameEntity coin : Members(game, GameMatcher::LinkedChestEntity))
                floatingCoinsSeen = floatingCoinsSeen || (coin.isMoney() && coin.isLevitateMoney());
    }
    EXPECT_TRUE(otherSquadFellWhileShut) << "another squad fell first and the cage stayed shut";
    EXPECT_TRUE(signShownWhileShut) << "the lock sign showed over the guarded villager";
    EXPECT_TRUE(unlockShownOnceDown) << "the unlock sign took its place once the camp fell";
    EXPECT_TRUE(villager.isFreeVillager());
    EXPECT_FALSE(Shows(view->UnlockGO.get())) << "the open padlock went with the fence";
    ASSERT_FALSE(chest.null()) << "the freed villager left a chest";
    EXPECT_EQ(chest.chestView().Value.get(), view->chest.get());
    EXPECT_EQ(chest.index().value, villager.index().value);
    EXPECT_GT(silverInChest, 0);
    EXPECT_TRUE(chest.isOpen()) << "the chest opened as the hero came";
    EXPECT_TRUE(floatingCoinsSeen) << "its coins jumped out and floated beside it";
    EXPECT_TRUE(chest.isChestIsEmpty()) << "and the hero took every one";
    EXPECT_EQ(chest.chestSilverCount().Value, 0);
    EXPECT_FALSE(view->chest->object().activeSelf()) << "the emptied chest is put away";
}

// The forest's cage in the new player's lesson: the launcher is shown and fired, and the fall of the camp that guards
// the cage then sends the tutorial on to its villager step, which points at the waiting villager until the hero,
// led there, frees it.
TEST(VillagerRescue, TheTutorialPointsAtTheVillagerOnceItsGuardsFallUntilItIsFreed) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    ASSERT_TRUE(driver.Boot());
    driver.Do("wait 2s");
    // Level 0's lesson is over: the tutorial waits for the launcher, which the camp's first buildings bring out.
    driver.game()->contexts().game.userDataEntity().ReplaceTutorialCurrentStep(7);
    driver_test::RestartOnRow(driver, {.row = 1}, true);
    GameContext& game = driver.game()->contexts().game;
    auto step = [&game] { return game.userDataEntity().tutorialCurrentStep().value; };
    ASSERT_EQ(step(), 8) << "the lesson shows the launcher";
    GameEntity launcher = FirstMember(game, GameMatcher::AllOf({GameMatcher::Launcher, GameMatcher::Bounds}));
    ASSERT_FALSE(launcher.null());
    const engine::Vec3 zone = launcher.bounds().value.center;
    driver.Do("steer " + std::to_string(zone.x) + " 0 " + std::to_string(zone.z) + " 0.4");
    driver.Do("wait 1s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    ASSERT_EQ(step(), 10) << "standing in its zone fires the launcher";

    // The camp's squad falls (the fight itself is the battle's to show).
    GameEntity villager = FirstMember(game, GameMatcher::Villager);
    ASSERT_FALSE(villager.null());
    const engine::SceneObject* camp = villager.lockedVillagerView().value->enemyUnitAreas.at(0).get();
    ASSERT_NE(camp, nullptr);
    int squad = -1;
    for (GameEntity area : Members(game, GameMatcher::EnemyUnitArea))
        if (area.hashCode().value == static_cast<int>(camp->id()))
            squad = area.squadIndex().value;
    int guards = 0;
    for (GameEntity enemy : Members(game, units::LivingEnemies()))
        if (enemy.hasSquadIndex() && enemy.squadIndex().value == squad) {
            enemy.ReplaceHealth(0);
            ++guards;
        }
    ASSERT_GT(guards, 0) << "the camp had its squad";
    driver.Do("wait 1s");
    ASSERT_TRUE(villager.isAllEnemyAroundIsDown()) << "the camp fell";
    ASSERT_FALSE(villager.isFreeVillager());
    EXPECT_EQ(step(), 11);
    const auto targets = Members(game, GameMatcher::TargetPoint);
    ASSERT_EQ(targets.size(), 1u) << "one pointer, on the villager who waits";
    EXPECT_EQ(targets.front(), villager);

    // Through the ridge's gap to the cage.
    driver.Do("steer -1 0 24 1");
    driver.Do("steer -1 0 36 1");
    const engine::Vec3 at = villager.transform().value->position();
    driver.Do("steer " + std::to_string(at.x) + " 0 " + std::to_string(at.z) + " 1.2");
    driver.Do("wait 1s");
    ASSERT_TRUE(driver.ok()) << driver.failureText();
    EXPECT_TRUE(villager.isFreeVillager()) << "the hero freed the villager";
    EXPECT_EQ(step(), 13) << "and the lesson went on";
    EXPECT_FALSE(villager.isTargetPoint());
}

// The jungle's second stage (row 14, level 6) cages a villager on the upper terrace who leaves a skin chest: it pops
// up and opens for the hero as a money chest does, lets one gift jump out, and the hero who stands still on the
// gift takes it, which empties the chest and opens the quick skin offer.
TEST(VillagerRescue, ASkinChestLetsOutAGiftThatOpensTheQuickSkinOffer) {
    playtest::RunSettings settings;
    settings.adverts = "none";
    playtest::Driver driver(settings, driver_test::BootShippedGame);
    std::string why;
    GameEntity gift = skin_chest_gift::PlayToTheGift(driver, why);
    ASSERT_FALSE(gift.null()) << "a freed villager left a skin chest and its gift landed: " << why;
    GameEntity chest = gift.linkedChestEntity().Value;
    EXPECT_TRUE(chest.isChestSkin());
    EXPECT_FALSE(chest.isChestMoney());
    EXPECT_TRUE(chest.isOpen());
    EXPECT_TRUE(Shows(OutfitMark(chest))) << "the outfit over the chest tells it from a chest of coins";

    skin_chest_gift::TakeTheGift(driver, gift);
    UiContext& ui = driver.game()->contexts().ui;
    EXPECT_FALSE(gift.hasLinkedChestEntity()) << "the hero took the gift";
    EXPECT_TRUE(chest.isChestIsEmpty());
    bool offerOpen = false;
    for (UiEntity panel : Members(ui, UiMatcher::SkinFastOfferVendor))
        offerOpen = offerOpen || VendorPanelOpen(panel);
    EXPECT_TRUE(offerOpen) << "the quick skin offer opened";
    EXPECT_TRUE(driver.ok()) << driver.failureText();
}

}  // namespace
