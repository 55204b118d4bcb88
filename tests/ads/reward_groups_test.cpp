// The reward groups' cycles: wait, offer, recharge, and the buttons that show for them.
#include "services/offers_fixture.h"

namespace offers_test {
namespace {

// The kind is a pointer to the flag setter, so one helper makes any of the buttons. The advert
// starts out ready and the offer down, which leaves the offer as the one thing still needed before
// a button can show.
UiEntity Button(UiContext& ui, void (UiEntity::*kind)(bool) const) {
    UiEntity e = ui.CreateEntity();
    e.isUiPlayerBonusItem(true);
    (e.*kind)(true);
    e.AddUIRewardReady(true);
    e.AddUIShowRewardElement(false);
    return e;
}

struct Level {
    explicit Level(OffersWorld& w) {
        GameContext& game = w.contexts->game;
        // Short times keep a whole cycle within about twenty seconds: the TNT is due after 10, is
        // taken down at about 15 and, after the recharge of 4, the elytra follows at about 19.
        w.rewardConfig.TNTandElitraGlobalTime = 10;
        w.rewardConfig.TNTandElitraOfferTime = 5;
        w.rewardConfig.TNTandElitraRechrgeTime = 4;
        w.rewardConfig.BattleGlobalTime = 3;
        w.rewardConfig.BattleOfferTime = 6;
        game.userDataEntity().AddUserDataGameLevelNumber(5);
        game.currentGameEntity().isGameStarted(true);
        game.currentGameEntity().AddAliveEnemiesCount(4);
        // The launcher and the airport are what the TNT and the elytra offers depend on, so both
        // are made ready and active; a test then switches off the one it wants to see passed over.
        launcher = game.CreateEntity();
        launcher.isLauncher(true);
        launcher.AddTimerReady(30);
        launcher.AddSetActive(true);
        airport = game.CreateEntity();
        airport.isElytraAirport(true);
        airport.AddTimerReady(30);
        airport.AddSetActive(true);
        tnt = Button(w.contexts->ui, &UiEntity::isUiPlayerBonusExplosives);
        tnt.AddUiPlayerBonusReadyForFree(false);
        wings = Button(w.contexts->ui, &UiEntity::isUiPlayerBonusWings);
        wings.AddUiPlayerBonusReadyForFree(false);
        dragon = Button(w.contexts->ui, &UiEntity::isUiPlayerBonusDragon);
        aura = Button(w.contexts->ui, &UiEntity::isUiPlayerBonusAura);
        // One frame lets the rules take in the setup before a test changes anything.
        w.Frame();
    }
    // Flags all five groups as tapped, which starts their waiting times. Tests that raise an offer
    // directly leave this out.
    void TapToStart(OffersWorld& w) {
        GameContext& game = w.contexts->game;
        for (GameEntity g :
             {game.tNTAndElitraRewardGroupEntity(), game.battleRewardGroupEntity(), game.universalRewardGroupEntity(),
              game.noMoveRewardGroupEntity(), game.bladeFuryRewardGroupEntity()})
            g.isButtonTapToStartPress(true);
    }
    GameEntity launcher, airport;
    UiEntity tnt, wings, dragon, aura;
};

TEST(RewardGroups, TheTntIsOfferedAfterTheWaitThenTheElytraAfterTheRecharge) {
    OffersWorld w;
    Level level(w);
    GameEntity group = w.contexts->game.tNTAndElitraRewardGroupEntity();
    level.TapToStart(w);
    w.Run(9.5);
    EXPECT_FALSE(group.isShowTNTRewardOffer());
    // 9.5 and 1 make 10.5 seconds, just past the wait of 10.
    w.Run(1);
    ASSERT_TRUE(group.isShowTNTRewardOffer());
    EXPECT_TRUE(level.tnt.uIShowRewardElement().value);

    // At about 15.7 seconds the offer of 5, raised at about 10, has run out.
    w.Run(5.2);  // the offer times out
    EXPECT_FALSE(group.isShowTNTRewardOffer());
    EXPECT_TRUE(group.isUsedRewardTNT());
    EXPECT_FALSE(level.tnt.uIShowRewardElement().value);
    ASSERT_TRUE(group.hasRechargeRewardTimer());
    // At about 19.9 seconds the recharge that began near 15 is over, and since the TNT is marked
    // as used, the elytra is next.
    w.Run(4.2);
    EXPECT_TRUE(group.isShowElitraRewardOffer());
    EXPECT_TRUE(level.wings.uIShowRewardElement().value);
}

TEST(RewardGroups, AnInactiveLauncherIsSkippedAndTheElytraOfferedInTheSamePass) {
    OffersWorld w;
    Level level(w);
    level.launcher.ReplaceSetActive(false);
    w.Frame();
    GameEntity group = w.contexts->game.tNTAndElitraRewardGroupEntity();
    // The request asks for an offer directly, without the wait. The TNT ends up marked as used
    // although it was not shown, which is what lets the elytra take its turn in the same frame.
    group.requestTryShowTNTAndElitraReward(true);
    w.Frame();
    EXPECT_TRUE(group.isUsedRewardTNT());
    EXPECT_TRUE(group.isShowElitraRewardOffer());
}

TEST(RewardGroups, TheBattleGroupWaitsForABattleOffersTheDragonFirstAndTheEndOfTheBattleSpendsBoth) {
    OffersWorld w;
    Level level(w);
    GameEntity group = w.contexts->game.battleRewardGroupEntity();
    level.TapToStart(w);
    // Four seconds outlast the battle group's wait of 3, but without a battle the finished wait is
    // just remembered as a flag.
    w.Run(4);
    EXPECT_TRUE(group.isGlobalRewardTimerReady());
    EXPECT_FALSE(group.isShowRewardDragonOffer());

    // The start of a battle is announced by an entity that carries the flag, as its end is below.
    // Two frames are allowed for the offer to follow from it.
    w.contexts->game.CreateEntity().isBattleStart(true);
    w.Frame();
    w.Frame();
    EXPECT_TRUE(group.isShowRewardDragonOffer());
    EXPECT_FALSE(group.isShowRewardAuraOffer());

    w.contexts->game.CreateEntity().isBattleEnd(true);
    w.Frame();
    w.Frame();
    EXPECT_FALSE(group.isShowRewardDragonOffer());
    EXPECT_FALSE(level.dragon.uIShowRewardElement().value);
    // Both battle offers spent: the wait starts again.
    EXPECT_TRUE(group.hasGlobalRewardTimer());
}

// Remembers which of the two slide flags a button was last given.
class SlideRecorder final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    SlideRecorder(UiContext& ui, std::string& last)
        : ReactiveSystem(ui, {UiMatcher::UiPlayerBonusPlayShowAnimation.Added(),
                              UiMatcher::UiPlayerBonusPlayHideAnimation.Added()}),
          last_(last) {}

private:
    // Other buttons slide as well, and their flags would overwrite the one result kept here.
    bool Filter(UiEntity e) const override { return e.isUiPlayerBonusWings(); }
    void Execute(UiEntities entities) override {
        for (UiEntity e : entities)
            last_ = e.isUiPlayerBonusPlayShowAnimation() ? "show" : "hide";
    }
    std::string& last_;
};

TEST(BonusButtons, AButtonShowsForAnOfferWithAnAdvertAndTheGliderHidesDuringAFlight) {
    // Declared before the world, because the recorder added to that world writes through a
    // reference and must not outlive the string.
    std::string last;
    OffersWorld w(LocalAdvertAnswer::Watch, true, "test-rewarded",
                  [&last](Contexts& c, engine::ecs::Systems& s) { s.Add<SlideRecorder>(c.ui, last); });
    Level level(w);
    // The button was made with its advert ready, so raising the offer is enough to show it.
    level.wings.ReplaceUIShowRewardElement(true);
    w.Frame();
    EXPECT_EQ(last, "show");
    // The offer is still up; losing the advert alone hides the button.
    level.wings.ReplaceUIRewardReady(false);
    w.Frame();
    EXPECT_EQ(last, "hide");

    level.wings.ReplaceUIRewardReady(true);
    w.Frame();
    EXPECT_EQ(last, "show");
    level.airport.AddElytraActive(true);
    // The offer is written as true once more and the advert is still ready, so the flight on the
    // airport is what makes the difference between show and hide.
    level.wings.ReplaceUIShowRewardElement(true);
    w.Frame();
    EXPECT_EQ(last, "hide");
}

}  // namespace
}  // namespace offers_test
