/*
 * Carries path settings from a unit's entity and template to the engine's behaviours on its
 * object. AIBaseView listens to eight entity events: the speed, turning and acceleration handlers
 * write to whatever agent() returns, and the other five only set fields of the view. The two
 * derived views settle which agent that is in Awake, and AvoidanceController pushes its layer bits
 * through Engine().
 */
#include "game/units/pathfinding/ai_path_views.h"

#include "engine/scene/scene_object.h"

void AvoidanceController::Bind(engine::FieldBinder& b) {
    // The binder is given ints, so the bits pass through locals and back; the default mask of all
    // ones travels as -1. The engine's controller gets the bound values at the next Engine() call.
    int layer = static_cast<int>(layer_), mask = static_cast<int>(collidesWith_);
    b.Field("layer", layer);
    b.Field("collidesWith", mask);
    layer_ = static_cast<std::uint32_t>(layer);
    collidesWith_ = static_cast<std::uint32_t>(mask);
}

void AvoidanceController::Awake() {
    Engine();
}

// Finds or adds the engine's controller and writes both settings on each call, so a controller
// made here starts with this object's values and the setters work before Awake too.
engine::AvoidanceController* AvoidanceController::Engine() {
    auto* controller = object().GetBehaviour<engine::AvoidanceController>();
    if (controller == nullptr)
        controller = &object().AddBehaviour<engine::AvoidanceController>();
    controller->SetLayer(layer_);
    controller->SetCollidesWith(collidesWith_);
    return controller;
}

void AvoidanceController::SetLayer(std::uint32_t bits) {
    layer_ = bits;
    Engine();
}

void AvoidanceController::SetCollidesWith(std::uint32_t mask) {
    collidesWith_ = mask;
    Engine();
}

void AIBaseView::Bind(engine::FieldBinder& b) {
    b.Field("seeker", seeker);
    b.Field("rvoController", rvoController);
}

void AIBaseView::Listen(GameEntity entity) {
    entity.AddAiPathLockMoveListener(*this);
    entity.AddAiPathUnlockMoveListener(*this);
    entity.AddAiPathSetDestinationListener(*this);
    entity.AddAiPathDestinationReachedListener(*this);
    entity.AddAiPathDestinationReachedResetListener(*this);
    entity.AddMovementSpeedListener(*this);
    entity.AddTurningSpeedListener(*this);
    entity.AddAccelerationListener(*this);
}

void AIBaseView::OnAiPathLockMove(GameEntity) {
    CanMove = false;
}

void AIBaseView::OnAiPathUnlockMove(GameEntity) {
    CanMove = true;
}

void AIBaseView::OnAiPathSetDestination(GameEntity, const engine::Vec3& value) {
    Destination = value;
}

void AIBaseView::OnAiPathDestinationReached(GameEntity) {
    ReachedDestination = true;
}

void AIBaseView::OnAiPathDestinationReachedReset(GameEntity) {
    ReachedDestination = false;
}

void AIBaseView::OnMovementSpeed(GameEntity, float value) {
    // agent() is null until a reference is bound or Awake has found one; a speed delivered then is
    // dropped, not kept for later. The two handlers below act alike.
    if (engine::PathAgent* a = agent())
        a->SetMaxSpeed(value);
}

void AIBaseView::OnTurningSpeed(GameEntity, float value) {
    if (engine::PathAgent* a = agent())
        a->SetRotationSpeed(value);
}

void AIBaseView::OnAcceleration(GameEntity, float value) {
    if (engine::PathAgent* a = agent())
        a->SetAcceleration(value);
}

void AIPathView::Bind(engine::FieldBinder& b) {
    AIBaseView::Bind(b);
    b.Field("aIPath", aIPath);
}

void RichAIPathView::Bind(engine::FieldBinder& b) {
    AIBaseView::Bind(b);
    b.Optional("richAI", richAI, "left out, it is the path agent on the unit's own object");
    b.Field("flies", flies);
}

namespace {
// A template that names no agent gets the object's own, or a new one.
engine::Ref<engine::PathAgent> AgentOf(engine::SceneObject& object, engine::Ref<engine::PathAgent> named) {
    if (named)
        return named;
    if (auto* own = object.GetBehaviour<engine::PathAgent>())
        return engine::Ref<engine::PathAgent>(own);
    return engine::Ref<engine::PathAgent>(&object.AddBehaviour<engine::PathAgent>());
}
}  // namespace

void AIPathView::Awake() {
    aIPath = AgentOf(object(), aIPath);
}

void RichAIPathView::Awake() {
    // AgentOf returns an agent on each of its paths, so the next call needs no null check. flies
    // is passed on just here; changing the field later does not reach the agent.
    richAI = AgentOf(object(), richAI);
    richAI->SetFlies(flies);
}
