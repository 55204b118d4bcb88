// One grant point for every rewarded advert, the refusals, the not-available lock and the scenario of a refused
// strike followed by a watched buff.
#include <cmath>

#include "ads/interstitial/interstitial_count_down.h"
#include "engine/ecs/members.h"
#include "game/levels/bonus/resurrection_window.h"
#include "game/levels/flag/offered_money_window_view.h"
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier.h"
#include "services/offers_fixture.h"

namespace offers_test {
namespace {

// Counts the entities that gained a flag, whatever happens to them later in the frame.
class FlagCounter final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // The count lives in the test and is held by reference, so a test has to declare it before the
    // world that runs this system.
    FlagCounter(GameContext& game, engine::ecs::SlotMatcher flag, int& count)
        : ReactiveSystem(game, flag.Added()), count_(count) {}

private:
    void Execute(GameEntities entities) override { count_ += static_cast<int>(entities.size()); }
    int& count_;
};

// The same counter for the interface's entities, needed because a reactive system watches the
// entities of one context.
class UiFlagCounter final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    UiFlagCounter(UiContext& ui, engine::ecs::SlotMatcher flag, int& count)
        : ReactiveSystem(ui, flag.Added()), count_(count) {}

private:
    void Execute(UiEntities entities) override { count_ += static_cast<int>(entities.size()); }
    int& count_;
};

// Makes a button with all that a tap and a payout read: the placement and advert type for the
// analytics, and the buff's state and length. Here the advert starts as not ready, so a test that
// taps has to wait with UntilReady first.
UiEntity MakeButton(UiContext& ui, void (UiEntity::*kind)(bool) const, const std::string& placement) {
    UiEntity e = ui.CreateEntity();
    e.isUiPlayerBonusItem(true);
    (e.*kind)(true);
    e.AddUIRewardReady(false);
    e.AddUIShowRewardElement(false);
    e.AddUIADSType("rewarded");
    e.AddUIRewardName(placement);
    e.AddUIBuffActive(false);
    e.AddUIBuffTime(60);
    return e;
}

// What a button's tap writes: the funnel's offer and the group's click flag.
void Tap(OffersWorld& w, UiEntity button, GameEntity group, void (GameEntity::*click)(bool) const) {
    // One entity holds the advert information for all buttons, so each tap overwrites the
    // placement of the one before. The watch events checked later carry the name written here.
    AnalyticEntity info = w.contexts->analytic.aDSAnalyticInformationRewardEntity();
    info.isADSStartSendAnalyticEvent(true);
    info.ReplaceADSPlacement(button.uIRewardName().value);
    info.ReplaceADSType(button.uIADSType().value);
    (group.*click)(true);
}

// Writes the result of a watched advert directly, without running one, so a test decides by hand
// who is waiting when it arrives.
void Watched(OffersWorld& w) {
    AdvEntity result = w.contexts->adv.CreateEntity();
    result.isAdvReward(true);
    result.isAdvRewardOk(true);
}

// The counterpart for an advert that paid nothing: the same result entity, with the rejected flag
// in place of the ok flag.
void Refused(OffersWorld& w) {
    AdvEntity result = w.contexts->adv.CreateEntity();
    result.isAdvReward(true);
    result.isAdvRewardRejected(true);
}

