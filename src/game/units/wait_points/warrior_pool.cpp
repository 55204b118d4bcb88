/*
 * Builds the warrior pool, lends its views to requests and takes them back. The creation system
 * finds a template, wraps it in a factory and puts the filled pool on an entity marked UnitPool
 * and Warrior, which is how the later steps find it. A view goes home by one of two ways: its own
 * DeathCallback, or the restoration system when a new level loads. Without a template no pool
 * entity is made, and taking or restoring warriors then does nothing.
 */
#include "game/units/wait_points/warrior_pool.h"

#include "core/configs/game_config.h"
#include "engine/ecs/systems.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_template.h"
#include "engine/scene/world.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/bots/bot_views.h"
#include "game/units/model/unit_creation.h"
#include "game/units/model/unit_pool.h"
#include "game/units/pathfinding/ai_path_views.h"

namespace units {

// The caller gets a share in the pool, so it stays alive for as long as the caller holds the
// result, even if the entity goes meanwhile.
std::shared_ptr<::ObjectPool<Unit>> PoolOfWarriors(GameContext& game) {
    const GameEntity pool = FirstMember(game, GameMatcher::AllOf({GameMatcher::UnitPool, GameMatcher::Warrior}));
    return pool.null() ? nullptr : pool.unitPool().Value;
}

const engine::SceneTemplate* WarriorTemplate(const UnitServices& services) {
    if (services.world == nullptr)
        return nullptr;
    auto& loader = services.world->service<engine::SceneLoader>();
    for (const engine::SceneTemplate* candidate : services.config.bots) {
        if (candidate == nullptr)
            continue;
        // Whether a template is a warrior is read from a live copy, which puts a short-lived
        // object into the world for each template tried. The answer is taken before the copy is
        // destroyed.
        engine::SceneObject& copy = loader.Instantiate(*candidate);
        const bool warrior = copy.GetBehaviour<BotWarrior>() != nullptr;
        services.world->Destroy(copy);
        if (warrior)
            return candidate;
    }
    return nullptr;
}

Unit* TakePooledWarrior(GameContext& game, GameEntity request, engine::Vec3 position) {
    std::shared_ptr<::ObjectPool<Unit>> pool = PoolOfWarriors(game);
    if (!pool)
        return nullptr;
    Unit& view = pool->Take(nullptr, position, engine::Quat(1, 0, 0, 0));
    view.isPoolObject = true;
    request.isPoolObject(true);
    request.ReplaceInstantiatedPrefab(engine::Ref<MonoBehAdv>(&view));
    // The callback is stored on the view, so a strong pointer here would keep the pool alive
    // through its own lent views.
    std::weak_ptr<::ObjectPool<Unit>> home = pool;
    // The view may be gone by the time the callback runs; the reference then reads null and the
    // callback ends early.
    engine::Ref<Unit> self(&view);
    view.DeathCallback = [home, self] {
        Unit* unit = self.get();
        if (unit == nullptr)
            return;
        GameEntity entity = unit->gameEntity();
        // Buffs are ended while the entity still lives, since the call works on it; only then is
        // the entity destroyed and the view handed back for its next use.
        if (entity.alive())
            unit->OnBuffDeactivate(entity);
        entity.Destroy();
        if (auto alive = home.lock())
            alive->Return(*unit);
    };
    return &view;
}

WarriorPool::WarriorPool(engine::World& world, Factory factory, std::string name)
    : ::ObjectPool<Unit>(world, std::move(factory), kWarriorPoolCapacity, false), name_(std::move(name)) {
    // The pool is filled here and not in the base constructor, because only now is name_ set and
    // do virtual calls reach this class's OnCreateObject.
    FillPool();
}

void WarriorPool::OnCreateObject(Unit& obj) {
    obj.object().SetName(name_);
}

void WarriorPool::OnReturn(Unit& obj) {
    ::ObjectPool<Unit>::OnReturn(obj);
    // Set after the base's own return step, so this name has the last word.
    obj.object().SetName(name_);
}

}  // namespace units

