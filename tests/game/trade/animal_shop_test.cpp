// The shop's animal tab: the tutorial animal, a companion's death and its revival for one advert, the revival
// offer's pause, and the fast skin offer's draw.
#include "engine/ecs/members.h"
#include "game/trade/shop/animal_offer_views.h"
#include "trade_fixture.h"

namespace trade_test {
namespace {

// Hand-built entities stand in for the shop panel, its buttons, the revival window and the ability
// circle. A test puts a request, trigger or one-frame flag on an entity, runs the systems and
// reads the components back. The animal tab and the fast skin offer run on a TradeWorld, while the
// other tests register just the systems they need. An animal or skin is known by its position in
// OfferPoints, and that number links the offer, its button and the chosen, selected and apply
// values. Where a check sits between Execute and Cleanup, it reads the frame before the cleanup
// has run.
AnimalPoint Animal(const char* key, int price, bool tutor = false) {
    AnimalPoint p;
    p.BuffName = key;
    p.NameForUI = key;
    p.RewardPrice = price;
    p.IsTutorBuff = tutor;
    return p;
}

// A shop with "no animal", a free tutorial chicken and a wolf for two adverts, built as the panel builds it.
struct AnimalShop {
    // The offers, the shop and its buttons must all exist before Start, so the order here is
    // fixed. OfferPoints is filled first because the button loop reads it, and Start comes last.
    explicit AnimalShop(TradeWorld& world) : w(world) {
        w.animals.OfferPoints = {Animal("NONE", 0), Animal("Chicken", 1, true), Animal("Wolf", 2)};
        shop = w.contexts->ui.CreateEntity();
        shop.isSkinUiVendor(true);
        shop.isAnimalUiVendor(true);
        shop.AddUIDataKey("SkinVendor");
        shop.AddUIVendorOpening(UIVendorShopType::Animal);
        shop.AddAnimalIndexSelected(0);
        shop.AddAnimalIndexChosen(0);
        shop.AddUIRewardReady(true);
        shop.AddUIVendorWasChangedFirstTime(false);
        shop.AddUIVendorFirstAnimalWasChoosen(false);
        shop.AddVendorUIActivity(true);
        // Button i belongs to offer i, so buttons[2] is the wolf and index 2 in the shop's
        // components means the same animal.
        for (std::size_t i = 0; i < w.animals.OfferPoints.size(); ++i) {
            const AnimalPoint& p = w.animals.OfferPoints[i];
            UiEntity b = w.contexts->ui.CreateEntity();
            b.isAnimalBuffButton(true);
            b.AddUIDataKey(p.BuffName);
            b.AddBuffName(p.NameForUI);
            // The "NONE" entry starts chosen, available and unblocked, in step with
            // AnimalIndexChosen 0 above. The chicken and the wolf start blocked.
            b.AddBuffIsChosen(i == 0);
            b.AddBuffAvailable(i == 0);
            b.AddBuffIsBlocked(i != 0);
            b.AddBuffButtonPrice(p.RewardPrice);
            b.AddBuffRewardCount(0);
            b.isBuffForTutor(p.IsTutorBuff);
            // The chicken starts with this mark set to true, and choosing it turns the mark false.
            b.AddBuffTutorUsed(p.IsTutorBuff);
            buttons.push_back(b);
        }
        w.Start();
    }
    // What the storage raises once every record is read or found missing.
    void Loaded() {
        // The shop and each button hold records of their own, so each entity needs its own trigger
        // before the frame runs.
        shop.systemTriggerUILoadingDataFailed(true);
        for (UiEntity b : buttons)
            b.systemTriggerUILoadingDataFailed(true);
        w.Frame();
    }
    int Reports() { return MemberCount(w.contexts->analytic, AnalyticMatcher::AnimalUnlockAnalyticEvent); }

