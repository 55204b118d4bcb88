/*
 * Runs the ability as entities that move between Expecting, Acting and Reloading, with the time,
 * duration and charges kept beside the state. A tap or the offer moves a ready ability to Acting;
 * AbilityTimeProcessingSystem counts the time down, ends each state and feeds the button. Other
 * rules rarely call one another: they leave request or event entities, or replace a component, and
 * a later system reacts. AbilityEnded links the clock and the resets to the system that gives the
 * hero its timing back and refills the reload, so the order in which the systems are added
 * matters.
 */
#include "game/player/ability/ability_systems.h"

#include <algorithm>
#include <cctype>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "ecs/ecs.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "game/player/ability/abilities_config.h"
#include "game/player/ability/ability_button.h"
#include "game/player/view/player_view.h"

namespace {

using engine::ecs::Matcher;

// The ability entities, and those with a time and charges.
Matcher AbilityMatcher() {
    // The hero carries AbilityType too, for the ability it is in at the moment, so that component
    // alone would match heroes as well; AbilityHolder is found on the ability's own entity.
    return GameMatcher::AllOf({GameMatcher::AbilityHolder, GameMatcher::AbilityStateType, GameMatcher::AbilityType,
                               GameMatcher::AbilityDuration, GameMatcher::AbilityTime});
}
Matcher ChargedMatcher() {
    return GameMatcher::AllOf({GameMatcher::AbilityTime, GameMatcher::AbilityCounter});
}

// Leaves a request instead of touching the buttons; AbilityButtonVisibilityProcessingSystem, added
// after the callers, applies it.
void ShowButtons(UiContext& ui, bool visible) {
    ui.CreateEntity().AddAbilityButtonVisibilityChangeRequest(visible);
}

// Starts Blade Fury on every ready ability whose hero is not in another ability; false when none was ready.
bool StartBladeFury(GameGroup& abilities, const AbilitiesConfig& config) {
    bool started = false;
    for (GameEntity ability : Members(abilities)) {
        if (!ability.hasAbilityCounter() || ability.abilityType().Value != AbilityType::BladeFury ||
            ability.abilityStateType().Value != AbilityStateType::Expecting)
            continue;
        GameEntity holder = ability.abilityHolder().HolderEntity;
        // The hero must already carry an AbilityType of None; one without the component is passed
        // over just like one that is busy.
        if (!holder.alive() || !holder.hasAbilityType() || holder.abilityType().Value != AbilityType::None)
            continue;
        // The hero is marked before the loop goes on, so a second ready ability of the same hero
        // fails the check above and only one fury starts for it.
        holder.ReplaceAbilityType(AbilityType::BladeFury);
        ability.ReplaceAbilityStateType(AbilityStateType::Acting);
        ability.ReplaceAbilityDuration(config.BladeFuryDuration);
        // The time is kept in whole seconds, so a fraction in the duration is dropped here. With
        // 5.0 both are 5 and the fill starts at about 5 / 5, a full button. No charge is taken
        // yet; the clock takes it when the fury ends.
        ability.ReplaceAbilityTime(static_cast<int>(config.BladeFuryDuration));
        started = true;
    }
    return started;
}

// Leaves one reset entity for each level collected. Its value is true, the TimeIsReset that
// AbilityResetSystem reads, so after a level load every ability goes to Reloading whatever state
// it was in.
class AbilityResetingAfterLevelLoadSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AbilityResetingAfterLevelLoadSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Level.Added()), game_(game) {}

private:
    void Execute(GameEntities levels) override {
        for (std::size_t i = 0; i < levels.size(); ++i)
            game_.CreateEntity().AddAbilityResetting(true);
    }
    GameContext& game_;
};

// The button shows when a level loads, the hero is restored, the glider lands or the hero levels up, in play.
class AbilityButtonEnablingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AbilityButtonEnablingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game,
                         {GameMatcher::Level.Added(), GameMatcher::PlayerRestoreInitialState.Added(),
                          GameMatcher::ElytraGiveControlBackToPlayer.Added(), GameMatcher::PlayerLevelUp.Added()}),
          game_(game),
          ui_(ui) {}

