/*
 * Hands the outcome of a rewarded advert to whoever asked for it. An asker is a Game or Ui entity
 * marked with WaitAdvResult; when AdvReward lands on an Adv entity, the ok flag selects the paying
 * system, and a rejection without it selects the failing one. Paying mostly means raising a flag
 * on the asker and then dropping its mark, so the mark has to be set before the result arrives.
 * Beside this stand the 60-second locks, a starter and a countdown for each of three contexts, and
 * a system that writes the advert state again when the bonus level flag changes.
 */
#include "ads/rewarded/reward_protocol_systems.h"

#include "core/common/current_game.h"
#include "core/tools/game_tools_numbers.h"
#include "ecs/ecs.h"
#include "engine/time/frame_clock.h"
#include "services/analytics/analytics_service.h"

using engine::ecs::Matcher;

// The product is formed in float: an income of 15 at 1.5 gives 22.5 before it is turned into an
// int. Incomes above 16,777,216 can lose their last digits in the cast.
int RewardedIncomeAmount(int income, float multiplier) {
    return GameTools::TruncateOrLowest(multiplier * static_cast<float>(income));
}

namespace {

// A watched advert pays exactly one asker: a Game asker first, then a Ui asker other than the dragon button,
// then the dragon button. Every result is acknowledged, also when nobody asked.
class CheckResultRewardReactiveSystem final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit CheckResultRewardReactiveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.adv, AdvMatcher::AdvReward.Added()),
          contexts_(contexts),
          gameAskers_(contexts.game, GameMatcher::WaitAdvResult),
          uiAskers_(contexts.ui, Matcher(UiMatcher::WaitAdvResult).NoneOf({UiMatcher::UiPlayerBonusDragon})),
          dragonButtons_(contexts.ui, UiMatcher::UiPlayerBonusDragon),
          joysticks_(contexts.game, GameMatcher::Joystick) {}

