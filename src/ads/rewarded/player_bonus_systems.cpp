/*
 * Runs the hero's bonus buttons from readiness to the end of a bought buff. Readiness is copied to
 * the buttons, a click flag becomes a free strike or an advert request with a waiting mark, and
 * StartBuff turns an effect on and starts its clock. The clock's end raises a request that turns
 * the effect off again, and the visibility rules choose what to show from these values. The rules
 * share one Bonus, which holds the contexts and the kept groups.
 */
#include "ads/rewarded/player_bonus_systems.h"

#include <functional>
#include <tuple>

#include "ads/rewarded/bonus_buttons.h"
#include "ads/rewarded/player_bonus_views.h"
#include "ads/rewarded/reward_config.h"
#include "ads/rewarded/reward_protocol_systems.h"
#include "core/common/current_game.h"
#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "services/advertising/rewarded_advert.h"

using engine::ecs::Matcher;
using engine::ecs::Trigger;

namespace {

using engine::ecs::Rule;

// Wires up the button views at Initialize, when the canvas has to be in the world. Without a world
// or a canvas it does nothing, and the rules still work on entities made by other means.
class UiPlayerBonusFeatureInitialize final : public engine::ecs::IInitializeSystem {
public:
    explicit UiPlayerBonusFeatureInitialize(const PlayerBonusSettings& settings) : settings_(settings) {}
    void Initialize() override {
        if (settings_.world == nullptr)
            return;
        if (PlayerBonusCanvas* canvas = settings_.world->FindBehaviour<PlayerBonusCanvas>(true))
            canvas->Ctor(settings_.config, settings_.timerForDragonDespawn);
    }

private:
    PlayerBonusSettings settings_;
};

// The groups and contexts that the rules below use together. They capture it by reference, so it
// must stay at one address for as long as they run; PlayerBonusSystems keeps it in `state_`.
struct Bonus {
    explicit Bonus(Contexts& c)
        : contexts(c),
          game(c.game),
          ui(c.ui),
          kinds(c.ui, UiMatcher::AnyOf({UiMatcher::UiPlayerBonusAura, UiMatcher::UiPlayerBonusDragon,
                                        UiMatcher::UiPlayerBonusExplosives, UiMatcher::UiPlayerBonusMagnet,
                                        UiMatcher::UiPlayerBonusWings, UiMatcher::UiPlayerBonusSword,
                                        UiMatcher::UiPlayerBonusBladeFury, UiMatcher::ResurrectionWindow})),
          buttons(c.ui),
          sets(c.ui, UiMatcher::AllOf({UiMatcher::UiPlayerBonusItemSet, UiMatcher::UIHideGrid})),
          buffClocks(c.ui, UiMatcher::UIBuffTimer),
          vendorPanels(c.ui, UiMatcher::UiEnumAlreadyGenerated),
          wardenButtons(c.game, GameMatcher::WardenDungeonButton),
          launchers(c.game, GameMatcher::Launcher),
          airports(c.game, GameMatcher::ElytraAirport),
          players(c.game, GameMatcher::Player),
          flyingAirports(c.game, GameMatcher::AllOf({GameMatcher::ElytraAirport, GameMatcher::ElytraActive})) {}

    // True while any warden dungeon button shows its reward or waits for an advert. The explosives
    // and wings clicks are dropped meanwhile, so they neither start a strike nor put a second
    // advert request beside the waiting one.
    bool WardenDungeonWaits() {
        for (GameEntity w : Members(wardenButtons))
            if (w.isWardenDungeonShowReward() || w.isWaitAdvResult())
                return true;
        return false;
    }
    void AskForAdvert() { contexts.adv.CreateEntity().requestAdvShowRewarded(true); }
    void HideGrid(bool value) {
        for (UiEntity s : Members(sets))
            s.ReplaceUIHideGrid(value);
    }