private:
    // The question is put to the game, not to the entity collected, so a level that loads before
    // play has started sends no request.
    bool Filter(GameEntity) const override { return GameStarted(game_); }
    void Execute(GameEntities events) override {
        for (std::size_t i = 0; i < events.size(); ++i)
            ShowButtons(ui_, true);
    }
    GameContext& game_;
    UiContext& ui_;
};

// And hides when no enemy is left, the hero dies or the glider takes off.
class AbilityButtonDisablingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AbilityButtonDisablingSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, {GameMatcher::AliveEnemiesCount.Added(), GameMatcher::Death.Added(),
                                GameMatcher::ElytraActive.Added()}),
          ui_(ui) {}

private:
    bool Filter(GameEntity e) const override {
        // The enemy count is collected whenever it is written, so a count going 2, 1, 0 hides the
        // button only at 0. A death counts only when it is the player's.
        return (e.hasAliveEnemiesCount() && e.aliveEnemiesCount().value == 0) || (e.isDeath() && e.isPlayer()) ||
               ElytraStrikeActive(e);
    }
    void Execute(GameEntities events) override {
        for (std::size_t i = 0; i < events.size(); ++i)
            ShowButtons(ui_, false);
    }
    UiContext& ui_;
};

// The very first level gives two charges, ready at once.
class FirstLevelEnablingReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FirstLevelEnablingReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataGameLevelNumber.Added()), charged_(game, ChargedMatcher()) {}

private:
    bool Filter(GameEntity e) const override {
        // Asked of the entity whose number was just written, not of the game's profile.
        return e.hasUserDataGameLevelNumber() && e.userDataGameLevelNumber().value == 0;
    }
    void Execute(GameEntities) override {
        for (GameEntity ability : Members(charged_)) {
            // The state is not touched. A time of 0 is enough: the clock, added later in the list,
            // finds the reload over and moves the ability to Expecting.
            ability.ReplaceAbilityTime(0);
            ability.ReplaceAbilityCounter(2);
        }
    }
    GameGroup charged_;
};

// Applies the show and hide requests to every button, and uses the same moment to lift the lock
// once the hero is past level 1.
class AbilityButtonVisibilityProcessingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    AbilityButtonVisibilityProcessingSystem(UiContext& ui, GameContext& game)
        : ReactiveSystem(ui, UiMatcher::AbilityButtonVisibilityChangeRequest.Added()),
          game_(game),
          buttons_(ui, UiMatcher::AbilityButton) {}

private:
    bool Filter(UiEntity e) const override { return e.hasAbilityButtonVisibilityChangeRequest(); }
    void Execute(UiEntities requests) override {
        const bool unlocked = HeroLevel(game_) > 1;
        for (UiEntity request : requests) {
            for (UiEntity button : Members(buttons_)) {
                // With several requests in one batch, the last one handled decides whether the
                // button shows.
                button.ReplaceSetActive(request.abilityButtonVisibilityChangeRequest().IsVisible);
                // The flag goes up on a hide request too, and this rule never takes it down, so an
                // unlocked button stays unlocked here.
                if (unlocked)
                    button.isAbilityRequiredLevelReached(true);
            }
        }
    }
    GameContext& game_;
    UiGroup buttons_;
};

// A paid advert resets the time and adds three charges, shown as "+3".
class AbilityResetTimerToZeroAfterAdsReactiveSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    AbilityResetTimerToZeroAfterAdsReactiveSystem(UiContext& ui, GameContext& game)
        : ReactiveSystem(ui, UiMatcher::AbilityReloadAfterAds.Added()),
          charged_(game, ChargedMatcher()),
          buttons_(ui, UiMatcher::AllOf({UiMatcher::AbilityButton, UiMatcher::AbilityNumberOfUses})) {}

