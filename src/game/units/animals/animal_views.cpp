/*
 * Mirrors an animal entity onto its scene object and binds the settings of the animal kinds. Init
 * subscribes the view to the entity, after which control arrives through the callbacks: poses go
 * to the transform, states to the animation and numbers to the health bar. Timed changes run on
 * the world's TweenManager and report back by setting marks on the entity. Showing and hiding the
 * health bar share one tween, made on first use and played in both directions. A kind with further
 * fields or events calls the base Bind or Init first and then adds its own.
 */
#include "game/units/animals/animal_views.h"

#include "engine/particles/particle_effect.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/model/camera_facing_piece.h"
#include "game/units/pathfinding/ai_path_views.h"

// Gives null when the world holds no marker, so a caller has to test the result.
engine::SceneTransform* AnimalStartPoint::Position(engine::World& world) {
    AnimalStartPoint* marker = world.FindBehaviour<AnimalStartPoint>(true);
    return marker == nullptr ? nullptr : &marker->transform();
}

void Animal::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("animalAnimations", animalAnimations);
    b.Field("aiBaseView", aiBaseView);
    b.Field("movementSpeed", movementSpeed);
    b.Field("acceleration", acceleration);
    b.Field("turningSpeed", turningSpeed);
    b.Field("stuckDelay", stuckDelay);
    b.Field("offset", offset);
    b.Field("healthBar", healthBar);
    b.Field("slider", slider);
    b.Optional("SmokeBomb", SmokeBomb, "no rule plays it");
}

void Animal::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.AddGameSetActiveListener(*this);
    entity.AddAnimalReachPlayerListener(*this);
    entity.AddAnimalTeleportListener(*this);
    entity.AddHealthListener(*this);
    entity.AddDeathListener(*this);
    entity.AddAnimalDieingFinishRemovedListener(*this);
    entity.AddUIBuffImageRotationListener(*this);
    entity.AddAnimalHBShowListener(*this);
    entity.AddAnimalHBHideListener(*this);
    // The teleport shrinks the object to zero and grows it back to this value, so the scale is
    // read here, before a teleport can have changed it.
    scale_ = transform().localScale();
    // The bar starts at zero scale: it stays unseen until the first show, and the tween made then
    // grows from nothing to full size.
    if (engine::SceneObject* bar = healthBar.get())
        bar->transform().SetLocalScale(engine::Vec3{0.0f});
}

void Animal::OnPosition(GameEntity, const engine::Vec3& value) {
    transform().SetPosition(value);
}

void Animal::OnRotation(GameEntity, const engine::Quat& value) {
    transform().SetRotation(value);
}

void Animal::OnVelocityRatio(GameEntity, float value) {
    if (AnimalAnimation* animation = animalAnimations.get())
        animation->PlayMoveBlend(value);
}

void Animal::OnSetActive(GameEntity, bool value) {
    object().SetActive(value);
    // Idle is asked for after the object is active again; hiding sends no animation command.
    if (value)
        if (AnimalAnimation* animation = animalAnimations.get())
            animation->PlayIdle();
}

void Animal::OnAnimalReachPlayer(GameEntity) {
    if (AnimalAnimation* animation = animalAnimations.get())
        animation->PlayIdle();
}

// Shrinks away, moves while unseen, and grows back at the goal.
void Animal::OnAnimalTeleport(GameEntity entity, const engine::Vec3& value) {
    auto* tweens = world().TryService<engine::TweenManager>();
    // Without a tween manager the move happens at once, and the mark is still cleared so that the
    // entity does not stay in its teleporting state.
    if (tweens == nullptr) {
        transform().SetPosition(value);
        entity.isAnimalTeleporting(false);
        return;
    }
    // The steps run one after another: 1 s to shrink, 0.5 s to move and 1 s to grow, so the mark
    // is cleared 2.5 s after the start.
    engine::Sequence sequence = tweens->CreateSequence();
    sequence.Append(engine::tweens::Scale(*tweens, transform(), engine::Vec3{0.0f}, 1.0f, engine::Ease::Linear));
    sequence.Append(engine::tweens::Move(*tweens, transform(), value, 0.5f, engine::Ease::Linear));
    sequence.Append(engine::tweens::Scale(*tweens, transform(), scale_, 1.0f, engine::Ease::Linear));
    // The entity can be destroyed while the sequence runs, so the callback tests its handle before
    // it writes the mark.
    sequence.OnComplete([entity] {
        if (entity.alive())
            entity.isAnimalTeleporting(false);
    });
}

void Animal::OnHealth(GameEntity entity, int value) {
    engine::UiImage* image = slider.get();
    // A missing or non-positive maximum leaves the bar as it was and keeps zero out of the
    // division below.
    if (image == nullptr || !entity.hasMaxHealth() || entity.maxHealth().value <= 0)
        return;
    // Integer division would drop the fraction: with the casts, 30 of 120 fills 0.25 of the bar
    // instead of 0.
    image->SetFillAmount(static_cast<float>(value) / static_cast<float>(entity.maxHealth().value));
}

