/*
 * Turns a unit's events into calls on its animator, path agent and second sword. The path handlers
 * live once in AIBaseView and reach the agent through agent(), which each derived view answers
 * with its own reference, filled in Awake if still empty. Handlers skip a missing agent, so a
 * value sent before then is not kept for later.
 */
#include "game/units/model/peer_views.h"

#include "engine/scene/field_binder.h"

void UnitAnimation::Bind(engine::FieldBinder& b) {
    b.Field("animator", animator);
}

void UnitAnimation::PlayMoveBlend(float value) {
    if (animator)
        animator->SetFloat("Move", value);
}
void UnitAnimation::PlayFlyBlend(float value) {
    if (animator)
        animator->SetFloat("Fly", value);
}
void UnitAnimation::PlayAttack() {
    if (animator)
        animator->SetTrigger("Attack");
}
void UnitAnimation::PlayAttackWithTwoWeapons() {
    if (animator)
        animator->SetTrigger("AttackWithTwoWeapons");
}
void UnitAnimation::PlayDie() {
    if (animator)
        animator->SetTrigger("Die");
}
void UnitAnimation::PlayFlyAttack() {
    // FlyAttack is played as a state, not set as a trigger, so the name must match a state in the
    // controller.
    if (animator)
        animator->Play("FlyAttack");
}
void UnitAnimation::PlayFlyUpwards() {
    if (animator)
        animator->Play("FlyUpwards");
}

void AvoidanceController::Bind(engine::FieldBinder& b) {
    b.Field("layer", layer);
    b.Field("collidesWith", collidesWith);
}

void AIBaseView::Bind(engine::FieldBinder& b) {
    b.Field("seeker", seeker);
    b.Field("rvoController", rvoController);
}

void AIBaseView::OnAiPathSetDestination(GameEntity, const engine::Vec3& value) {
    // A destination goes only to an enabled agent and is otherwise dropped here; the lock, speed
    // and turning handlers below need only that the agent exists.
    if (engine::PathAgent* a = agent(); a != nullptr && a->isActiveAndEnabled())
        a->SetDestination(value);
}
void AIBaseView::OnAiPathUnlockMove(GameEntity) {
    if (engine::PathAgent* a = agent())
        a->SetStopped(false);
}
void AIBaseView::OnAiPathLockMove(GameEntity) {
    if (engine::PathAgent* a = agent())
        a->SetStopped(true);
}
void AIBaseView::OnAiPathDestinationReached(GameEntity) {}
void AIBaseView::OnAiPathDestinationReachedReset(GameEntity) {}
void AIBaseView::OnMovementSpeed(GameEntity, float value) {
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

// The path agent is not named in templates: the bridge brings its own.
void AIPathView::Awake() {
    // A bound reference wins, then an agent already on the object; only when both are missing is
    // one added.
    if (!aIPath)
        aIPath = object().GetBehaviour<engine::PathAgent>();
    if (!aIPath)
        aIPath = &object().AddBehaviour<engine::PathAgent>();
}

void RichAIPathView::Awake() {
    if (!richAI)
        richAI = object().GetBehaviour<engine::PathAgent>();
    if (!richAI)
        richAI = &object().AddBehaviour<engine::PathAgent>();
}

void AIPathView::Bind(engine::FieldBinder& b) {
    // Without this call seeker and rvoController would stay unbound.
    AIBaseView::Bind(b);
    b.Field("aIPath", aIPath);
}

void RichAIPathView::Bind(engine::FieldBinder& b) {
    AIBaseView::Bind(b);
    b.Field("richAI", richAI);
}

void Bot::Bind(engine::FieldBinder& b) {
    Unit::Bind(b);
    b.Field("secondSword", secondSword);
}
void Bot::OnBotWithTwoSwords(GameEntity) {
    if (secondSword)
        secondSword->SetActive(true);
}
void Bot::OnBotWithTwoSwordsRemoved(GameEntity) {
    if (secondSword)
        secondSword->SetActive(false);
}

void BotArcher::Bind(engine::FieldBinder& b) {
    // The chain runs through Bot to Unit, so an archer also binds secondSword and the shared unit
    // fields.
    Bot::Bind(b);
    b.Field("accuracy", accuracy);
}
