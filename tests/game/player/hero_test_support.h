#pragma once
// A small game scene for the hero's tests: the hero's view at its start marker, its pig and warden, a joystick
// entity, the profile and the current game, and the hero's list run the way the game scene's root runs it. The
// units' rules are not here: a test gives units the components those rules would set.

#include <gtest/gtest.h>

#include <memory>

#include "core/common/core_test_support.h"
#include "core/configs/game_config.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/random.h"
#include "game/player/effects/pig_transport_view.h"
#include "game/player/player_systems.h"
#include "game/player/view/player_start_point.h"
#include "game/player/view/player_view.h"
#include "game/player/warden/warden_view.h"

namespace hero_test {

// What the units' rules keep on every unit from its health: alive while above 0 (dying marks Death for the frame)
// and completely healthy at its maximum. They run after the hero's rules, as the units do.
class UnitHealthRules final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit UnitHealthRules(GameContext& game) : ReactiveSystem(game, GameMatcher::Health.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isUnit() && e.hasHealth(); }
    void Execute(GameEntities units) override {
        for (GameEntity unit : units) {
            const bool alive = unit.health().value > 0;
            if (unit.isAlive() && !alive)
                unit.isDeath(true);
            unit.isAlive(alive);
            unit.isCompletelyHealthy(unit.hasMaxHealth() && unit.health().value == unit.maxHealth().value);
        }
    }
};

// A living unit with a scene object at `at`, found by its hash code as units find each other.
inline GameEntity PlacedUnit(engine::World& world, GameContext& game, engine::Vec3 at) {
    engine::SceneObject& object = world.CreateObject("Unit");
    object.transform().SetPosition(at);
    GameEntity e = game.CreateEntity();
    e.AddTransform(engine::Ref<engine::SceneTransform>(&object.transform()));
    e.AddHashCode(static_cast<int>(object.id()));
    e.isUnit(true);
    e.isAlive(true);
    return e;
}

class HeroTest : public core_test::CoreTest {
protected:
    HeroTest() {
        world.SetService<engine::PhysicsScene>(&physics);
        world.SetService<engine::Random>(&random);
        engine::SceneObject& start = world.CreateObject("PlayerStartPoint");
        start.transform().SetPosition({0, 0, -12});
        start.AddBehaviour<PlayerStartPoint>();
        engine::SceneObject& heroObject = world.CreateObject("Hero");
        heroObject.transform().SetPosition({0, 0, -12});
        view = &heroObject.AddBehaviour<PlayerView>();
        view->health = {10, 20, 30};
        view->damage = {5, 8, 12};
        view->acceleration = engine::Curve::Linear(0, 0, 1, 1);
        engine::SceneObject& pigObject = world.CreateObject("Pig", &heroObject.transform());
        pig = &pigObject.AddBehaviour<PigTransportView>();
        pig->playerView = view;
        engine::SceneObject& wardenObject = world.CreateObject("Warden", &heroObject.transform());
        warden = &wardenObject.AddBehaviour<WardenView>();
        warden->playerView = view;
        contexts.game.isStaticCurrentGame(true);
        contexts.state.CreateEntity().isStaticAppState(true);
        GameEntity profile = contexts.game.CreateEntity();
        profile.isUserData(true);
        profile.AddUserDataPlayerLevel(1);
        stick = contexts.game.CreateEntity();
        stick.isJoystick(true);
        stick.AddJoystickActive(true);
        stick.AddJoystickDirection({0, 0});
        stick.AddJoystickDirectionAngle(0);
    }

    // Builds the hero's list and runs its first initialise and execute passes.
    void Boot(HeroSettings settings = {}) {
        systems.Add<PlayerSystems>(contexts, config, world, std::move(settings));
        systems.Add<UnitHealthRules>(contexts.game);
        systems.Initialize();
        Step();
    }
    void Step() { Frame(systems); }
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            Step();
    }

    GameEntity hero() { return view->gameEntity(); }
    GameEntity profile() { return contexts.game.userDataEntity(); }
    engine::Vec3 heroPosition() { return view->transform().position(); }

    // Holds the stick at this direction (x right, y up the screen) for one frame.
    void Steer(engine::Vec2 direction, float angleDegrees) {
        stick.ReplaceJoystickDirectionAngle(angleDegrees);
        stick.ReplaceJoystickDirection(direction);
        Step();
    }

    // A living unit with a scene object at `at`, marked by `mark`.
    GameEntity Unit(engine::Vec3 at, void (*mark)(GameEntity)) {
        GameEntity e = PlacedUnit(world, contexts.game, at);
        mark(e);
        return e;
    }
    GameEntity Enemy(engine::Vec3 at) {
        return Unit(at, [](GameEntity e) { e.isEnemy(true); });
    }
    GameEntity Bot(engine::Vec3 at) {
        return Unit(at, [](GameEntity e) { e.isBot(true); });
    }
    // A front border line at z = 0, so the hero is beyond it at positive z.
    void FrontBorderAt(float z) {
        GameEntity base = contexts.game.CreateEntity();
        base.isFrontBorder(true);
        base.AddFrontBorderLine(z);
    }
    // Puts the hero at a point as a teleport would, and counts it beyond the line when it is.
    void PlaceHero(engine::Vec3 at) {
        hero().ReplacePosition(at);
        Step();
        hero().ReplaceVelocity({0, 0, 0});
    }

    engine::PhysicsScene physics;
    engine::Random random{7};
    GameConfig config;
    PlayerView* view = nullptr;
    PigTransportView* pig = nullptr;
    WardenView* warden = nullptr;
    GameEntity stick;
    engine::ecs::Systems systems;
};

}  // namespace hero_test
