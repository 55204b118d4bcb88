#pragma once
// The animal companion: every offered animal is built once at start and waits hidden at the start marker; the one
// chosen in the shop follows the hero, lends it its effect while it stands beside it, fights, heals or collects
// coins, sounds now and then, teleports when stuck or left behind, hides on bonus levels, and dies into the
// resurrection offer.

#include "ecs/contexts.h"
#include "game/units/pathfinding/ally_services.h"

class AnimalConfig;

class AnimalSystems final : public engine::ecs::Feature {
public:
    AnimalSystems(Contexts& contexts, const AllyServices& services, const AnimalConfig& config);
};

// The warrior's strike loop.
class AnimalAttackSystems final : public engine::ecs::Feature {
public:
    AnimalAttackSystems(Contexts& contexts, const AllyServices& services);
};

// The collector's trips for loose coins and the hand-over to the hero.
class AnimalCollectingSystems final : public engine::ecs::Feature {
public:
    AnimalCollectingSystems(Contexts& contexts, const AllyServices& services);
};

// The healer's rule, first of the animal health list.
std::unique_ptr<engine::ecs::ISystem> MakeAnimalHealingPlayerSystem(Contexts& contexts, const AllyServices& services);

namespace allies {
// The animal's number: its place among the pool's children, from 1; 0 without a view.
int AnimalNumber(GameEntity animal);
// The shop's chosen animal number, 0 when none.
int ChosenAnimal(UiContext& ui);
// The animal may act on this ability circle: ready, or already acting.
bool MayAct(UiEntity circle);
}  // namespace allies
