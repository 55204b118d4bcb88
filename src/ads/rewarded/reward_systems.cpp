/*
 * Runs the timed cycle in which five reward groups offer their bonus buttons: a wait, a try, a
 * timed offer, then a recharge or a new wait. A group's state lives in timers and marks on one
 * game entity, and the rules hand over to one another by writing them: a written timer brings its
 * count-down back, a raised mark wakes the next rule. The general rules copy battle, warden, enemy
 * and level facts onto the groups, and the show rules read them there. An offer that is turned
 * down is marked used, so the cycle moves on. The rules share one Reward object, which
 * RewardSystems keeps alive.
 */
#include "ads/rewarded/reward_systems.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "ads/rewarded/bonus_buttons.h"
#include "ads/rewarded/reward_config.h"
#include "ads/rewarded/reward_protocol_systems.h"
#include "core/common/current_game.h"
#include "core/common/warden_form.h"
#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "engine/time/frame_clock.h"
#include "services/advertising/rewarded_advert.h"

using engine::ecs::Matcher;
using engine::ecs::Rule;
using engine::ecs::Trigger;

namespace {

using GamePredicate = std::function<bool(GameEntity)>;

// Guards the rules that act on the group entity itself. It must list the same five marks as
// GroupMatcher: a kind left out here would never get its first wait nor be cleared when the last
// enemy dies.
bool IsGroup(GameEntity e) {
    return e.isTNTAndElitraRewardGroup() || e.isBattleRewardGroup() || e.isUniversalRewardGroup() ||
           e.isBladeFuryRewardGroup() || e.isNoMoveRewardGroup();
}

// Selects the members of Reward::groups, to which the general rules write their marks. A kind left
// out here would miss the battle, warden, enemy and level marks that its show rule reads.
Matcher GroupMatcher() {
    return GameMatcher::AnyOf({GameMatcher::TNTAndElitraRewardGroup, GameMatcher::BattleRewardGroup,
                               GameMatcher::UniversalRewardGroup, GameMatcher::BladeFuryRewardGroup,
                               GameMatcher::NoMoveRewardGroup});
}

// Everything the groups' rules read: the contexts, the config, the clock and the groups of entities.
struct Reward {
    Reward(Contexts& c, const RewardConfig& cfg, const engine::FrameClock& clk)
        : contexts(c),
          game(c.game),
          ui(c.ui),
          config(cfg),
          clock(clk),
          groups(c.game, GroupMatcher()),
          buttons(c.ui),
          bonusItems(c.ui, UiMatcher::UiPlayerBonusItem),
          launchers(c.game, GameMatcher::AllOf({GameMatcher::Launcher, GameMatcher::TimerReady})),
          airports(c.game, GameMatcher::AllOf({GameMatcher::ElytraAirport, GameMatcher::TimerReady})),
          players(c.game, GameMatcher::Player),
          abilityButtons(c.ui, UiMatcher::AllOf({UiMatcher::AbilityButton, UiMatcher::SetActive})),
          wardenButtons(c.game, GameMatcher::WardenDungeonButton),
          freeButtons(c.ui, UiMatcher::AllOf({UiMatcher::UiPlayerBonusWings, UiMatcher::UiPlayerBonusExplosives,
                                              UiMatcher::UiPlayerBonusReadyForFree})) {}

    bool WardenForm() { return InWardenForm(FirstMember(players)); }
    float dt() const { return clock.deltaTime(); }

    // Puts the same time on the group and on its buttons, so that the group's count-down and what
    // the button carries start from one value.
    void SetOffer(GameEntity group, const UiGroup& offerButtons, float time) {
        group.ReplaceOfferRewardTimer(time);
        for (UiEntity b : Members(offerButtons)) {
            b.ReplaceOfferRewardTimer(time);
            b.ReplaceUIShowRewardElement(true);
        }
    }
    // The group's write is what keeps an offer running, as the offer rules are triggered by
    // OfferRewardTimer being written. The button gets the same value, and is null when the group
    // has a timer but no offer mark is up.
    static void WriteOffer(GameEntity group, UiEntity button, float value) {
        group.ReplaceOfferRewardTimer(value);
        if (!button.null())
            button.ReplaceOfferRewardTimer(value);
    }
    // Ends the count-down on both sides. Each side is tested first, because a button can be
    // present without a timer, and the group may already have lost its own.
    static void RemoveOffer(GameEntity group, UiEntity button) {
        if (group.hasOfferRewardTimer())
            group.RemoveOfferRewardTimer();
        if (!button.null() && button.hasOfferRewardTimer())
            button.RemoveOfferRewardTimer();
    }
    static void Hide(UiEntity button) {
        if (!button.null())
            button.ReplaceUIShowRewardElement(false);
    }
    // True while the group is in a wait, an offer or a recharge. The TNT and elytra show rules use
    // it as a gate, so a try that comes in the middle of a phase changes nothing.
    static bool AnyTimer(GameEntity g) {
        return g.hasGlobalRewardTimer() || g.hasOfferRewardTimer() || g.hasRechargeRewardTimer();
    }