private:
    // The received mark shows that a result is spent, so an Adv entity collected again with its ok
    // flag still up does not pay twice.
    bool Filter(AdvEntity e) const override { return e.isAdvRewardOk() && !e.requestAdvRewardReceived(); }

    void Execute(AdvEntities results) override {
        // The group and the joystick are looked up once for the whole pass. Either may be null,
        // and the grants test for that before using them.
        GameEntity group = contexts_.game.tNTAndElitraRewardGroupEntity();
        const GameEntity joystick = FirstMember(joysticks_);
        for (AdvEntity result : results) {
            // Askers are looked up afresh for each result, because the grant before may have
            // cleared a mark or destroyed an entity. With two Game askers and two ok results in
            // one pass, the first result pays one of them and the second pays the other.
            const GameEntity gameAsker = FirstMember(gameAskers_);
            const UiEntity uiAsker = FirstMember(uiAskers_);
            if (!gameAsker.null()) {
                GrantGame(gameAsker, group, joystick);
            } else if (!uiAsker.null()) {
                GrantUi(uiAsker);
            } else if (UiEntity dragon = FirstMember(dragonButtons_); !dragon.null() && dragon.isWaitAdvResult()) {
                // The prize is a new Game entity, not a flag on the button. The dragon group
                // matches buttons with or without the mark, which is why the mark is tested in the
                // condition above.
                contexts_.game.CreateEntity().isSpawnDragon(true);
                dragon.isWaitAdvResult(false);
            }
            result.requestAdvRewardReceived(true);
        }
        // Askers that lost to the one paid in this pass give up their mark; the dragon keeps its own.
        for (GameEntity e : Members(gameAskers_))
            e.isWaitAdvResult(false);
        for (UiEntity e : Members(uiAskers_))
            e.isWaitAdvResult(false);
    }

    // The first kind that matches wins, and an asker of no listed kind just loses its mark. The
    // two meta kinds are destroyed once paid and return early, since the last line must not touch
    // a destroyed entity.
    void GrantGame(GameEntity asker, GameEntity group, GameEntity joystick) {
        if (asker.isLauncher()) {
            asker.isStartLaunch(true);
        } else if (asker.isElytraAirport()) {
            asker.isElytraNeedToActivate(true);
            asker.ReplaceTimerReady(0);
            // The airport is activated either way; without a group entity only this request is
            // left out.
            if (!group.null())
                group.requestTryShowTNTAndElitraReward(true);
        } else if (asker.isWardenDungeonButton()) {
            asker.isWardenDungeonStartMovePlayerAnimation(true);
            asker.isWardenDungeonPlayAnimation(true);
            asker.ReplaceWardenDungeonActive(false);
            if (!joystick.null())
                joystick.ReplaceJoystickActive(false);
        } else if (asker.isChestBonusPack()) {
            asker.ReplaceChestBonusActivated(true);
            asker.requestChestBonusIsOpened(true);
            asker.systemTriggerSaveData(true);
        } else if (asker.hasMetaCurrencyReward()) {
            contexts_.game.CreateEntity().AddMetaCurrencyAmountChangeRequest(asker.metaCurrencyReward().Amount);
            contexts_.meta.CreateEntity().isVillagerRewardReceivingEvent(true);
            asker.Destroy();
            return;
        } else if (asker.hasMetaAdIncomeCollection()) {
            // Taken by value on purpose: the asker is destroyed below, and the multiplier is still
            // needed for the analytics event after that.
            const auto collection = asker.metaAdIncomeCollection();
            const int amount = RewardedIncomeAmount(collection.Income, collection.Multiplier);
            contexts_.game.CreateEntity().AddMetaCurrencyAmountChangeRequest(amount);
            // What accrued while the advert ran stays uncollected.
            if (contexts_.game.hasMetaUncollectedIncome()) {
                // The plain income is subtracted, not the multiplied payout. With 130 uncollected,
                // an income of 100 and a multiplier of 2, the player is paid 200 and 30 stays
                // uncollected.
                contexts_.game.ReplaceMetaUncollectedIncome(contexts_.game.metaUncollectedIncome().Value -
                                                            static_cast<float>(collection.Income));
                // Saved with the new balance, so quitting now cannot pay the same income again.
                contexts_.game.metaUncollectedIncomeEntity().systemTriggerSaveData(true);
            }
            asker.Destroy();
            // Reporting comes after the payment and depends on both the component and its pointer,
            // so a build without analytics still pays in full.
            if (contexts_.analytic.hasEventAnalyticsService() && contexts_.analytic.eventAnalyticsService().value)
                contexts_.analytic.eventAnalyticsService().value->ReportEvent(
                    Adapters::GameEventMetaIncomeCollected(amount, collection.Multiplier), true);
            return;
        }
        asker.isWaitAdvResult(false);
    }

    // As with Game askers, one branch at most runs, so the order of the tests decides for an
    // entity that fits two kinds: one with both UiEnumAlreadyGenerated and EnumButton gets the
    // reroll. The mark is dropped in every case.
    void GrantUi(UiEntity asker) {
        if (asker.isUiPlayerBonusAura() || asker.isUiPlayerBonusSword() || asker.isUiPlayerBonusMagnet()) {
            asker.requestStartBuff(true);
        } else if (asker.isSkinBuffButton() || asker.isAnimalBuffButton()) {
            asker.isBuffPurchasedForAdv(true);
        } else if (asker.hasResurrectionWindow()) {
            asker.isResurrectionButtonActivate(true);
        } else if (asker.hasUiEnumAlreadyGenerated()) {
            asker.isRequestRerollButtonUpgrades(true);
        } else if (asker.hasEnumButton()) {
            asker.isBuffElementLevelUpRequest(true);
            // The level-up request sits on the tapped button, while the hide request travels on an
            // entity of its own because it is not about that button alone.
            contexts_.ui.CreateEntity().requestHideAllUIRewardButtons(true);
        } else if (asker.hasMetaCurrencyMultiplier()) {
            asker.ReplaceMetaCurrencyMultiplicationOfferChoiceEvent(true);
        } else if (asker.hasUIOfferedMoneyWindow()) {
            asker.isGetOfferedMoneyEvent(true);
        } else if (asker.isUiPlayerBonusBladeFury()) {
            asker.isAbilityReloadAfterAds(true);
        }
        asker.isWaitAdvResult(false);
    }

    Contexts& contexts_;
    GameGroup gameAskers_;
    UiGroup uiAskers_;
    UiGroup dragonButtons_;
    GameGroup joysticks_;
};

