#include "ui/hud/attack_pad_systems.h"

#include "core/common/current_game.h"
#include "engine/ecs/members.h"
#include "engine/ecs/rule.h"

namespace {

using engine::ecs::Matcher;
using engine::ecs::Rule;

// A tap on the pad starts one battle, however many taps the frame gathered.
class UIAttackPadActionReactSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    UIAttackPadActionReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::UIAttackPadAction.Added()), game_(game) {}

private:
    bool Filter(UiEntity e) const override { return e.isUIAttackPad(); }
    void Execute(UiEntities) override { game_.CreateEntity().isBattleStart(true); }
    GameContext& game_;
};

// Stepping onto the start point offers the battle while both sides have someone alive.
class UIAttackPadShowReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UIAttackPadShowReactSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::PlayerInsideStartAttackPoint.Added()),
          game_(game),
          pads_(ui, Matcher(UiMatcher::UIAttackPad).NoneOf({UiMatcher::CombatMode, UiMatcher::UIAttackPadShowBlock})) {}

private:
    bool Filter(GameEntity e) const override { return e.isStartAttackPoint(); }
    void Execute(GameEntities) override {
        GameEntity current = game_.currentGameEntity();
        if (current.null() || !current.hasAliveEnemiesCount())
            return;
        const bool battle = current.hasAliveBotsCount() && current.aliveBotsCount().value > 0 && EnemiesLeft(game_);
        for (UiEntity pad : Members(pads_))
            pad.isUIAttackPadShow(battle);
    }
    GameContext& game_;
    UiGroup pads_;
};

// A TNT or elytra strike hides the pad while it plays and offers it again afterwards, to a hero on the point.
class UIAttackPadAnimationTntAndElitraReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UIAttackPadAnimationTntAndElitraReactiveSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, std::vector<engine::ecs::Trigger>{GameMatcher::LaunchAnimationPlaying.AddedOrRemoved(),
                                                                 GameMatcher::ElitraAnimationPlaying.AddedOrRemoved()}),
          game_(game),
          startPoints_(game, GameMatcher::StartAttackPoint),
          pads_(ui, UiMatcher::UIAttackPad) {}

private:
    void Execute(GameEntities entities) override {
        // A level without a start point has no pad to offer.
        GameEntity point = FirstMember(startPoints_);
        if (point.null() || !point.isPlayerInsideDetectionArea())
            return;
        const bool enemies = EnemiesLeft(game_);
        for (GameEntity e : entities)
            for (UiEntity pad : Members(pads_)) {
                if (e.isLaunchAnimationPlaying() || e.isElitraAnimationPlaying())
                    pad.isUIAttackPadHide(true);
                else if (enemies)
                    pad.isUIAttackPadShow(true);
            }
    }
    GameContext& game_;
    GameGroup startPoints_;
    UiGroup pads_;
};

}  // namespace

UIAttackPadSystems::UIAttackPadSystems(GameContext& game, UiContext& ui) {
    Add<UIAttackPadActionReactSystem>(game, ui);
    Add<UIAttackPadShowReactSystem>(game, ui);
    // Leaving the start point, or the last enemy falling, hides every pad.
    const auto hidePads = [pads = UiGroup(ui, UiMatcher::UIAttackPad)](GameEntities) {
        for (UiEntity pad : Members(pads))
            pad.isUIAttackPadHide(true);
    };
    Add<Rule<GameEntity>>(
        "UIAttackPadHideReactSystem", game, GameMatcher::PlayerLeftStartAttackPoint.Added(),
        [](GameEntity e) { return e.isStartAttackPoint(); }, hidePads);
    Add<Rule<GameEntity>>(
        "UIAttackPadEnemyAliveCountReactiveSystem", game, GameMatcher::AliveEnemiesCount.Added(),
        [](GameEntity e) { return e.hasAliveEnemiesCount() && e.aliveEnemiesCount().value == 0; }, hidePads);
    Add<UIAttackPadAnimationTntAndElitraReactiveSystem>(game, ui);
}