    // The contexts, the config and the clock are held by reference and must outlive this object.
    Contexts& contexts;
    GameContext& game;
    UiContext& ui;
    const RewardConfig& config;
    const engine::FrameClock& clock;
    // Rules keep references to this object and to its groups, the button groups included, so it
    // must stay at one address for as long as a rule can run.
    GameGroup groups;
    BonusButtons buttons;
    UiGroup bonusItems;
    // TimerReady is part of the match for launchers and airports, so the readiness rules can read
    // timerReady() on every member without asking for it first.
    GameGroup launchers;
    GameGroup airports;
    GameGroup players;
    // SetActive is part of the match, so the Blade Fury rule may read setActive() on any button
    // found here.
    UiGroup abilityButtons;
    GameGroup wardenButtons;
    UiGroup freeButtons;
};

// --- General reactions ------------------------------------------------------------------------------------------

void AddGeneral(engine::ecs::Feature& list, Reward& r) {
    GameContext& game = r.game;
    // Applies one write to all reward groups. The rules below take a copy of this lambda, but the
    // copy still refers to the shared Reward, not to anything local to this function.
    auto onGroups = [&r](auto write) {
        for (GameEntity g : Members(r.groups))
            write(g);
    };

    // Only an unwrap whose value is true counts, and only during play. The UnwrapBase mark it puts
    // on the groups is a trigger of the start rule below and of the TNT and elytra rules.
    list.Add<Rule<GameEntity>>(
        "ReactionOnUnwrapBaseReactiveSystem", game, std::vector<Trigger>{GameMatcher::Unwrap.Added()},
        [&game](GameEntity e) { return GameStarted(game) && e.hasUnwrap() && e.unwrap().value; },
        [onGroups](GameEntities) { onGroups([](GameEntity g) { g.isUnwrapBase(true); }); });

    list.Add<Rule<GameEntity>>("ReactionOnCombatModeReactiveSystem", game,
                               std::vector<Trigger>{GameMatcher::BattleStart.Added(), GameMatcher::BattleEnd.Added(),
                                                    GameMatcher::CapturedWinnerFlag.Added()},
                               nullptr, [onGroups](GameEntities entities) {
                                   // The mark is taken from each entity in turn, so the last one
                                   // decides. An entity with BattleStart turns combat mode on; one
                                   // that came by BattleEnd or the captured flag and has no
                                   // BattleStart turns it off. The battle offers live and end by
                                   // this mark.
                                   for (GameEntity e : entities) {
                                       const bool battle = e.isBattleStart();
                                       onGroups([battle](GameEntity g) { g.isRewardCombatMode(battle); });
                                   }
                               });

    list.Add<Rule<GameEntity>>(
        "ReactionOnWardenModeReactiveSystem", game, std::vector<Trigger>{GameMatcher::WardenActive.Added()},
        [](GameEntity e) { return e.hasWardenActive(); },
        [onGroups](GameEntities entities) {
            // Only the first entity of the batch is read; its value is copied to the groups, where
            // the elytra show rule reads it as a reason to refuse.
            const bool warden = entities.front().wardenActive().value;
            onGroups([warden](GameEntity g) { g.isRewardWardenActive(warden); });
        });

    list.Add<Rule<GameEntity>>("ReactionOnBattleEndReactiveSystem", game,
                               std::vector<Trigger>{GameMatcher::BattleEnd.Added()}, nullptr,
                               [onGroups](GameEntities) { onGroups([](GameEntity g) { g.isRewardBattleEnd(true); }); });

    list.Add<Rule<GameEntity>>(
        "ReactionOnDeathAllEnemyReactiveSystem", game, std::vector<Trigger>{GameMatcher::AliveEnemiesCount.Added()},
        [](GameEntity e) { return e.hasAliveEnemiesCount(); },
        [onGroups](GameEntities entities) {
            for (GameEntity e : entities) {
                // A count of 0 or less means no enemy. The mark is written for both outcomes: a
                // count of 0 raises it and sets off the clean-up at the end of this list, while a
                // later count of 3 lowers it, so that offers are possible again and the next 0 can
                // raise it afresh.
                const bool none = e.aliveEnemiesCount().value < 1;
                onGroups([none](GameEntity g) { g.isRewardNoEnemy(none); });
            }
        });

    // Start of the cycle: the tap to start or an unwrap during play sets the group's wait.
    list.Add<Rule<GameEntity>>(
        "StartGlobalRewardTimerReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::ButtonTapToStartPress.Added(), GameMatcher::UnwrapBase.Added()},
        [&game](GameEntity e) { return GameStarted(game) && IsGroup(e); },
        [&r](GameEntities entities) {
            // Replace starts the full time again even if a wait is already running: with 4 seconds
            // left of 30, an unwrap puts it back to 30. The times are read from the config at each
            // start.
            const RewardConfig& c = r.config;
            for (GameEntity g : entities) {
                if (g.isTNTAndElitraRewardGroup())
                    g.ReplaceGlobalRewardTimer(c.TNTandElitraGlobalTime);
                else if (g.isBattleRewardGroup())
                    g.ReplaceGlobalRewardTimer(c.BattleGlobalTime);
                else if (g.isUniversalRewardGroup())
                    g.ReplaceGlobalRewardTimer(c.UniversalGlobalTime);
                else if (g.isBladeFuryRewardGroup())
                    g.ReplaceGlobalRewardTimer(c.BladeFuryGlobalTime);
                else if (g.isNoMoveRewardGroup())
                    g.ReplaceGlobalRewardTimer(c.NoMoveGlobalTime);
            }
        });

    // Level gates follow the profile's level number.
    list.Add<Rule<GameEntity>>(
        "ReactionOnGameLevelNumberReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::UserDataGameLevelNumber.Added()},
        [](GameEntity e) { return e.hasUserDataGameLevelNumber(); },
        [&r](GameEntities entities) {
            // The comparison includes the threshold itself: with a threshold of 5, level 4 leaves
            // the gate shut and level 5 opens it. A lower level number shuts it again. The groups
            // all get the full set of gates, and each show rule reads just the one it needs.
            const int n = entities.front().userDataGameLevelNumber().value;
            const RewardConfig& c = r.config;
            for (GameEntity g : Members(r.groups)) {
                g.isLauncherRewardLevelReached(n >= c.LevelForActiveTNT);
                g.isElitraRewardLevelReached(n >= c.LevelForActiveElitra);
                g.isDragonRewardLevelReached(n >= c.LevelForActiveDragon);
                g.isAuraRewardLevelReached(n >= c.LevelForActiveAura);
                g.isSwordRewardLevelReached(n >= c.LevelForActiveSword);
                g.isBladeFuryRewardLevelReached(n >= c.LevelForActiveBladeFury);
                g.isMagnetRewardLevelReached(n >= c.LevelForActiveMagnet);
            }
        });

    list.Add<Rule<GameEntity>>(
        "ReactionSetActiveBuildReactiveSystem", game, std::vector<Trigger>{GameMatcher::SetActive.Added()},
        [](GameEntity e) { return e.hasSetActive() && (e.isLauncher() || e.isElytraAirport()); },
        [&game](GameEntities entities) {
            // The state of the buildings is kept on the TNT and elytra group, since its rules have
            // that entity at hand and not the building. Without the group there is nowhere to
            // write, so the change is dropped. If two launchers change in one batch, the later
            // one's value stays.
            GameEntity group = game.tNTAndElitraRewardGroupEntity();
            if (group.null())
                return;
            for (GameEntity e : entities) {
                if (e.isLauncher())
                    group.isRewardSetActiveLauncher(e.setActive().value);
                else
                    group.isRewardSetActiveElitra(e.setActive().value);
            }
        });

    list.Add<Rule<GameEntity>>("ReactionOnCapturedFlagReactiveSystem", game,
                               std::vector<Trigger>{GameMatcher::CapturedWinnerFlag.Added()}, nullptr,
                               [&r](GameEntities) {
                                   // Hides all bonus items at once and leaves the groups' timers
                                   // and marks alone; the battle offers end by the combat mark,
                                   // which the same trigger lowers above.
                                   for (UiEntity b : Members(r.bonusItems))
                                       b.ReplaceUIShowRewardElement(false);
                               });

    list.Add<Rule<GameEntity>>(
        "ReactionWardenActiveReactiveSystem", game, std::vector<Trigger>{GameMatcher::WardenActive.Added()},
        [](GameEntity e) { return e.hasWardenActive(); },
        [onGroups](GameEntities entities) {
            for (GameEntity e : entities) {
                const bool warden = e.wardenActive().value;
                // Entering and leaving the warden form raise two different marks, because a rule
                // can then be triggered by either one. Entering hides the elytra button, and
                // leaving lets a free elytra strike be shown again.
                onGroups([warden](GameEntity g) {
                    if (warden)
                        g.isWardenActiveTrue(true);
                    else
                        g.isWardenActiveFalse(true);
                });
            }
        });

    list.Add<ReactionOnTransitionBetweenBonusAndGameReactSystem>(game, r.contexts.adv);

    // The last enemy died: the cycle stops until the next start. An offer that was up ends too, so its flag
    // cannot keep the group's other offer out for the rest of the run.
    list.Add<Rule<GameEntity>>(
        "RewardNoEnemyReactiveSystem", game, std::vector<Trigger>{GameMatcher::RewardNoEnemy.Added()},
        [](GameEntity e) { return IsGroup(e) && e.isRewardNoEnemy(); },
        [](GameEntities entities) {
            // Each timer is tested before removal, as a group is usually in one phase and has only
            // that phase's timer. With the timers gone no count-down is triggered any more.
            for (GameEntity g : entities) {
                if (g.hasGlobalRewardTimer())
                    g.RemoveGlobalRewardTimer();
                if (g.hasOfferRewardTimer())
                    g.RemoveOfferRewardTimer();
                if (g.hasRechargeRewardTimer())
                    g.RemoveRechargeRewardTimer();
                // The ready mark has to come down too: the try rules wait for it to be added, so a
                // mark left standing would not announce the end of the next wait. The four offer
                // marks belong to the two groups that have a pair of offers, where one offer shuts
                // out the other.
                g.isGlobalRewardTimerReady(false);
                g.isShowTNTRewardOffer(false);
                g.isShowElitraRewardOffer(false);
                g.isShowRewardDragonOffer(false);
                g.isShowRewardAuraOffer(false);
            }
        });
}

// The wait of one group: when it runs out the group is ready to offer.
void AddGlobalCountdown(engine::ecs::Feature& list, Reward& r, const char* name, bool (GameEntity::*isGroup)() const) {
    // The rule feeds itself: writing the smaller time triggers it again, so it takes off one
    // frame's time per run. The filter asks for the timer once more, because another rule may have
    // removed it after the trigger was noted.
    list.Add<Rule<GameEntity>>(
        name, r.game, std::vector<Trigger>{GameMatcher::GlobalRewardTimer.Added()},
        [isGroup](GameEntity e) { return (e.*isGroup)() && e.hasGlobalRewardTimer(); },
        [&r](GameEntities entities) {
            for (GameEntity g : entities) {
                // With 0.3 seconds left and frames of 0.25, the first run writes 0.05 and the
                // second gets -0.2, which ends the wait. The remainder below zero is not carried
                // into the next phase.
                const float left = g.globalRewardTimer().vlaue - r.dt();
                if (left <= 0) {
                    // The ready mark and the removal belong together. The TNT and elytra show
                    // rules refuse a group that still has any timer, so a wait left in place would
                    // turn down the very try it has just caused.
                    g.isGlobalRewardTimerReady(true);
                    g.RemoveGlobalRewardTimer();
                } else {
                    g.ReplaceGlobalRewardTimer(left);
                }
            }
        });
}

// A recharge between two offers of one group; at its end the group tries again.
void AddRechargeCountdown(engine::ecs::Feature& list, Reward& r, const char* name, bool (GameEntity::*isGroup)() const,
                          void (GameEntity::*requestTry)(bool) const) {
    // Works like the wait's count-down, but ends in a direct request to try instead of the ready
    // mark. The second offer of a pair thus follows after the short pause without another full
    // wait.
    list.Add<Rule<GameEntity>>(
        name, r.game, std::vector<Trigger>{GameMatcher::RechargeRewardTimer.Added()},
        [isGroup](GameEntity e) { return (e.*isGroup)() && e.hasRechargeRewardTimer(); },
        [&r, requestTry](GameEntities entities) {
            for (GameEntity g : entities) {
                const float left = g.rechargeRewardTimer().vlaue - r.dt();
                // The request is raised and the timer removed in the same run, so by the time a
                // show rule looks at the group no recharge is left to block it.
                if (left <= 0) {
                    (g.*requestTry)(true);
                    g.RemoveRechargeRewardTimer();
                } else {
                    g.ReplaceRechargeRewardTimer(left);
                }
            }
        });
}

using GameFlagReader = bool (GameEntity::*)() const;
using GameFlagWriter = void (GameEntity::*)(bool) const;
// A mark's getter and setter share one name, so the address of the member alone is ambiguous.
// Passing it through a parameter of this exact type picks the getter.
constexpr GameFlagReader Reads(GameFlagReader f) {
    return f;
}
// The counterpart for setters: the parameter type picks the overload that takes a bool.
constexpr GameFlagWriter Writes(GameFlagWriter f) {
    return f;
}

// --- TNT and elytra ---------------------------------------------------------------------------------------------

// The free strike of a building whose cool-down reached 0: the button shows as free.
void AddFreeReadiness(engine::ecs::Feature& list, Reward& r, const char* name, std::vector<Trigger> triggers,
                      const GameGroup& buildings, const UiGroup& buttons, GameFlagWriter setReady,
                      GameFlagReader active, GameFlagReader gate) {
    GameContext& game = r.game;
    // The buildings and buttons are captured by reference, so callers have to pass groups that
    // live in the shared Reward and not temporaries.
    list.Add<Rule<GameEntity>>(
        name, game, std::move(triggers),
        [&game](GameEntity e) { return e.isTNTAndElitraRewardGroup() && GameStarted(game); },
        [&buildings, &buttons, setReady, active, gate](GameEntities entities) {
            GameEntity group = entities.front();
            UiEntity button = FirstMember(buttons);
            for (GameEntity building : Members(buildings)) {
                // A building counts only when its cool-down is exactly 0. With two launchers at 12
                // and 0, the first is skipped and the second makes the strike ready. While the
                // button already shows an advert offer, nothing is changed here.
                if (building.timerReady().value != 0 || (!button.null() && OfferRewardShown(button)))
                    continue;
                (group.*setReady)(true);
                // The ready mark has been set before these tests, so a strike counts as free even
                // when its button is missing, its building is inactive or its level gate is shut.
                // The show rules then do not offer an advert for it.
                if ((group.*active)() && (group.*gate)() && !button.null())
                    button.ReplaceUIShowRewardElement(true);
            }
        });
}

// Builds a rule that hides one kind of button on the given events. It changes visibility only: a
// running offer keeps its timer and its mark until its own rule ends it.
void AddHide(engine::ecs::Feature& list, Reward& r, const char* name, std::vector<Trigger> triggers,
             GamePredicate filter, const UiGroup& buttons) {
    list.Add<Rule<GameEntity>>(name, r.game, std::move(triggers), std::move(filter), [&buttons](GameEntities) {
        for (UiEntity b : Members(buttons))
            b.ReplaceUIShowRewardElement(false);
    });
}

// Recharge after a TNT or elytra offer ends, unless both are used.
void TntRecharge(Reward& r, GameEntity g) {
    // Callers mark the finished offer as used before they come here, and the answer depends on
    // that order. With TNT used and elytra not, a recharge starts and leads to the elytra's turn.
    // With both used no recharge is set, as the restart rule begins a full wait instead.
    if (!(g.isUsedRewardTNT() && g.isUsedRewardElitra()))
        g.ReplaceRechargeRewardTimer(r.config.TNTandElitraRechrgeTime);
}

void AddTntAndElitra(engine::ecs::Feature& list, Reward& r) {
    GameContext& game = r.game;
    const RewardConfig& c = r.config;
    // These triggers are read on the reward group, not on the launcher: the filter inside
    // AddFreeReadiness lets only the group entity through.
    AddFreeReadiness(
        list, r, "TNTReadyReactiveSystem",
        {GameMatcher::ButtonTapToStartPress.Added(), GameMatcher::RewardSetActive.Added(),
         GameMatcher::TntLauncherZero.Added(), GameMatcher::EndLaunch.Added(), GameMatcher::UnwrapBase.Added()},
        r.launchers, r.buttons.tnt, Writes(&GameEntity::isRewardTNTReady),
        Reads(&GameEntity::isRewardSetActiveLauncher), Reads(&GameEntity::isLauncherRewardLevelReached));
    // Leaving the warden form is an extra trigger here, since entering it hides the elytra button
    // and a free strike must be able to show it again.
    AddFreeReadiness(list, r, "ElitraReadyReactiveSystem",
                     {GameMatcher::ButtonTapToStartPress.Added(), GameMatcher::RewardSetActive.Added(),
                      GameMatcher::ElitraLouncherZero.Added(), GameMatcher::WardenActiveFalse.Added(),
                      GameMatcher::UnwrapBase.Added()},
                     r.airports, r.buttons.wings, Writes(&GameEntity::isRewardElitraReady),
                     Reads(&GameEntity::isRewardSetActiveElitra), Reads(&GameEntity::isElitraRewardLevelReached));

    AddHide(
        list, r, "HideTntUIElementReactiveSystem",
        {GameMatcher::StartLaunch.Added(), GameMatcher::TimerActionPreparedFinish.Added()},
        [](GameEntity e) { return e.isLauncher(); }, r.buttons.tnt);
    AddHide(
        list, r, "HideElitraUIElementReactiveSystem",
        {GameMatcher::ElytraNeedToActivate.Added(), GameMatcher::TimerActionPreparedFinish.Added(),
         GameMatcher::WardenActiveTrue.Added()},
        [](GameEntity e) { return e.isElytraAirport() || e.isWardenActiveTrue(); }, r.buttons.wings);

    list.Add<Rule<GameEntity>>(
        "TryShowRewardReactiveEntity", game,
        std::vector<Trigger>{GameMatcher::GlobalRewardTimerReady.Added(), GameMatcher::ButtonTapToStartPress.Added(),
                             GameMatcher::UnwrapBase.Added()},
        [](GameEntity e) { return e.isTNTAndElitraRewardGroup(); },
        [](GameEntities entities) {
            // This is only a request. A tap or an unwrap that has just started the wait also asks,
            // and the show rules turn such a try down because the wait's timer is present.
            for (GameEntity g : entities)
                g.requestTryShowTNTAndElitraReward(true);
        });

    // The TNT is tried first; an offer that starts leaves its timer, which keeps the elytra for the next try.
    list.Add<Rule<GameEntity>>(
        "ShowTntUIElementReactiveSystem", game, std::vector<Trigger>{GameMatcher::TryShowTNTAndElitraReward.Added()},
        [](GameEntity e) {
            return e.isTNTAndElitraRewardGroup() && !e.isUsedRewardTNT() && !Reward::AnyTimer(e) &&
                   !e.isShowElitraRewardOffer();
        },
        [&r, &c](GameEntities entities) {
            for (GameEntity g : entities)
                for (UiEntity b : Members(r.buttons.tnt)) {
                    // A refusal marks the TNT as used without setting a timer, so the elytra rule
                    // below can take up the same request. If the launcher's level gate is shut,
                    // for example, TNT becomes used and elytra is tried next; if that is refused
                    // as well, both are used and the restart rule sets the full wait.
                    if (g.isRewardTNTReady() || g.isRewardNoEnemy() || g.isLaunchAnimationPlaying() ||
                        g.isElitraAnimationPlaying() || !g.isRewardSetActiveLauncher() ||
                        !g.isLauncherRewardLevelReached() || !OfferRewardReady(b)) {
                        g.isUsedRewardTNT(true);
                        break;
                    }
                    // The mark tells the offer rule which button the timer belongs to, and writing
                    // the group's timer starts that rule. All four writes are needed for an offer:
                    // the mark, the two timers and the visible button.
                    g.isShowTNTRewardOffer(true);
                    g.ReplaceOfferRewardTimer(c.TNTandElitraOfferTime);
                    b.ReplaceOfferRewardTimer(c.TNTandElitraOfferTime);
                    b.ReplaceUIShowRewardElement(true);
                }
        });
    list.Add<Rule<GameEntity>>(
        "ShowElitraUIElementReactiveSystem", game, std::vector<Trigger>{GameMatcher::TryShowTNTAndElitraReward.Added()},
        [](GameEntity e) {
            return e.isTNTAndElitraRewardGroup() && !e.isUsedRewardElitra() && !Reward::AnyTimer(e) &&
                   !e.isShowTNTRewardOffer();
        },
        [&r, &c](GameEntities entities) {
            for (GameEntity g : entities)
                for (UiEntity b : Members(r.buttons.wings)) {
                    // The elytra has one more reason to refuse than the TNT: the warden mode.
                    // Being refused here normally completes the pair, as the TNT has been refused
                    // or used before, and so leads to the restart.
                    if (g.isRewardElitraReady() || g.isRewardNoEnemy() || g.isRewardWardenActive() ||
                        g.isElitraAnimationPlaying() || g.isLaunchAnimationPlaying() || !g.isRewardSetActiveElitra() ||
                        !g.isElitraRewardLevelReached() || !OfferRewardReady(b)) {
                        g.isUsedRewardElitra(true);
                        break;
                    }
                    g.isShowElitraRewardOffer(true);
                    g.ReplaceOfferRewardTimer(c.TNTandElitraOfferTime);
                    b.ReplaceOfferRewardTimer(c.TNTandElitraOfferTime);
                    b.ReplaceUIShowRewardElement(true);
                }
        });

    // Never finds a button carrying both kinds, as the buttons are built, so in play it never acts.
    list.Add<Rule<GameEntity>>(
        "ClickOnTNTWhenRewardReadyReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::ClickOnTNTReward.Added(), GameMatcher::ClickOnElitraReward.Added()},
        [](GameEntity e) { return e.isTNTAndElitraRewardGroup(); },
        [&r](GameEntities) {
            for (GameEntity w : Members(r.wardenButtons))
                if (w.isWardenDungeonShowReward() || w.isWaitAdvResult())
                    return;
            for (UiEntity b : Members(r.freeButtons))
                if (b.uiPlayerBonusReadyForFree().value || b.isRewardReady())
                    b.ReplaceUIShowRewardElement(false);
        });

    list.Add<Rule<GameEntity>>(
        "RestartGlobalTimerTNTAndElitraRewardReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::AllOf({GameMatcher::UsedRewardElitra, GameMatcher::UsedRewardTNT}).Added()},
        [](GameEntity e) { return e.isTNTAndElitraRewardGroup() && e.isUsedRewardElitra() && e.isUsedRewardTNT(); },
        [&c](GameEntities entities) {
            for (GameEntity g : entities) {
                // A new cycle starts with the full wait, not the recharge time. The ready mark is
                // lowered so that the end of this wait can raise it anew, and the used marks are
                // cleared so that both offers may be tried again.
                g.ReplaceGlobalRewardTimer(c.TNTandElitraGlobalTime);
                g.isGlobalRewardTimerReady(false);
                g.isUsedRewardElitra(false);
                g.isUsedRewardTNT(false);
            }
        });

    AddGlobalCountdown(list, r, "GlobalTimerTNTAndElitraRewardReactiveSystem", &GameEntity::isTNTAndElitraRewardGroup);

    list.Add<Rule<GameEntity>>(
        "OfferTimerTNTAndElitraRewardReactiveSystem", game, std::vector<Trigger>{GameMatcher::OfferRewardTimer.Added()},
        [](GameEntity e) { return e.isTNTAndElitraRewardGroup() && e.hasOfferRewardTimer(); },
        [&r](GameEntities entities) {
            for (GameEntity g : entities) {
                // The show rules keep each other's offer out, so at most one of the two is up.
                // With neither up the button stays null and only the time-out branch below can
                // apply.
                const bool tnt = g.isShowTNTRewardOffer();
                const bool elytra = g.isShowElitraRewardOffer();
                UiEntity button =
                    elytra ? FirstMember(r.buttons.wings) : (tnt ? FirstMember(r.buttons.tnt) : UiEntity());
                const float left = g.offerRewardTimer().vlaue - r.dt();
                // The new time is written before the branches are tested. If none applies, this
                // write is what brings the rule back for the next frame; if one does, RemoveOffer
                // takes the timer away again.
                Reward::WriteOffer(g, button, left);
                // Readiness is tested before the click and the time-out, so a strike that becomes
                // free in the same frame as either of them keeps its button on screen.
                if ((tnt && g.isRewardTNTReady()) || (elytra && g.isRewardElitraReady())) {
                    // The strike became free: the offer is used and the button stays, now as free.
                    Reward::RemoveOffer(g, button);
                    (tnt ? g.isUsedRewardTNT(true) : g.isUsedRewardElitra(true));
                    (tnt ? g.isShowTNTRewardOffer(false) : g.isShowElitraRewardOffer(false));
                    TntRecharge(r, g);
                } else if ((tnt && g.isClickOnTNTReward()) || (elytra && g.isClickOnElitraReward())) {
                    // A click ends the offer before its time. Mark and timer go in the same run,
                    // so the rest of the time is not counted down any further.
                    Reward::RemoveOffer(g, button);
                    (tnt ? g.isShowTNTRewardOffer(false) : g.isShowElitraRewardOffer(false));
                    (tnt ? g.isUsedRewardTNT(true) : g.isUsedRewardElitra(true));
                    Reward::Hide(button);
                    TntRecharge(r, g);
                } else if (left <= 0) {
                    Reward::RemoveOffer(g, button);
                    // Outside play a time-out ends the offer but leaves the button's visibility as
                    // it is.
                    if (GameStarted(r.game))
                        Reward::Hide(button);
                    if (tnt) {
                        g.isUsedRewardTNT(true);
                        g.isShowTNTRewardOffer(false);
                    } else if (elytra) {
                        g.isUsedRewardElitra(true);
                        g.isShowElitraRewardOffer(false);
                    }
                    // Has to follow the used marks set above, which decide between a recharge and
                    // the full restart.
                    TntRecharge(r, g);
                }
            }
        });

    AddRechargeCountdown(list, r, "RechargeTimerTNTAndElitraRewardReactiveSystem",
                         &GameEntity::isTNTAndElitraRewardGroup, &GameEntity::requestTryShowTNTAndElitraReward);
}

// --- Battle: dragon, then aura, during a battle -----------------------------------------------------------------

void BattleRecharge(Reward& r, GameEntity g) {
    // The same choice as for TNT and elytra, with the battle times: a recharge only while one of
    // dragon and aura is still unused. The used mark must therefore be set before the call.
    if (!(g.isUsedRewardAura() && g.isUsedRewardDragon()))
        g.ReplaceRechargeRewardTimer(r.config.BattleRechrgeTime);
}

void AddBattle(engine::ecs::Feature& list, Reward& r) {
    GameContext& game = r.game;
    const RewardConfig& c = r.config;
    // Both conditions form one trigger, so it does not matter which comes first. If the wait ends
    // in peace time, the ready mark stays up and the start of the next battle sets off the try.
    list.Add<Rule<GameEntity>>(
        "TryShowBattleRewardReactiveSystem", game,
        std::vector<Trigger>{
            GameMatcher::AllOf({GameMatcher::GlobalRewardTimerReady, GameMatcher::RewardCombatMode}).Added()},
        [](GameEntity e) { return e.isBattleRewardGroup() && e.isGlobalRewardTimerReady() && e.isRewardCombatMode(); },
        [](GameEntities entities) {
            for (GameEntity g : entities) {
                // The ready mark is used up by the try. If it stayed, leaving and entering battle
                // would complete the trigger again and ask for an offer without a new wait.
                g.isGlobalRewardTimerReady(false);
                g.requestTryShowBattleReward(true);
            }
        });

    // Makes the action of the dragon and the aura show rules, which differ only in the marks
    // passed in. The button group is captured by reference, so it has to be a member of the shared
    // Reward.
    auto show = [&c](const UiGroup& buttons, GameFlagWriter used, GameFlagReader playing, GameFlagReader gate,
                     GameFlagWriter offer) {
        return [&c, &buttons, used, playing, gate, offer](GameEntities entities) {
            for (GameEntity g : entities)
                for (UiEntity b : Members(buttons)) {
                    // A refused dragon is marked used and raises no offer mark, so the aura rule
                    // can act on the same request. An accepted dragon raises its offer mark, which
                    // the aura rule's filter rejects, and the aura waits for the recharge.
                    if (g.isRewardNoEnemy() || (g.*playing)() || !(g.*gate)() || !OfferRewardReady(b)) {
                        (g.*used)(true);
                        break;
                    }
                    (g.*offer)(true);
                    g.ReplaceOfferRewardTimer(c.BattleOfferTime);
                    b.ReplaceOfferRewardTimer(c.BattleOfferTime);
                    b.ReplaceUIShowRewardElement(true);
                }
        };
    };
    list.Add<Rule<GameEntity>>(
        "ShowDragonUIElementReactiveSystem", game, std::vector<Trigger>{GameMatcher::TryShowBattleReward.Added()},
        [](GameEntity e) { return e.isBattleRewardGroup() && !e.isUsedRewardDragon() && !e.isShowRewardAuraOffer(); },
        show(r.buttons.dragon, Writes(&GameEntity::isUsedRewardDragon), Reads(&GameEntity::isDragonAnimationPlaying),
             Reads(&GameEntity::isDragonRewardLevelReached), Writes(&GameEntity::isShowRewardDragonOffer)));
    list.Add<Rule<GameEntity>>(
        "ShowAuraUIelementReactiveSystem", game, std::vector<Trigger>{GameMatcher::TryShowBattleReward.Added()},
        [](GameEntity e) { return e.isBattleRewardGroup() && !e.isUsedRewardAura() && !e.isShowRewardDragonOffer(); },
        show(r.buttons.aura, Writes(&GameEntity::isUsedRewardAura), Reads(&GameEntity::isAuraAnimationPlaying),
             Reads(&GameEntity::isAuraRewardLevelReached), Writes(&GameEntity::isShowRewardAuraOffer)));

    list.Add<Rule<GameEntity>>(
        "RestartGlobalTimerBattleRewardReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::AllOf({GameMatcher::UsedRewardDragon, GameMatcher::UsedRewardAura}).Added()},
        [](GameEntity e) { return e.isBattleRewardGroup() && e.isUsedRewardDragon() && e.isUsedRewardAura(); },
        [&c](GameEntities entities) {
            // The new wait runs in and out of battle alike. Once it is over, the ready mark again
            // waits for combat mode before anything is tried.
            for (GameEntity g : entities) {
                g.ReplaceGlobalRewardTimer(c.BattleGlobalTime);
                g.isGlobalRewardTimerReady(false);
                g.isUsedRewardDragon(false);
                g.isUsedRewardAura(false);
            }
        });

    AddGlobalCountdown(list, r, "GlobalTimerBattleRewardReactiveSystem", &GameEntity::isBattleRewardGroup);

    list.Add<Rule<GameEntity>>(
        "OfferTimerBattleRewardReactiveSystem", game, std::vector<Trigger>{GameMatcher::OfferRewardTimer.Added()},
        [](GameEntity e) { return e.isBattleRewardGroup() && e.hasOfferRewardTimer(); },
        [&r](GameEntities entities) {
            for (GameEntity g : entities) {
                // As with TNT and elytra, the show rules let only one of the two offers be up, and
                // the mark tells which button carries the timer.
                const bool dragon = g.isShowRewardDragonOffer();
                const bool aura = g.isShowRewardAuraOffer();
                UiEntity button =
                    dragon ? FirstMember(r.buttons.dragon) : (aura ? FirstMember(r.buttons.aura) : UiEntity());
                const float left = g.offerRewardTimer().vlaue - r.dt();
                // Written first so that the rule is triggered again next frame; the branches that
                // end the offer remove it afterwards.
                Reward::WriteOffer(g, button, left);
                if ((dragon || aura) && !g.isRewardCombatMode()) {
                    // The battle ended: both offers of this battle are spent.
                    Reward::RemoveOffer(g, button);
                    // Marking both as used, even the one that was never shown, completes the
                    // restart rule's condition. The group goes straight to its full wait instead
                    // of a recharge that would offer the second bonus after the battle.
                    g.isUsedRewardAura(true);
                    g.isUsedRewardDragon(true);
                    g.isShowRewardAuraOffer(false);
                    g.isShowRewardDragonOffer(false);
                    Reward::Hide(button);
                } else if (g.isClickOnAuraReward() && aura) {
                    // A click ends the count-down but does not touch the button's visibility,
                    // unlike the time-out below.
                    Reward::RemoveOffer(g, button);
                    g.isShowRewardAuraOffer(false);
                    g.isUsedRewardAura(true);
                    BattleRecharge(r, g);
                } else if (g.isClickOnDragonReward() && dragon) {
                    Reward::RemoveOffer(g, button);
                    g.isShowRewardDragonOffer(false);
                    g.isUsedRewardDragon(true);
                    BattleRecharge(r, g);
                } else if (left <= 0) {
                    Reward::RemoveOffer(g, button);
                    Reward::Hide(button);
                    if (dragon) {
                        g.isUsedRewardDragon(true);
                        g.isShowRewardDragonOffer(false);
                    } else if (aura) {
                        g.isUsedRewardAura(true);
                        g.isShowRewardAuraOffer(false);
                    }
                    // An offer that ran out counts as used just like a clicked one. After an
                    // ignored dragon the recharge starts and the aura gets its turn; after the
                    // aura, with both used, the restart rule takes over.
                    BattleRecharge(r, g);
                }
            }
        });

    // The request at the end of a recharge does not check for combat mode. An offer shown after
    // the battle has ended is closed by the combat test in the offer rule on its first count.
    AddRechargeCountdown(list, r, "RechargeTimerBattleRewardReactiveSystem", &GameEntity::isBattleRewardGroup,
                         &GameEntity::requestTryShowBattleReward);
}

// --- Universal (sword) and Blade Fury: one offer each, ended early by the warden form ---------------------------

struct SingleOffer {
    // Try, show, restart, wait and offer count-down, in this order.
    std::array<const char*, 5> names;
    // Selects the group entity this description belongs to; the five rules built from it use it in
    // their filters.
    GameFlagReader isGroup;
    // Must be the matcher of the mark that requestTry raises, or the show rule would not hear the
    // request.
    engine::ecs::SlotMatcher tryShow;
    GameFlagWriter requestTry;
    // The reader, the writer and usedMatcher have to name the same mark: the show and offer rules
    // raise it, the matcher wakes the restart rule, and the reader confirms it there.
    GameFlagReader used;
    GameFlagWriter setUsed;
    GameFlagReader offer;
    GameFlagWriter setOffer;
    GameFlagReader click;
    engine::ecs::SlotMatcher usedMatcher;
    // Points into the shared Reward and is followed at each count, so the group must live as long
    // as the rules.
    const UiGroup* buttons;
    // Both times are copied when the rules are built, whereas the rules of the paired groups read
    // theirs from the config each time they run.
    float globalTime;
    float offerTime;
};

// Builds the cycle of a group with a single offer. The tryShow callback decides on each request
// and has to leave the group with a next step: a running offer, the used mark, or a wait set
// directly. There is no recharge, because there is no second offer to lead to.
void AddSingleOffer(engine::ecs::Feature& list, Reward& r, SingleOffer o,
                    const std::function<void(GameEntity, UiEntity)>& tryShow) {
    GameContext& game = r.game;
    list.Add<Rule<GameEntity>>(
        o.names[0], game, std::vector<Trigger>{GameMatcher::GlobalRewardTimerReady.Added()},
        [o](GameEntity e) { return (e.*o.isGroup)() && e.isGlobalRewardTimerReady(); },
        [o](GameEntities entities) {
            for (GameEntity g : entities) {
                // Lowered as soon as the wait has been answered, which is why the restart rule
                // below need not do it.
                g.isGlobalRewardTimerReady(false);
                (g.*o.requestTry)(true);
            }
        });
    list.Add<Rule<GameEntity>>(
        o.names[1], game, std::vector<Trigger>{o.tryShow.Added()},
        [o](GameEntity e) { return (e.*o.isGroup)() && !(e.*o.used)(); },
        [tryShow](GameEntities entities) {
            for (GameEntity g : entities)
                tryShow(g, UiEntity());
        });
    list.Add<Rule<GameEntity>>(
        o.names[2], game, std::vector<Trigger>{o.usedMatcher.Added()},
        [o](GameEntity e) { return (e.*o.isGroup)() && (e.*o.used)(); },
        [o](GameEntities entities) {
            for (GameEntity g : entities) {
                // The used mark lives only until this rule runs: it is turned into a full wait and
                // cleared, so that the next request passes the show rule's filter.
                g.ReplaceGlobalRewardTimer(o.globalTime);
                (g.*o.setUsed)(false);
            }
        });
    AddGlobalCountdown(list, r, o.names[3], o.isGroup);
    list.Add<Rule<GameEntity>>(
        o.names[4], game, std::vector<Trigger>{GameMatcher::OfferRewardTimer.Added()},
        [o](GameEntity e) { return (e.*o.isGroup)() && e.hasOfferRewardTimer(); },
        [&r, o](GameEntities entities) {
            // The player's form is read from the player entity once per run and holds for all
            // groups handled in it.
            const bool warden = r.WardenForm();
            for (GameEntity g : entities) {
                const bool up = (g.*o.offer)();
                UiEntity button = up ? FirstMember(*o.buttons) : UiEntity();
                const float left = g.offerRewardTimer().vlaue - r.dt();
                Reward::WriteOffer(g, button, left);
                // The click is tested before the warden form, so a click in the frame of the
                // change still ends the offer as a click and the button is not hidden here.
                if ((g.*o.click)() && up) {
                    Reward::RemoveOffer(g, button);
                    (g.*o.setOffer)(false);
                    (g.*o.setUsed)(true);
                } else if (left <= 0 || warden) {
                    // The warden form ends an offer whatever time is left: with 8 seconds offered
                    // and the change after 3, the 5 remaining are dropped, the button is hidden
                    // and the used mark starts the next full wait.
                    Reward::RemoveOffer(g, button);
                    Reward::Hide(button);
                    if (up) {
                        (g.*o.setUsed)(true);
                        (g.*o.setOffer)(false);
                    }
                }
            }
        });
}

// The animation marks of both strikes are kept on the TNT and elytra group, so the sword and Blade
// Fury rules have to look there and not on their own entity. Without that group no strike is taken
// to be running.
bool StrikeUnderWay(Reward& r) {
    GameEntity tnt = r.game.tNTAndElitraRewardGroupEntity();
    return !tnt.null() && (tnt.isLaunchAnimationPlaying() || tnt.isElitraAnimationPlaying());
}

void AddUniversal(engine::ecs::Feature& list, Reward& r) {
    SingleOffer o{{"TryShowUniversalRewardReactiveSystem", "ShowMeleWeaponUIElementReactiveSystem",
                   "RestartGlobalTimerUniversalRewardReactiveSystem", "GlobalTimerUniversalRewardReactiveSystem",
                   "OfferTimerUniversalRewardReactiveSystem"},
                  Reads(&GameEntity::isUniversalRewardGroup),
                  GameMatcher::TryShowUniversalReward,
                  Writes(&GameEntity::requestTryShowUniversalReward),
                  Reads(&GameEntity::isUsedRewardMeleWeapon),
                  Writes(&GameEntity::isUsedRewardMeleWeapon),
                  Reads(&GameEntity::isShowRewardMeleWeaponOffer),
                  Writes(&GameEntity::isShowRewardMeleWeaponOffer),
                  Reads(&GameEntity::isClickOnSwordReward),
                  GameMatcher::UsedRewardMeleWeapon,
                  &r.buttons.sword,
                  r.config.UniversalGlobalTime,
                  r.config.UniversalOfferTime};
    // The description is captured by value, since the local one is gone when the rule runs.
    AddSingleOffer(list, r, o, [&r, o](GameEntity g, UiEntity) {
        for (UiEntity b : Members(r.buttons.sword)) {
            // Any one of these reasons marks the sword as used, and the restart rule then sets the
            // full wait. A refused sword is thus tried again one wait later, not in the next
            // frame.
            if (g.isRewardNoEnemy() || g.isSwordAnimationPlaying() || r.WardenForm() ||
                !g.isSwordRewardLevelReached() || StrikeUnderWay(r) || !OfferRewardReady(b)) {
                g.isUsedRewardMeleWeapon(true);
                break;
            }
            // From here the shared offer rule takes over: the mark lets it find the sword button,
            // and the group's timer starts it.
            g.isShowRewardMeleWeaponOffer(true);
            g.ReplaceOfferRewardTimer(o.offerTime);
            b.ReplaceOfferRewardTimer(o.offerTime);
            b.ReplaceUIShowRewardElement(true);
        }
    });
}

void AddBladeFury(engine::ecs::Feature& list, Reward& r) {
    SingleOffer o{{"TryShowBladeFuryRewardReactiveSystem", "ShowBladeFuryUiElementReactiveSystem",
                   "RestartGlobalTimerBladeFuryRewardReactiveSystem", "GlobalTimerBladeFuryRewardReactiveSystem",
                   "OfferTimerBladeFuryRewardReactiveSystem"},
                  Reads(&GameEntity::isBladeFuryRewardGroup),
                  GameMatcher::TryShowBladeFuryReward,
                  Writes(&GameEntity::requestTryShowBladeFuryReward),
                  Reads(&GameEntity::isUsedRewardBladeFury),
                  Writes(&GameEntity::isUsedRewardBladeFury),
                  Reads(&GameEntity::isShowRewardBladeFuryOffer),
                  Writes(&GameEntity::isShowRewardBladeFuryOffer),
                  Reads(&GameEntity::isClickOnBladeFuryReward),
                  GameMatcher::UsedRewardBladeFury,
                  &r.buttons.bladeFury,
                  r.config.BladeFuryGlobalTime,
                  r.config.BladeFuryOfferTime};
    AddSingleOffer(list, r, o, [&r, o](GameEntity g, UiEntity) {
        UiEntity ability = FirstMember(r.abilityButtons);
        // Never during a battle or while the ability is hidden: try again after the group's wait.
        if (InCombat(r.game) || (!ability.null() && !ability.setActive().value)) {
            // Sets the wait directly and leaves the used mark alone. The time is the same one the
            // restart rule would give. A missing ability button does not count as hidden, so the
            // offer can still go on.
            g.ReplaceGlobalRewardTimer(o.globalTime);
            return;
        }
        for (UiEntity b : Members(r.buttons.bladeFury)) {
            // Battle and the hidden ability have been dealt with above; these remaining reasons go
            // through the used mark and the restart rule.
            if (StrikeUnderWay(r) || g.isRewardNoEnemy() || !OfferRewardReady(b) || r.WardenForm() ||
                !g.isBladeFuryRewardLevelReached()) {
                g.isUsedRewardBladeFury(true);
                break;
            }
            g.isShowRewardBladeFuryOffer(true);
            g.ReplaceOfferRewardTimer(o.offerTime);
            b.ReplaceOfferRewardTimer(o.offerTime);
            b.ReplaceUIShowRewardElement(true);
        }
    });
}

// --- No-move (magnet): shown once the wait is over, until the column hides it -----------------------------------

void AddNoMove(engine::ecs::Feature& list, Reward& r) {
    GameContext& game = r.game;
    // The ready mark is not lowered here; the show rule does it on both of its paths, after it has
    // decided.
    list.Add<Rule<GameEntity>>(
        "TryShowNoMoveRewardReactiveSystem", game, std::vector<Trigger>{GameMatcher::GlobalRewardTimerReady.Added()},
        [](GameEntity e) { return e.isNoMoveRewardGroup() && e.isGlobalRewardTimerReady(); },
        [](GameEntities entities) {
            for (GameEntity g : entities)
                g.requestTryShowNoMoveReward(true);
        });
    list.Add<Rule<GameEntity>>(
        "ShowMagnetUIElementReactiveSystem", game, std::vector<Trigger>{GameMatcher::TryShowNoMoveReward.Added()},
        [](GameEntity e) { return e.isNoMoveRewardGroup(); },
        [&r](GameEntities entities) {
            for (GameEntity g : entities) {
                // Below the magnet's level the group goes back to its full wait, so the gate is
                // looked at again when that is over. The request and the ready mark are lowered so
                // that both can be raised anew.
                if (!g.isMagnetRewardLevelReached()) {
                    g.requestTryShowNoMoveReward(false);
                    g.isGlobalRewardTimerReady(false);
                    g.ReplaceGlobalRewardTimer(r.config.NoMoveGlobalTime);
                    return;
                }
                // On a bonus level the button is left as it is, but the request is used up all the
                // same. The magnet gets no offer timer, so nothing in this group counts it down,
                // and no new wait is set here: the next one comes from the start rule.
                if (!OnBonusLevel(r.game))
                    for (UiEntity b : Members(r.buttons.magnet))
                        b.ReplaceUIShowRewardElement(true);
                g.isGlobalRewardTimerReady(false);
                g.requestTryShowNoMoveReward(false);
            }
        });

    // The magnet is offered whenever the column is shown, and also once the last enemy is dead.
    list.Add<Rule<UiEntity>>(
        "MoveMagnetUIElementReactiveSystem", r.ui, UiMatcher::UIHideGrid.Added(),
        [&r](UiEntity e) {
            // The level is read from the profile entity, which may be absent or have no level yet;
            // in both cases, and at level 0, the change of the column is ignored.
            GameEntity profile = r.game.userDataEntity();
            return e.hasUIHideGrid() && GameStarted(r.game) && !profile.null() && profile.hasUserDataGameLevel() &&
                   profile.userDataGameLevel().value > 0;
        },
        [&r](UiEntities sets) {
            const bool hidden = sets.front().uIHideGrid().value;
            const bool noEnemy = NoEnemyLeft(r.game);
            // With the column shown the result is true in any case. With it hidden, the magnet
            // shows only if no enemy is left and this is the main game: hidden, no enemy and a
            // bonus level gives false.
            const bool show = !hidden || (noEnemy && hidden && !OnBonusLevel(r.game));
            for (UiEntity b : Members(r.buttons.magnet))
                b.ReplaceUIShowRewardElement(show);
        });

    AddGlobalCountdown(list, r, "GlobalTimerNoMoveRewardReactiveSystem", &GameEntity::isNoMoveRewardGroup);
}

}  // namespace

