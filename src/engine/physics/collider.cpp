#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_scene.h"
#include "engine/scene/world.h"

namespace engine {

Collider::~Collider() {
    // Still registered only when the world went without its hooks.
    if (scene_ != nullptr)
        scene_->Forget(*this);
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    shapeChanged_ = true;
    if (scene_ != nullptr)
        scene_->Queue(*this);
}

void Collider::PlacementMarked() {
    for (Collider* collider = this; collider != nullptr; collider = collider->nextHeard_)
        scene_->Queue(*collider);
}

PlacedShape Collider::WorldShape() const {
    const SceneTransform& t = transform();
    return PlacedShape{ScaledShape(glm::abs(t.lossyScale())), t.TransformPoint(center_), t.rotation()};
}

void Collider::OnEnable() {
    if (scene_ == nullptr) {
        // Known to the scene only once it took the collider: one the physics world refused (a layer it has no
        // room for) has nothing there to take back when it goes.
        PhysicsScene& scene = world().service<PhysicsScene>();
        scene.Register(*this);
        scene_ = &scene;
    }
    scene_->world().SetEnabled(id_, true);
}

void Collider::OnDisable() {
    if (scene_ != nullptr)
        scene_->world().SetEnabled(id_, false);
}

void Collider::OnDestroy() {
    if (scene_ != nullptr)
        scene_->Unregister(*this);
    scene_ = nullptr;
    id_ = 0;
}

ColliderShape BoxCollider::ScaledShape(Vec3 scale) const {
    return BoxShape{size_ * scale * 0.5f};
}

ColliderShape SphereCollider::ScaledShape(Vec3 scale) const {
    return SphereShape{radius_ * std::max({scale.x, scale.y, scale.z})};
}

ColliderShape CapsuleCollider::ScaledShape(Vec3 scale) const {
    return CapsuleShape{radius_ * std::max(scale.x, scale.z), height_ * scale.y};
}

}  // namespace engine
