/*
 * Binds the enemy kinds' scene fields, each level calling its parent's Bind first, so a ghast also
 * gets the shooter, enemy and unit fields.
 */
#include "game/units/enemies/enemy_views.h"

#include "engine/anim/animator.h"
#include "engine/scene/field_binder.h"

void Enemy::Bind(engine::FieldBinder& b) {
    Unit::Bind(b);
    b.Field("defenseArea", defenseArea);
}

void EnemyShooter::Bind(engine::FieldBinder& b) {
    Enemy::Bind(b);
    b.Field("accuracy", accuracy);
}

void EnemyGhast::Bind(engine::FieldBinder& b) {
    EnemyShooter::Bind(b);
    b.Field("ghastMouth", ghastMouth);
    b.Optional("DragonFlyAnimator", DragonFlyAnimator, "kept with the template; no rule reads it");
}
