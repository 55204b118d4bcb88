/*
 * Decides when an air field asks for a launch. The initialize system ties the scene's view to a
 * new entity; after that two reactive systems watch the two events that can complete the
 * conditions, the hero stepping in and the timer being set. Both share one test for a zero timer
 * and living enemies, and both answer by setting StartLaunch on the field. Availability by hero
 * level is a separate list.
 */
#include "game/base/air_field/air_field_systems.h"

#include "engine/ecs/members.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/base/air_field/air_field_view.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/units/model/unit_services.h"

namespace {

using engine::ecs::Matcher;

class AirFieldInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    AirFieldInitializeSystem(GameContext& game, engine::World& world) : game_(game), world_(world) {}
    void Initialize() override {
        // A scene without an air field gets no entity, so the two systems below find nothing to
        // act on.
        if (AirFieldView* view = world_.FindBehaviour<AirFieldView>())
            view->Init(game_.CreateEntity());
    }

private:
    GameContext& game_;
    engine::World& world_;
};

// A field whose timer was never set counts as not ready, the same as one still counting down.
bool ReadyWithEnemies(GameEntity field, GameGroup& enemies) {
    return field.hasTimerReady() && field.timerReady().value == 0 && !enemies.empty();
}

// Covers the hero arriving at a field that already stands at zero; the trigger itself proves he is
// inside.
class CheckInsidePlayerInAirFieldReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckInsidePlayerInAirFieldReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.Added()),
          enemies_(game, units::LivingEnemies()) {}

private:
    bool Filter(GameEntity e) const override { return e.isAirField(); }
    void Execute(GameEntities fields) override {
        for (GameEntity field : fields)
            if (ReadyWithEnemies(field, enemies_))
                field.isStartLaunch(true);
    }

    GameGroup enemies_;
};

// Covers the timer reaching zero around a waiting hero. Here the trigger tells only of the timer,
// so his presence has to be asked for as well.
class CheckAirFieldZeroTimerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckAirFieldZeroTimerReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::TimerReady.Added()), enemies_(game, units::LivingEnemies()) {}

private:
    bool Filter(GameEntity e) const override { return e.isAirField(); }
    void Execute(GameEntities fields) override {
        for (GameEntity field : fields)
            if (field.isPlayerInsideDetectionArea() && ReadyWithEnemies(field, enemies_))
                field.isStartLaunch(true);
    }

    GameGroup enemies_;
};

}  // namespace

AirFieldSystems::AirFieldSystems(Contexts& contexts, engine::World& world) {
    Add<AirFieldInitializeSystem>(contexts.game, world);
    Add<CheckInsidePlayerInAirFieldReactSystem>(contexts.game);
    Add<CheckAirFieldZeroTimerReactSystem>(contexts.game);
}

AirFieldAvailabilitySystems::AirFieldAvailabilitySystems(Contexts& contexts) {
    Add<base_buildings::AvailableByPlayerLevelSystem>("AvailableAirFieldReactSystem", contexts.game,
                                                      GameMatcher::AirField);
}