private:
    void Execute(UiEntities) override {
        for (GameEntity ability : Members(charged_)) {
            // A time of 0 means that the current state is over: a reload becomes Expecting on the
            // clock's next pass, and a fury in progress ends.
            ability.ReplaceAbilityTime(0);
            // An ability that had run out goes from 0 to 3 here, which also brings it back under
            // the clock, as the clock skips abilities without charges.
            ability.ReplaceAbilityCounter(ability.abilityCounter().Value + 3);
        }
        // False selects the "+3" text. The group asks for AbilityNumberOfUses, which the clock
        // writes, so a button the clock has not yet reached gets no pop-up.
        for (UiEntity button : Members(buttons_))
            button.ReplaceAbilityCounterPopUpAfterPlayerLvLUp(false);
    }
    GameGroup charged_;
    UiGroup buttons_;
};

// Each level-up adds a charge; reaching level 2 sets exactly two.
class AbilityCounterAddedAfterLevelUpReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AbilityCounterAddedAfterLevelUpReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerLevelUp.Added()), charged_(game, ChargedMatcher()) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUserDataPlayerLevel(); }
    void Execute(GameEntities profiles) override {
        for (GameEntity profile : profiles)
            for (GameEntity ability : Members(charged_)) {
                // Level 2 overwrites whatever was there: 7 charges become 2. Level 3 then turns 2
                // into 3.
                if (profile.userDataPlayerLevel().value == 2)
                    ability.ReplaceAbilityCounter(2);
                else
                    ability.ReplaceAbilityCounter(ability.abilityCounter().Value + 1);
                // The save is asked for here because the clock skips an idle ability before its
                // own check for changes, and would miss the new count.
                ability.systemTriggerSaveData(true);
            }
    }
    GameGroup charged_;
};

// Shows the "+1" for a level-up. The charge itself is added on PlayerLevelUp; the pop-up waits for
// PlayerLevelUpAnimationTimerEnd, so the two need not fall on the same frame.
class AbilityCounterPopUpAfterLevelUpScreenReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AbilityCounterPopUpAfterLevelUpScreenReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::PlayerLevelUpAnimationTimerEnd.Added()),
          buttons_(ui, UiMatcher::AllOf({UiMatcher::AbilityButton, UiMatcher::AbilityNumberOfUses})) {}

private:
    void Execute(GameEntities) override {
        for (UiEntity button : Members(buttons_))
            button.ReplaceAbilityCounterPopUpAfterPlayerLvLUp(true);
    }
    UiGroup buttons_;
};

// The ability's clock: whole seconds off its time, the button's fill and charges, the state's end.
class AbilityTimeProcessingSystem final : public engine::ecs::IExecuteSystem {
public:
    AbilityTimeProcessingSystem(GameContext& game, UiContext& ui, engine::World& world)
        : game_(game),
          world_(world),
          abilities_(game, AbilityMatcher()),
          buttons_(ui, UiMatcher::AbilityReloadPercentage) {}