    TradeWorld& w;
    UiEntity shop;
    std::vector<UiEntity> buttons;
};

TEST(AnimalShopTab, TheTutorialAnimalIsFreeAndChoosingItLetsTheShopClose) {
    TradeWorld w(SmallConfig(), 3, false);
    AnimalShop s(w);
    s.Loaded();
    EXPECT_TRUE(s.buttons[1].buffAvailable().value) << "free after every load";
    EXPECT_FALSE(s.shop.uIVendorFirstAnimalWasChoosen().value) << "the exit stays hidden";
    // The value is the index in OfferPoints, so 1 applies the chicken. It must end up chosen, and
    // "NONE" must lose its mark, since one animal is chosen at a time.
    s.shop.AddBuffApply(1);
    w.Run(2);
    EXPECT_TRUE(s.buttons[1].buffIsChosen().value);
    EXPECT_FALSE(s.buttons[0].buffIsChosen().value);
    EXPECT_EQ(s.shop.animalIndexChosen().value, 1);
    EXPECT_TRUE(s.shop.uIVendorFirstAnimalWasChoosen().value);
    EXPECT_FALSE(s.buttons[1].buffTutorUsed().value);
}

TEST(AnimalShopTab, ADeadCompanionIsSpentUntilOneAdvertRevivesIt) {
    TradeWorld w(SmallConfig(), 3, false);
    AnimalShop s(w);
    s.Loaded();
    s.buttons[2].ReplaceBuffRewardCount(2);  // two adverts watched: the wolf is the companion
    w.Run(2);
    ASSERT_EQ(s.shop.animalIndexChosen().value, 2);
    // Unlocking the wolf may already have left a report, so the revival is measured against this
    // count and not against zero.
    const int before = s.Reports();

    // This is the same flag that the revival window leaves on the shop when it makes its offer.
    // Here it is set by hand, so the shop's part is tested without the window.
    s.shop.isAnimalBuffBlock(true);
    w.Run(2);
    EXPECT_TRUE(s.buttons[2].buffIsSpent().value);
    EXPECT_EQ(s.shop.animalIndexChosen().value, 0) << "no animal while it lies dead";
    EXPECT_TRUE(s.buttons[0].buffIsChosen().value);

    // The death moved the choice back to 0, so the wolf is selected again, and a frame is run on
    // that, before the buy request names it.
    s.shop.ReplaceAnimalIndexSelected(2);
    w.Frame();
    s.shop.AddBuffBuy(2);
    // Execute runs without Cleanup here, so the waiting mark and the advert's placement are read
    // as the systems left them.
    w.systems.Execute();
    EXPECT_TRUE(s.buttons[2].isWaitAdvResult());
    EXPECT_EQ(w.contexts->analytic.aDSAnalyticInformationRewardEntity().aDSPlacement().value, "animal_vendor");
    w.systems.Cleanup();

    // The test gives the advert's answer itself. One paid advert is enough for a revival, although
    // the wolf's first unlock took its full price of two.
    s.buttons[2].isBuffPurchasedForAdv(true);
    w.systems.Execute();
    EXPECT_FALSE(s.buttons[2].buffIsSpent().value);
    EXPECT_EQ(s.shop.animalIndexChosen().value, 2) << "chosen again";
    const auto reports = Members(w.contexts->analytic, AnalyticMatcher::AnimalUnlockAnalyticEvent);
    ASSERT_EQ(static_cast<int>(reports.size()), before + 1);
    // This flag tells a revival's report from that of a first unlock.
    EXPECT_TRUE(reports.back().reUnlockBuffAnalytic().value);
    w.systems.Cleanup();
}

// Loading the record of an animal once revived is no revival: the saved choice stays and nothing is reported.
TEST(AnimalShopTab, LoadingARevivedAnimalsRecordChangesNoChoice) {
    TradeWorld w(SmallConfig(), 3, false);
    AnimalShop s(w);
    // The builder does not add this component. Present but false, it describes an animal that was
    // spent once and then revived.
    s.buttons[2].AddBuffIsSpent(false);
    s.buttons[2].ReplaceBuffRewardCount(2);  // what the storage reads back
    // The saved choice is the chicken. The index and both buttons' marks change together so that
    // the shop starts consistent. The wolf's count of 2 meets its price of 2, so it becomes
    // available again, yet that must not pull the choice over to it.
    s.shop.ReplaceAnimalIndexChosen(1);
    s.buttons[1].ReplaceBuffIsChosen(true);
    s.buttons[0].ReplaceBuffIsChosen(false);
    s.shop.systemTriggerUILoadingDataSuccessful(true);
    for (UiEntity b : s.buttons)
        b.systemTriggerUILoadingDataSuccessful(true);
    w.systems.Execute();
    EXPECT_TRUE(s.buttons[2].buffAvailable().value) << "its count still pays for it";
    EXPECT_EQ(s.shop.animalIndexChosen().value, 1);
    EXPECT_EQ(s.Reports(), 0) << "no second \"animal_unlock\"";
    w.systems.Cleanup();
}

// The revival window's pause: every way the offer can end lets the game run again.
struct RevivalWindow {
    // The constructor plays the first frame itself, so a test starts with the offer already on
    // screen. The wolf's request is added last, once the window, the button and the shop that the
    // offer works with are in place.
    RevivalWindow() {
        animals.OfferPoints = {Animal("NONE", 0), Animal("Wolf", 2)};
        contexts.analytic.isADSAnalyticInformationReward(true);
        systems.Add<AnimalResurrectionSystems>(contexts, animals);
        systems.Add<UiCleanupSystems>(contexts.ui);
        systems.Add<GameCleanupSystems>(contexts.game);
        systems.Add<AdvCleanupSystems>(contexts.adv);
        systems.Initialize();
        window = contexts.ui.CreateEntity();
        window.isAnimalResurrectionWindow(true);
        window.AddSetActive(false);
        window.AddUIRewardReady(true);
        // These seconds become the running UIBuffTimer when the offer opens, which is why the
        // first test expects 3 there.
        window.AddUIBuffTime(3);
        // In this shorter list the wolf has index 1, not 2 as in AnimalShop. The window, the
        // shop's chosen index and the button's key must all name the same offer.
        window.AddAnimalForResurrection(1);
        button = contexts.ui.CreateEntity();
        button.isAnimalBuffButton(true);
        button.AddUIDataKey("Wolf");
        button.AddBuffAvailable(true);
        shop = contexts.ui.CreateEntity();
        shop.isSkinUiVendor(true);
        shop.isAnimalUiVendor(true);
        shop.AddAnimalIndexChosen(1);
        wolf = contexts.game.CreateEntity();
        wolf.isAnimal(true);
        // The wolf begins dead. The offer itself raises its health from 0 to the maximum of 50,
        // before the player has answered.
        wolf.AddHealth(0);
        wolf.AddMaxHealth(50);
        wolf.requestShowResurrectionWindow(true);
        systems.Execute();
        // The flag is copied before Cleanup runs, so a test can still ask what this first frame
        // did to the shop.
        blocked = shop.isAnimalBuffBlock();
        systems.Cleanup();
    }
    ~RevivalWindow() { systems.TearDown(); }
    void Frame() {
        systems.Execute();
        systems.Cleanup();
    }
    void Accept() {
        // The request is raised only if an advert is ready, but the window closes either way. The
        // systems therefore see two kinds of closing: one with a request, which must keep the game
        // waiting, and one without, which must release it.
        window.isRequestAnimalResurrection(window.uIRewardReady().value);
        window.ReplaceSetActive(false);
        Frame();
    }
    void AdvertEnds(bool rewarded) {
        // An advert's answer is a new entity in the advert context that carries AdvReward and
        // exactly one of the two outcome marks.
        AdvEntity result = contexts.adv.CreateEntity();
        result.isAdvReward(true);
        if (rewarded)
            result.isAdvRewardOk(true);
        else
            result.isAdvRewardRejected(true);
        Frame();
    }

