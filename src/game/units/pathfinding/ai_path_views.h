#pragma once
// The scene side of a unit's path finding: the agent views that mirror the path requests of a unit or animal entity
// into its engine path agent, and the two small settings behaviours that creation copies onto the entity.
//
// Promises:
// - The speed, turning speed and acceleration components are the agent's motion limits: each new value reaches the
//   agent when the event is delivered.
// - Destination, reached and lock changes are only mirrored for inspection; the path systems drive the agent.
// - The avoidance settings reach the engine's controller on the same object, which is made when missing.

#include <cstdint>

#include "ecs/generated/components.h"
#include "engine/nav/path_agent.h"
#include "engine/scene/behaviour.h"

// A unit's path seeker; kept so the entity can name it, nothing in play reads it.
class PathSeeker : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

// Which avoidance layer an agent is on and which layers it gives way to (bit 0 is the default layer).
class AvoidanceController : public engine::Behaviour {
public:
    void Bind(engine::FieldBinder& b) override;

    std::uint32_t layer() const { return layer_; }
    void SetLayer(std::uint32_t bits);
    std::uint32_t collidesWith() const { return collidesWith_; }
    void SetCollidesWith(std::uint32_t mask);

protected:
    void Awake() override;
    unsigned hooks() const override { return kNone; }

private:
    engine::AvoidanceController* Engine();

    std::uint32_t layer_ = 1;
    std::uint32_t collidesWith_ = ~0u;
};

class AIBaseView : public engine::Behaviour,
                   public IAiPathLockMoveListener,
                   public IAiPathUnlockMoveListener,
                   public IAiPathSetDestinationListener,
                   public IAiPathDestinationReachedListener,
                   public IAiPathDestinationReachedResetListener,
                   public IMovementSpeedListener,
                   public ITurningSpeedListener,
                   public IAccelerationListener {
public:
    engine::Ref<PathSeeker> seeker;
    engine::Ref<AvoidanceController> rvoController;

    // Mirrors for inspection only.
    engine::Vec3 Destination{0.0f};
    bool ReachedDestination = false;
    bool CanMove = true;

    void Bind(engine::FieldBinder& b) override;
    PathSeeker* Seeker() const { return seeker.get(); }
    AvoidanceController* RvoController() const { return rvoController.get(); }
    // The agent this view drives, or null when it is gone.
    virtual engine::PathAgent* agent() const = 0;

    // Adds this view as the entity's listener of the eight path components.
    void Listen(GameEntity entity);

    void OnAiPathLockMove(GameEntity entity) override;
    void OnAiPathUnlockMove(GameEntity entity) override;
    void OnAiPathSetDestination(GameEntity entity, const engine::Vec3& value) override;
    void OnAiPathDestinationReached(GameEntity entity) override;
    void OnAiPathDestinationReachedReset(GameEntity entity) override;
    void OnMovementSpeed(GameEntity entity, float value) override;
    void OnTurningSpeed(GameEntity entity, float value) override;
    void OnAcceleration(GameEntity entity, float value) override;

protected:
    unsigned hooks() const override { return kNone; }
};

// The simple agent kind; no registered rule drives it.
class AIPathView : public AIBaseView {
public:
    engine::Ref<engine::PathAgent> aIPath;
    void Bind(engine::FieldBinder& b) override;
    engine::PathAgent* AIPath() const { return aIPath.get(); }
    engine::PathAgent* agent() const override { return aIPath.get(); }

protected:
    void Awake() override;
};

// The navigation-mesh agent every unit of the game uses.
class RichAIPathView : public AIBaseView {
public:
    engine::Ref<engine::PathAgent> richAI;
    // A flyer's agent walks the ground under it and leaves its height alone.
    bool flies = false;
    void Bind(engine::FieldBinder& b) override;
    engine::PathAgent* RichAI() const { return richAI.get(); }
    engine::PathAgent* agent() const override { return richAI.get(); }

protected:
    void Awake() override;
};