    void Execute() override {
        const float dt = world_.service<engine::FrameClock>().deltaTime();
        for (GameEntity ability : Members(abilities_)) {
            GameEntity reward = game_.bladeFuryRewardGroupEntity();
            const int charges = ability.hasAbilityCounter() ? ability.abilityCounter().Value : 0;
            // A skipped ability keeps its state and time, and its button gets no new values. After
            // the last charge the ability therefore rests in Reloading until a rule gives it
            // charges.
            if (charges == 0 || Idle(ability)) {
                // An ability without charges cannot be started, so the offer must not treat it as ready.
                if (charges == 0 && reward.alive())
                    reward.isAbilityTimerIsReady(false);
                continue;
            }
            const int time = ability.abilityTime().Value;
            // The stored time only moves in whole seconds, so this is that time less one frame.
            // The floor makes it exactly 0 when the time has run out, which the comparison with
            // 0.0f below depends on.
            const float remaining = std::max(0.0f, static_cast<float>(time) - dt);
            sec_ += dt;
            // The part above a second is carried over, not thrown away. Frames of 0.4 add up to
            // 0.4, 0.8 and 1.2; the third takes a second off and leaves 0.2. One pass takes at
            // most one second from an ability, so the rest of a very long frame is worked off on
            // the following passes.
            if (sec_ > 1.0f) {
                if (time > 0)
                    ability.ReplaceAbilityTime(time - 1);
                sec_ -= 1.0f;
            }
            // The state is read before the changes below, so the fill of this pass still belongs
            // to the state that is ending: 0 for a finished fury, 1 for a finished reload.
            const AbilityStateType state = ability.abilityStateType().Value;
            const float duration = ability.abilityDuration().Value;
            float fill = 1.0f;
            // With a duration of 5 and 4 seconds left, a fury shows about 4 / 5 = 0.8. With a
            // duration of 10 and 4 seconds left, a reload shows about 1 - 4 / 10 = 0.6. Expecting
            // stays at 1, and the checks on the duration avoid dividing by zero.
            if (state == AbilityStateType::Acting)
                fill = duration > 0 ? remaining / duration : 0.0f;
            else if (state == AbilityStateType::Reloading)
                fill = duration > 0 ? 1.0f - remaining / duration : 1.0f;
            if (remaining == 0.0f) {
                if (state == AbilityStateType::Reloading) {
                    ability.ReplaceAbilityStateType(AbilityStateType::Expecting);
                } else if (state == AbilityStateType::Acting) {
                    // This wakes BladeFuryAbilityEndReactingSystem, which is added after the
                    // clock. In play it must refill the time before the next pass, or that pass
                    // would find a reload with no time left and make the ability ready at once.
                    ability.ReplaceAbilityEnded(true);
                    ability.ReplaceAbilityStateType(AbilityStateType::Reloading);
                    // The charge is paid when the fury runs out. A fury cut short by
                    // AbilityResetSystem does not come through here and keeps its charge.
                    ability.ReplaceAbilityCounter(ability.abilityCounter().Value - 1);
                    GameEntity holder = ability.abilityHolder().HolderEntity;
                    // Back to None, without which StartBladeFury would refuse this hero from now
                    // on.
                    if (holder.alive())
                        holder.ReplaceAbilityType(AbilityType::None);
                }
            }
            // The state and the charges are read again after the changes above, so the offer turns
            // ready on the same pass that ends the reload, and not ready on the pass that spends
            // the last charge.
            if (reward.alive())
                reward.isAbilityTimerIsReady(remaining == 0.0f &&
                                             ability.abilityStateType().Value == AbilityStateType::Expecting &&
                                             ability.abilityCounter().Value > 0);
            // This comes after the charge is taken, so the button is told of 0 charges before the
            // clock starts skipping the ability.
            for (UiEntity button : Members(buttons_)) {
                button.ReplaceAbilityReloadPercentage(fill);
                button.ReplaceAbilityNumberOfUses(ability.abilityCounter().Value);
            }
            if (ChangedSinceSaved(ability))
                ability.systemTriggerSaveData(true);
        }
    }

private:
    // The saved part of an ability, its time and its charges, as this rule last asked for it to be written.
    struct Saved {
        GameEntity ability;
        int time = 0;
        int charges = 0;
    };

    // True, and remembered as written, when the ability's saved part differs from what this rule last asked to be
    // written, whichever rule changed it: the record is the same as long as the seconds and the charges stay, so
    // it is not written again on each frame between two ticks of the clock.
    bool ChangedSinceSaved(GameEntity ability) {
        // An ability seen for the first time has no entry to compare with and is reported as
        // changed.
        const Saved now{ability, ability.abilityTime().Value,
                        ability.hasAbilityCounter() ? ability.abilityCounter().Value : 0};
        for (Saved& last : saved_)
            if (last.ability == ability) {
                if (last.time == now.time && last.charges == now.charges)
                    return false;
                last = now;
                return true;
            }
        // Dead abilities are dropped only when a new one is about to be remembered, which is
        // enough to keep the list from growing with every ability ever made.
        std::erase_if(saved_, [](const Saved& last) { return !last.ability.alive(); });
        saved_.push_back(now);
        return true;
    }