    Contexts contexts;
    AnimalConfig animals;
    engine::ecs::Systems systems;
    UiEntity window, button, shop;
    GameEntity wolf;
    bool blocked = false;
};

// Nothing is run in this test, since all its checks read what the constructor's frame produced.
TEST(AnimalRevivalOffer, TheOfferHealsTheAnimalStopsTheGameAndMarksItSpent) {
    RevivalWindow r;
    EXPECT_EQ(r.wolf.health().value, 50);
    EXPECT_TRUE(r.window.setActive().value);
    EXPECT_TRUE(r.window.isTimeStopper());
    EXPECT_FLOAT_EQ(r.window.uIBuffTimer().value, 3);
    EXPECT_TRUE(r.blocked) << "the shop's block rule takes it from here";
}

TEST(AnimalRevivalOffer, NoEndingOfTheAdvertLeavesTheGameStopped) {
    {
        RevivalWindow r;  // the advert is refused or closed early
        r.Accept();
        // The waiting mark belongs to the animal's shop button, not to the window.
        EXPECT_TRUE(r.button.isWaitAdvResult());
        // Accept has already hidden the window, so the pause does not simply follow the window's
        // visibility. It holds until the advert has an outcome.
        EXPECT_TRUE(r.window.isTimeStopper()) << "the game waits for the advert";
        r.AdvertEnds(false);
        EXPECT_FALSE(r.window.setActive().value);
        EXPECT_FALSE(r.window.isTimeStopper());
    }
    {
        RevivalWindow r;  // no advert was ready, so none is asked for
        // With no advert ready, Accept raises no request, and the same frame that closes the
        // window also ends the pause.
        r.window.ReplaceUIRewardReady(false);
        r.Accept();
        EXPECT_FALSE(r.button.isWaitAdvResult());
        EXPECT_FALSE(r.window.isTimeStopper());
    }
    {
        RevivalWindow r;  // the advert pays: the animal comes back and the game goes on
        r.Accept();
        // No advert result is created in this case. The wolf being switched on is what ends the
        // pause.
        r.wolf.ReplaceActivateAnimal(true);
        r.Frame();
        EXPECT_FALSE(r.window.isTimeStopper());
    }
}

// The fast offer draws a locked advert skin, never the free one nor one offered since the last flag.
TEST(FastSkinOffer, OffersEachLockedAdvertSkinOnceAndNothingWhenNoneIsLeft) {
    TradeWorld w(SmallConfig(), 3, false);
    // Only the skin at index 1 can be drawn: index 0 is already available and index 2 is a gift.
    // The result is therefore the same whatever the random numbers are.
    NewTexturePoint free, scout, gift;
    free.BuffName = "Classic";
    scout.BuffName = "Scout";
    scout.RewardPrice = 1;
    gift.BuffName = "Royal";
    gift.RewardPrice = 100;
    gift.IsGiftSkin = true;
    w.skins.OfferPoints = {free, scout, gift};
    // Both lists start empty. The frame after the load triggers fills the first with the skins
    // that may be drawn, and each draw adds its skin to the second.
    w.profile.AddSkinAvailableForObjectList({});
    w.profile.AddSkinReserveForObjectList({});
    UiEntity offer = w.contexts->ui.CreateEntity();
    offer.isSkinFastOfferVendor(true);
    offer.AddUIDataKey("SkinFastOfferVendor");
    // The value -1 means that no skin is drawn, and the test expects it again once nothing is left
    // to offer.
    offer.AddSkinIndexRandom(-1);
    offer.AddUIVendorOpening(UIVendorShopType::Skin);
    std::vector<UiEntity> buttons;
    for (std::size_t i = 0; i < w.skins.OfferPoints.size(); ++i) {
        UiEntity b = w.contexts->ui.CreateEntity();
        b.isSkinBuffButton(true);
        b.AddUIDataKey(w.skins.OfferPoints[i].BuffName);
        b.AddBuffAvailable(i == 0);
        b.AddSkinIsChosen(i == 0);
        b.isBuffGift(w.skins.OfferPoints[i].IsGiftSkin);
        b.AddSkinRewardCount(0);
        b.AddBuffButtonPrice(w.skins.OfferPoints[i].RewardPrice);
        buttons.push_back(b);
    }
    w.Start();
    for (UiEntity b : buttons)
        b.systemTriggerUILoadingDataFailed(true);
    w.Frame();
    EXPECT_EQ(w.profile.skinAvailableForObjectList().value, std::vector<int>{1}) << "gifts are not offered";

    auto collect = [&] {
        GameEntity object = w.contexts->game.CreateEntity();
        object.isObjectForChest(true);
        object.requestSkinNumberForFastOffer(true);
        w.Run(2);  // drawn in one pass, shown in the next
    };
    collect();
    EXPECT_EQ(offer.skinIndexRandom().value, 1);
    EXPECT_TRUE(offer.vendorUIActivity().Value);
    EXPECT_TRUE(offer.isTimeStopper()) << "the game waits while the offer shows";
    // The drawn index is now in reserve. As 1 was the only candidate, the next object finds
    // nothing to offer.
    EXPECT_EQ(w.profile.skinReserveForObjectList().value, std::vector<int>{1});

    // The first offer is closed before the second object is collected, so the second draw does not
    // meet an open panel.
    w.contexts->input.CreateEntity().isCloseSkinUIVendorPanel(true);
    collect();
    EXPECT_EQ(offer.skinIndexRandom().value, -1) << "offered once until the next flag";
}

}  // namespace
}  // namespace trade_test

