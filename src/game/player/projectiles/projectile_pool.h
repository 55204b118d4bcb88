#pragma once
// The run's projectiles and the glider's bombs, kept for reuse: a shot takes a parked copy of its template when one is
// free, and a cleared projectile goes back on the shelf instead of being destroyed, so a battle that keeps shooting
// makes no new copies once it has as many in the air and on the ground as it ever had.
//
// Promises:
// - The pool is a behaviour on a container under the instance heap; it and its parked copies are the run's and go
//   with the heap. A parked copy that was destroyed meanwhile is skipped, never handed out.
// - A taken copy is active under `parent` at the pose given, with the local scale and the pieces it had when it was
//   made: a burst kind's model shown again and its blast stopped. Its flight state lives on its entity, which is new.
// - A copy goes back once its entity is destroyed (PooledShot::OnDestroyEntity); one being destroyed is not kept.

#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/core/geometry.h"
#include "engine/core/object.h"
#include "engine/scene/behaviour.h"

namespace engine {
class SceneTemplate;
class SceneTransform;
class World;
}  // namespace engine

class ProjectilePool;

// How long a shot that landed lies on the ground before it is cleared, in seconds.
inline constexpr float kLandedShotWait = 5.0f;

// A view the pool can keep: the shooters' projectiles and the glider's bombs. It knows the template it was made
// from, and puts back what a flight changed when it is handed out again.
class PooledShot : public MonoBehAdvGame {
public:
    // The template this view was made from, when it was made from one.
    const engine::SceneTemplate* sourceTemplate = nullptr;

    // A pooled shot goes back to its pool with its entity; any other is destroyed, as before.
    void OnDestroyEntity(engine::ecs::EntityId entity) override;

protected:
    bool pooled() const { return static_cast<bool>(pool_); }
    // What a flight may change that a fresh copy has otherwise: kept when the pool makes the copy, put back when
    // the pool hands it out again.
    virtual void RememberMadeState();
    virtual void RestoreMadeState();

private:
    friend class ProjectilePool;
    engine::Ref<ProjectilePool> pool_;
    engine::Vec3 madeScale_{1.0f};
};

class ProjectilePool final : public engine::Behaviour {
public:
    // The run's pool, made on first use.
    static ProjectilePool& Of(engine::World& world);

    // A free copy of `source`, or a new one when none is free, active under `parent` at the world pose given; null
    // when the template makes no view of that kind.
    template <class View>
    View* Take(const engine::SceneTemplate& source, engine::Vec3 position, engine::Quat rotation,
               engine::SceneTransform& parent) {
        return dynamic_cast<View*>(TakeShot(source, position, rotation, parent));
    }
    // Parks the copy, hidden, for the next shot of its template.
    void Return(PooledShot& view);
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
        std::vector<engine::Ref<PooledShot>> free;  // the last returned at the back
        int made = 0;                               // copies made, in flight or parked
    };
    Shelf& ShelfOf(const engine::SceneTemplate& source);
    PooledShot* TakeShot(const engine::SceneTemplate& source, engine::Vec3 position, engine::Quat rotation,
                         engine::SceneTransform& parent);
    PooledShot* MakeCopy(const engine::SceneTemplate& source, engine::Vec3 position, engine::Quat rotation,
                         engine::SceneTransform& parent);

    std::vector<Shelf> shelves_;
};