    // Stopped only when the hero has no life left, play has not started and the hero is past level 1.
    bool Idle(GameEntity ability) {
        GameEntity holder = ability.abilityHolder().HolderEntity;
        const bool noLife = !holder.alive() || !holder.hasHealth() || holder.health().value <= 0;
        const bool pastFirst = HeroLevel(game_) > 1;
        return noLife && !GameStarted(game_) && pastFirst;
    }

    GameContext& game_;
    engine::World& world_;
    GameGroup abilities_;
    UiGroup buttons_;
    float sec_ = 0.0f;
    std::vector<Saved> saved_;
};

// Takes abilities out of whatever they were doing and frees their heroes. The reset's flag and the
// current state decide whether an ability starts a new reload or becomes ready.
class AbilityResetSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit AbilityResetSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AbilityResetting.Added()), abilities_(game, AbilityMatcher()) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAbilityResetting(); }
    void Execute(GameEntities resets) override {
        for (GameEntity reset : resets)
            for (GameEntity ability : Members(abilities_)) {
                GameEntity holder = ability.abilityHolder().HolderEntity;
                if (holder.alive())
                    holder.ReplaceAbilityType(AbilityType::None);
                const AbilityStateType state = ability.abilityStateType().Value;
                // Only an ability that is already Reloading, under a reset whose flag is false,
                // goes straight to Expecting; in the other cases shown here it starts to reload.
                const bool fresh = reset.abilityResetting().TimeIsReset || state == AbilityStateType::Acting ||
                                   state == AbilityStateType::Expecting;
                ability.ReplaceAbilityStateType(fresh ? AbilityStateType::Reloading : AbilityStateType::Expecting);
                // Written with false as well: the end system reacts to either value and gives the
                // hero its timing and facing back, but refills the reload only on true.
                ability.ReplaceAbilityEnded(fresh);
            }
    }
    GameGroup abilities_;
};

// The bonus levels' tutorial shows the button with its own look and the ability ready.
class AbilityButtonTutorAnimationHandlingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    AbilityButtonTutorAnimationHandlingSystem(UiContext& ui, GameContext& game)
        : ReactiveSystem(ui, UiMatcher::AbilityButtonTutorAnimationChangeRequest.Added()),
          buttons_(ui, UiMatcher::AllOf({UiMatcher::AbilityButton, UiMatcher::AbilityButtonAnimationSettings,
                                         UiMatcher::AbilityButtonCirclesScale})),
          timed_(game, GameMatcher::AbilityTime) {}

private:
    // The request's value is read in Execute, so a request that has lost its component by then has
    // to be dropped here.
    bool Filter(UiEntity e) const override { return e.hasAbilityButtonTutorAnimationChangeRequest(); }
    void Execute(UiEntities requests) override {
        for (UiEntity request : requests) {
            const bool tutorial = request.abilityButtonTutorAnimationChangeRequest().Value;
            for (UiEntity button : Members(buttons_)) {
                if (tutorial) {
                    // In order: the three circles' end scales, their scale time, the fade's end
                    // and time, the tap circle's end scale and time, and the interval. Against the
                    // button's default fields, the tap circle goes to 1.0 in 0.3 seconds and the
                    // circles start 0.2 seconds apart instead of 0.4.
                    button.ReplaceAbilityButtonAnimationSettings(0.5f, 0.75f, 0.9f, 1.0f, 0.1f, 1.1f, 1.0f, 0.3f, 0.2f);
                    button.ReplaceAbilityButtonCirclesScale(1.0f);
                } else {
                    // The tutorial's values are not undone here. The button answers this request
                    // by writing its own bound settings back, so this system need not know them.
                    button.isAbilityButtonSettingsResetRequest(true);
                }
            }
            // Any entity with an AbilityTime is meant, whatever its ability. The clock then finds
            // no time left and makes a reloading one ready.
            if (tutorial)
                for (GameEntity ability : Members(timed_))
                    ability.ReplaceAbilityTime(0);
        }
    }
    UiGroup buttons_;
    GameGroup timed_;
};

// Turns each level reset into an AbilityLoadingEvent, the signal on which
// BladeFuryAbilityReloadingSystem sets the ability up again.
class BladeFuryAbilityLevelLoadingReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BladeFuryAbilityLevelLoadingReactingSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LevelResetEvent.Added()), game_(game) {}

