// The offer, advert and analytics lists of the running game hold their rules by name, in their order. Most of
// these rules are rows of a few shared classes, so only their names tell them apart; this table is the account
// of every one of them and of the list it stands in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/app_run.h"
#include "ecs/contexts.h"
#include "engine/ecs/system_names.h"
#include "root/app_test_support.h"
#include "root/list_order_support.h"
#include "root/top_lists.h"

using namespace app_test;
using list_order::FirstOutOfOrder;
using list_order::Joined;

namespace {

// One list and the rows it must hold. The names are pointers to string literals, which live as
// long as the program, so no row owns memory. Both the list's name and its rows are matched as
// text against the names the running systems report, so a renamed system has to be renamed here
// too.
struct ListRows {
    const char* list;
    std::vector<const char*> rows;  // in running order; a list may hold helpers between them
};

// The lists nest, and this table lays that nesting out flat: GameCoreSystems holds GameSystems,
// GameSystems holds RewardSystems, and RewardSystems holds the reward groups, each with an entry
// of its own. A nested list that is renamed must therefore change in two places, as a row of its
// parent and as the name of its own entry. A row such as UISystems has no entry here, so its place
// in GameSystems is checked but the order inside it is not.
const std::vector<ListRows>& Account() {
    // Built on the first call and kept, so the reference handed out stays valid for the whole run.
    // The order of rows within an entry is what the test checks. The order of the entries carries
    // no such meaning, since each list is looked up by name from the top; it just decides which
    // failure is printed first.
    static const std::vector<ListRows> account = {
        {"GameCoreSystems", {"ApplicationStateTransitionSystems", "AdvSystems", "AnalyticSystems", "GameSystems"}},
        {"GameSystems",
         {"ProjectileSystems", "FeedbacksSystems", "UISystems", "PlayerBonusSystems", "RewardSystems",
          "InterstitialSystems", "GameCameraSystems", "PlaneSystems", "DbgModuleSystems"}},
        {"PlayerBonusSystems",
         {"UiPlayerBonusFeatureInitialize",
          "ExplosivesReadyForFree",
          "WingsReadyForFree",
          "UI.UIPlayerBonus.AdvRewardAvailableHandler",
          "StartAuraBuffAfterClickUiElement",
          "StartExplosivesBonusAfterClickUiElement",
          "StartDragonAfterClickUiElement",
          "StartMagnetClickUiElement",
          "StartSwordClickUiElement",
          "StartBladeFuryClickUiElement",
          "StartWingsAfterClickUiElement",
          "CheckResultRewardReactiveSystem",
          "CheckResultFailedReactiveSystem",
          "StartRewardBuffReactiveSystem",
          "RewardBuffTimerReactiveSystem",
          "OffRewardBuffReactiveSystem",
          "OffAllTimersReactiveSystem",
          "UiMagnetBuffActiveReactiveSystem",
          "DragonBonusTimerSystem",
          "DragonBonusTimerEndSystem",
          "HideAllRewardUILaunchAnimationPlayingReactiveSystem",
          "HideAllRewardUIElitraAnimationPlayingReactiveSystem",
          "HideAllRewardUiJoystickActiveReactiveSystem",
          "HideAllRewardUIRewardReadyReactiveSystem",
          "HideAllRewardUIDeathAllEnemyReactiveSystem",
          "UiPlayerBonusDisplayHandler",
          "MagnetBonusStopBuffTimerReactiveSystem",
          "ResetUIRewardReactSystem"}},
        {"RewardSystems",
         {"RewardGeneralSystems", "TNTAndElitraRewardSystems", "BattleRewardGroupSystems",
          "UniversalRewardGroupSystems", "BladeFuryRewardGroupSystems", "NoMoveRewardGroupSystems",
          "RewardNotAvailableTimerSystems"}},
        {"RewardGeneralSystems",
         {"ReactionOnUnwrapBaseReactiveSystem", "ReactionOnCombatModeReactiveSystem",
          "ReactionOnWardenModeReactiveSystem", "ReactionOnBattleEndReactiveSystem",
          "ReactionOnDeathAllEnemyReactiveSystem", "StartGlobalRewardTimerReactiveSystem",
          "ReactionOnGameLevelNumberReactiveSystem", "ReactionSetActiveBuildReactiveSystem",
          "ReactionOnCapturedFlagReactiveSystem", "ReactionWardenActiveReactiveSystem",
          "ReactionOnTransitionBetweenBonusAndGameReactSystem", "RewardNoEnemyReactiveSystem"}},
        {"TNTAndElitraRewardSystems",
         {"TNTReadyReactiveSystem", "ElitraReadyReactiveSystem", "HideTntUIElementReactiveSystem",
          "HideElitraUIElementReactiveSystem", "TryShowRewardReactiveEntity", "ShowTntUIElementReactiveSystem",
          "ShowElitraUIElementReactiveSystem", "ClickOnTNTWhenRewardReadyReactiveSystem",
          "RestartGlobalTimerTNTAndElitraRewardReactiveSystem", "GlobalTimerTNTAndElitraRewardReactiveSystem",
          "OfferTimerTNTAndElitraRewardReactiveSystem", "RechargeTimerTNTAndElitraRewardReactiveSystem"}},
        {"BattleRewardGroupSystems",
         {"TryShowBattleRewardReactiveSystem", "ShowDragonUIElementReactiveSystem", "ShowAuraUIelementReactiveSystem",
          "RestartGlobalTimerBattleRewardReactiveSystem", "GlobalTimerBattleRewardReactiveSystem",
          "OfferTimerBattleRewardReactiveSystem", "RechargeTimerBattleRewardReactiveSystem"}},
        {"UniversalRewardGroupSystems",
         {"TryShowUniversalRewardReactiveSystem", "ShowMeleWeaponUIElementReactiveSystem",
          "RestartGlobalTimerUniversalRewardReactiveSystem", "GlobalTimerUniversalRewardReactiveSystem",
          "OfferTimerUniversalRewardReactiveSystem"}},
        {"BladeFuryRewardGroupSystems",
         {"TryShowBladeFuryRewardReactiveSystem", "ShowBladeFuryUiElementReactiveSystem",
          "RestartGlobalTimerBladeFuryRewardReactiveSystem", "GlobalTimerBladeFuryRewardReactiveSystem",
          "OfferTimerBladeFuryRewardReactiveSystem"}},
        {"NoMoveRewardGroupSystems",
         {"TryShowNoMoveRewardReactiveSystem", "ShowMagnetUIElementReactiveSystem", "MoveMagnetUIElementReactiveSystem",
          "GlobalTimerNoMoveRewardReactiveSystem"}},
        {"RewardNotAvailableTimerSystems",
         {"UIStartNotAvailableRewardTimerReactiveSystem", "UINotAvailableRewardTimerReactiveSystem",
          "GameStartNotAvailableRewardTimerReactiveSystem", "GameNotAvailableRewardTimerReactiveSystem",
          "MetaStartNotAvailableRewardTimerReactiveSystem", "MetaNotAvailableRewardTimerReactiveSystem"}},
        {"InterstitialSystems",
         {"InterstitialRestartTimerReactiveSystem",
          "InterstitialReactionUnwrapBaseReactiveSystem",
          "InterstitialReactionOnBattleReactiveSystem",
          "InterstitialReactionGameStartedReactiveSystem",
          "InterstitialReactionInterstitialReadyReactiveSystem",
          "InterstitialCapturedWinnerFlagTriggerReactiveSystem",
          "InterstitialAddOvertimeReactiveSystem",
          "StopInterstitialTimerAfterRewardReactiveSystem",
          "InterstitialStartTimerReactiveSystem",
          "InterstitialTimerPauseOrStartReactiveSystem",
          "StartTimerAfterCloseSkinVendorReactionSystem",
          "StopTimerAfterCloseSkinVendorReactionSystem",
          "StartTimerAfterRewardUsedReactionSystem",
          "StopTimerWhileRewardUsedReactionSystem",
          "StartTimerAfterCloseBonusListOrMenuReactionSystem",
          "StopTimerAfterOpenBonusExitOrBonusMenuReactionSystem",
          "InterstitialTimerCountdownProcess",
          "InterstitialFirstShowTimerActivateReactiveSystem",
          "InterstitialFirstShowReactiveSystem",
          "InterstitialFirstShowByPassReactiveSystem",
          "InterstitialWarningTimerReactSystem",
          "InterstitialRemoveWarningAfterDisplayedReactSystem",
          "InterstitialRemoveWarningWhileBattleReactSystem",
          "InterstitialRemoveWarningTimerReactSystem",
          "OldTryShowInterstitialReactiveSystem",
          "UpdateInterstitialBeforeShowReactiveSystem",
          "ShowInterstitialReactiveSystem",
          "InterstitialDefaultStateReactiveSystem",
          "InterAdsStateHandler",
          "InterAdsPauseObserver"}},
        {"AdvSystems",
         {"AdvLoadBanner", "AdvLoadInterstitial", "AdvLoadRewarded", "AdvShowBanner", "AdvHideBanner",
          "AdvShowInterstitial", "AdvShowRewarded", "AdvLoad", "AdvReady", "AdvLoadFailed",
          "AdvReloadFailedDelayCounter", "AdvRewardReceived", "AdvCloseHandler", "AdvInitialize",
          "AdvInitializationComplete", "AdvDisable", "RevenueAnalyticsAdRevenuePaiReactiveSystem",
          "AdvRewardedAdRewardObserver", "AdvSendLogAdRevenueReactSystem"}},
        {"AnalyticSystems",
         {"InitializeAnalyticsSystem",
          "GameLevelStartReactSystem",
          "BonusLevelStartReactSystem",
          "GameLevelFinishWithWinReactSystem",
          "BonusLevelFinishWithWinReactSystem",
          "GameLevelClosedInProcessReactSystem",
          "BonusLevelClosedInProcessReactSystem",
          "ADSAvailableEventsReactiveSystem",
          "ADSWatchEventsAdvCloseReactiveSystem",
          "TutorialStepChangedSystem",
          "ClearAllAdvEntityReactiveSystem",
          "InitializeEventAnalyticsSystem",
          "EventAnalyticsGameLevelStartReactSystem",
          "EventAnalyticsGameLevelFinishReactSystem",
          "EventAnalyticsApplicationOnPauseReactSystem",
          "EventAnalyticsTutorialStepChangedReactSystem",
          "EventAnalyticsADSAvailableEventsReactiveSystem",
          "EventAnalyticsADSWatchedEventsReactiveSystem",
          "EventAnalyticsSkinUnlockEventReactiveSystem",
          "EventAnalyticsAnimalUnlockEventReactiveSystem",
          "EventAnalyticsSilverOfferedAcceptReactiveSystem",
          "EventAnalyticsAbilityButtonUsedEventReactiveSystem",
          "AdRevenueConnectorSendDataReactiveSystem",
          "InitializeSocialSdkSystem",
          "InitializeRevenueAnalyticsSystem"}},
    };
    return account;
}

}  // namespace