namespace trade_test {
namespace {

// The ability circle follows the companion that is switched on, sleeps while it lies dead, and starts each phase.
TEST(AnimalAbilityCircle, ShowsForAnEffectCompanionSleepsWhileItIsDeadAndDrivesItsPhases) {
    Contexts contexts;
    AnimalConfig animals;
    // The order differs from AnimalShop. The companions' names below are an offer's name followed
    // by its index in this list, as in "Wolf1" and "Chicken2".
    animals.OfferPoints = {Animal("NONE", 0), Animal("Wolf", 2), Animal("Chicken", 1)};
    engine::ecs::Systems systems;
    systems.Add<AnimalAbilityTimerSystem>(contexts.game, contexts.ui, animals);
    systems.Add<UiCleanupSystems>(contexts.ui);
    systems.Initialize();
    auto frame = [&] {
        systems.Execute();
        systems.Cleanup();
    };
    UiEntity circle = contexts.ui.CreateEntity();
    circle.AddAnimalAbilityTimer({});
    circle.AddSetActive(false);
    circle.AddAnimalAbilityStateType(AbilityStateType::Expecting);
    GameEntity wolf = contexts.game.CreateEntity();
    wolf.isAnimal(true);
    wolf.AddAnimalName("Wolf1");
    wolf.AddAnimalEffectType(AnimalEffectType::Collector);
    // Both times are copied to the circle when the companion is switched on, and the checks read 4
    // and 6 back from it.
    wolf.AddAnimalAbilityActivityTime(4);
    wolf.AddAnimalAbilityCooldown(6);
    wolf.AddHealth(50);
    wolf.AddActivateAnimal(true);
    frame();
    EXPECT_TRUE(circle.setActive().value);
    EXPECT_FLOAT_EQ(circle.animalAbilityActivityTime().value, 4);
    EXPECT_FLOAT_EQ(circle.animalAbilityCooldown().value, 6);
    EXPECT_FALSE(circle.activitySleepEffectAnimalAbilityTimer().value);

    // The fill starts at the activity time itself, 4, and not at a share between 0 and 1.
    circle.ReplaceAnimalAbilityStateType(AbilityStateType::Acting);  // the companion acts
    frame();
    EXPECT_FLOAT_EQ(circle.animalAbilityActivityPercentage().value, 4) << "the acting fill starts";

    // Zero health and the switch-off arrive in the same frame, and the circle must show its sleep
    // effect for that pair.
    wolf.ReplaceHealth(0);
    wolf.ReplaceActivateAnimal(false);
    frame();
    EXPECT_TRUE(circle.activitySleepEffectAnimalAbilityTimer().value);

    // The dead wolf's entity still exists here, so the circle has to go by which companion is
    // switched on. The chicken's NoEffect type then hides it.
    GameEntity chicken = contexts.game.CreateEntity();
    chicken.isAnimal(true);
    chicken.AddAnimalName("Chicken2");
    chicken.AddAnimalEffectType(AnimalEffectType::NoEffect);
    chicken.AddHealth(20);
    chicken.AddActivateAnimal(true);
    frame();
    EXPECT_FALSE(circle.setActive().value) << "a companion without an ability hides the circle";
    systems.TearDown();
}

}  // namespace
}  // namespace trade_test

