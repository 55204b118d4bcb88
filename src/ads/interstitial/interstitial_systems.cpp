/*
 * Drives interstitial adverts with a list of rules around one game entity, which carries the timer
 * and the flags for ready, combat, started and paused. Rules on the game, advert, input, state and
 * Ui contexts do not call each other: one writes a component and another is triggered by it. A
 * timer at or below the small delay is copied to the count-down views as a warning, and a show
 * request becomes an advert request plus a reset of the timer. The rules share one Schedule, which
 * has to exist as long as they do.
 */
#include "ads/interstitial/interstitial_systems.h"

#include <algorithm>
#include <functional>

#include "ads/rewarded/reward_config.h"
#include "core/common/current_game.h"
#include "core/common/vendor_panel.h"
#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "services/advertising/rewarded_advert.h"

using engine::ecs::Matcher;
using engine::ecs::Trigger;

namespace {

using engine::ecs::Rule;

// State and helpers shared by the rules. The lambdas in AddAll capture it by reference, so it must
// stay at one address for the life of the rules. The contexts and the config are held by reference
// too and must outlive it.
struct Schedule {
    Schedule(Contexts& c, const InterstitialSettings& s)
        : contexts(c),
          game(c.game),
          ui(c.ui),
          config(s.config),
          timeAfterCloseShop(s.timeAfterCloseShop),
          countDowns(c.ui, UiMatcher::InterstitialCountDown),
          readiness(c.ui, UiMatcher::AllOf({UiMatcher::UIADSType, UiMatcher::UIRewardReady})),
          shops(c.ui, UiMatcher::AnyOf({UiMatcher::SkinUiVendor, UiMatcher::SkinFastOfferVendor})),
          buffClocks(c.ui, UiMatcher::UIBuffTimer),
          players(c.game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::VelocityRatio})) {}

    // Used without a null check: the constructor of InterstitialSystems flags this entity before
    // it adds the rules.
    GameEntity entity() { return game.interstitialEntity(); }
    GameEntity profile() { return game.userDataEntity(); }
    // The first-show level has its own rules below, and the ordinary warning and its removal are
    // switched off on it. A bonus level does not count, even when the level number matches.
    bool firstShowLevel() { return GameLevelNumber(game) == config.interstitialFirstShowLevel && !OnBonusLevel(game); }
    // Bonus levels pass whatever the level number. Otherwise, with a configured level of 3, level
    // 2 is closed and level 3 is open.
    bool gateOpen() { return OnBonusLevel(game) || GameLevelNumber(game) >= config.interstitialLevelForActive; }
    bool inVillage() {
        StateEntity state = contexts.state.appStateEntity();
        // Without an application state the answer is no, so the warning is treated as outside the
        // village.
        return !state.null() && state.isMeta();
    }
    // Lifts a short timer and leaves a longer one alone: raising to 5 turns 2 into 5 but keeps 20.
    // It does not start a timer where there is none, so the callers need no check of their own.
    void RaiseTimer(float to) {
        GameEntity e = entity();
        if (e.hasInterstitialTimer() && e.interstitialTimer().value < to)
            e.ReplaceInterstitialTimer(to);
    }
    // Entities without a timer are skipped, so repeated calls do no harm. The group is matched on
    // the view's flag and not on the timer, so removing timers does not change the group being
    // walked. Each removal reaches the view, which hides itself.
    void RemoveCountDowns() {
        for (UiEntity v : Members(countDowns))
            if (v.hasInterstitialCountDownTimer())
                v.RemoveInterstitialCountDownTimer();
    }

    Contexts& contexts;
    GameContext& game;
    UiContext& ui;
    const RewardConfig& config;
    float timeAfterCloseShop;
    UiGroup countDowns;
    UiGroup readiness;
    UiGroup shops;
    UiGroup buffClocks;
    GameGroup players;
};

// Decides which panels pause and resume the timer. It also accepts the vendor panel, which the
// shops group does not match.
bool IsShopPanel(UiEntity e) {
    return e.isSkinUiVendor() || e.isSkinFastOfferVendor() || e.isVendorUI();
}

