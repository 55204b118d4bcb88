#include "game/units/model/shot_reserve.h"

#include <algorithm>
#include <cmath>

#include "core/common/entity_position.h"
#include "core/configs/game_config.h"
#include "engine/ecs/members.h"
#include "engine/scene/world.h"
#include "game/player/projectiles/projectile_pool.h"
#include "game/player/projectiles/projectile_views.h"
#include "game/units/model/unit.h"

ShotReserve::ShotReserve(GameContext& game, const UnitServices& services)
    : game_(game),
      services_(services),
      archers_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Archer}).NoneOf({GameMatcher::Player})),
      witches_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Witch})),
      dragons_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Dragon})),
      ghasts_(game, GameMatcher::AllOf({GameMatcher::Unit, GameMatcher::Ghast})),
      heroes_(game, GameMatcher::Player) {}

void ShotReserve::KeepFor(GameEntity unit, const Unit& view) {
    if (services_.world == nullptr)
        return;
    const GameConfig& config = services_.config;
    const engine::SceneTemplate* shot = nullptr;
    const GameGroup* kind = nullptr;
    int which = 0;
    if (unit.isArcher()) {
        shot = config.ArrowPrefab();
        kind = &archers_;
    } else if (unit.isWitch()) {
        shot = config.FlaskPrefab;
        kind = &witches_;
        which = 1;
    } else if (unit.isDragon()) {
        shot = config.FireballPrefab;
        kind = &dragons_;
        which = 2;
    } else if (unit.isGhast()) {
        shot = config.GhastSpitPrefab;
        kind = &ghasts_;
        which = 3;
    }
    const auto* prototype =
        shot == nullptr ? nullptr : dynamic_cast<const Projectile*>(ProjectilePrototype(*services_.world, shot).get());
    if (prototype != nullptr) {
        // One shot a recharge, each in the air for its flight and then on the ground until it is cleared; and one
        // more for the shot whose copy is parked only at the end of the frame.
        const float recharge = std::max(view.attackRate, 0.1f);
        const int each = static_cast<int>(std::ceil((prototype->Duration() + kLandedShotWait) / recharge)) + 1;
        shots_[which] = each * static_cast<int>(kind->size());
        ProjectilePool::Of(*services_.world).Keep(*shot, shots_[which]);
    }
    // The records a shot's entity takes over its flight, for every shot the shooters can have out. Some of them
    // (its place, its turn, its damage) every unit takes too, so they are topped up as each unit is made.
    const auto spare = static_cast<std::size_t>(shots_[0] + shots_[1] + shots_[2] + shots_[3]);
    if (spare == 0)
        return;
    for (engine::ecs::SlotMatcher slot :
         {GameMatcher::ProjectileDuration, GameMatcher::ProjectileHandleRatio, GameMatcher::ProjectileDamageRange,
          GameMatcher::ProjectileFlyTime, GameMatcher::ProjectileTargetOffsetPosition, GameMatcher::OriginalPoint,
          GameMatcher::Rotation, GameMatcher::Delay, GameMatcher::PositionListener, GameMatcher::RotationListener,
          GameMatcher::DeathListener, GameMatcher::ProjectileReachedDistanceListener,
          GameMatcher::DeleteProjectileAfterRemovedDelayListener, GameMatcher::ProjectileRotationToCameraListener})
        game_.ReserveSpareRecords(slot, spare);
    // A shot's request holds these too, in the frame its shot is made from it: a record each for both.
    for (engine::ecs::SlotMatcher slot :
         {GameMatcher::OriginalPrefab, GameMatcher::ProjectileTargetId, GameMatcher::ProjectileTargetPosition,
          GameMatcher::ProjectileTargetTransform, GameMatcher::Position, GameMatcher::Damage})
        game_.ReserveSpareRecords(slot, 2 * spare);
    // An arrow that strikes stays stuck in its target until it is cleared: each unit and the hero keep room for a
    // few at once.
    const int stuck = std::min(static_cast<int>(spare), kStuckShots);
    if (engine::SceneTransform* body = TransformOf(unit))
        body->ReserveChildren(stuck);
    for (GameEntity hero : Members(heroes_))
        if (engine::SceneTransform* body = TransformOf(hero))
            body->ReserveChildren(stuck);
}
