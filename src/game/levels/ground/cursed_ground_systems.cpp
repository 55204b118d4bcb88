/*
 * Keeps the curse level of the ground cubes in step with the living enemies and tells the plane
 * which look to wear. A change of an enemy's Alive flag raises or lowers the cubes around its
 * original point, the cube's view listens to that level, and an enemy count of zero resets what is
 * left. The plane's entity is made at initialization, and two reactive systems then flip one flag
 * on it as levels start.
 */
#include "game/levels/ground/cursed_ground_systems.h"

#include <stdexcept>

#include "core/configs/game_config.h"
#include "engine/ecs/members.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/scene/world.h"
#include "game/levels/ground/ground_views.h"
#include "game/levels/table/level_tables.h"

namespace {

constexpr float kCurseRadius = 5;

// Adds one to every cube in reach when an enemy comes alive and takes one off when it dies. For
// the second half to work, the enemy must still carry its Enemy flag and its OriginalPoint when
// Alive is removed.
class DetectCursedBlocksReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    DetectCursedBlocksReactSystem(GameContext& game, engine::PhysicsScene& physics, engine::World& world,
                                  const GroundBlockConfig& groundBlocks, const GameConfig& config)
        : ReactiveSystem(game, GameMatcher::Alive.AddedOrRemoved()),
          game_(game),
          physics_(physics),
          world_(world),
          groundBlocks_(groundBlocks),
          tints_(CursedTints(config.GroundBlocksMaterials)) {}

private:
    bool Filter(GameEntity e) const override { return e.isEnemy(); }
    void Execute(GameEntities enemies) override {
        const engine::LayerMask mask = engine::NamedLayers(world_, {"GroundCube"});
        for (GameEntity enemy : enemies) {
            // The sphere is centred on the original point and not on where the enemy stands now,
            // so its death finds the cubes that its arrival had cursed, even if it has walked
            // away.
            if (!enemy.hasOriginalPoint())
                continue;
            const bool alive = enemy.isAlive();
            int n = 0;
            for (engine::Collider* collider : physics_.OverlapSphere(enemy.originalPoint().value, kCurseRadius, mask)) {
                engine::SceneObject& object = collider->object();
                GroundCubeView* view = object.GetBehaviour<GroundCubeView>();
                // Cubes get their view and entity only when first cursed. A dying enemy has no
                // share in a cube without a view, so it creates none.
                if (view == nullptr) {
                    if (!alive)
                        continue;
                    view = &object.AddBehaviour<GroundCubeView>();
                    GameEntity cube = game_.CreateEntity();
                    cube.isGroundCube(true);
                    cube.isCursedCube(true);
                    // The new cube starts at 1, which already counts this enemy; hence the
                    // continue below, which skips the increment.
                    cube.AddCurseCubeLevel(1);
                    cube.AddCurseCubeLevelListener(*view);
                    // Configure must come before Init, because Init mixes the tints into the
                    // cube's colours.
                    view->Configure(groundBlocks_, tints_);
                    view->Init(cube);
                    continue;
                }
                GameEntity cube = view->gameEntity();
                if (!cube.alive())
                    continue;
                // The index sets how long the cube's animation waits. n restarts at 0 for each
                // enemy and counts only cubes without an index, so three of them get 0, 1 and 2;
                // an index once given stays.
                if (!cube.hasIndex())
                    cube.AddIndex(n++);
                // The count is stored unclamped and the view limits what it shows. With three
                // enemies in reach it is 3; after one death it is 2, still the darkest shade, as
                // two enemies remain.
                cube.ReplaceCurseCubeLevel(cube.curseCubeLevel().value + (alive ? 1 : -1));
            }
        }
    }

    GameContext& game_;
    engine::PhysicsScene& physics_;
    engine::World& world_;
    const GroundBlockConfig& groundBlocks_;
    std::vector<engine::Color> tints_;
};

// Cubes already at zero or below are left alone, so they are not notified and do not animate for
// nothing.
class ClearAllCurseBlocksReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClearAllCurseBlocksReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::AliveEnemiesCount.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasAliveEnemiesCount() && e.aliveEnemiesCount().value == 0; }
    void Execute(GameEntities) override {
        for (GameEntity cube : Members(game_, GameMatcher::CursedCube))
            if (cube.hasCurseCubeLevel() && cube.curseCubeLevel().value > 0)
                cube.ReplaceCurseCubeLevel(0);
    }
    GameContext& game_;
};

class PlaneInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    PlaneInitializeSystem(GameContext& game, engine::World& world) : game_(game), world_(world) {}
    void Initialize() override {
        PlaneView* view = world_.FindBehaviour<PlaneView>(true);
        if (view == nullptr)
            throw std::runtime_error("Plane was not found at current scene!");
        GameEntity plane = game_.CreateEntity();
        // Init comes first because it settles the renderer and the colours that the view needs
        // when the flag changes.
        view->Init(plane);
        plane.isPlane(true);
        plane.AddPlaneChangeOnBonusLvL(false);
        plane.AddPlaneChangeOnBonusLvLListener(*view);
    }

private:
    GameContext& game_;
    engine::World& world_;
};

class ChangePlaneMaterialOnBonusLvLReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ChangePlaneMaterialOnBonusLvLReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::BonusLevel.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.isLevel(); }
    void Execute(GameEntities) override {
        for (GameEntity plane : Members(game_, GameMatcher::Plane))
            plane.ReplacePlaneChangeOnBonusLvL(true);
    }
    GameContext& game_;
};

// Filters look at the entity when the system runs: a level that already carries both Level and
// BonusLevel by then passes the bonus filter only, so this system does not overwrite the bonus
// look.
class ChangePlaneMaterialOnNormalLvLReacTSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ChangePlaneMaterialOnNormalLvLReacTSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Level.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return !e.isBonusLevel(); }
    void Execute(GameEntities) override {
        for (GameEntity plane : Members(game_, GameMatcher::Plane))
            plane.ReplacePlaneChangeOnBonusLvL(false);
    }
    GameContext& game_;
};

}  // namespace

void AddCursedGroundSystems(engine::ecs::Feature& list, GameContext& game, engine::PhysicsScene& physics,
                            engine::World& world, const GroundBlockConfig& groundBlocks, const GameConfig& config) {
    // Detection goes before clearing, so that the last enemy's decrement lands before the reset.
    // The other way round, a cube just set to 0 would fall to -1, and the next enemy would raise
    // it only to 0.
    list.Add<DetectCursedBlocksReactSystem>(game, physics, world, groundBlocks, config);
    list.Add<ClearAllCurseBlocksReactiveSystem>(game);
}

PlaneSystems::PlaneSystems(GameContext& game, engine::World& world) {
    // Creates the plane entity that the two systems below look up; without it their loops would
    // find nothing.
    Add<PlaneInitializeSystem>(game, world);
    Add<ChangePlaneMaterialOnBonusLvLReactSystem>(game);
    Add<ChangePlaneMaterialOnNormalLvLReacTSystem>(game);
}