void AddAll(engine::ecs::Feature& list, Schedule& s) {
    GameContext& game = s.game;
    UiContext& ui = s.ui;
    AdvContext& adv = s.contexts.adv;
    // The rules run long after this function has returned, so what they capture by reference has
    // to be the objects behind s and c, not locals of this call.
    const RewardConfig& c = s.config;

    // A paused buff clock that is resumed runs on from where it stood.
    list.Add<Rule<UiEntity>>(
        "InterstitialRestartTimerReactiveSystem", ui, std::vector<Trigger>{UiMatcher::StopUIBuffTimer.Removed()},
        [](UiEntity e) { return e.hasUIBuffTimer(); },
        [](UiEntities entities) {
            // The value stays the same; the write itself is the signal to whatever watches the
            // buff timer.
            for (UiEntity e : entities)
                e.ReplaceUIBuffTimer(e.uIBuffTimer().value);
        });

    // Mirrors of the game situation.
    list.Add<Rule<GameEntity>>(
        "InterstitialReactionUnwrapBaseReactiveSystem", game, std::vector<Trigger>{GameMatcher::Unwrap.Added()},
        [&game](GameEntity e) { return GameStarted(game) && e.hasUnwrap() && e.unwrap().value; },
        [&s](GameEntities) { s.entity().requestInterstitialUnwrapBase(true); });
    list.Add<Rule<GameEntity>>("InterstitialReactionOnBattleReactiveSystem", game,
                               std::vector<Trigger>{GameMatcher::BattleStart.Added(), GameMatcher::BattleEnd.Added()},
                               nullptr, [&s](GameEntities entities) {
                                   // Only the first collected entity is looked at. Combat mode is
                                   // on when it carries a start and no end, so an entity with both
                                   // switches it off.
                                   GameEntity e = entities.front();
                                   s.entity().isInterstitialCombatMode(e.isBattleStart() && !e.isBattleEnd());
                               });
    // Removal is watched as well as addition, so the mirrored flag goes down when the game stops.
    list.Add<Rule<GameEntity>>(
        "InterstitialReactionGameStartedReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::GameStarted.AddedOrRemoved(), GameMatcher::InterstitialGameStarted.Removed()},
        nullptr,
        [&s](GameEntities entities) { s.entity().isInterstitialGameStarted(entities.front().isGameStarted()); });
    list.Add<Rule<AdvEntity>>(
        "InterstitialReactionInterstitialReadyReactiveSystem", adv, std::vector<Trigger>{AdvMatcher::AdvState.Added()},
        [](AdvEntity e) { return e.isAdvInterstitial() && e.hasAdvState(); },
        [&s](AdvEntities entities) {
            // Any state other than Ready clears the flag. If several interstitial entities change
            // together, the last one decides.
            for (AdvEntity e : entities)
                s.entity().isInterstitialReady(e.advState().value == AdvState::Ready);
        });
    // Only the warning is withdrawn here; the default-state rule further down listens to the same
    // flag and drops the timer.
    list.Add<Rule<GameEntity>>("InterstitialCapturedWinnerFlagTriggerReactiveSystem", game,
                               std::vector<Trigger>{GameMatcher::CapturedWinnerFlag.Added()}, nullptr,
                               [&s](GameEntities) { s.entity().triggerInterstitialCountDownRemove(true); });

    // A rewarded advert watched through puts the next interstitial a full interval away.
    list.Add<Rule<AdvEntity>>(
        "InterstitialAddOvertimeReactiveSystem", adv, std::vector<Trigger>{AdvMatcher::AdvRewardOk.Added()},
        [&s](AdvEntity) { return s.gateOpen(); },
        [&s, &c](AdvEntities) {
            GameEntity e = s.entity();
            e.isInterstitialTimerReady(false);
            // Replacing also creates a timer where none was running, which is why the level gate
            // is checked in the filter: below the active level a rewarded advert must not start
            // the schedule.
            e.ReplaceInterstitialTimer(c.interstitialOvertime);
            e.triggerInterstitialCountDownRemove(true);
        });
    // Pause while a rewarded advert is asked for.
    list.Add<Rule<AdvEntity>>("StopInterstitialTimerAfterRewardReactiveSystem", adv,
                              std::vector<Trigger>{AdvMatcher::AdvShowRewarded.Added()}, nullptr,
                              [&s](AdvEntities) { s.entity().isInterstitialTimerPause(true); });
    // Play starts the timer.
    list.Add<Rule<GameEntity>>(
        "InterstitialStartTimerReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::InterstitialTapToStart.Added(), GameMatcher::InterstitialUnwrapBase.Added()},
        [&s](GameEntity) { return s.gateOpen(); },
        [&s, &c](GameEntities) { s.entity().ReplaceInterstitialTimer(c.interstitialTime); });
    // The hero stands still when the application goes to the background and when it comes back.
    list.Add<Rule<GameEntity>>("InterstitialTimerPauseOrStartReactiveSystem", game,
                               std::vector<Trigger>{GameMatcher::OnApplicationPause.AddedOrRemoved()}, nullptr,
                               [&s](GameEntities) {
                                   // The group can be empty, for instance before a hero exists,
                                   // and then there is nothing to stop.
                                   GameEntity hero = FirstMember(s.players);
                                   if (!hero.null())
                                       hero.ReplaceVelocityRatio(0);
                               });

    // A shop panel closing raises and resumes the timer; one opening pauses it.
    list.Add<Rule<UiEntity>>(
        "StartTimerAfterCloseSkinVendorReactionSystem", ui, std::vector<Trigger>{UiMatcher::VendorUIActivity.Added()},
        [&s](UiEntity e) {
            // Level 0, a missing profile or a profile without a level leaves the timer untouched.
            // The opening rule below makes the same checks, so both halves of the pair apply to
            // the same players.
            GameEntity p = s.profile();
            return IsShopPanel(e) && e.hasVendorUIActivity() && !e.vendorUIActivity().Value && !p.null() &&
                   p.hasUserDataGameLevel() && p.userDataGameLevel().value != 0;
        },
        [&s](UiEntities) {
            // With a shop delay of 10, a timer at 3 goes up to 10 and one at 40 stays, so closing
            // a shop never brings the advert nearer.
            s.RaiseTimer(s.timeAfterCloseShop);
            s.entity().isInterstitialTimerPause(false);
        });
    list.Add<Rule<UiEntity>>(
        "StopTimerAfterCloseSkinVendorReactionSystem", ui, std::vector<Trigger>{UiMatcher::VendorUIActivity.Added()},
        [&s](UiEntity e) {
            GameEntity p = s.profile();
            return IsShopPanel(e) && VendorPanelOpen(e) && !p.null() && p.hasUserDataGameLevel() &&
                   p.userDataGameLevel().value != 0;
        },
        [&s](UiEntities) {
            // The pause does not take down a warning already on screen, so its removal is raised
            // separately. The strike and bonus menu rules do the same.
            s.entity().isInterstitialTimerPause(true);
            s.entity().triggerInterstitialCountDownRemove(true);
        });
    // Strikes: resume after, pause during.
    list.Add<Rule<GameEntity>>(
        "StartTimerAfterRewardUsedReactionSystem", game,
        std::vector<Trigger>{GameMatcher::EndLaunch.Added(), GameMatcher::ElytraGiveControlBackToPlayer.Added()},
        nullptr, [&s, &c](GameEntities) {
            // A timer lifted here lands exactly on the small delay, which still satisfies the
            // warning rule. With a delay of 5 and a timer at 2, the warning can start again from
            // 0:05.
            s.RaiseTimer(c.interstitialSmallDelay);
            s.entity().isInterstitialTimerPause(false);
        });
    list.Add<Rule<GameEntity>>(
        "StopTimerWhileRewardUsedReactionSystem", game,
        std::vector<Trigger>{GameMatcher::ElytraStartingProcess.Added(), GameMatcher::LauncherStartAnimation.Added()},
        nullptr, [&s](GameEntities) {
            s.entity().isInterstitialTimerPause(true);
            s.entity().triggerInterstitialCountDownRemove(true);
        });
    // Bonus menus: resume after, pause while open.
    list.Add<Rule<UiEntity>>(
        "StartTimerAfterCloseBonusListOrMenuReactionSystem", ui,
        std::vector<Trigger>{UiMatcher::BonusLevelExitConfirmationEvent.Added(),
                             UiMatcher::BonusLevelStartButtonClickEvent.Added(),
                             UiMatcher::BonusLevelListCloseClickEvent.Added()},
        nullptr, [&s, &c](UiEntities events) {
            // Events are handled one by one, so a second event in the same batch sees the timer
            // the first one left.
            for (UiEntity ev : events) {
                GameEntity e = s.entity();
                // The batch mixes three kinds of event, so the component is tested before its
                // value is read. A cancelled exit counts as simply closing the menu.
                const bool confirmedExit =
                    ev.hasBonusLevelExitConfirmationEvent() && ev.bonusLevelExitConfirmationEvent().IsConfirmed;
                // Take a small delay of 5 and a bonus delay of 30. A timer at 3 becomes 30 on a
                // confirmed exit or a bonus start, and 5 on closing the list; a timer at 12 is
                // kept. All of these resume the timer.
                if (e.hasInterstitialTimer()) {
                    if (e.interstitialTimer().value < c.interstitialSmallDelay)
                        e.ReplaceInterstitialTimer(confirmedExit || ev.isBonusLevelStartButtonClickEvent()
                                                       ? c.interstitialDelayOnBonusLevel
                                                       : c.interstitialSmallDelay);
                    e.isInterstitialTimerPause(false);
                } else if (confirmedExit) {
                    // With no timer running, only a confirmed exit starts one, and it gets the
                    // long overtime interval.
                    e.ReplaceInterstitialTimer(c.interstitialOvertime);
                }
            }
        });
    list.Add<Rule<UiEntity>>("StopTimerAfterOpenBonusExitOrBonusMenuReactionSystem", ui,
                             std::vector<Trigger>{UiMatcher::BonusLevelExitButtonPressingEvent.Added(),
                                                  UiMatcher::BonusLevelEnterButtonPressingEvent.Added()},
                             nullptr, [&s](UiEntities) {
                                 s.entity().isInterstitialTimerPause(true);
                                 s.entity().triggerInterstitialCountDownRemove(true);
                             });

    // The count-down step: it leaves the timer as it is, so the timer holds the last value written.
    list.Add<engine::ecs::EveryFrameRule>("InterstitialTimerCountdownProcess", [] {});

    // First show: the warning armed on closing the vendor panel is withdrawn at once.
    list.Add<Rule<InputEntity>>(
        "InterstitialFirstShowTimerActivateReactiveSystem", s.contexts.input,
        std::vector<Trigger>{InputMatcher::ButtonCloseVendorUIPanel.Added()},
        [&s](InputEntity) { return s.firstShowLevel() && s.entity().isInterstitialReady(); },
        [&s, &c](InputEntities) {
            // The first-time flag on each view makes this happen once per view. Writing the timer
            // triggers the next rule, which takes it away again while the first-show level lasts.
            for (UiEntity v : Members(s.countDowns))
                if (!v.isInterstitialShowingFirstTime()) {
                    v.ReplaceInterstitialCountDownTimer(c.interstitialSmallDelay);
                    v.isInterstitialShowingFirstTime(true);
                }
        });
    // Catches a count-down from any source on this level, not just the one armed above.
    list.Add<Rule<UiEntity>>(
        "InterstitialFirstShowReactiveSystem", ui, std::vector<Trigger>{UiMatcher::InterstitialCountDownTimer.Added()},
        [&s](UiEntity) { return s.firstShowLevel(); },
        [](UiEntities entities) {
            for (UiEntity v : entities)
                if (v.hasInterstitialCountDownTimer())
                    v.RemoveInterstitialCountDownTimer();
        });
    list.Add<Rule<StateEntity>>(
        "InterstitialFirstShowByPassReactiveSystem", s.contexts.state,
        std::vector<Trigger>{StateMatcher::CompleteLevel.Added()}, [&s](StateEntity) { return s.firstShowLevel(); },
        [&s](StateEntities) {
            // Only views still counting are set to zero. That write is itself an added timer, so
            // it also wakes the removal rule above.
            for (UiEntity v : Members(s.countDowns))
                if (v.hasInterstitialCountDownTimer())
                    v.ReplaceInterstitialCountDownTimer(0);
        });

    // The warning count-down and its withdrawals.
    list.Add<Rule<GameEntity>>(
        "InterstitialWarningTimerReactSystem", game,
        std::vector<Trigger>{
            GameMatcher::AllOf({GameMatcher::InterstitialTimer, GameMatcher::InterstitialGameStarted}).Added(),
            GameMatcher::InterstitialTimer.Added()},
        [&s, &c](GameEntity e) {
            return e.isInterstitial() && e.isInterstitialGameStarted() && !s.firstShowLevel() &&
                   e.hasInterstitialTimer() && e.isInterstitialReady() && !e.isInterstitialCombatMode() &&
                   e.interstitialTimer().value <= c.interstitialSmallDelay;
        },
        [&s](GameEntities entities) {
            // The front entity is enough, because the filter admits only the one interstitial
            // entity and has checked that it has a timer. With a small delay of 5, a timer of 4.2
            // shows as 0:04 and one of 6 never gets here.
            const float timer = entities.front().interstitialTimer().value;
            const bool village = s.inVillage();
            for (UiEntity v : Members(s.countDowns)) {
                // In the village no warning is shown, and one carried over from play is taken
                // down.
                if (!village)
                    v.ReplaceInterstitialCountDownTimer(timer);
                else if (v.hasInterstitialCountDownTimer())
                    v.RemoveInterstitialCountDownTimer();
            }
        });
    list.Add<Rule<AdvEntity>>(
        "InterstitialRemoveWarningAfterDisplayedReactSystem", adv, std::vector<Trigger>{AdvMatcher::AdvClosed.Added()},
        [](AdvEntity e) { return e.isAdvInterstitial(); },
        [&s](AdvEntities) {
            s.RemoveCountDowns();
            // The show rule marks every reward button as not ready. Here the real availability is
            // looked up once and written back to all of them.
            const bool ready = RewardedAdvertReady(s.contexts.adv);
            for (UiEntity v : Members(s.readiness))
                v.ReplaceUIRewardReady(ready);
        });
    // Without a loaded advert the warning rule shows nothing, so there is no warning to withdraw.
    list.Add<Rule<GameEntity>>(
        "InterstitialRemoveWarningWhileBattleReactSystem", game,
        std::vector<Trigger>{GameMatcher::InterstitialCombatMode.Added()},
        [](GameEntity e) { return e.isInterstitialReady(); },
        [&s](GameEntities) { s.entity().triggerInterstitialCountDownRemove(true); });
    // The other rules raise one common signal and this rule does the removal, so the exception for
    // the first-show level is kept in one place.
    list.Add<Rule<GameEntity>>(
        "InterstitialRemoveWarningTimerReactSystem", game,
        std::vector<Trigger>{GameMatcher::InterstitialCountDownRemove.Added()},
        [&s](GameEntity) { return !s.firstShowLevel(); }, [&s](GameEntities) { s.RemoveCountDowns(); });

    // The show, when it is due: never in play, as nothing raises the ready flag.
    list.Add<Rule<GameEntity>>(
        "OldTryShowInterstitialReactiveSystem", game,
        std::vector<Trigger>{
            GameMatcher::AllOf({GameMatcher::InterstitialTimerReady, GameMatcher::InterstitialGameStarted}).Added()},
        [](GameEntity e) { return e.isInterstitialTimerReady() && e.isInterstitialGameStarted(); },
        [&s, &c](GameEntities entities) {
            for (GameEntity e : entities) {
                // The branches run from strongest to weakest: the village cancels and ends the
                // whole batch, combat or an unloaded advert postpones by the small delay, and only
                // then is the show requested. Both refusals clear the ready flag, because the
                // trigger needs it to be added anew.
                if (s.inVillage() && !e.isInterstitialMeta()) {
                    e.isInterstitialTimerReady(false);
                    e.ReplaceInterstitialTimer(0);
                    return;
                }
                if (e.isInterstitialCombatMode() || !e.isInterstitialReady()) {
                    e.isInterstitialTimerReady(false);
                    e.ReplaceInterstitialTimer(c.interstitialSmallDelay);
                    continue;
                }
                e.isInterstitialMeta(false);
                ReportAdvertRequest(s.contexts.analytic, "timer", "interstitial");
                e.requestShowInterstitial(true);
            }
        });
    // With the advert loaded and no battle, a short timer waits at least the small delay.
    list.Add<Rule<GameEntity>>(
        "UpdateInterstitialBeforeShowReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::InterstitialReady.Added(), GameMatcher::InterstitialCombatMode.Removed()},
        [](GameEntity e) { return e.isInterstitialReady() && !e.isInterstitialCombatMode(); },
        [&c](GameEntities entities) {
            for (GameEntity e : entities)
                if (e.hasInterstitialTimer() && e.interstitialTimer().value <= c.interstitialSmallDelay)
                    e.ReplaceInterstitialTimer(c.interstitialSmallDelay);
        });
    // The show itself.
    list.Add<Rule<GameEntity>>("ShowInterstitialReactiveSystem", game,
                               std::vector<Trigger>{GameMatcher::ShowInterstitial.Added()}, nullptr,
                               [&s, &c](GameEntities) {
                                   // The request goes to the advert context. The views then switch
                                   // to loading dots, and the reward buttons are blocked until the
                                   // closing rule restores them.
                                   s.contexts.adv.CreateEntity().requestAdvShowInterstitial(true);
                                   for (UiEntity v : Members(s.countDowns))
                                       v.triggerInterstitialCountDownText(true);
                                   for (UiEntity v : Members(s.readiness))
                                       v.ReplaceUIRewardReady(false);
                                   GameEntity e = s.entity();
                                   e.isInterstitialTimerReady(false);
                                   e.isInterstitialCombatMode(false);
                                   e.isInterstitialBattleEnd(false);
                                   // The next interval is set at once but stays marked as paused
                                   // while the advert is on. The state handler below clears the
                                   // mark when the advert closes.
                                   e.isInterstitialTimerPause(true);
                                   e.ReplaceInterstitialTimer(c.interstitialTime);
                               });
    // Back to the default state when the stage's flag is captured.
    list.Add<Rule<GameEntity>>("InterstitialDefaultStateReactiveSystem", game,
                               std::vector<Trigger>{GameMatcher::CapturedWinnerFlag.Added()}, nullptr,
                               [&s](GameEntities) {
                                   GameEntity e = s.entity();
                                   e.isInterstitialTimerReady(false);
                                   e.isInterstitialCombatMode(false);
                                   e.isInterstitialBattleEnd(false);
                                   // The timer is removed and not set to zero, since zero would
                                   // count as at or below the small delay and could bring up a
                                   // warning. Until a rule starts a new timer, RaiseTimer has no
                                   // effect.
                                   if (e.hasInterstitialTimer())
                                       e.RemoveInterstitialTimer();
                               });
    // An advert closed: resume, unless a shop is open.
    list.Add<Rule<AdvEntity>>(
        "InterAdsStateHandler", adv, std::vector<Trigger>{AdvMatcher::AdvState.Added()},
        [](AdvEntity e) { return (e.isAdvInterstitial() || e.isAdvReward()) && e.isAdvClosed(); },
        [&s](AdvEntities) {
            // Closing an advert over an open shop must not resume the timer. The rule for closing
            // the shop does that later.
            for (UiEntity v : Members(s.shops))
                if (VendorPanelOpen(v))
                    return;
            s.entity().isInterstitialTimerPause(false);
        });
    // The pause flag's observer, which acts on nothing.
    list.Add<Rule<GameEntity>>("InterAdsPauseObserver", game,
                               std::vector<Trigger>{GameMatcher::InterstitialTimerPause.AddedOrRemoved()}, nullptr,
                               [](GameEntities) {});
}

}  // namespace

// The entity is flagged before the rules are added, because they look it up through that flag.
InterstitialSystems::InterstitialSystems(Contexts& contexts, const InterstitialSettings& settings)
    : contexts_(contexts),
      bindDebugPanel_(settings.bindDebugPanel),
      showDebugPanel_(settings.config.debugInterstitial) {
    contexts.game.isInterstitial(true);
    auto schedule = std::make_shared<Schedule>(contexts, settings);
    // The member keeps the schedule alive after the constructor returns; the rules themselves hold
    // plain references and own nothing.
    schedule_ = schedule;
    AddAll(*this, *schedule);
}

void InterstitialSystems::Initialize() {
    // The debug panel is optional, so an empty function is skipped. It is bound before the rules
    // are initialized and receives the entity made in the constructor.
    if (bindDebugPanel_)
        bindDebugPanel_(contexts_.game.interstitialEntity(), showDebugPanel_);
    Feature::Initialize();
}
