/*
 * Makes a bot's view and the entity that asks for the unit to be created around it. MakeView
 * decides between the warrior pool and a fresh copy, and SpawnBotUnit fills in the request from
 * the spawner's data. The same choice decides what the view's death callback does, since a pooled
 * view has to go back to its pool.
 */
#include "game/units/bots/bot_spawning.h"

#include "core/views/instance_heap.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "game/units/bots/bot_views.h"
#include "game/units/pathfinding/ally_services.h"

int UnitDamageAt(GameEntity unit, int level) {
    if (!unit.hasUnitView() || unit.unitView().value.get() == nullptr)
        return 0;
    return unit.unitView().value->Damage(level);
}

namespace {

// A null view means that nothing usable was made, and the spawn then stops before it creates an
// entity.
struct MadeView {
    Unit* view = nullptr;
    bool pooled = false;
    std::string templateName;
};

// The pool makes warriors of its own template; every other kind is a new copy of its own template.
MadeView MakeView(GameContext& game, Bot& prefab, engine::Vec3 position) {
    engine::World& world = prefab.world();
    engine::SceneTransform& heap = InstanceHeap::Parent(world);
    const engine::Quat identity{1.0f, 0.0f, 0.0f, 0.0f};
    GameEntity poolEntity = FirstMember(game, GameMatcher::AllOf({GameMatcher::UnitPool, GameMatcher::Warrior}));
    ObjectPool<Unit>* pool = poolEntity.null() ? nullptr : poolEntity.unitPool().Value.get();
    // The pool serves just the BotWarrior kind. When there is no pool, a warrior is copied from
    // its template like the other kinds.
    if (pool != nullptr && dynamic_cast<BotWarrior*>(&prefab) != nullptr) {
        Unit& view = pool->Take(engine::Ref<engine::SceneTransform>(&heap), position, identity);
        return {&view, true, prefab.object().name()};
    }
    auto* loader = world.TryService<engine::SceneLoader>();
    if (loader == nullptr)
        return {};
    // Bot templates live with the units; a prefab names its template by its root object's name.
    const std::string& name = prefab.object().name();
    // A bare name gets the folder in front, so "Golem" loads "units/Golem"; a name that already
    // holds a slash is used unchanged.
    engine::SceneObject& copy =
        loader->Instantiate(name.find('/') == std::string::npos ? "units/" + name : name, &heap);
    copy.transform().SetPositionAndRotation(position, identity);
    return {copy.GetBehaviour<Unit>(), false, prefab.object().name()};
}

}  // namespace

void SpawnBotUnit(GameContext& game, GameEntity spawner, engine::Vec3 position, int waitIndex) {
    if (!spawner.hasBotUnitPrefab() || spawner.botUnitPrefab().value.get() == nullptr)
        return;
    MadeView made = MakeView(game, *spawner.botUnitPrefab().value, position);
    if (made.view == nullptr)
        return;
    Unit* view = made.view;
    GameEntity request = game.CreateEntity();
    request.AddInstantiatedPrefab(engine::Ref<MonoBehAdv>(view));
    request.isUnit(true);
    request.isBot(true);
    request.isPoolObject(made.pooled);
    request.AddArmorLevel(spawner.hasBuildUpgradeLevel() ? spawner.buildUpgradeLevel().value : 0);
    // Weapon level 0 means unarmed: an armoury upgrade passes over such a bot.
    request.AddWeaponLevel(0);
    request.AddPosition(position);
    request.AddBotWaitPointIndex(waitIndex);
    request.AddSquadIndex(0);
    // This mark comes after the components, so the request is complete by the time a rule reacts
    // to it.
    request.isRequestCreateGameElement(true);
    view->object().SetName(made.templateName);
    if (!made.pooled) {
        view->DeathCallback = [] {};
        return;
    }
    engine::Ref<Unit> handle(view);
    // A pooled view shows that MakeView found this entity a moment ago, so it is used without a
    // null test.
    GameEntity pool = FirstMember(game, GameMatcher::AllOf({GameMatcher::UnitPool, GameMatcher::Warrior}));
    std::shared_ptr<ObjectPool<Unit>> owner = pool.unitPool().Value;
    // The callback outlives this call, so it holds a Ref that it can test and a shared pointer
    // that keeps the pool alive. Its order matters: the buff is switched off while the entity
    // still exists, the entity is destroyed next, and the view goes back to the pool last, when it
    // may be taken again.
    view->DeathCallback = [handle, owner] {
        Unit* unit = handle.get();
        if (unit == nullptr)
            return;
        GameEntity entity = unit->gameEntity();
        unit->OnBuffDeactivate(entity);
        entity.Destroy();
        if (owner)
            owner->Return(*unit);
    };
}
