/*
 * Runs the speed effect from the opened chest to its end as a chain of reactions. The remaining
 * time sits on the chest, the speed factor on the hero, and the widget mirrors them on screen.
 * Opening a chest sets timer and factor; the factor's coming or going switches the hero's
 * SpeedEffect value; the timer counts itself down and marks the chest used, which clears timer,
 * factor and widget. Loading the next level marks running chests used and so joins the same
 * ending.
 */
#include "game/player/effects/player_effect_systems.h"

#include "core/common/current_game.h"
#include "ecs/ecs.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"

namespace {

// Accepts a dead widget, since callers pass on FirstMember's result untested. The timer has its
// own test because the widget can be active before the first count-down write.
void WidgetOff(UiEntity widget) {
    if (!widget.alive())
        return;
    widget.ReplaceUIBuffActive(false);
    if (widget.hasUIBuffTimer())
        widget.RemoveUIBuffTimer();
}

class PlayerSpeedEffectApplyReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerSpeedEffectApplyReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::SpeedEffectOpen.Added()),
          heroes_(game, GameMatcher::Player),
          widgets_(ui, UiMatcher::SpeedEffectUI) {}

private:
    bool Filter(GameEntity e) const override { return e.hasSpeedEffectTime() && e.hasSpeedEffectFactor(); }
    void Execute(GameEntities chests) override {
        GameEntity hero = FirstMember(heroes_);
        UiEntity widget = FirstMember(widgets_);
        for (GameEntity chest : chests) {
            // The count starts from the chest's full time. The factor below is replaced, not added
            // up, so with two chests in one batch the later one's factor stands.
            chest.ReplaceSpeedEffectTimer(chest.speedEffectTime().value);
            if (hero.alive()) {
                hero.ReplacePlayerHaveSpeedEffect(chest.speedEffectFactor().value);
                hero.systemTriggerSaveData(true);
            }
            if (widget.alive())
                widget.ReplaceUIBuffActive(true);
        }
    }
    GameGroup heroes_;
    UiGroup widgets_;
};

// The pig comes and goes with the factor.
class PlayerHaveSpeedFactorReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerHaveSpeedFactorReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerHaveSpeedEffect.AddedOrRemoved()) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayer(); }
    void Execute(GameEntities heroes) override {
        // Adding and removing the factor both lead here, so the value comes from the hero's
        // present state, not from the kind of trigger.
        for (GameEntity hero : heroes)
            hero.ReplaceSpeedEffect(hero.hasPlayerHaveSpeedEffect());
    }
};

// Replacing the timer raises this system's own trigger again, and that keeps the count going from
// pass to pass.
class PlayerSpeedTimerReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerSpeedTimerReactiveSystem(GameContext& game, UiContext& ui, engine::World& world)
        : ReactiveSystem(game, GameMatcher::SpeedEffectTimer.Added()),
          world_(world),
          widgets_(ui, UiMatcher::SpeedEffectUI) {}

private:
    bool Filter(GameEntity e) const override { return e.hasSpeedEffectTime(); }
    void Execute(GameEntities chests) override {
        UiEntity widget = FirstMember(widgets_);
        const float dt = world_.service<engine::FrameClock>().deltaTime();
        for (GameEntity chest : chests) {
            // The last write can queue a chest once more after its timer has been removed, so the
            // timer is tested before it is read.
            if (!chest.hasSpeedEffectTimer())
                return;
            // With 0.01 s left and a frame of 0.02 s this gives -0.01, which is stored and sent to
            // the widget before the chest is marked used.
            const float left = chest.speedEffectTimer().value - dt;
            chest.ReplaceSpeedEffectTimer(left);
            chest.systemTriggerSaveData(true);
            if (widget.alive()) {
                widget.ReplaceUIBuffTimer(left);
                // Turns on a widget that is still off while a timer runs; the test spares a write
                // on the other passes.
                if (!widget.hasUIBuffActive() || !widget.uIBuffActive().value)
                    widget.ReplaceUIBuffActive(true);
            }
            if (left <= 0)
                chest.isSpeedEffectUsed(true);
        }
    }
    engine::World& world_;
    UiGroup widgets_;
};

class PlayerUsedSpeedEffectReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerUsedSpeedEffectReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::SpeedEffectUsed.Added()),
          heroes_(game, GameMatcher::Player),
          widgets_(ui, UiMatcher::SpeedEffectUI) {}

private:
    void Execute(GameEntities chests) override {
        GameEntity hero = FirstMember(heroes_);
        UiEntity widget = FirstMember(widgets_);
        for (GameEntity chest : chests) {
            if (chest.hasSpeedEffectTimer())
                chest.RemoveSpeedEffectTimer();
            if (hero.alive()) {
                // The factor may be gone already, taken by the level reset or by an earlier chest
                // of the same batch.
                if (hero.hasPlayerHaveSpeedEffect())
                    hero.RemovePlayerHaveSpeedEffect();
                hero.systemTriggerSaveData(true);
            }
            WidgetOff(widget);
        }
    }
    GameGroup heroes_;
    UiGroup widgets_;
};

// The next level ends the effect; back on a main level it ends even when its chest is gone with the bonus level.
class ResetSpeedEffectAfterFinishLevelReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ResetSpeedEffectAfterFinishLevelReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::LoadNextGameLevel.Added()),
          game_(game),
          chests_(game, GameMatcher::AllOf({GameMatcher::SpeedEffectTimer, GameMatcher::SpeedEffectFactor})),
          heroes_(game, GameMatcher::Player),
          widgets_(ui, UiMatcher::SpeedEffectUI) {}

private:
    void Execute(GameEntities) override {
        // Marking is enough for a chest still present: PlayerUsedSpeedEffectReactiveSystem reacts
        // to it and does the clearing.
        for (GameEntity chest : Members(chests_))
            chest.isSpeedEffectUsed(true);
        const bool mainLevel = LevelTypeOf(game_) == LevelType::Main;
        GameEntity hero = FirstMember(heroes_);
        if (!mainLevel || !hero.alive() || !hero.hasPlayerHaveSpeedEffect())
            return;
        hero.RemovePlayerHaveSpeedEffect();
        hero.systemTriggerSaveData(true);
        WidgetOff(FirstMember(widgets_));
    }
    GameContext& game_;
    GameGroup chests_;
    GameGroup heroes_;
    UiGroup widgets_;
};

class PlayerSpeedSystems final : public engine::ecs::Feature {
public:
    // The order follows the effect: the factor set by the first system reaches the second, and the
    // timer system's mark reaches the one that clears up after it.
    PlayerSpeedSystems(Contexts& contexts, engine::World& world) {
        Add<PlayerSpeedEffectApplyReactiveSystem>(contexts.game, contexts.ui);
        Add<PlayerHaveSpeedFactorReactiveSystem>(contexts.game);
        Add<PlayerSpeedTimerReactiveSystem>(contexts.game, contexts.ui, world);
        Add<PlayerUsedSpeedEffectReactiveSystem>(contexts.game, contexts.ui);
        Add<ResetSpeedEffectAfterFinishLevelReactiveSystem>(contexts.game, contexts.ui);
    }
};

}  // namespace

PlayerEffectSystems::PlayerEffectSystems(Contexts& contexts, engine::World& world) {
    Add<PlayerSpeedSystems>(contexts, world);
}