// A refused advert pays nothing and frees every asker, so a later advert cannot pay an asker that was refused
// and a stale mark on the warden dungeon button no longer blocks the strikes.
class CheckResultFailedReactiveSystem final : public engine::ecs::ReactiveSystem<AdvEntity> {
public:
    explicit CheckResultFailedReactiveSystem(Contexts& contexts)
        : ReactiveSystem(contexts.adv, AdvMatcher::AdvReward.Added()),
          contexts_(contexts),
          gameAskers_(contexts.game, GameMatcher::WaitAdvResult),
          uiAskers_(contexts.ui, Matcher(UiMatcher::WaitAdvResult).NoneOf({UiMatcher::UiPlayerBonusDragon})),
          dragonButtons_(contexts.ui, UiMatcher::AllOf({UiMatcher::UiPlayerBonusDragon, UiMatcher::WaitAdvResult})),
          interactables_(contexts.ui, UiMatcher::VendorChangeInteractableButton),
          panels_(contexts.ui, UiMatcher::UiEnumAlreadyGenerated) {}

private:
    // A result that carries both flags counts as ok, so the two systems never answer the same one.
    bool Filter(AdvEntity e) const override { return e.isAdvRewardRejected() && !e.isAdvRewardOk(); }

    // The results themselves are not read: one refusal or three in a pass have the same effect,
    // since the marked askers are released together.
    void Execute(AdvEntities) override {
        for (GameEntity asker : Members(gameAskers_)) {
            if (asker.hasMetaCurrencyReward()) {
                // The village's offer goes back to reloading whether or not the advert was watched.
                contexts_.meta.CreateEntity().isVillagerRewardReceivingEvent(true);
                asker.Destroy();
            } else if (asker.hasMetaAdIncomeCollection()) {
                // No money is touched here. The uncollected income is reduced only on the paying
                // path, so the player can still collect it later.
                asker.Destroy();
            } else {
                asker.isWaitAdvResult(false);
            }
        }
        for (UiEntity asker : Members(uiAskers_)) {
            if (asker.isSkinBuffButton() || asker.isAnimalBuffButton()) {
                // Every entity with this component is switched back on, not just the asker that
                // was refused.
                for (UiEntity e : Members(interactables_))
                    e.ReplaceVendorChangeInteractableButton(true);
            }
            if (asker.hasEnumButton()) {
                // Panels without the block, or with it already off, are left alone, so no needless
                // change is raised on them.
                for (UiEntity e : Members(panels_))
                    if (e.hasUIVendorBuffButtonBlock() && e.uIVendorBuffButtonBlock().value)
                        e.ReplaceUIVendorBuffButtonBlock(false);
            }
            // The resurrection window hid on the press: without it the dead hero would have nothing to tap.
            if (asker.hasResurrectionWindow())
                contexts_.ui.CreateEntity().isResurrectionWindowOpeningEvent(true);
            // The victory multiplier stays frozen on its aim, but the way out without an advert opens at once.
            if (asker.hasMetaCurrencyMultiplier())
                asker.ReplaceMetaCurrencyMultiplicationOfferTime(0);
            // The flag's money offer closed on the press, and only its answer starts the capture: it opens again
            // with its decline due at once.
            if (asker.hasUIOfferedMoneyWindow()) {
                asker.ReplaceVendorUIActivity(true);
                asker.ReplaceOfferedMoneyWindowTimer(0);
            }
            asker.isWaitAdvResult(false);
        }
        // This group asks for the mark as well as the button, so no further test is needed, unlike
        // in the paying system.
        for (UiEntity e : Members(dragonButtons_))
            e.isWaitAdvResult(false);
    }

    Contexts& contexts_;
    GameGroup gameAskers_;
    UiGroup uiAskers_;
    UiGroup dragonButtons_;
    UiGroup interactables_;
    UiGroup panels_;
};

// One class for the three contexts; each row carries its context's name.
template <class E>
class StartNotAvailableRewardTimer final : public engine::ecs::ReactiveSystem<E>, public engine::ecs::INamedSystem {
public:
    StartNotAvailableRewardTimer(const char* name, typename E::ContextType& context, engine::ecs::Trigger trigger)
        : engine::ecs::ReactiveSystem<E>(context, trigger), name_(name) {}
    std::string_view name() const override { return name_; }

private:
    const char* name_;
    void Execute(engine::ecs::EntitySpan<E> entities) override {
        // An entity may have been destroyed between the trigger and this run, hence the alive
        // test. A running timer is kept: a second start with 20 seconds left does not push it back
        // to 60.
        for (E e : entities)
            if (e.alive() && !e.hasNotAvailableRewardTimer())
                e.AddNotAvailableRewardTimer(60.0f);
    }
};