namespace trade_test {
namespace {

// The pieces that no running list holds still do what they say.
TEST(ShopSpareRules, TheMoneyRowsStepAsideAndTheWornSkinReachesTheHero) {
    Contexts contexts;
    NewSkinConfig skins;
    AnimalConfig animals;
    engine::Random random{3};
    shop::Shop s(contexts, shop::ShopServices{skins, animals, random, nullptr});
    engine::ecs::Systems systems;
    // The two rules are added one by one to a list made for this test.
    auto& list = systems.Add<engine::ecs::Feature>();
    shop::AddHideOrShowMoneyGridReactSystem(list, s);
    shop::AddSkinIndexChosenReactSystem(list, s);
    systems.Initialize();
    UiEntity row = contexts.ui.CreateEntity();
    row.isUIPlayerGold(true);
    // The row starts visible, so finding it hidden later proves that the open panel did it.
    row.AddSetActive(true);
    GameEntity hero = contexts.game.CreateEntity();
    hero.isPlayer(true);
    hero.AddPlayerSkinNumber(0);
    UiEntity panel = contexts.ui.CreateEntity();
    panel.isSkinUiVendor(true);
    panel.AddUIDataKey("SkinVendor");
    panel.AddVendorUIActivity(true);
    // One chosen index has to reach two places: the hero's skin number, which starts at 0, and the
    // panel's selected index, which the test never adds itself.
    panel.AddSkinIndexChosen(3);
    systems.Execute();
    EXPECT_FALSE(row.setActive().value);
    EXPECT_EQ(hero.playerSkinNumber().value, 3);
    EXPECT_EQ(panel.skinIndexSelected().value, 3);
    systems.TearDown();
}

}  // namespace
}  // namespace trade_test