// Runs two adverts through the whole path, from tap to result. The first is closed early by the
// TNT's asker, the second watched for the aura; had the launcher kept its mark, the second advert
// would have started a strike.
TEST(RewardProtocol, ARefusedStrikeLeavesNoMarkSoTheNextWatchedAdvertPaysTheBuffThatAskedForIt) {
    int launches = 0;
    // The counter records a launch in whichever frame it happens, so a flag cleared again before
    // the checks would still be counted.
    OffersWorld w(LocalAdvertAnswer::Close, true, "test-rewarded", [&launches](Contexts& c, engine::ecs::Systems& s) {
        s.Add<FlagCounter>(c.game, GameMatcher::StartLaunch, launches);
    });
    GameContext& game = w.contexts->game;
    GameEntity launcher = game.CreateEntity();
    launcher.isLauncher(true);
    launcher.AddTimerReady(30);
    GameEntity hero = game.CreateEntity();
    hero.isPlayer(true);
    hero.AddAuraBuffActive(false);
    UiEntity tnt = MakeButton(w.contexts->ui, &UiEntity::isUiPlayerBonusExplosives, "tnt_reward");
    UiEntity aura = MakeButton(w.contexts->ui, &UiEntity::isUiPlayerBonusAura, "aura_reward");
    // The buttons were made without a ready advert, so the tap has to wait until one is loaded.
    // The same holds before the second tap, as the first advert has been used up.
    w.UntilReady();

    Tap(w, tnt, game.tNTAndElitraRewardGroupEntity(), &GameEntity::isClickOnTNTReward);
    // Three seconds give the advert time to open, be closed and have its refusal handled.
    w.Run(3);
    EXPECT_FALSE(launcher.isWaitAdvResult());

    w.local.ads.SetAnswer(LocalAdvertAnswer::Watch);
    w.UntilReady();
    Tap(w, aura, game.battleRewardGroupEntity(), &GameEntity::isClickOnAuraReward);
    w.Run(4);

    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(hero.auraBuffActive().value);
    ASSERT_TRUE(aura.hasUIBuffTimer());
    // The buff lasts 60 seconds and at most 4 have passed since the tap, so at least about 56 must
    // be left.
    EXPECT_GT(aura.uIBuffTimer().value, 55.0f);
    EXPECT_TRUE(game.battleRewardGroupEntity().isAuraAnimationPlaying());
    const std::vector<std::string> funnel = w.Funnel();
    // Each funnel entry joins the event, the placement and the outcome with colons. The refused
    // advert is reported under the TNT's name and the watched one under the aura's, which shows
    // that the second tap replaced the shared placement.
    auto has = [&funnel](const std::string& event) {
        return std::find(funnel.begin(), funnel.end(), event) != funnel.end();
    };
    EXPECT_TRUE(has("video_ads_watch:tnt_reward:canceled"));
    EXPECT_TRUE(has("video_ads_available:aura_reward:success"));
    EXPECT_TRUE(has("video_ads_started:aura_reward:start"));
    EXPECT_TRUE(has("video_ads_watch:aura_reward:watched"));
}

// Three askers wait at once and one result arrives. The launcher, an entity of the game context,
// is paid; the aura loses its mark unpaid, while the dragon keeps its own for another advert.
TEST(RewardProtocol, AWatchedAdvertPaysTheGameAskerFirstAndTheOthersLoseTheirMark) {
    int launches = 0, dragons = 0;
    OffersWorld w(LocalAdvertAnswer::Watch, true, "test-rewarded",
                  [&launches, &dragons](Contexts& c, engine::ecs::Systems& s) {
                      s.Add<FlagCounter>(c.game, GameMatcher::StartLaunch, launches);
                      s.Add<FlagCounter>(c.game, GameMatcher::SpawnDragon, dragons);
                  });
    GameEntity launcher = w.contexts->game.CreateEntity();
    launcher.isLauncher(true);
    // The marks are set by hand, so all three askers wait when the result comes, without three
    // separate adverts.
    launcher.isWaitAdvResult(true);
    UiEntity aura = MakeButton(w.contexts->ui, &UiEntity::isUiPlayerBonusAura, "aura_reward");
    aura.isWaitAdvResult(true);
    UiEntity dragon = MakeButton(w.contexts->ui, &UiEntity::isUiPlayerBonusDragon, "dragon_reward");
    dragon.isWaitAdvResult(true);

    Watched(w);
    w.Frame();
    EXPECT_EQ(launches, 1);
    EXPECT_FALSE(aura.isWaitAdvResult());
    // Losing the mark must not look like being paid: no buff timer was started.
    EXPECT_FALSE(aura.hasUIBuffTimer());
    EXPECT_TRUE(dragon.isWaitAdvResult());  // the dragon keeps waiting for an advert of its own

    w.Frame();  // the acknowledged result clears whatever still waits in the next pass
    // By now the dragon is the one asker left, so the second result goes to it.
    Watched(w);
    w.Frame();
    EXPECT_EQ(dragons, 1);
    EXPECT_FALSE(dragon.isWaitAdvResult());
}

// Records that the store asked to be saved, before the end of the frame clears the request.
class SaveRequestWatch final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SaveRequestWatch(GameContext& game, bool& saved)
        : ReactiveSystem(game, GameMatcher::SaveData.Added()), saved_(saved) {}

