#pragma once
// The hero's damage and health as its sources make them, shared by every rule that rewrites them.

#include "ecs/contexts.h"
#include "game/player/hero_settings.h"

namespace hero_stats {

// The skin's flat attack bonus: AttackUp when it is at least 1.
int SkinAttackBonus(GameEntity hero);
// The view's health for a level, raised by the skin's health percentage (cut to a whole number).
int TableHealth(GameEntity hero, int level);
// The view's damage for the current weapon level, plus the skin bonus, plus the sword buff while it runs.
int FullDamage(GameEntity hero, int swordBuffDamage);

// Movement and turning speed from the bought speed level, times the speed effect and the skin's speed bonus; the
// view's own speeds at level -1 (or without a table).
struct Speeds {
    float movement;
    float turning;
};
Speeds SpeedsFromLevel(GameEntity hero, const HeroVendorTables& vendor);

}  // namespace hero_stats
