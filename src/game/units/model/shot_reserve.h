#pragma once
// The copies of their projectile that the stage's shooters need, made with the shooters: when a shooter is made,
// the run's projectile pool is brought up to a copy for every shot the shooters of its kind can have in the air and
// lying on the ground at once, so that a battle's shots take parked copies and never build one mid-fight.

#include "ecs/ecs.h"
#include "game/units/model/unit_services.h"

class Unit;

class ShotReserve {
public:
    ShotReserve(GameContext& game, const UnitServices& services);

    // After `unit` is made from `view` and its kind is set; a unit that does not shoot needs nothing.
    void KeepFor(GameEntity unit, const Unit& view);

private:
    GameContext& game_;
    const UnitServices services_;
    GameGroup archers_;
    GameGroup witches_;
    GameGroup dragons_;
    GameGroup ghasts_;
    GameGroup heroes_;
    static constexpr int kStuckShots = 16;
    int shots_[4] = {};  // the shots kept for each kind: arrows, flasks, fireballs, spit
};