private:
    void Execute(GameEntities events) override {
        for (std::size_t i = 0; i < events.size(); ++i)
            game_.CreateEntity().isAbilityLoadingEvent(true);
    }
    GameContext& game_;
};

// Gives the same signal for a tap on the start button. That tap lives among the input entities, so
// it needs a collector of its own.
class BladeFuryAbilityLoadingEventCreationSystem final : public engine::ecs::ReactiveSystem<InputEntity> {
public:
    BladeFuryAbilityLoadingEventCreationSystem(InputContext& input, GameContext& game)
        : ReactiveSystem(input, InputMatcher::ButtonStartGame.Added()), game_(game) {}

private:
    void Execute(InputEntities taps) override {
        for (std::size_t i = 0; i < taps.size(); ++i)
            game_.CreateEntity().isAbilityLoadingEvent(true);
    }
    GameContext& game_;
};

// A new button: each living hero gets its Blade Fury, read back from its record, and the button's tap starts it.
class BladeFuryAbilityButtonInitializationSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    BladeFuryAbilityButtonInitializationSystem(UiContext& ui, GameContext& game, AnalyticContext& analytic,
                                               const AbilitiesConfig& config)
        : ReactiveSystem(ui, UiMatcher::AbilityButton.Added()),
          game_(game),
          analytic_(analytic),
          config_(config),
          heroes_(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::Unit, GameMatcher::Alive})),
          abilities_(game, GameMatcher::AllOf({GameMatcher::AbilityHolder, GameMatcher::AbilityStateType,
                                               GameMatcher::AbilityType, GameMatcher::AbilityDuration,
                                               GameMatcher::AbilityTime, GameMatcher::AbilityCounter})) {}

private:
    // The component may outlive the view it refers to, so the reference is tested too; Execute
    // uses the view without another check.
    bool Filter(UiEntity e) const override { return e.hasAbilityButton() && e.abilityButton().Value; }

    void Execute(UiEntities buttons) override {
        for (UiEntity button : buttons) {
            for (GameEntity hero : Members(heroes_)) {
                // The hero needs this component before its first fury, because StartBladeFury
                // passes over a hero without it.
                hero.ReplaceAbilityType(AbilityType::None);
                GameEntity ability = game_.CreateEntity();
                ability.AddAbilityHolder(hero);
                ability.AddDataKey("bladeFury");
                ability.AddAbilityStateType(AbilityStateType::Reloading);
                ability.AddAbilityType(AbilityType::BladeFury);
                // The duration and the time start equal, so the fill begins near 1 - 10 / 10 = 0
                // with the default reload of 10. These values stand until the stored ones are read
                // back.
                ability.AddAbilityDuration(static_cast<float>(config_.BladeFuryReloadTime));
                ability.AddAbilityTime(config_.BladeFuryReloadTime);
                ability.AddAbilityCounter(config_.BladeFuryCounter);
                ability.systemTriggerLoadData(true);
            }
            AbilityButton* view = button.abilityButton().Value.get();
            if (view->Button) {
                const std::string name = AbilityAnalyticsName(view->AbilityType);
                // The handler keeps a pointer to this system, so the system must live as long as
                // the button can be tapped. The name is copied, since the local is gone by then.
                view->Button->onClick.push_back([this, name] { OnTap(name); });
            }
        }
    }

    void OnTap(const std::string& typeName) {
        // A tap while the ability reloads, or while the hero is busy, starts nothing and must not
        // be reported as a use.
        if (!StartBladeFury(abilities_, config_))
            return;
        AnalyticEntity report = analytic_.CreateEntity();
        report.isAbilityButtonUsedAnalyticEvent(true);
        report.AddAbilityButtonType(typeName);
        report.AddAbilityButtonDuration(config_.BladeFuryDuration);
    }

    GameContext& game_;
    AnalyticContext& analytic_;
    const AbilitiesConfig& config_;
    GameGroup heroes_;
    GameGroup abilities_;
};

