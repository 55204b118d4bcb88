#pragma once
// The run's projectiles, kept for reuse: a shot takes a parked copy of its template when one is free, and a cleared
// projectile goes back on the shelf instead of being destroyed, so a battle that keeps shooting makes no new copies
// once it has as many in the air and on the ground as it ever had.
//
// Promises:
// - The pool is a behaviour on a container under the instance heap; it and its parked copies are the run's and go
//   with the heap. A parked copy that was destroyed meanwhile is skipped, never handed out.
// - A taken copy is active under `parent` at the pose given, with the local scale and the parts it had when it was
//   made: a burst kind's model shown again and its blast stopped. Its flight state lives on its entity, which is new.
// - A copy goes back once its entity is destroyed (Projectile::OnDestroyEntity); one being destroyed is not kept.

#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

namespace engine {
class SceneTemplate;
class SceneTransform;
class World;
}  // namespace engine

class Projectile;

// How long a shot that landed lies on the ground before it is cleared, in seconds.
inline constexpr float kLandedShotWait = 5.0f;

class ProjectilePool final : public engine::Behaviour {
public:
    // The run's pool, made on first use.
    static ProjectilePool& Of(engine::World& world);

    // A free copy of `source`, or a new one when none is free, active under `parent` at the world pose given.
    Projectile* Take(const engine::SceneTemplate& source, engine::Vec3 position, engine::Quat rotation,
                     engine::SceneTransform& parent);
    // Parks the copy, hidden, for the next shot of its template.
    void Return(Projectile& view);
    // Makes and parks copies of `source` until the pool has made `count` of them, in flight or parked, so that the
    // stage's shooters find a copy for every shot they can have in the air and on the ground at once.
    void Keep(const engine::SceneTemplate& source, int count);

    // Copies of `source` parked now.
    int freeCount(const engine::SceneTemplate& source) const;

protected:
    unsigned hooks() const override { return kNone; }

private:
    struct Shelf {
        const engine::SceneTemplate* source;
        std::vector<engine::Ref<Projectile>> free;  // the last returned at the back
        int made = 0;                               // copies made, in flight or parked
    };
    Shelf& ShelfOf(const engine::SceneTemplate& source);
    Projectile* MakeCopy(const engine::SceneTemplate& source, engine::Vec3 position, engine::Quat rotation,
                         engine::SceneTransform& parent);

    std::vector<Shelf> shelves_;
};
