#pragma once
// The scene side of every fighter but the hero: its template holds the unit's balance, which creation copies into
// components, and at run time it mirrors those components into the scene (placement, animation, weapon and armour
// looks, the red flash and hop on a hit, the buff pulse and the corpse that sinks).
//
// Promises:
// - Health(level) and Damage(level) read the template's tables with the level clamped to their ends.
// - Every scene effect is optional: a missing animator, renderer or particle leaves the rule's state untouched.
// - The hop, the buff tweens and the corpse sink are built once and reused, also across lives in a pool.

#include <functional>
#include <optional>
#include <vector>

#include "core/views/mono_beh_adv.h"
#include "ecs/generated/components.h"
#include "engine/core/curve.h"
#include "engine/tween/tween.h"
#include "game/units/model/camera_facing_piece.h"
#include "game/units/model/weapon.h"

namespace engine {
class ParticleEffect;
class UiImage;
namespace render {
class MeshRenderer;
class Material;
}  // namespace render
}  // namespace engine

class UnitAnimation;
class AIBaseView;
class ArmorView;
class GameConfig;

// The enderman's health bar: the image whose fill shows its health. The image's holder carries the piece that keeps
// the bar turned to the camera.
class EndermanHPbarView : public engine::Behaviour {
public:
    engine::Ref<engine::UiImage> WardenHPBar;
    void Bind(engine::FieldBinder& b) override;

protected:
    unsigned hooks() const override { return kNone; }
};

class Unit : public MonoBehAdvGame,
             public IPositionListener,
             public IRotationListener,
             public IVelocityRatioListener,
             public IOriginalPointListener,
             public IStartAttackListener,
             public IAttackListener,
             public IDeathListener,
             public IGameGameObjectNameListener,
             public IBuffActivateListener,
             public IBuffDeactivateListener,
             public IArmorLevelListener,
             public IWeaponLevelListener,
             public IHitHighlightListener,
             public IHitJumpAnimationListener,
             public IUIBuffImageRotationListener,
             public IDragonFlyUpwardsListener,
             public IUnitCorpseStartSinkAnimationListener,
             public IHealthListener,
             public IBotWithTwoSwordsListener,
             public IBotWithTwoSwordsRemovedListener {
public:
    engine::Ref<UnitAnimation> animations;
    engine::Ref<engine::render::MeshRenderer> meshRenderer;
    engine::Ref<AIBaseView> aiBaseView;
    std::vector<engine::Ref<Weapon>> weapons;
    // Armour pieces by slot; each shows from armour level 1 on, in that level's material.
    std::vector<engine::Ref<ArmorView>> helmet;
    std::vector<engine::Ref<ArmorView>> body;
    std::vector<engine::Ref<ArmorView>> pents;
    std::vector<engine::Ref<ArmorView>> shoes;
    // The levels this unit fights with when a level's squad places it (an enemy's copy gives them).
    int armorLevel = 0;
    int weaponLevel = 0;
    std::vector<int> health{1};
    std::vector<int> damage{1};
    float movementSpeed = 5;
    float acceleration = 10;
    float turningSpeed = 360;
    float attackRange = 1.5f;
    float attackRate = 1;
    float attackDuration = 0.125f;
    engine::Ref<engine::ParticleEffect> warriorSlahsParticle;
    engine::Ref<CameraFacingPiece> buffImage;
    engine::Ref<engine::ParticleEffect> hitParticle;

    // Set by the spawner of a pooled warrior; runs once the corpse has sunk.
    std::function<void()> DeathCallback;

    void Bind(engine::FieldBinder& b) override;

    // Which of the shared look fields a kind must fill: a person's armour and weapons hang from a person's joints, so
    // for figures built otherwise (golem, spider, ghast, tall brute, dragon) they are optional, filled with plates of
    // their own shape where the kind wears any; the spider, ghast, brute and witch must carry weapon pieces of their
    // own shape. The slash and the buff icon belong to warriors, the only units that play them.
    struct Kit {
        bool helmet = true;
        bool armour = true;
        bool weapons = true;
        bool warrior = true;
    };
    virtual Kit kit() const { return {}; }

    // The balance sheet the hop reads; fetched when the object starts, or handed over by the unit's creation.
    void SetConfig(const GameConfig* config) { config_ = config; }

    int Health(int level) const;
    int Damage(int level) const;
    // The miss-chance curve of a shooter; none for the other kinds.
    virtual const engine::Curve* Accuracy() const { return nullptr; }

    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnRotation(GameEntity entity, const engine::Quat& value) override;
    void OnVelocityRatio(GameEntity entity, float value) override;
    void OnOriginalPoint(GameEntity entity, const engine::Vec3& value) override;
    void OnStartAttack(GameEntity entity) override;
    void OnAttack(GameEntity entity) override;
    void OnDeath(GameEntity entity) override;
    void OnGameObjectName(GameEntity entity, const std::string& value) override;
    void OnBuffActivate(GameEntity entity) override;
    void OnBuffDeactivate(GameEntity entity) override;
    void OnArmorLevel(GameEntity entity, int value) override;
    void OnWeaponLevel(GameEntity entity, int value) override;
    virtual void WeaponLvlParticles() {}
    void OnHitHighlight(GameEntity entity, float value) override;
    void OnHitJumpAnimation(GameEntity entity) override;
    void OnUIBuffImageRotation(GameEntity entity, const engine::Quat& value) override;
    void OnDragonFlyUpwards(GameEntity entity) override;
    void OnUnitCorpseStartSinkAnimation(GameEntity entity) override;
    void OnHealth(GameEntity entity, int value) override;
    void OnBotWithTwoSwords(GameEntity) override {}
    void OnBotWithTwoSwordsRemoved(GameEntity) override {}

protected:
    void Start() override;
    void OnDestroy() override;
    unsigned hooks() const override { return kNone; }
    const GameConfig* config() const { return config_; }

    // A look field this kind wears is required; one it does not wear may stay empty.
    template <class T>
    static void BindLook(engine::FieldBinder& b, std::string_view name, T& value, bool worn) {
        if (worn)
            b.Field(name, value);
        else
            b.Optional(name, value, "this kind of unit does not wear or play it");
    }

private:
    void PlayParticles(engine::ParticleEffect* effect);
    void TweenBodyGlow(float to, float duration);
    // Every armour piece of the four slots, in slot order.
    template <class Act>
    void ForEachArmour(Act act);

    const GameConfig* config_ = nullptr;
    engine::UiImage* healthBar_ = nullptr;
    // What keeps the enderman's bar turned to the camera; found with the bar.
    CameraFacingPiece* healthBarFacing_ = nullptr;
    engine::Tween buffIconTween_;
    engine::Tween buffScaleTween_;
    engine::Tween sinkTween_;
    engine::Tween bodyGlowTween_;
    std::optional<engine::Vec3> baseScale_;  // the scale the buff pulse grows from, taken at its first use
};