// Counts game time, so a time stopper holds the lock.
template <class E>
class NotAvailableRewardTimer final : public engine::ecs::ReactiveSystem<E>, public engine::ecs::INamedSystem {
public:
    NotAvailableRewardTimer(const char* name, typename E::ContextType& context, engine::ecs::Trigger trigger,
                            const engine::FrameClock& clock)
        : engine::ecs::ReactiveSystem<E>(context, trigger), name_(name), clock_(clock) {}
    std::string_view name() const override { return name_; }

private:
    const char* name_;
    // Passes over an entity whose timer was taken away after it was collected.
    bool Filter(E e) const override { return e.hasNotAvailableRewardTimer(); }
    void Execute(engine::ecs::EntitySpan<E> entities) override {
        // Writing the value back is what keeps the count going, because the Replace raises the
        // Added trigger again for the next run. With 0.010 left and a frame of 0.016 the result is
        // below zero and the timer is removed, which ends the chain. A frame of 0 writes the same
        // value back, so the count survives a pause and goes on afterwards.
        for (E e : entities) {
            const float left = e.notAvailableRewardTimer().value - clock_.deltaTime();
            if (left <= 0)
                e.RemoveNotAvailableRewardTimer();
            else
                e.ReplaceNotAvailableRewardTimer(left);
        }
    }
    const engine::FrameClock& clock_;
};

}  // namespace

void AddRewardResultSystems(engine::ecs::Feature& list, Contexts& contexts) {
    list.Add<CheckResultRewardReactiveSystem>(contexts);
    list.Add<CheckResultFailedReactiveSystem>(contexts);
}

// Each context gets its starter ahead of its countdown. The names are passed in because one
// template serves three contexts and the rows need telling apart.
RewardNotAvailableTimerSystems::RewardNotAvailableTimerSystems(Contexts& contexts, const engine::FrameClock& clock) {
    Add<StartNotAvailableRewardTimer<UiEntity>>("UIStartNotAvailableRewardTimerReactiveSystem", contexts.ui,
                                                UiMatcher::StartNotAvailableRewardTimer.Added());
    Add<NotAvailableRewardTimer<UiEntity>>("UINotAvailableRewardTimerReactiveSystem", contexts.ui,
                                           UiMatcher::NotAvailableRewardTimer.Added(), clock);
    Add<StartNotAvailableRewardTimer<GameEntity>>("GameStartNotAvailableRewardTimerReactiveSystem", contexts.game,
                                                  GameMatcher::StartNotAvailableRewardTimer.Added());
    Add<NotAvailableRewardTimer<GameEntity>>("GameNotAvailableRewardTimerReactiveSystem", contexts.game,
                                             GameMatcher::NotAvailableRewardTimer.Added(), clock);
    Add<StartNotAvailableRewardTimer<MetaEntity>>("MetaStartNotAvailableRewardTimerReactiveSystem", contexts.meta,
                                                  MetaMatcher::StartNotAvailableRewardTimer.Added());
    Add<NotAvailableRewardTimer<MetaEntity>>("MetaNotAvailableRewardTimerReactiveSystem", contexts.meta,
                                             MetaMatcher::NotAvailableRewardTimer.Added(), clock);
}

// Listens to both edges of the flag, so entering a bonus level and leaving it are handled alike.
ReactionOnTransitionBetweenBonusAndGameReactSystem::ReactionOnTransitionBetweenBonusAndGameReactSystem(
    GameContext& game, AdvContext& adv)
    : ReactiveSystem(game, GameMatcher::BonusLevelLaunch.AddedOrRemoved()), game_(game), adv_(adv) {}

bool ReactionOnTransitionBetweenBonusAndGameReactSystem::Filter(GameEntity) const {
    // The entity does not matter here; changes of the flag before the game has started are
    // ignored.
    return GameStarted(game_);
}

void ReactionOnTransitionBetweenBonusAndGameReactSystem::Execute(GameEntities) {
    AdvEntity rewarded = adv_.advRewardedEntity();
    // The state is replaced with its own value: nothing in it changes, but the write counts as a
    // change and wakes whatever reacts to the advert state. Without a rewarded entity, or before
    // it has a state, there is nothing to repeat.
    if (!rewarded.null() && rewarded.hasAdvState())
        rewarded.ReplaceAdvState(rewarded.advState().value);
}
