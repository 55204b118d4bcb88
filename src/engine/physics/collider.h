#pragma once
// Colliders: behaviours that put a box, sphere or capsule of their scene object into the physics scene.
//
// Promises:
// - A collider is in the physics world on its object's layer from its first OnEnable to its OnDestroy, switched on
//   while it is enabled on an active object and off otherwise.
// - Moving, turning or scaling the object or one above it, giving it a new parent or layer, or changing the shape's
//   fields is seen by the next query (the physics scene syncs the colliders so told of before every query).
// - Shapes follow the object's scale: boxes per axis, spheres by the largest axis, capsules by x-z for the radius
//   and y for the height.

#include "engine/core/geometry.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour.h"

namespace engine {

class PhysicsScene;

class Collider : public Behaviour, private PlacementListener {
public:
    ~Collider() override;

    ColliderId colliderId() const { return id_; }
    // Offset of the shape's centre in the object's own space.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    // The shape as placed in the world now.
    PlacedShape WorldShape() const;
    // The world-space box that holds the shape.
    Bounds bounds() const { return WorldBounds(WorldShape()); }

protected:
    Collider() = default;
    virtual ColliderShape ScaledShape(Vec3 scale) const = 0;
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    unsigned hooks() const override { return kNone; }

private:
    friend class PhysicsScene;
    // A move here or above, or a new layer: this collider and the others on its object wait for the next sync.
    void PlacementMarked() override;

    Vec3 center_{0.0f};
    PhysicsScene* scene_ = nullptr;
    // While registered: the transform that tells of the changes, and the next collider of the same object, which
    // the transform's one listener tells in turn.
    SceneTransform* heardOn_ = nullptr;
    Collider* nextHeard_ = nullptr;
    ColliderId id_ = 0;
    std::uint64_t syncedPose_ = 0;
    int syncedLayer_ = -1;
    bool shapeChanged_ = true;
    bool queued_ = false;  // in the scene's list of colliders to sync
};

class BoxCollider final : public Collider {
public:
    Vec3 size() const { return size_; }
    void SetSize(Vec3 size) {
        size_ = size;
        ShapeChanged();
    }

protected:
    ColliderShape ScaledShape(Vec3 scale) const override;

private:
    Vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

protected:
    ColliderShape ScaledShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
};

// Upright along the object's y axis; the height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }
    void SetHeight(float height) {
        height_ = height;
        ShapeChanged();
    }

protected:
    ColliderShape ScaledShape(Vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
