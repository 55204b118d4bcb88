// A caged villager in the shipped game, played by touch: its cage stays shut while the squads beside it live, its
// lock sign shows until they fall, and once freed it leaves a chest that opens for the hero and spills its coins;
// a villager whose level gives it a skin chest leaves a gift instead, which opens the quick skin offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/vendor_panel.h"
#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "game/base/chests/chest_money_pack_view.h"
#include "game/units/villagers/locked_villager_view.h"
#include "root/driver/campaign/campaign_bot.h"
#include "root/driver/driver.h"
#include "root/driver_test_support.h"
#include "skin_chest_gift.h"

namespace {

bool Shows(const engine::SceneObject* sign) {
    return sign != nullptr && sign->activeInHierarchy() && sign->transform().localScale().x > 0.5f;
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
            }
        if (!chest.null())
            for (GameEntity coin : Members(game, GameMatcher::LinkedChestEntity))
                floatingCoinsSeen = floatingCoinsSeen || (coin.isMoney() && coin.isLevitateMoney());
    }
    EXPECT_TRUE(otherSquadFellWhileShut) << "another squad fell first and the cage stayed shut";
    EXPECT_TRUE(signShownWhileShut) << "the lock sign showed over the guarded villager";
    EXPECT_TRUE(unlockShownOnceDown) << "the unlock sign took its place once the camp fell";
    EXPECT_TRUE(villager.isFreeVillager());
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