// Builds the game's real top list and, for each entry of the account, finds the list by name,
// reads its members' names and checks that the rows occur among them in the given order. Members
// that the account does not mention are let through, so a newly added rule does not fail this
// test. It is guarded here once its name is entered at its place.
TEST(OfferLists, EveryRuleStandsByNameInItsListInOrder) {
    // The app is started without a display in a fresh folder, so saved data from another run
    // cannot influence it. Booting and running one frame come before the lists are built, so they
    // are built over contexts the app has already set up.
    auto app = HeadlessApp(FreshFolder("offer-lists"), {}, "Main");
    app->Boot();
    app->RunFrame();
    // A second top list is made over the app's own contexts, just to be read: the test neither
    // initialises nor runs it. It is declared after the app and so is destroyed before it, while
    // the contexts it was built on still exist.
    GameCoreSystems top(app->contexts(), app->run());
    for (const ListRows& entry : Account()) {
        // The search has to cover the starting list itself as well as the lists nested in it,
        // because the first entry names GameCoreSystems, which is the top, and later ones lie
        // several levels down.
        const engine::ecs::Systems* list = engine::ecs::FindList(top, entry.list);
        // A missing list ends the test at once, as the pointer is dereferenced just below. Entries
        // after it are not checked in that run, so a renamed list can hide further failures until
        // it is put right.
        ASSERT_NE(list, nullptr) << "no list " << entry.list;
        const std::vector<std::string> members = engine::ecs::MemberNames(*list);
        // An empty answer means that all rows were found in order; otherwise the answer is the
        // first row that was not. A failed expectation lets the loop go on, so one run reports
        // each list that is out of order. The full member list is printed because the name alone
        // does not tell whether the rule is gone or has just moved.
        EXPECT_EQ(FirstOutOfOrder(entry.rows, members), "") << "in " << entry.list << ", which holds:\n"
                                                            << Joined(members);
    }
}

// Checks the checker: if FirstOutOfOrder answered with an empty string whatever it was given, the
// test above would pass without guarding anything. The three calls cover an accepted order, a
// missing name and a swapped pair.
TEST(OfferLists, TheOrderCheckCatchesAMissingAndASwappedRow) {
    const std::vector<std::string> members = {"A", "helper", "B", "C"};
    // The helper between A and B is passed over, which is what lets the account leave such members
    // out.
    EXPECT_EQ(FirstOutOfOrder({"A", "B", "C"}, members), "");
    // A is found and D is nowhere in the list, so D is the answer.
    EXPECT_EQ(FirstOutOfOrder({"A", "D"}, members), "D");
    // Both names exist, yet A is reported: B is matched at the third place, and no A follows it.
    // The row named in a failure may thus be present, just too early.
    EXPECT_EQ(FirstOutOfOrder({"B", "A"}, members), "A");
}
