#pragma once
// The path agent: a behaviour that walks its scene object to a destination over the navigation area.
//
// Promises:
// - SetDestination snaps the point to the area and searches the path at once: reachedDestination, hasPath and
//   remainingDistance describe the new destination as soon as it returns.
// - The object's transform follows the agent each tick; a position or rotation written to the transform by anyone
//   else is taken over by the agent at the next tick (a teleport).
// - While stopped, the agent stands; while disabled (or on an inactive object) it neither moves nor is avoided, and
//   when enabled again it starts from wherever its object then stands.
// - Which agents it gives way to comes from an AvoidanceController on the same object; without an enabled one the
//   agent gives way to nobody and nobody to it.
// - A flying agent walks the area straight under its object, which keeps the height it was last given from outside
//   (its placement, a tween): the agent moves it across, never up or down. It passes over the walkers, giving way to
//   none of them and none to it.

#include <limits>

#include "engine/core/geometry.h"
#include "engine/nav/nav_world.h"
#include "engine/scene/behaviour.h"

namespace engine {

class AvoidanceController;
class Navigation;

class PathAgent final : public Behaviour {
public:
    // Motion limits; they take effect at the next step.
    float maxSpeed() const { return params_.maxSpeed; }
    void SetMaxSpeed(float speed) {
        params_.maxSpeed = speed;
        Apply();
    }
    float acceleration() const { return params_.acceleration; }
    void SetAcceleration(float acceleration) {
        params_.acceleration = acceleration;
        Apply();
    }
    float rotationSpeed() const { return params_.turnRate; }  // degrees per second
    void SetRotationSpeed(float degreesPerSecond) {
        params_.turnRate = degreesPerSecond;
        Apply();
    }
    float radius() const { return params_.radius; }
    void SetRadius(float radius) {
        params_.radius = radius;
        Apply();
    }
    float height() const { return params_.height; }
    void SetHeight(float height) {
        params_.height = height;
        Apply();
    }
    float endReachedDistance() const { return params_.stoppingDistance; }
    void SetEndReachedDistance(float distance) {
        params_.stoppingDistance = distance;
        Apply();
    }

    bool flies() const { return params_.flies; }
    void SetFlies(bool flies);

    void SetDestination(Vec3 destination);
    Vec3 destination() const;
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    bool hasPath() const { return state_ != nullptr && state_->hasPath; }
    bool reachedDestination() const { return state_ != nullptr && state_->reached; }
    float remainingDistance() const {
        return state_ != nullptr ? state_->remainingDistance : std::numeric_limits<float>::infinity();
    }
    Vec3 velocity() const { return state_ != nullptr ? state_->velocity : Vec3(0.0f); }

    // Turns the object towards a direction on the ground plane by at most maxDegrees.
    void RotateTowards(Vec3 direction, float maxDegrees);

    NavAgentId agentId() const { return id_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    unsigned hooks() const override { return kNone; }

private:
    friend class Navigation;
    // Hands the changed limits to the agent, keeping the layers the last tick gave it.
    void Apply();
    // Before a step: avoidance layers from the controller, and poses written from outside.
    void PullFromScene();
    // After a step: the agent's pose onto the transform.
    void PushToScene();

    Navigation* nav_ = nullptr;
    NavAgentId id_ = 0;
    // The agent's state in the navigation world, kept from its creation to its removal: read by several rules
    // for every unit each frame, it is not looked up each time.
    const NavAgentState* state_ = nullptr;
    NavAgentParams params_;
    bool stopped_ = false;
    // A flyer's height, taken from its object whenever someone else moves it.
    float flightHeight_ = 0.0f;
    Vec3 pendingDestination_{0.0f};
    bool hasPendingDestination_ = false;
    Vec3 writtenPosition_{0.0f};
    Quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // The transform's pose version once the pose above was written: while it stands, nobody else wrote one.
    std::uint64_t writtenVersion_ = 0;
    // The agent's pose as last handed to the transform.
    Vec3 pushedPosition_{0.0f};
    Quat pushedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    // The object's first avoidance controller, found once rather than at every tick; looked for again while none.
    Ref<AvoidanceController> avoidance_;
};

// Which agents a path agent gives way to: its own layer bits and the layers it avoids (bit 0 is the default layer).
class AvoidanceController final : public Behaviour {
public:
    std::uint32_t layer() const { return layer_; }
    void SetLayer(std::uint32_t bits) { layer_ = bits; }
    std::uint32_t collidesWith() const { return collidesWith_; }
    void SetCollidesWith(std::uint32_t mask) { collidesWith_ = mask; }

protected:
    unsigned hooks() const override { return kNone; }

private:
    std::uint32_t layer_ = 1;
    std::uint32_t collidesWith_ = ~0u;
};

}  // namespace engine