private:
    // Other entities may ask for a save too; the one that counts here is the entity holding the
    // uncollected income.
    bool Filter(GameEntity e) const override { return e.hasMetaUncollectedIncome(); }
    void Execute(GameEntities) override { saved_ = true; }
    bool& saved_;
};

TEST(RewardProtocol, TheVillageIncomeGrantKeepsWhatAccruedDuringTheAdvert) {
    bool saved = false;
    OffersWorld w(LocalAdvertAnswer::Watch, true, "test-rewarded",
                  [&saved](Contexts& c, engine::ecs::Systems& s) { s.Add<SaveRequestWatch>(c.game, saved); });
    GameContext& game = w.contexts->game;
    game.SetMetaUncollectedIncome(152.3f);
    GameEntity asker = game.CreateEntity();
    // The collection fixed its amount at 150 when it was asked for, while the store already holds
    // 152.3. Taking off the 150 leaves 2.3; emptying the store would lose what came in during the
    // advert. The factor of 2 turns the 150 into a payment of 300.
    asker.AddMetaAdIncomeCollection(150, 2.0f);
    asker.isWaitAdvResult(true);
    Watched(w);
    w.Frame();
    // The asker exists just for this one collection and is destroyed with the payment, so a later
    // result cannot pay it twice.
    EXPECT_FALSE(asker.alive());
    EXPECT_NEAR(game.metaUncollectedIncome().Value, 2.3f, 1e-3f);
    w.Frame();
    EXPECT_TRUE(saved) << "the emptied store is saved with the new balance";
    // Other requests to change the currency may be present, so the loop looks for one of 300 among
    // them.
    bool paid = false;
    for (GameEntity e : Members(game, GameMatcher::MetaCurrencyAmountChangeRequest))
        paid = paid || e.metaCurrencyAmountChangeRequest().Value == 300;
    EXPECT_TRUE(paid);
    bool reported = false;
    // Each parameter is a name and value pair, so index 1 is the value: the first must be the 300
    // paid out, the third the advert type.
    for (const auto& line : w.Log())
        reported = reported || (line["name"] == "meta_income_collected" && line["params"][0][1] == 300 &&
                                line["params"][2][1] == "rewarded");
    EXPECT_TRUE(reported);
}

// A refusal frees every asker: a stale mark would pay the wrong asker later or block the strikes.
TEST(RewardProtocol, ARefusalFreesEveryAskerAndDropsTheIncomeCollection) {
    OffersWorld w;
    // The askers here come from both contexts, two in the game and two in the interface, since a
    // refusal has to reach both.
    GameContext& game = w.contexts->game;
    game.SetMetaUncollectedIncome(80.0f);
    GameEntity warden = game.CreateEntity();
    warden.isWardenDungeonButton(true);
    warden.isWaitAdvResult(true);
    GameEntity income = game.CreateEntity();
    income.AddMetaAdIncomeCollection(80, 3.0f);
    income.isWaitAdvResult(true);
    UiEntity dragon = MakeButton(w.contexts->ui, &UiEntity::isUiPlayerBonusDragon, "dragon_reward");
    dragon.isWaitAdvResult(true);
    UiEntity sword = MakeButton(w.contexts->ui, &UiEntity::isUiPlayerBonusSword, "rainbow_sword_reward");
    sword.isWaitAdvResult(true);

    Refused(w);
    w.Frame();
    EXPECT_FALSE(warden.isWaitAdvResult());
    // The income's asker is destroyed and not just unmarked. The store keeps its 80, so the income
    // can still be collected later.
    EXPECT_FALSE(income.alive());
    EXPECT_FLOAT_EQ(game.metaUncollectedIncome().Value, 80.0f);
    EXPECT_FALSE(dragon.isWaitAdvResult());
    EXPECT_FALSE(sword.isWaitAdvResult());
}