void Animal::OnDeath(GameEntity) {
    if (AnimalAnimation* animation = animalAnimations.get())
        animation->PlayDeath();
}

// The resurrection window is requested 0.3 s later, or at once without a tween manager. The
// delayed path tests the entity again because it may be gone by then.
void Animal::OnAnimalDieingFinishRemoved(GameEntity entity) {
    auto* tweens = world().TryService<engine::TweenManager>();
    if (tweens == nullptr) {
        entity.requestShowResurrectionWindow(true);
        return;
    }
    tweens->DelayedCall(0.3f, [entity] {
        if (entity.alive())
            entity.requestShowResurrectionWindow(true);
    });
}

void Animal::OnUIBuffImageRotation(GameEntity, const engine::Quat& value) {
    if (CameraFacingPiece* facing = BarFacing())
        facing->Face(value);
}

CameraFacingPiece* Animal::BarFacing() const {
    engine::SceneObject* bar = healthBar.get();
    return bar != nullptr ? bar->GetBehaviour<CameraFacingPiece>() : nullptr;
}

// Makes the tween on the first call and returns the same one afterwards. The bar and the tween
// manager are used here without a test, so a caller must have checked both.
engine::Tween& Animal::HealthBarTween() {
    if (!healthBarTween_) {
        auto& tweens = world().service<engine::TweenManager>();
        // The bar keeps facing the camera while it shrinks away, and stops once it is gone.
        healthBarTween_ =
            engine::tweens::Scale(tweens, healthBar->transform(), engine::Vec3{1.0f}, 0.2f, engine::Ease::Linear)
                .SetAutoKill(false)
                .OnRewind([facing = engine::Ref<CameraFacingPiece>(BarFacing())] {
                    if (facing)
                        facing->SetShown(false);
                });
        // It is made paused so that the caller chooses the direction, and it is not killed at its
        // end because the same tween has to play backwards later.
        healthBarTween_->Pause();
    }
    return *healthBarTween_;
}

void Animal::OnAnimalHBShow(GameEntity) {
    if (healthBar.get() == nullptr || world().TryService<engine::TweenManager>() == nullptr)
        return;
    // Playing forward takes the bar from 0 to 1 in 0.2 s. A show that comes during a hide turns
    // the same tween round, so two tweens do not fight over the scale.
    HealthBarTween().PlayForward();
    if (CameraFacingPiece* facing = BarFacing())
        facing->SetShown(true);
}

void Animal::OnAnimalHBHide(GameEntity) {
    if (healthBar.get() == nullptr || world().TryService<engine::TweenManager>() == nullptr)
        return;
    // With a facing piece the tween is handed to that piece, which has to keep the bar turned
    // while it shrinks; a bar without one just plays the tween backwards.
    if (CameraFacingPiece* facing = BarFacing())
        facing->ShrinkAway(HealthBarTween());
    else
        HealthBarTween().PlayBackwards();
}

void AnimalWarrior::Bind(engine::FieldBinder& b) {
    Animal::Bind(b);
    b.Field("Damage", Damage);
    b.Field("MaxCountEnemiesAttacked", MaxCountEnemiesAttacked);
    b.Field("AttackRange", AttackRange);
    b.Field("AttackRecharge", AttackRecharge);
    b.Field("AttackDuration", AttackDuration);
    b.Optional("_attackVFX", _attackVFX, "the tiger may strike without an effect");
    b.Field("AbilityDuration", AbilityDuration);
    b.Field("AbilityCooldown", AbilityCooldown);
}

void AnimalWarrior::Init(GameEntity entity) {
    Animal::Init(entity);
    entity.AddStartAttackListener(*this);
}

// The effect is optional, so the attack animation is asked for whether or not there is one to
// play.
void AnimalWarrior::OnStartAttack(GameEntity) {
    if (engine::ParticleEffect* effect = _attackVFX.get())
        effect->Play(true);
    if (AnimalAnimation* animation = animalAnimations.get())
        animation->PlayAttack();
}

void AnimalHealing::Bind(engine::FieldBinder& b) {
    Animal::Bind(b);
    b.Field("HealingPercent", HealingPercent);
    b.Field("AbilityDuration", AbilityDuration);
    b.Field("AbilityCooldown", AbilityCooldown);
}

void AnimalCollector::Bind(engine::FieldBinder& b) {
    Animal::Bind(b);
    b.Field("TimeCollecting", TimeCollecting);
    b.Field("RadiusCollecting", RadiusCollecting);
    b.Field("StackScale", StackScale);
    b.Field("SilverStack", SilverStack);
    b.Field("GoldStack", GoldStack);
    b.Field("AbilityDuration", AbilityDuration);
    b.Field("AbilityCooldown", AbilityCooldown);
}

void Transport::Bind(engine::FieldBinder& b) {
    Animal::Bind(b);
    b.Field("sleepingTime", sleepingTime);
    b.Field("speedTime", speedTime);
    b.Field("delayTime", delayTime);
    b.Field("speedFactor", speedFactor);
}
