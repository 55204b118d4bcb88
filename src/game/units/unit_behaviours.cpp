/*
 * Gives the behaviour registry a name for each unit class that a template can put on an object.
 * The string is what templates spell, so a class renamed in code must keep its string here or the
 * templates that use it no longer find it.
 */
#include "game/units/unit_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "game/units/animals/animal_views.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/bots/bot_views.h"
#include "game/units/dragon/bot_dragon.h"
#include "game/units/enemies/enemy_views.h"
#include "game/units/model/unit_body.h"
#include "game/units/pathfinding/ai_path_views.h"
#include "game/units/villagers/locked_villager_view.h"

void RegisterUnitBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<UnitBodyView>("UnitBodyView");
    // The three weapon classes add nothing to Weapon; being separate types lets each have its own
    // name. Weapon itself gets no entry here.
    registry.Register<WeaponBow>("WeaponBow");
    registry.Register<WeaponHand>("WeaponHand");
    registry.Register<WeaponSword>("WeaponSword");
    registry.Register<EndermanHPbarView>("EndermanHPbarView");
    registry.Register<CameraFacingPiece>("CameraFacingPiece");
    registry.Register<EnemyWarrior>("EnemyWarrior");
    registry.Register<EnemyArcher>("EnemyArcher");
    registry.Register<EnemyWitch>("EnemyWitch");
    registry.Register<EnemySpidy>("EnemySpidy");
    registry.Register<EnemyEnderman>("EnemyEnderman");
    registry.Register<EnemyGhast>("EnemyGhast");
    registry.Register<BotDragon>("BotDragon");
    registry.Register<VillagerView>("VillagerView");
    registry.Register<LockedVillagerView>("LockedVillagerView");
    registry.Register<BotAnimation>("BotAnimation");
    registry.Register<EnemyAnimation>("EnemyAnimation");
    registry.Register<PlayerAnimation>("PlayerAnimation");
    registry.Register<AnimalAnimation>("AnimalAnimation");
    // The engine's path agent, named by the unit templates beside their path views.
    registry.Register<engine::PathAgent>("PathAgent");
    registry.Register<PathSeeker>("PathSeeker");
    // This is the game's own settings behaviour, not engine::AvoidanceController, which it adds to
    // the object by itself when none is there.
    registry.Register<AvoidanceController>("AvoidanceController");
    // AIBaseView gets no entry: its agent() is pure virtual, so no object of that class can be
    // made.
    registry.Register<AIPathView>("AIPathView");
    registry.Register<RichAIPathView>("RichAIPathView");
    registry.Register<BotWarrior>("BotWarrior");
    registry.Register<BotArcher>("BotArcher");
    registry.Register<BotIronGolem>("BotIronGolem");
    registry.Register<AnimalStartPoint>("AnimalStartPoint");
    registry.Register<Animal>("Animal");
    registry.Register<AnimalWarrior>("AnimalWarrior");
    registry.Register<AnimalHealing>("AnimalHealing");
    registry.Register<AnimalCollector>("AnimalCollector");
    registry.Register<Transport>("Transport");
}