// The offers that hide their way on while the advert runs give it back when the advert pays nothing: the
// resurrection window opens again, the frozen victory multiplier's decline is due at once, and the flag's money
// offer opens again with its decline due at once.
TEST(RewardProtocol, ARefusalGivesBackTheWayOnOfTheOffersThatHideIt) {
    int reopened = 0;
    OffersWorld w(LocalAdvertAnswer::Close, true, "test-rewarded", [&reopened](Contexts& c, engine::ecs::Systems& s) {
        s.Add<UiFlagCounter>(c.ui, UiMatcher::ResurrectionWindowOpeningEvent, reopened);
    });
    UiContext& ui = w.contexts->ui;
    UiEntity window = ui.CreateEntity();
    // The three views are empty references: the refusal is handled through the entities'
    // components, with no scene objects behind them.
    window.AddResurrectionWindow(engine::Ref<ResurrectionWindow>{});
    window.isWaitAdvResult(true);
    UiEntity offer = ui.CreateEntity();
    offer.AddMetaCurrencyMultiplier(engine::Ref<MetaCurrencyMultiplier>{});
    // Three seconds of offer time are left. The refusal sets them to zero, which makes the decline
    // due without further waiting.
    offer.AddMetaCurrencyMultiplicationOfferTime(3.0f);
    offer.AddFunctionality(false);
    offer.isWaitAdvResult(true);
    UiEntity money = ui.CreateEntity();
    money.AddUIOfferedMoneyWindow(engine::Ref<OfferedMoneyWindowView>{});
    money.AddVendorUIActivity(false);  // the press of accept closed it
    money.isWaitAdvResult(true);

    Refused(w);
    w.Frame();
    EXPECT_EQ(reopened, 1);
    EXPECT_FALSE(window.isWaitAdvResult());
    EXPECT_FLOAT_EQ(offer.metaCurrencyMultiplicationOfferTime().Value, 0.0f);
    EXPECT_FALSE(offer.functionality().Value) << "the aim stays where the press fixed it";
    EXPECT_TRUE(money.vendorUIActivity().Value);
    // The money offer had no timer before the refusal, so its presence is asserted first, and only
    // then is its value of zero read.
    ASSERT_TRUE(money.hasOfferedMoneyWindowTimer());
    EXPECT_FLOAT_EQ(money.offeredMoneyWindowTimer().value, 0.0f);
    EXPECT_FALSE(money.isWaitAdvResult());
}

// The lock is counted in game time, so it must stand still while the game is paused, unlike the
// buttons' tap lock, which runs on real time.
TEST(RewardProtocol, TheNotAvailableLockLastsSixtySecondsOfGameTime) {
    OffersWorld w;
    UiEntity button = MakeButton(w.contexts->ui, &UiEntity::isUiPlayerBonusSword, "rainbow_sword_reward");
    button.requestStartNotAvailableRewardTimer(true);
    w.Frame();
    ASSERT_TRUE(button.hasNotAvailableRewardTimer());
    w.clock.SetTimeScale(0);
    w.Run(30);
    // Thirty seconds with the time scale at zero take nothing off the 60. The tolerance covers the
    // frame that ran before the pause.
    EXPECT_NEAR(button.notAvailableRewardTimer().value, 60.0f, 0.1f);
    w.clock.SetTimeScale(1);
    // After 59 seconds about one is left and the lock must still hold; the further 1.5 bring the
    // total to 60.5, past its end.
    w.Run(59);
    EXPECT_TRUE(button.hasNotAvailableRewardTimer());
    w.Run(1.5);
    EXPECT_FALSE(button.hasNotAvailableRewardTimer());
}

// The last enemy dying during an offer used to leave its flag set, which kept the group from offering again.
TEST(RewardGroups, TheLastEnemyDyingEndsTheOffersThatWereUp) {
    using Flag = bool (GameEntity::*)() const;
    using SetFlag = void (GameEntity::*)(bool) const;
    // The getter and the setter of a flag share one name and differ in their signature, so the two
    // pointer types pick the right overload from the same expression in the table below.
    // battleGroup tells which of the two group entities carries the flag.
    struct OfferCase {
        const char* name;
        bool battleGroup;
        Flag is;
        SetFlag set;
    };
    const OfferCase cases[] = {
        {"tnt", false, &GameEntity::isShowTNTRewardOffer, &GameEntity::isShowTNTRewardOffer},
        {"elytra", false, &GameEntity::isShowElitraRewardOffer, &GameEntity::isShowElitraRewardOffer},
        {"dragon", true, &GameEntity::isShowRewardDragonOffer, &GameEntity::isShowRewardDragonOffer},
        {"aura", true, &GameEntity::isShowRewardAuraOffer, &GameEntity::isShowRewardAuraOffer},
    };
    for (const OfferCase& c : cases) {
        // A world of its own for each case, so that flags and timers left by one case cannot
        // decide the next.
        OffersWorld w;
        GameContext& game = w.contexts->game;
        GameEntity group = c.battleGroup ? game.battleRewardGroupEntity() : game.tNTAndElitraRewardGroupEntity();
        (group.*c.set)(true);
        group.AddOfferRewardTimer(5);
        // Set on whichever group is tested, to show that ending an offer clears the offer's flag
        // and timer but leaves what has been used.
        group.isUsedRewardDragon(true);
        // A count of zero living enemies is how the rules learn that the last one died.
        game.currentGameEntity().AddAliveEnemiesCount(0);
        w.Frame();
        EXPECT_FALSE((group.*c.is)()) << c.name;
        EXPECT_FALSE(group.hasOfferRewardTimer()) << c.name;
        EXPECT_TRUE(group.isUsedRewardDragon()) << c.name << ": a used flag stays";
    }
}

