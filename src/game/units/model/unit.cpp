#include "game/units/model/unit.h"

#include <algorithm>

#include "core/app/app_run.h"
#include "core/configs/game_config.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "game/player/view/armor_view.h"
#include "game/units/animation/unit_animation.h"
#include "game/units/bots/bot_views.h"
#include "game/units/pathfinding/ai_path_views.h"

namespace {

// How strongly a warrior in the hero's aura glows, and how fast the glow comes up.
constexpr float kBuffGlow = 0.45f;
constexpr float kBuffGlowRise = 0.15f;

int Clamped(const std::vector<int>& table, int level) {
    if (table.empty())
        return 0;
    return table[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}

engine::TweenManager* Tweens(const engine::Behaviour& view) {
    return view.world().TryService<engine::TweenManager>();
}

}  // namespace

void EndermanHPbarView::Bind(engine::FieldBinder& b) {
    b.Field("WardenHPBar", WardenHPBar);
}

void Unit::Bind(engine::FieldBinder& b) {
    const Kit worn = kit();
    MonoBehAdvGame::Bind(b);
    b.Field("animations", animations);
    b.Optional("meshRenderer", meshRenderer,
               "left empty, the renderer that the body's model makes on waking is looked up");
    b.Field("aiBaseView", aiBaseView);
    BindLook(b, "weapons", weapons, worn.weapons);
    BindLook(b, "helmet", helmet, worn.helmet);
    BindLook(b, "body", body, worn.armour);
    BindLook(b, "pents", pents, worn.armour);
    BindLook(b, "shoes", shoes, worn.armour);
    b.Field("armorLevel", armorLevel);
    b.Field("weaponLevel", weaponLevel);
    b.Field("health", health);
    b.Field("damage", damage);
    b.Field("movementSpeed", movementSpeed);
    b.Field("acceleration", acceleration);
    b.Field("turningSpeed", turningSpeed);
    b.Field("attackRange", attackRange);
    b.Field("attackRate", attackRate);
    b.Field("attackDuration", attackDuration);
    BindLook(b, "warriorSlahsParticle", warriorSlahsParticle, worn.warrior);
    BindLook(b, "buffImage", buffImage, worn.warrior);
    b.Field("hitParticle", hitParticle);
}

template <class Act>
void Unit::ForEachArmour(Act act) {
    for (auto* slot : {&helmet, &body, &pents, &shoes})
        for (auto& piece : *slot)
            if (piece)
                act(*piece);
}

int Unit::Health(int level) const {
    return Clamped(health, level);
}
int Unit::Damage(int level) const {
    return Clamped(damage, level);
}

void Unit::Start() {
    // A body drawn from a box model gets its renderer on waking, after the template's references are set.
    if (!meshRenderer)
        meshRenderer = object().GetBehaviour<engine::render::MeshRenderer>();
    // The body's own material, which the hit flash and the buff glow write to, is made now rather than on the
    // first hit in the middle of a battle; it looks like the shared one, so the body still shares its draws.
    if (meshRenderer)
        meshRenderer->material();
    if (AppRun* run = world().TryService<AppRun>(); run != nullptr && config_ == nullptr)
        config_ = &run->configs.GetConfig<GameConfig>();
}

void Unit::OnDestroy() {
    for (engine::Tween* tween : {&buffIconTween_, &buffScaleTween_, &sinkTween_})
        if (*tween)
            tween->Kill();
    MonoBehAdvGame::OnDestroy();
}

void Unit::PlayParticles(engine::ParticleEffect* effect) {
    if (effect != nullptr)
        effect->Play(true);
}

void Unit::OnPosition(GameEntity, const engine::Vec3& value) {
    transform().SetPosition(value);
}
void Unit::OnRotation(GameEntity, const engine::Quat& value) {
    transform().SetRotation(value);
}
void Unit::OnOriginalPoint(GameEntity, const engine::Vec3&) {}

void Unit::OnVelocityRatio(GameEntity entity, float value) {
    if (!animations)
        return;
    if (entity.isDragon())
        animations->PlayFlyBlend(value);
    else
        animations->PlayMoveBlend(value);
}

void Unit::OnStartAttack(GameEntity entity) {
    if (!animations)
        return;
    if (entity.isDragon())
        animations->PlayFlyAttack();
    else if (entity.isBotWithTwoSwords())
        animations->PlayAttackWithTwoWeapons();
    else
        animations->PlayAttack();
}

void Unit::OnAttack(GameEntity entity) {
    if (entity.isWarrior())
        PlayParticles(warriorSlahsParticle.get());
}

void Unit::OnDeath(GameEntity entity) {
    if (entity.isDragon())
        return;
    if (animations)
        animations->PlayDie();
    if (entity.isEnderman()) {
        if (auto* bar = object().GetBehaviourInChildren<EndermanHPbarView>(true); bar && bar->WardenHPBar)
            if (engine::SceneTransform* holder = bar->WardenHPBar->transform().parent())
                holder->object().SetActive(false);
        if (healthBarFacing_ != nullptr)
            healthBarFacing_->SetShown(false);
    }
}

void Unit::OnGameObjectName(GameEntity, const std::string& value) {
    object().SetName(value);
}

void Unit::OnBuffActivate(GameEntity entity) {
    engine::TweenManager* tweens = Tweens(*this);
    if (!entity.isWarrior() || tweens == nullptr)
        return;
    if (buffImage) {
        if (!buffIconTween_) {
            buffIconTween_ =
                engine::tweens::Scale(*tweens, buffImage->transform(), engine::Vec3(1.0f), 0.1f, engine::Ease::InBack);
            // The mark keeps facing the camera while it shrinks away, and stops once it is gone.
            buffIconTween_.SetAutoKill(false)
                .SetLink(engine::Ref<engine::Object>(&object()))
                .OnRewind([mark = buffImage] {
                    if (mark)
                        mark->SetShown(false);
                });
        }
        buffIconTween_.Restart();
        buffImage->SetShown(true);
    }
    if (!buffScaleTween_) {
        if (!baseScale_)
            baseScale_ = transform().localScale();
        buffScaleTween_ = engine::tweens::Scale(*tweens, transform(), *baseScale_ * 1.1f, 0.05f, engine::Ease::InFlash);
        buffScaleTween_.SetAutoKill(false).SetLink(engine::Ref<engine::Object>(&object()));
    }
    buffScaleTween_.Restart();
    // The buffed warrior glows warm over body, blades and armour while the aura lasts, so that it stands out
    // from the squad at a glance; the end of the buff fades the same glow out.
    TweenBodyGlow(kBuffGlow, kBuffGlowRise);
    for (auto& weapon : weapons)
        if (weapon)
            weapon->BuffHighlight(kBuffGlow, kBuffGlowRise);
    ForEachArmour([](ArmorView& piece) { piece.BuffHighlight(kBuffGlow, kBuffGlowRise); });
}

void Unit::OnBuffDeactivate(GameEntity entity) {
    if (!entity.isWarrior())
        return;
    if (buffImage && buffIconTween_)
        buffImage->ShrinkAway(buffIconTween_);
    if (buffScaleTween_)
        buffScaleTween_.PlayBackwards();
    TweenBodyGlow(0.0f, 0.25f);
    for (auto& weapon : weapons)
        if (weapon)
            weapon->BuffHighlight(0.0f, 0.25f);
    ForEachArmour([](ArmorView& piece) { piece.BuffHighlight(0.0f, 0.25f); });
}

// The body's glow runs from wherever it stands, like the weapons' and the armour's.
void Unit::TweenBodyGlow(float to, float duration) {
    engine::render::Material* own = meshRenderer ? meshRenderer->material() : nullptr;
    if (own == nullptr)
        return;
    if (bodyGlowTween_)
        bodyGlowTween_.Kill();
    engine::TweenManager* tweens = Tweens(*this);
    if (tweens == nullptr) {
        own->SetFloat(GameConfig::BuffColorIntensity, to);
        return;
    }
    // A plain pointer keeps the setter within the function's own room; the link ends the tween with the renderer.
    engine::render::MeshRenderer* renderer = meshRenderer.get();
    bodyGlowTween_ = tweens->Value<float>(own->GetFloat(GameConfig::BuffColorIntensity), to, duration,
                                          engine::Ease::OutQuad, [renderer](float v) {
                                              if (engine::render::Material* m = renderer->material())
                                                  m->SetFloat(GameConfig::BuffColorIntensity, v);
                                          });
    bodyGlowTween_.SetLink(engine::Ref<engine::Object>(renderer));
}

void Unit::OnArmorLevel(GameEntity, int value) {
    ForEachArmour([value](ArmorView& piece) { piece.SetMaterial(value); });
}

void Unit::OnWeaponLevel(GameEntity entity, int value) {
    // Death writes -1, which the weapon clamps to its first look: a fallen fighter's weapon counts for nothing.
    if (entity.isDragon())
        return;
    for (auto& weapon : weapons)
        if (weapon)
            weapon->SetMaterial(value);
    if (value > 0)
        WeaponLvlParticles();
}

void Unit::OnHitHighlight(GameEntity entity, float value) {
    PlayParticles(hitParticle.get());
    if (entity.isGhast())
        return;
    const float g = value > 0 ? 1.0f - value : 1.0f;
    const engine::Color tint{1.0f, g, g, 1.0f};
    if (engine::render::Material* material = meshRenderer ? meshRenderer->material() : nullptr) {
        material->SetColor(tint);
        material->SetFloat(GameConfig::HitColorIntensity, value);
    }
    for (auto& weapon : weapons)
        if (weapon) {
            weapon->HitHighlight(value);
            weapon->HitColor(tint);
        }
    ForEachArmour([value, tint](ArmorView& piece) {
        piece.HitHighlight(value);
        piece.HitColor(tint);
    });
}

void Unit::OnHitJumpAnimation(GameEntity entity) {
    if (!entity.isAlive() || entity.isTweenAnimationPlaying() || config_ == nullptr)
        return;
    engine::TweenManager* tweens = Tweens(*this);
    if (tweens == nullptr)
        return;
    float push = 0;
    float power = 0;
    if (entity.isWarrior() || entity.isWitch()) {
        push = config_->strongPush;
        power = 1.5f;
    } else if (entity.isSpidy()) {
        push = config_->mediumPush;
        power = 1.0f;
    } else {
        return;
    }
    engine::Vec3 end = transform().position();
    end.z -= transform().forward().z * push;
    entity.isTweenAnimationPlaying(true);
    engine::tweens::Jump(*tweens, transform(), end, power, 1, 0.6f, config_->pushEase)
        .SetLink(engine::Ref<engine::Object>(&object()))
        .OnComplete([entity] { entity.isTweenAnimationPlaying(false); });
}

void Unit::OnUIBuffImageRotation(GameEntity, const engine::Quat& value) {
    if (healthBarFacing_ != nullptr)
        healthBarFacing_->Face(value);
    // The aura's mark is a flat plate: turned with the warrior it would show the camera its thin edge whenever the
    // warrior faces across the view.
    if (buffImage)
        buffImage->Face(value);
}

void Unit::OnDragonFlyUpwards(GameEntity) {
    if (animations)
        animations->PlayFlyUpwards();
}

void Unit::OnUnitCorpseStartSinkAnimation(GameEntity entity) {
    engine::TweenManager* tweens = Tweens(*this);
    // A leaving dragon counts as fallen, but it is climbing out of sight and goes once up there: sinking its body
    // as well would pull it down half-way.
    if (tweens == nullptr || entity.isDragonFlyUpwards())
        return;
    if (sinkTween_)
        sinkTween_.Kill();
    sinkTween_ = engine::tweens::Move(*tweens, transform(), transform().position() - engine::Vec3(0, 2.5f, 0), 5.0f,
                                      engine::Ease::OutQuad);
    sinkTween_.SetLink(engine::Ref<engine::Object>(&object())).OnComplete([this] {
        object().SetActive(false);
        if (DeathCallback)
            DeathCallback();
    });
}

void Unit::OnHealth(GameEntity entity, int value) {
    if (healthBar_ == nullptr) {
        auto* bar = object().GetBehaviourInChildren<EndermanHPbarView>(true);
        if (bar == nullptr || !bar->WardenHPBar)
            throw std::runtime_error(object().name() + ": an enderman needs its health bar");
        engine::SceneTransform* holder = bar->WardenHPBar->transform().parent();
        CameraFacingPiece* facing = holder != nullptr ? holder->object().GetBehaviour<CameraFacingPiece>() : nullptr;
        if (facing == nullptr)
            throw std::runtime_error(object().name() + ": an enderman's bar holder must face the camera");
        healthBar_ = bar->WardenHPBar.get();
        healthBarFacing_ = facing;
        holder->object().SetActive(true);
        healthBarFacing_->SetShown(true);
    }
    const int max = entity.hasMaxHealth() ? entity.maxHealth().value : 0;
    healthBar_->SetFillAmount(max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f);
}