namespace {

class BotWarriorPoolCreationSystem final : public engine::ecs::IInitializeSystem {
public:
    BotWarriorPoolCreationSystem(GameContext& game, const UnitServices& services) : game_(game), services_(services) {}

    void Initialize() override {
        const engine::SceneTemplate* warrior = units::WarriorTemplate(services_);
        if (warrior == nullptr || services_.world == nullptr)
            return;
        auto& loader = services_.world->service<engine::SceneLoader>();
        // The pool keeps this factory, so the loader and the template must outlive it. The
        // behaviour is used without a null check because WarriorTemplate has already found a
        // BotWarrior on a copy of the same template.
        auto factory = [&loader, warrior]() -> Unit& {
            engine::SceneObject& copy = loader.Instantiate(*warrior);
            return *copy.GetBehaviour<BotWarrior>();
        };
        GameEntity e = game_.CreateEntity();
        e.AddUnitPool(std::make_shared<units::WarriorPool>(*services_.world, factory, warrior->name()));
        e.isWarrior(true);
    }

private:
    GameContext& game_;
    const UnitServices services_;
};

// Before the next level, every pooled warrior still out goes home and its entity goes.
class BotWarriorPoolRestorationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit BotWarriorPoolRestorationSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadNextGameLevel.Added()), game_(game) {}

private:
    void Execute(GameEntities) override {
        std::shared_ptr<::ObjectPool<Unit>> pool = units::PoolOfWarriors(game_);
        if (!pool)
            return;
        // The PoolObject mark keeps out warriors that did not come from the pool; returning those
        // would hand it views it never made.
        for (GameEntity warrior : Members(
                 game_, GameMatcher::AllOf({GameMatcher::UnitView, GameMatcher::Warrior, GameMatcher::PoolObject}))) {
            // A warrior whose view is already gone has nothing to return, but its entity is still
            // removed.
            if (Unit* view = warrior.unitView().value.get())
                pool->Return(*view);
            warrior.Destroy();
        }
    }
    GameContext& game_;
};

class SpawnGolemUponClickSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SpawnGolemUponClickSystem(GameContext& game, const UnitServices& services)
        : ReactiveSystem(game, GameMatcher::SpawnIronGolem.Added()), services_(services) {}

private:
    void Execute(GameEntities requests) override {
        const engine::SceneTemplate* golem = services_.config.GolemPrefab;
        if (golem == nullptr || services_.world == nullptr)
            return;
        auto& loader = services_.world->service<engine::SceneLoader>();
        // Only the number of requests counts: each gives one golem, and nothing is read from or
        // written to the request entity.
        for (std::size_t i = 0; i < requests.size(); ++i)
            loader.Instantiate(*golem, engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    }
    const UnitServices services_;
};

}  // namespace

std::unique_ptr<engine::ecs::ISystem> MakeSpawnGolemUponClickSystem(GameContext& game, const UnitServices& services) {
    return std::make_unique<SpawnGolemUponClickSystem>(game, services);
}

std::unique_ptr<engine::ecs::ISystem> MakeBotWarriorPoolCreationSystem(GameContext& game,
                                                                       const UnitServices& services) {
    return std::make_unique<BotWarriorPoolCreationSystem>(game, services);
}

std::unique_ptr<engine::ecs::ISystem> MakeBotWarriorPoolRestorationSystem(GameContext& game) {
    return std::make_unique<BotWarriorPoolRestorationSystem>(game);
}

SavedUnitHooks MakeSavedUnitHooks(GameContext& game, const UnitServices& services) {
    SavedUnitHooks hooks;
    hooks.createSavedUnit = MakeCreateSavedUnitReactSystem(game, services);
    // The hooks hold the game context by reference, so it must outlive them. The returned view is
    // not passed on: with no pool, the request is left without one.
    hooks.placeWarriorView = [&game](GameEntity request, engine::Vec3 position) {
        units::TakePooledWarrior(game, request, position);
    };
    return hooks;
}
