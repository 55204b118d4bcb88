/*
 * Assembles the base's systems and holds the small ones that tie the base view and the start
 * attack pad to the entity context. At initialization the base view in the world receives a fresh
 * entity, and the view makes the others from there. Afterwards the pad systems react to component
 * changes: the hero entering or leaving, the first bot appearing, and wait points filling up. They
 * share no fields and communicate only through components on the pad and wait point entities.
 */
#include "game/base/base_systems.h"

#include "game/levels/bonus/level_change_portal.h"
#include "game/levels/tutorial/base_arrow_systems.h"

#include "core/common/level_profile.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "game/base/base_view.h"
#include "game/base/zones/general_systems.h"

namespace {

class BaseInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    BaseInitializeSystem(GameContext& game, engine::World& world) : game_(game), world_(world) {}
    void Initialize() override {
        // A world without a base view is left alone, and no entity is created for it.
        if (BaseView* view = world_.FindBehaviour<BaseView>())
            view->Init(game_.CreateEntity());
    }

private:
    GameContext& game_;
    engine::World& world_;
};

class PlayerInsideStartAttackPointReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    // Listens to both adding and removing, since leaving the area has to reach Execute as well as
    // entering it.
    explicit PlayerInsideStartAttackPointReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.AddedOrRemoved()) {}

private:
    bool Filter(GameEntity e) const override { return e.isStartAttackPoint(); }
    void Execute(GameEntities pads) override {
        for (GameEntity pad : pads) {
            // The two marks are always written as opposites, so after either change exactly one of
            // them is set on the pad.
            const bool inside = pad.isPlayerInsideDetectionArea();
            pad.isPlayerInsideStartAttackPoint(inside);
            pad.isPlayerLeftStartAttackPoint(!inside);
        }
    }
};

// The first bot appeared while the hero already waits on the pad: the pad shows it as if the hero just arrived.
class StartAttackPointOnBattleEndReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartAttackPointOnBattleEndReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::FirstBotCreated.Added()), game_(game) {}

private:
    void Execute(GameEntities) override {
        // The entity that triggered this is ignored; the pads are looked up by their own marks, so
        // a pad the hero is not standing in stays untouched.
        for (GameEntity pad : Members(
                 game_, GameMatcher::AllOf({GameMatcher::StartAttackPoint, GameMatcher::PlayerInsideDetectionArea})))
            pad.isPlayerInsideStartAttackPoint(true);
    }
    GameContext& game_;
};

class FullAllWaitPointReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit FullAllWaitPointReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BotWaitPointPositionEmpty.Added()), game_(game) {}

private:
    void Execute(GameEntities) override {
        GameEntity pad = FirstMember(game_, GameMatcher::StartAttackPoint);
        if (pad.null())
            return;
        // Recounts all points on each change instead of keeping a running total. With five points,
        // one hidden and four taken, open and taken are both 4 and the pad is marked busy; freeing
        // one gives 4 and 3, and the mark goes false.
        int open = 0;
        int taken = 0;
        for (GameEntity point : Members(game_, GameMatcher::BotWaitPoint)) {
            // A hidden point counts neither as open nor as taken; a point without the hide
            // component counts as open.
            if (point.hasBotWaitPointHide() && point.botWaitPointHide().value)
                continue;
            ++open;
            if (point.hasBotWaitPointPositionEmpty() && !point.botWaitPointPositionEmpty().value)
                ++taken;
        }
        // Requiring at least one open point keeps a base whose points are all hidden from reading
        // as full, as 0 equals 0.
        pad.ReplaceALLPointBusy(open > 0 && taken == open);
    }
    GameContext& game_;
};

}  // namespace

BaseSystems::BaseSystems(Contexts& contexts, engine::World& world) {
    GameContext& game = contexts.game;
    Add<BaseInitializeSystem>(game, world);
    Add<PlayerInsideStartAttackPointReactiveSystem>(game);
    Add<StartAttackPointOnBattleEndReactSystem>(game);
    Add<FullAllWaitPointReactiveSystem>(game);
    Add<SetActiveReactiveSystem>(game);
    AddLevelChangePortalSystems(*this, contexts);
    Add<BaseGuidanceArrowSystems>(contexts, world);
}