    Contexts& contexts;
    GameContext& game;
    UiContext& ui;
    // Everything that is told whether an advert is ready: the seven bonus kinds and also the
    // resurrection window.
    UiGroup kinds;
    BonusButtons buttons;
    UiGroup sets;
    UiGroup buffClocks;
    UiGroup vendorPanels;
    GameGroup wardenButtons;
    GameGroup launchers;
    GameGroup airports;
    GameGroup players;
    // Airports that carry an ElytraActive value, true or false; the value itself still has to be
    // read.
    GameGroup flyingAirports;
};

void AddReadiness(engine::ecs::Feature& list, Bonus& b) {
    // Builds an action that copies a Game flag to every button of a group. The flag is read when
    // the rule runs, so one rule serves both adding and removal: after a removal it reads false
    // and the button loses its free mark. Only the first entity of the batch is read.
    auto freeFor = [](const UiGroup& buttons, bool (GameEntity::*flag)() const) {
        return [&buttons, flag](GameEntities entities) {
            const bool free = (entities.front().*flag)();
            for (UiEntity e : Members(buttons))
                e.ReplaceUiPlayerBonusReadyForFree(free);
        };
    };
    list.Add<Rule<GameEntity>>("ExplosivesReadyForFree", b.game,
                               std::vector<Trigger>{GameMatcher::RewardTNTReady.AddedOrRemoved()}, nullptr,
                               freeFor(b.buttons.tnt, &GameEntity::isRewardTNTReady));
    list.Add<Rule<GameEntity>>("WingsReadyForFree", b.game,
                               std::vector<Trigger>{GameMatcher::RewardElitraReady.AddedOrRemoved()}, nullptr,
                               freeFor(b.buttons.wings, &GameEntity::isRewardElitraReady));
    list.Add<Rule<GameEntity>>("BladeFuryReadyForFree", b.game,
                               std::vector<Trigger>{GameMatcher::AbilityTimerIsReady.AddedOrRemoved()}, nullptr,
                               freeFor(b.buttons.bladeFury, &GameEntity::isAbilityTimerIsReady));
    AddAdvRewardAvailableHandler(list, "UI.UIPlayerBonus.AdvRewardAvailableHandler", b.contexts.adv, [&b](bool ready) {
        for (UiEntity e : Members(b.kinds))
            e.ReplaceUIRewardReady(ready);
    });
}

// A tap's click flag becomes the advert request and the mark on the buttons that wait for it.
void AddClicks(engine::ecs::Feature& list, Bonus& b, const PlayerBonusSettings& settings) {
    // For the kinds whose click always costs an advert: one request for the whole batch, then the
    // waiting mark on every button of the group. The strikes and Blade Fury have a free path and
    // need their own actions.
    auto markButtons = [&b](const char* name, engine::ecs::SlotMatcher click, const UiGroup& buttons) {
        return std::make_tuple(name, click, [&b, &buttons](GameEntities) {
            b.AskForAdvert();
            for (UiEntity e : Members(buttons))
                e.isWaitAdvResult(true);
        });
    };
    auto add = [&list, &b](auto rule) {
        list.Add<Rule<GameEntity>>(std::get<0>(rule), b.game, std::vector<Trigger>{std::get<1>(rule).Added()}, nullptr,
                                   std::get<2>(rule));
    };
    add(markButtons("StartAuraBuffAfterClickUiElement", GameMatcher::ClickOnAuraReward, b.buttons.aura));
    const int launchTimer = settings.launchTimerSec;
    list.Add<Rule<GameEntity>>("StartExplosivesBonusAfterClickUiElement", b.game,
                               std::vector<Trigger>{GameMatcher::ClickOnTNTReward.Added()}, nullptr,
                               [&b, launchTimer](GameEntities clicks) {
                                   if (b.WardenDungeonWaits())
                                       return;
                                   GameEntity click = clicks.front();
                                   // The request sits inside the loop, so without a launcher a tap
                                   // neither launches nor asks for an advert.
                                   for (GameEntity launcher : Members(b.launchers)) {
                                       // Click and readiness lie on the same entity:
                                       // PlayerBonusItem::Click sets the click flag on the group
                                       // entity that holds RewardTNTReady.
                                       if (click.isRewardTNTReady()) {
                                           launcher.isStartLaunch(true);
                                           launcher.ReplaceTimerReady(launchTimer);
                                       } else {
                                           b.AskForAdvert();
                                           // The launcher waits for the answer here, not the
                                           // button, unlike the kinds handled by markButtons.
                                           launcher.isWaitAdvResult(true);
                                       }
                                   }
                               });
    add(markButtons("StartDragonAfterClickUiElement", GameMatcher::ClickOnDragonReward, b.buttons.dragon));
    add(markButtons("StartMagnetClickUiElement", GameMatcher::ClickOnMagnetReward, b.buttons.magnet));
    add(markButtons("StartSwordClickUiElement", GameMatcher::ClickOnSwordReward, b.buttons.sword));
    list.Add<Rule<GameEntity>>("StartBladeFuryClickUiElement", b.game,
                               std::vector<Trigger>{GameMatcher::ClickOnBladeFuryReward.Added()}, nullptr,
                               [&b](GameEntities clicks) {
                                   GameEntity click = clicks.front();
                                   for (UiEntity button : Members(b.buttons.bladeFury)) {
                                       if (click.isAbilityTimerIsReady()) {
                                           // A free use is passed on as a new Game entity with the
                                           // start flag; a paid one waits on the button.
                                           b.game.CreateEntity().isAbilityStartAfterClickUiElement(true);
                                       } else {
                                           b.AskForAdvert();
                                           button.isWaitAdvResult(true);
                                       }
                                   }
                               });
    list.Add<Rule<GameEntity>>("StartWingsAfterClickUiElement", b.game,
                               std::vector<Trigger>{GameMatcher::ClickOnElitraReward.Added()}, nullptr,
                               [&b](GameEntities clicks) {
                                   if (b.WardenDungeonWaits())
                                       return;
                                   GameEntity click = clicks.front();
                                   for (GameEntity airport : Members(b.airports)) {
                                       if (click.isRewardElitraReady()) {
                                           airport.isElytraNeedToActivate(true);
                                       } else {
                                           b.AskForAdvert();
                                           airport.isWaitAdvResult(true);
                                       }
                                   }
                               });
}

// The effect of a bought buff on the hero and its group's playing flag.
struct BuffEffect {
    void (GameEntity::*replaceEffect)(bool) const;
    // Finds the reward group; the result can be null, so callers check it before using `playing`.
    GameEntity (GameContext::*group)();
    void (GameEntity::*playing)(bool) const;
};

// Picks the effect by the button's kind flag. Only aura, sword and magnet have one; for other
// kinds it returns false and leaves `out` as it was, and the callers still handle the timer and
// active flag. An aura button, for example, yields AuraBuffActive with the battle reward group.
bool EffectOf(UiEntity e, BuffEffect& out) {
    if (e.isUiPlayerBonusAura())
        out = {&GameEntity::ReplaceAuraBuffActive, &GameContext::battleRewardGroupEntity,
               &GameEntity::isAuraAnimationPlaying};
    else if (e.isUiPlayerBonusSword())
        out = {&GameEntity::ReplaceMeleWeaponBuffActive, &GameContext::universalRewardGroupEntity,
               &GameEntity::isSwordAnimationPlaying};
    else if (e.isUiPlayerBonusMagnet())
        out = {&GameEntity::ReplaceMagnetBuffActive, &GameContext::noMoveRewardGroupEntity,
               &GameEntity::isMagnetAnimationPlaying};
    else
        return false;
    return true;
}

void AddBuffs(engine::ecs::Feature& list, Bonus& b, const engine::FrameClock& clock) {
    // Start.
    list.Add<Rule<UiEntity>>(
        "StartRewardBuffReactiveSystem", b.ui, std::vector<Trigger>{UiMatcher::StartBuff.Added()},
        [](UiEntity e) { return e.alive(); },
        [&b](UiEntities entities) {
            for (UiEntity e : entities) {
                BuffEffect effect{};
                if (EffectOf(e, effect)) {
                    for (GameEntity p : Members(b.players))
                        (p.*effect.replaceEffect)(true);
                    GameEntity group = (b.game.*effect.group)();
                    if (!group.null())
                        (group.*effect.playing)(true);
                }
                // Writing the timer is what sets the clock rule going. A missing UIBuffTime gives
                // 0, which ends the buff at the first counted step; starting again while a buff
                // runs sets the full time anew rather than adding to it.
                e.ReplaceUIBuffTimer(e.hasUIBuffTime() ? e.uIBuffTime().value : 0.0f);
                e.ReplaceUIBuffActive(true);
            }
        });
    // The clock: game time, or real time on an entity that itself stops the game.
    list.Add<Rule<UiEntity>>(
        "RewardBuffTimerReactiveSystem", b.ui, std::vector<Trigger>{UiMatcher::UIBuffTimer.Added()},
        [](UiEntity e) { return e.hasUIBuffTimer(); },
        [&clock](UiEntities entities) {
            // The rule feeds itself: replacing UIBuffTimer raises its own trigger, so a running
            // clock is counted again on the next step. With 0.05 s left and frames of 0.02 s it
            // goes 0.03, 0.01, -0.01 and ends at the third step.
            for (UiEntity e : entities) {
                if (e.isStopUIBuffTimer())
                    continue;
                // Scaled time can stand at zero while such an entity holds the game; counted by
                // it, the clock would never reach its end.
                const float dt = e.isTimeStopper() ? clock.unscaledDeltaTime() : clock.deltaTime();
                const float left = e.uIBuffTimer().value - dt;
                e.ReplaceUIBuffTimer(left);
                if (left <= 0) {
                    // The end is passed on as a request for the rule below, and the timer is
                    // removed so that the display rule no longer counts a buff as running.
                    e.requestEndRewardBuffTimer(true);
                    e.RemoveUIBuffTimer();
                }
            }
        });
    // End.
    list.Add<Rule<UiEntity>>(
        "OffRewardBuffReactiveSystem", b.ui, std::vector<Trigger>{UiMatcher::EndRewardBuffTimer.Added()},
        [](UiEntity e) { return e.hasUIShowRewardElement(); },
        [&b](UiEntities entities) {
            for (UiEntity e : entities) {
                BuffEffect effect{};
                // The mirror of the start: the same lookup finds the same effect and group, now
                // written false, so a kind added to EffectOf is covered at both ends.
                if (EffectOf(e, effect)) {
                    for (GameEntity p : Members(b.players))
                        (p.*effect.replaceEffect)(false);
                    GameEntity group = (b.game.*effect.group)();
                    if (!group.null())
                        (group.*effect.playing)(false);
                }
                // A finished buff also withdraws the button's offer, except for the magnet, whose
                // element stays shown.
                if (e.uIShowRewardElement().value && !e.isUiPlayerBonusMagnet())
                    e.ReplaceUIShowRewardElement(false);
                if (e.hasUIBuffActive())
                    e.ReplaceUIBuffActive(false);
            }
        });
    // The stage's flag ends every running clock on its next step.
    list.Add<Rule<GameEntity>>("OffAllTimersReactiveSystem", b.game,
                               std::vector<Trigger>{GameMatcher::CapturedWinnerFlag.Added()}, nullptr,
                               [&b](GameEntities) {
                                   // Zero goes through the clock rule like any other value: less a
                                   // frame of 0.02 s it is -0.02, which raises the end request, so
                                   // the effects go off by the usual path. Removing the timer here
                                   // would leave them on.
                                   for (UiEntity e : Members(b.buffClocks))
                                       e.ReplaceUIBuffTimer(0);
                               });
    // The dragon button mirrors the dragon ally.
    list.Add<Rule<GameEntity>>(
        "UiMagnetBuffActiveReactiveSystem", b.game,
        std::vector<Trigger>{GameMatcher::SpawnDragon.Added(), GameMatcher::DragonExhausted.Added()}, nullptr,
        [&b](GameEntities entities) {
            // Only the first button and the first entity count, and a spawn wins over exhaustion
            // when both flags are set. The early return is needed because there is no front() of
            // an empty list.
            const auto buttons = Members(b.buttons.dragon);
            if (buttons.empty())
                return;
            GameEntity e = entities.front();
            if (e.isSpawnDragon())
                buttons.front().ReplaceUIBuffActive(true);
            else if (e.isDragonExhausted())
                buttons.front().ReplaceUIBuffActive(false);
        });
    list.Add<Rule<GameEntity>>(
        "DragonBonusTimerSystem", b.game, std::vector<Trigger>{GameMatcher::TimerForDragonStayOnBattlefield.Added()},
        [](GameEntity e) {
            // An exhausted dragon is left out so that a late timer write cannot put UIBuffTimer
            // back on the button after the end rule has removed it.
            return e.isUnit() && e.isBot() && e.isDragon() && !e.isDragonExhausted() &&
                   e.hasTimerForDragonStayOnBattlefield();
        },
        [&b](GameEntities dragons) {
            const float left = dragons.front().timerForDragonStayOnBattlefield().value;
            for (UiEntity e : Members(b.buttons.dragon))
                e.ReplaceUIBuffTimer(left);
        });
    list.Add<Rule<GameEntity>>(
        "DragonBonusTimerEndSystem", b.game, std::vector<Trigger>{GameMatcher::DragonExhausted.Added()},
        [](GameEntity e) { return e.isUnit() && e.isBot() && e.isDragon(); },
        [&b](GameEntities) {
            for (UiEntity e : Members(b.buttons.dragon)) {
                if (!e.hasUIBuffTimer())
                    continue;
                e.RemoveUIBuffTimer();
                e.ReplaceUIShowRewardElement(false);
            }
        });
}

void AddVisibility(engine::ecs::Feature& list, Bonus& b) {
    list.Add<Rule<GameEntity>>(
        "HideAllRewardUILaunchAnimationPlayingReactiveSystem", b.game,
        std::vector<Trigger>{GameMatcher::LaunchAnimationPlaying.AddedOrRemoved()},
        [&b](GameEntity) { return !OnBonusLevel(b.game); },
        [&b](GameEntities e) { b.HideGrid(e.front().isLaunchAnimationPlaying()); });
    list.Add<Rule<GameEntity>>("HideAllRewardUIElitraAnimationPlayingReactiveSystem", b.game,
                               std::vector<Trigger>{GameMatcher::ElitraAnimationPlaying.AddedOrRemoved()}, nullptr,
                               [&b](GameEntities e) { b.HideGrid(e.front().isElitraAnimationPlaying()); });
    // The joystick value is turned round: true shows the columns and false hides them. With no
    // enemy left they are hidden whichever value comes, and before the game starts or on a bonus
    // level this rule leaves them alone.
    list.Add<Rule<GameEntity>>(
        "HideAllRewardUiJoystickActiveReactiveSystem", b.game,
        std::vector<Trigger>{GameMatcher::JoystickActive.Added()},
        [&b](GameEntity e) { return e.hasJoystickActive() && GameStarted(b.game) && !OnBonusLevel(b.game); },
        [&b](GameEntities e) { b.HideGrid(NoEnemyLeft(b.game) ? true : !e.front().joystickActive().value); });
    // Readiness goes to the vendor panel too; the column's own value is only written again as it is.
    AddAdvRewardAvailableHandler(list, "HideAllRewardUIRewardReadyReactiveSystem", b.contexts.adv, [&b](bool state) {
        for (UiEntity e : Members(b.vendorPanels))
            e.ReplaceUIRewardReady(state);
        const bool ready = state && GameStarted(b.game);
        for (UiEntity s : Members(b.sets))
            if (ready != s.uIHideGrid().value)
                s.ReplaceUIHideGrid(!ready);
    });
    list.Add<Rule<GameEntity>>(
        "HideAllRewardUIDeathAllEnemyReactiveSystem", b.game,
        std::vector<Trigger>{GameMatcher::AliveEnemiesCount.Added()},
        [](GameEntity e) { return e.hasAliveEnemiesCount() && e.aliveEnemiesCount().value == 0; },
        [&b](GameEntities) { b.HideGrid(true); });

    // Which buttons show: an offer with an advert ready, a free strike on offer, or a buff running.
    list.Add<Rule<UiEntity>>(
        "UiPlayerBonusDisplayHandler", b.ui,
        std::vector<Trigger>{UiMatcher::UIShowRewardElement.Added(), UiMatcher::UIRewardReady.Added()},
        [](UiEntity e) { return e.isUiPlayerBonusItem(); },
        [&b](UiEntities entities) {
            // Only a write of UIShowRewardElement or UIRewardReady starts this check; the free
            // flag and the buff timer are read as they stand at that moment.
            for (UiEntity e : entities) {
                const bool offer = OfferRewardShown(e);
                const bool ready = OfferRewardReady(e);
                const bool free = e.hasUiPlayerBonusReadyForFree() && e.uiPlayerBonusReadyForFree().value;
                // A running timer is enough on its own, so the button can stay while its buff
                // lasts though the offer is gone. Otherwise an offer is needed: with no advert
                // ready, an offer shows if the strike is free, but a free strike without an offer
                // does not.
                bool show = (offer && ready) || (offer && free) || e.hasUIBuffTimer();
                if (e.isUiPlayerBonusWings())
                    for (GameEntity a : Members(b.flyingAirports))
                        if (a.elytraActive().value)
                            show = false;
                // The two flags are written only when they change, and end up opposite. On a new
                // button with nothing to show, the show flag is already false and only the hide
                // flag is set.
                if (show != e.isUiPlayerBonusPlayShowAnimation())
                    e.isUiPlayerBonusPlayShowAnimation(show);
                // `!` binds before `!=`, so this compares the hidden state with the hide flag.
                if (!show != e.isUiPlayerBonusPlayHideAnimation())
                    e.isUiPlayerBonusPlayHideAnimation(!show);
            }
        });
    // The magnet's clock stands still during a glider flight.
    list.Add<Rule<GameEntity>>(
        "MagnetBonusStopBuffTimerReactiveSystem", b.game, std::vector<Trigger>{GameMatcher::ElytraActive.Added()},
        [](GameEntity e) { return e.hasElytraActive(); },
        [&b](GameEntities entities) {
            const bool flying = entities.front().elytraActive().value;
            for (UiEntity e : Members(b.buttons.magnet))
                if (e.hasUIBuffTimer())
                    e.isStopUIBuffTimer(flying);
        });
    // A bonus level switches the bought buffs off and holds their clocks; leaving it brings them back.
    list.Add<Rule<GameEntity>>(
        "ResetUIRewardReactSystem", b.game, std::vector<Trigger>{GameMatcher::BonusLevelLaunch.AddedOrRemoved()},
        [](GameEntity e) { return e.isUserData(); },
        [&b](GameEntities entities) {
            const bool on = entities.front().isBonusLevelLaunch();
            const auto players = Members(b.players);
            for (const UiGroup* group : {&b.buttons.aura, &b.buttons.magnet, &b.buttons.sword})
                for (UiEntity e : Members(*group)) {
                    // Only a button whose buff is still running may be touched: the effect is
                    // written as !on, so without this check leaving a bonus level would give the
                    // hero buffs that were never started.
                    if (!e.hasUIBuffTimer())
                        continue;
                    e.isStopUIBuffTimer(on);
                    BuffEffect effect{};
                    if (EffectOf(e, effect))
                        for (GameEntity p : players)
                            (p.*effect.replaceEffect)(!on);
                }
        });
}

}  // namespace

// Bonus is built first because the rules take references into it. The lists follow a tap's way:
// readiness before clicks, the advert's result before the buffs, and visibility last, after the
// rules whose values it reads.
PlayerBonusSystems::PlayerBonusSystems(Contexts& contexts, const PlayerBonusSettings& settings) {
    auto bonus = std::make_shared<Bonus>(contexts);
    state_ = bonus;
    Add<UiPlayerBonusFeatureInitialize>(settings);
    AddReadiness(*this, *bonus);
    AddClicks(*this, *bonus, settings);
    AddRewardResultSystems(*this, contexts);
    AddBuffs(*this, *bonus, settings.clock);
    AddVisibility(*this, *bonus);
}