RewardSystems::RewardSystems(Contexts& contexts, const RewardConfig& config, const engine::FrameClock& clock) {
    // The rules capture references to this object, so it is made on the heap, where its address
    // does not change.
    auto rules = std::make_shared<Reward>(contexts, config, clock);
    // Keeps the object alive for as long as this system; without it the rules' references would
    // dangle once the constructor returns.
    rules_ = rules;
    Reward& r = *rules;
    // The general rules come first in the list, so the facts they write to the groups are there
    // when the groups' own rules run after them.
    AddGeneral(Add<engine::ecs::Feature>("RewardGeneralSystems"), r);
    // Setting the mark on the context makes the entity that stands for the group. The general
    // rules look the groups up when they run, so it does not matter that they were added before
    // the group existed.
    contexts.game.isTNTAndElitraRewardGroup(true);
    AddTntAndElitra(Add<engine::ecs::Feature>("TNTAndElitraRewardSystems"), r);
    contexts.game.isBattleRewardGroup(true);
    AddBattle(Add<engine::ecs::Feature>("BattleRewardGroupSystems"), r);
    contexts.game.isUniversalRewardGroup(true);
    AddUniversal(Add<engine::ecs::Feature>("UniversalRewardGroupSystems"), r);
    contexts.game.isBladeFuryRewardGroup(true);
    AddBladeFury(Add<engine::ecs::Feature>("BladeFuryRewardGroupSystems"), r);
    contexts.game.isNoMoveRewardGroup(true);
    AddNoMove(Add<engine::ecs::Feature>("NoMoveRewardGroupSystems"), r);
    // Only the not-available locks are added here. The grant and the refusal of a watched advert
    // are not part of this list, as they stand with the bonus buttons' click systems.
    Add<RewardNotAvailableTimerSystems>(contexts, clock);
}