// A player level, the level an offer is gated at, and whether the two together allow the offer.
struct GateCase {
    int level;
    int gate;
    bool allowed;
};

class LevelGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(LevelGateTest, AnOfferIsAllowedFromItsLevelOn) {
    const GateCase c = GetParam();
    OffersWorld w;
    // The gate is set before the level is written and the frame run, so the rule compares against
    // the value of this case.
    w.rewardConfig.LevelForActiveAura = c.gate;
    w.contexts->game.userDataEntity().AddUserDataGameLevelNumber(c.level);
    w.Frame();
    EXPECT_EQ(w.contexts->game.battleRewardGroupEntity().isAuraRewardLevelReached(), c.allowed);
}

// Level 2 at gate 2 is allowed and level 1 is not, so the gate's own level counts as reached. With
// a gate of 0 the offer is open from level 0.
INSTANTIATE_TEST_SUITE_P(Gates, LevelGateTest,
                         ::testing::Values(GateCase{2, 2, true}, GateCase{1, 2, false}, GateCase{0, 0, true}));

// The same tap to start is sent at level 0 and at level 1, and just the second starts the timer.
// Asking for a rewarded advert then pauses it, so that the two kinds of advert do not follow
// closely on each other.
TEST(Interstitial, TheTimerStartsOnlyPastItsLevelAndAWatchedAdvertPutsItAFullIntervalAway) {
    OffersWorld w;
    GameContext& game = w.contexts->game;
    GameEntity profile = game.userDataEntity();
    profile.AddUserDataGameLevelNumber(0);
    game.interstitialEntity().requestInterstitialTapToStart(true);
    w.Frame();
    EXPECT_FALSE(game.interstitialEntity().hasInterstitialTimer());

    profile.ReplaceUserDataGameLevelNumber(1);
    // The request is raised anew after the level has changed, so this frame judges a fresh tap at
    // level 1.
    game.interstitialEntity().requestInterstitialTapToStart(true);
    w.Frame();
    ASSERT_TRUE(game.interstitialEntity().hasInterstitialTimer());
    EXPECT_FLOAT_EQ(game.interstitialEntity().interstitialTimer().value, 40.0f);
    w.Run(10);  // the timer holds its value: it is never counted down
    EXPECT_FLOAT_EQ(game.interstitialEntity().interstitialTimer().value, 40.0f);

    // The request to show the advert is enough for the pause; the test waits for no result.
    w.contexts->adv.CreateEntity().requestAdvShowRewarded(true);
    w.Frame();
    EXPECT_TRUE(game.interstitialEntity().isInterstitialTimerPause());
}

}  // namespace
}  // namespace offers_test

namespace offers_test {
namespace {

TEST(InterstitialCountDown, ShowsTheWholeSecondsOfTheMinute) {
    // The cases sit on the edges: 59.99 is cut to 59, not rounded to 60, and the minutes are
    // dropped, so 60 reads as 0:00 and 75 as 0:15. A single digit gets a leading zero, as 5.7
    // shows.
    const std::pair<float, const char*> cases[] = {{0.0f, "0:00"},   {5.7f, "0:05"},  {12.0f, "0:12"},
                                                   {59.99f, "0:59"}, {60.0f, "0:00"}, {75.0f, "0:15"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(InterstitialCountDownText(seconds), text) << seconds;
}

}  // namespace
}  // namespace offers_test