// A tap to start or a restarted level reloads the ability; its stored time and charges come back after.
class BladeFuryAbilityReloadingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BladeFuryAbilityReloadingSystem(GameContext& game, const AbilitiesConfig& config)
        : ReactiveSystem(game, GameMatcher::AbilityLoadingEvent.Added()),
          config_(config),
          abilities_(game, AbilityMatcher()) {}

private:
    void Execute(GameEntities events) override {
        for (std::size_t i = 0; i < events.size(); ++i)
            for (GameEntity ability : Members(abilities_)) {
                // AbilityMatcher takes abilities of every type, while the numbers below are Blade
                // Fury's alone.
                if (ability.abilityType().Value != AbilityType::BladeFury)
                    continue;
                ability.ReplaceAbilityStateType(AbilityStateType::Reloading);
                ability.ReplaceAbilityTime(config_.BladeFuryReloadTime);
                ability.ReplaceAbilityCounter(config_.BladeFuryCounter);
                ability.ReplaceAbilityDuration(static_cast<float>(config_.BladeFuryReloadTime));
                // The load is asked for after the configured values are in place, so they serve
                // only until the record is read. A stored time of 4 against the duration of 10
                // then shows a fill of about 0.6.
                ability.systemTriggerLoadData(true);
            }
    }
    const AbilitiesConfig& config_;
    GameGroup abilities_;
};

// In the fury the hero keeps its facing and strikes without charge or recharge.
class BladeFuryAbilityStartReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BladeFuryAbilityStartReactingSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AbilityStateType.Added()) {}

private:
    // A change to any state is collected, so the state is checked to let only the start of a fury
    // through.
    bool Filter(GameEntity e) const override {
        return e.hasAbilityStateType() && e.abilityStateType().Value == AbilityStateType::Acting &&
               e.hasAbilityType() && e.abilityType().Value == AbilityType::BladeFury && e.hasAbilityHolder();
    }
    void Execute(GameEntities abilities) override {
        for (GameEntity ability : abilities) {
            GameEntity holder = ability.abilityHolder().HolderEntity;
            if (!holder.alive())
                continue;
            // These changes stay on the hero until BladeFuryAbilityEndReactingSystem undoes them
            // on AbilityEnded; a change to what is set here needs its counterpart there.
            holder.isLockedRotation(true);
            holder.ReplaceAttackRecharge(0.0f);
            holder.ReplaceAttackDuration(0.0f);
        }
    }
};

// The offer's start, when the ability is ready: the same start as a tap, without its report.
class BladeFuryAbilityStartAfterClickUiElementReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BladeFuryAbilityStartAfterClickUiElementReactiveSystem(GameContext& game, const AbilitiesConfig& config)
        : ReactiveSystem(game, GameMatcher::AbilityStartAfterClickUiElement.Added()),
          config_(config),
          abilities_(game, GameMatcher::AllOf({GameMatcher::AbilityHolder, GameMatcher::AbilityStateType,
                                               GameMatcher::AbilityType, GameMatcher::AbilityDuration,
                                               GameMatcher::AbilityTime, GameMatcher::AbilityCounter})) {}

private:
    void Execute(GameEntities) override { StartBladeFury(abilities_, config_); }
    const AbilitiesConfig& config_;
    GameGroup abilities_;
};

// The fury ends: the hero's own timing and free facing come back whenever it ends; the reload is refilled in play.
class BladeFuryAbilityEndReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BladeFuryAbilityEndReactingSystem(GameContext& game, const AbilitiesConfig& config)
        : ReactiveSystem(game, GameMatcher::AbilityEnded.Added()), game_(game), config_(config) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasAbilityEnded() && e.hasAbilityType() && e.abilityType().Value == AbilityType::BladeFury &&
               e.hasAbilityHolder();
    }
    void Execute(GameEntities abilities) override {
        for (GameEntity ability : abilities) {
            GameEntity holder = ability.abilityHolder().HolderEntity;
            // The normal timing is read from the player's view, so a hero whose view is gone is
            // left as it is. The reload below is still refilled.
            if (holder.alive() && holder.hasPlayerView() && holder.playerView().value) {
                const PlayerCombatProperties& p = holder.playerView().value->CombatProperties();
                holder.ReplaceAttackRecharge(p.attackRate);
                holder.ReplaceAttackDuration(p.attackDuration);
                holder.isLockedRotation(false);
            }
            // After a fury the time is 0 and the duration still the fury's 5. Both have to change
            // together: a time of 10 against a duration of 5 would give a fill of 1 - 10 / 5 = -1.
            // Outside play neither is refilled.
            if (ability.abilityEnded().TimeIsReset && GameStarted(game_)) {
                ability.ReplaceAbilityTime(config_.BladeFuryReloadTime);
                ability.ReplaceAbilityDuration(static_cast<float>(config_.BladeFuryReloadTime));
            }
        }
    }
    GameContext& game_;
    const AbilitiesConfig& config_;
};

