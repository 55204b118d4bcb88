#pragma once
// The parts of a unit's scene object that the unit model drives but that belong with the path finding, the
// animator and the allied bot kinds: kept here in the shape the model uses them, so that the model builds and
// plays on its own. Their full behaviour (avoidance layers, animator states, bot particles and second swords)
// lives with the bots and the path finding.

#include <cstdint>

#include "ecs/generated/components.h"
#include "engine/anim/animator.h"
#include "engine/core/curve.h"
#include "engine/nav/path_agent.h"
#include "engine/scene/behaviour.h"
#include "game/units/model/unit.h"

// Drives a unit model's animator by the parameter and state names its controller uses.
class UnitAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;

    void Bind(engine::FieldBinder& b) override;
    void PlayMoveBlend(float value);
    void PlayFlyBlend(float value);
    void PlayAttack();
    void PlayAttackWithTwoWeapons();
    void PlayDie();
    void PlayFlyAttack();
    void PlayFlyUpwards();

protected:
    unsigned hooks() const override { return kNone; }
};

class PathSeeker : public engine::Behaviour {
protected:
    unsigned hooks() const override { return kNone; }
};

// Local avoidance settings of one agent: which layer it is on and which layers it gives way to.
class AvoidanceController : public engine::Behaviour {
public:
    int layer = 1;
    int collidesWith = -1;  // every layer
    void Bind(engine::FieldBinder& b) override;

protected:
    unsigned hooks() const override { return kNone; }
};

// The bridge between a unit entity's path requests and its path agent.
class AIBaseView : public engine::Behaviour,
                   public IAiPathSetDestinationListener,
                   public IAiPathUnlockMoveListener,
                   public IAiPathLockMoveListener,
                   public IAiPathDestinationReachedListener,
                   public IAiPathDestinationReachedResetListener,
                   public IMovementSpeedListener,
                   public ITurningSpeedListener,
                   public IAccelerationListener {
public:
    engine::Ref<PathSeeker> seeker;
    engine::Ref<AvoidanceController> rvoController;

    void Bind(engine::FieldBinder& b) override;
    virtual engine::PathAgent* agent() const = 0;

    void OnAiPathSetDestination(GameEntity entity, const engine::Vec3& value) override;
    void OnAiPathUnlockMove(GameEntity entity) override;
    void OnAiPathLockMove(GameEntity entity) override;
    void OnAiPathDestinationReached(GameEntity entity) override;
    void OnAiPathDestinationReachedReset(GameEntity entity) override;
    void OnMovementSpeed(GameEntity entity, float value) override;
    void OnTurningSpeed(GameEntity entity, float value) override;
    void OnAcceleration(GameEntity entity, float value) override;

protected:
    unsigned hooks() const override { return kNone; }
};

class AIPathView : public AIBaseView {
public:
    engine::Ref<engine::PathAgent> aIPath;
    void Bind(engine::FieldBinder& b) override;
    engine::PathAgent* agent() const override { return aIPath.get(); }

protected:
    void Awake() override;
};

class RichAIPathView : public AIBaseView {
public:
    engine::Ref<engine::PathAgent> richAI;
    void Bind(engine::FieldBinder& b) override;
    engine::PathAgent* agent() const override { return richAI.get(); }

protected:
    void Awake() override;
};

// The allied kinds. A bot shows and hides its second sword with the armoury's mark.
class Bot : public Unit {
public:
    engine::Ref<engine::SceneObject> secondSword;
    void Bind(engine::FieldBinder& b) override;
    void OnBotWithTwoSwords(GameEntity entity) override;
    void OnBotWithTwoSwordsRemoved(GameEntity entity) override;
};

class BotWarrior : public Bot {};

class BotArcher : public Bot {
public:
    engine::Curve accuracy = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.75f);
    void Bind(engine::FieldBinder& b) override;
    const engine::Curve* Accuracy() const override { return &accuracy; }
};

class BotIronGolem : public Bot {};
