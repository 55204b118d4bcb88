#pragma once
// The pool of allied sword warriors: filled once at start-up from the first warrior among the config's bot
// templates, drawn from by the spawners and the save's restore, and refilled when the next level loads.

#include <memory>
#include <string>

#include "core/storage/save/save_systems.h"
#include "game/units/model/unit_pool.h"
#include "game/units/model/unit_services.h"

#include "game/units/model/unit.h"
namespace engine {
class SceneTemplate;
}

namespace units {

constexpr int kWarriorPoolCapacity = 20;

// The pool itself: every copy carries its template's name, again each time it comes back, so a warrior's scene
// name reads the same in each life.
class WarriorPool final : public ::ObjectPool<Unit> {
public:
    WarriorPool(engine::World& world, Factory factory, std::string name);

protected:
    void OnCreateObject(Unit& obj) override;
    void OnReturn(Unit& obj) override;

private:
    std::string name_;
};

// The warrior template of the config's bot list, or null. Templates are tried in order by making a copy.
const engine::SceneTemplate* WarriorTemplate(const UnitServices& services);

// The pool on its entity (the one with UnitPool and Warrior), or null before it is made.
std::shared_ptr<::ObjectPool<Unit>> PoolOfWarriors(GameContext& game);

// Takes a warrior from the pool at `position` and readies it for `request`: the request names the view and is a
// pool object; the view keeps its template's name and goes back to the pool once its corpse has sunk.
// Returns null when there is no pool.
Unit* TakePooledWarrior(GameContext& game, GameEntity request, engine::Vec3 position);

}  // namespace units

std::unique_ptr<engine::ecs::ISystem> MakeBotWarriorPoolCreationSystem(GameContext& game, const UnitServices& services);
std::unique_ptr<engine::ecs::ISystem> MakeBotWarriorPoolRestorationSystem(GameContext& game);

// Left out of every list: a golem request would make the config's golem at the world origin.
std::unique_ptr<engine::ecs::ISystem> MakeSpawnGolemUponClickSystem(GameContext& game, const UnitServices& services);

// The save's restore of warriors: the creation of saved units and the pooled views they stand in.
SavedUnitHooks MakeSavedUnitHooks(GameContext& game, const UnitServices& services);