// Blade Fury's own rules, the last of the abilities' list.
class BladeFuryAbilitySystems final : public engine::ecs::Feature {
public:
    // The two systems that create AbilityLoadingEvent are added ahead of the one that reacts to
    // it, so a reset or a start tap can take effect in the same pass.
    BladeFuryAbilitySystems(Contexts& contexts, const AbilitiesConfig& config) {
        Add<BladeFuryAbilityLevelLoadingReactingSystem>(contexts.game);
        Add<BladeFuryAbilityLoadingEventCreationSystem>(contexts.input, contexts.game);
        Add<BladeFuryAbilityButtonInitializationSystem>(contexts.ui, contexts.game, contexts.analytic, config);
        Add<BladeFuryAbilityReloadingSystem>(contexts.game, config);
        Add<BladeFuryAbilityStartReactingSystem>(contexts.game);
        Add<BladeFuryAbilityStartAfterClickUiElementReactiveSystem>(contexts.game, config);
        Add<BladeFuryAbilityEndReactingSystem>(contexts.game, config);
    }
};

}  // namespace

// Gives the ability's name in lower case with underscores: "BladeFury" grows to "_blade_fury" and
// comes back as "blade_fury". Every type other than Blade Fury gives "none".
std::string AbilityAnalyticsName(AbilityType type) {
    const std::string name = type == AbilityType::BladeFury ? "BladeFury" : "None";
    std::string out;
    for (char c : name) {
        // The cast matters because isupper and tolower are undefined for a negative char.
        if (std::isupper(static_cast<unsigned char>(c)))
            out += '_';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The first letter is a capital, so the text always begins with an underscore to cut off. The
    // empty case is kept apart because substr(1) on an empty string throws.
    return out.empty() ? out : out.substr(1);
}

// The order carries data along the list. Rules that create requests come before those that apply
// them, as with the visibility and reset entities. Rules that change time and charges mostly come
// before the clock, so it sees their values in the same pass. Blade Fury's systems follow the
// clock, because their end rule must refill the reload before the clock runs again.
AbilitySystems::AbilitySystems(Contexts& contexts, engine::World& world, const AbilitiesConfig& config) {
    Add<AbilityResetingAfterLevelLoadSystem>(contexts.game);
    Add<AbilityButtonEnablingSystem>(contexts.game, contexts.ui);
    Add<AbilityButtonDisablingSystem>(contexts.game, contexts.ui);
    Add<FirstLevelEnablingReactiveSystem>(contexts.game);
    Add<AbilityButtonVisibilityProcessingSystem>(contexts.ui, contexts.game);
    Add<AbilityResetTimerToZeroAfterAdsReactiveSystem>(contexts.ui, contexts.game);
    Add<AbilityCounterAddedAfterLevelUpReactiveSystem>(contexts.game);
    Add<AbilityCounterPopUpAfterLevelUpScreenReactiveSystem>(contexts.game, contexts.ui);
    Add<AbilityTimeProcessingSystem>(contexts.game, contexts.ui, world);
    Add<AbilityResetSystem>(contexts.game);
    Add<AbilityButtonTutorAnimationHandlingSystem>(contexts.ui, contexts.game);
    Add<BladeFuryAbilitySystems>(contexts, config);
}
