#pragma once
// The hero's scene view. It holds the designer values the hero's entity is built from, moves its character body by
// the entity's velocity (once for each new velocity, with collisions) and mirrors the hero's state into animations,
// effects, materials and the visibility of its parts. It changes the scene only from listener callbacks.
//
// Its animator is driven as every fighter's is, through a `PlayerAnimation` beside it: the float "Move", the
// triggers "Attack", "Die", and one trigger for each ability type ("None", "BladeFury").

#include <memory>
#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/core/color_gradient.h"
#include "engine/core/curve.h"
#include "engine/tween/tween.h"
#include "game/player/view/armor_view.h"
#include "game/player/view/hero_skin_look.h"
#include "game/player/view/level_up_vfx.h"
#include "game/player/view/player_combat_properties.h"

class PlayerAnimation;

namespace engine {
class CapsuleMover;
class ParticleEffect;
class SceneObject;
class SceneTransform;
namespace render {
class MeshRenderer;
}
}  // namespace engine

class PlayerView final : public MonoBehAdvGame,
                         public IPositionListener,
                         public IRotationListener,
                         public IVelocityListener,
                         public IVelocityRatioListener,
                         public IStartAttackListener,
                         public IPlayerHealingListener,
                         public IPlayerHealingRemovedListener,
                         public ICompletelyHealthyListener,
                         public IDeathListener,
                         public IArmorLevelListener,
                         public IWeaponLevelListener,
                         public IHitHighlightListener,
                         public IPlayerBeyondFrontBorderLineListener,
                         public IPlayerShowBuffRadiusListener,
                         public IPlayerLevelUpListener,
                         public IPlayerRestoreInitialStateListener,
                         public IHitJumpAnimationListener,
                         public IPlayerBuffRadiusListener,
                         public IMeleWeaponBuffActiveListener,
                         public IMagnetBuffActiveListener,
                         public IVisibilityDisabledListener,
                         public IPlayerMaterialListener,
                         public IIsPlayerEquipListener,
                         public IPlayerSkinNumberListener,
                         public IArmorMaterialListener,
                         public IAbilityStateTypeListener,
                         public IAbilityTypeListener {
public:
    // Designer fields, in the order the scene lists them. A potion effect and a list of bodies that no rule of the
    // game reads are left out. The hero is animated as every unit is: through its animation behaviour beside the
    // animator.
    engine::Ref<PlayerAnimation> animations;
    engine::Ref<engine::SceneObject> silverStack, goldStack;
    engine::Ref<engine::SceneTransform> spendingIngotPoint;
    engine::Ref<engine::ParticleEffect> healingAura, buffAura, levelUp, respawnEffect;
    std::vector<engine::Ref<ArmorView>> helmet, body, pents, shoes;
    int armorLevel = 0;
    int weaponLevel = 0;
    float delayHealTime = 1.0f;
    float healPercentRecover = 5.0f;
    std::vector<int> health{10};
    std::vector<int> damage{1};
    float movementSpeed = 5.0f;
    float turningSpeed = 25.0f;
    engine::Curve acceleration;
    float magnetRadius = 2.0f;
    float buffRadius = 5.0f;
    int buffHealth = 1;
    int buffDamage = 1;
    float buffAttackRate = 1.0f;
    int buffAoeAttack = 1;
    bool isMelee = true;
    PlayerCombatProperties meleeProperties;
    PlayerRangeCombatProperties rangeProperties;
    std::vector<engine::Ref<engine::SceneTransform>> textureHeadParts, textureBodyParts, textureWeaponParts;
    std::vector<engine::Ref<engine::render::MeshRenderer>> bodyParts;
    engine::Ref<engine::SceneObject> animalPoint;
    engine::Ref<engine::SceneObject> rainbowSwordGO, defaultSwordGO;
    // The sword bonus's blades under `rainbowSwordGO`, one for each band of weapon levels, and the weapon level at
    // which each band starts (rising): a better weapon makes a grander bonus blade, so the levels tell apart here too.
    std::vector<engine::Ref<engine::SceneObject>> buffBlades;
    std::vector<int> buffBladeLevels;
    engine::Ref<engine::ParticleEffect> swordTrails;
    engine::Ref<engine::ParticleEffect> bladeFuryAbilityEffect;
    engine::ColorGradient defaultGradient, rainbowGradient;
    engine::Ref<engine::ParticleEffect> raibowChangeParticle;
    LevelUpVfx weaponLevelUpVfx;
    engine::Ref<engine::ParticleEffect> magnetParticle;

    // The bonus blade shown at `level`: the last band it has reached; nullptr when there are none.
    engine::SceneObject* BuffBlade(int level) const;

    // Table look-ups with the level clamped to the table.
    int Health(int level) const;
    int Damage(int level) const;
    const PlayerCombatProperties& CombatProperties() const;
    bool HasRangeProperties() const { return !isMelee; }
    float HealPercentRecover() const { return healPercentRecover / 100.0f; }

    // The skin table (entry 0 the default look); the shop's config hands it over before the hero is built.
    void SetSkinTable(std::vector<HeroSkinLook> table) { skins_ = std::move(table); }
    const std::vector<HeroSkinLook>& skinTable() const { return skins_; }

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    engine::CapsuleMover* characterBody() const { return body_; }

    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnRotation(GameEntity entity, const engine::Quat& value) override;
    void OnVelocity(GameEntity entity, const engine::Vec3& value) override;
    void OnVelocityRatio(GameEntity entity, float value) override;
    void OnStartAttack(GameEntity entity) override;
    void OnPlayerHealing(GameEntity entity) override;
    void OnPlayerHealingRemoved(GameEntity entity) override;
    void OnCompletelyHealthy(GameEntity entity) override;
    void OnDeath(GameEntity entity) override;
    void OnArmorLevel(GameEntity entity, int value) override;
    void OnWeaponLevel(GameEntity entity, int value) override;
    void OnHitHighlight(GameEntity entity, float value) override;
    void OnPlayerBeyondFrontBorderLine(GameEntity entity) override;
    void OnPlayerShowBuffRadius(GameEntity entity, bool value) override;
    void OnPlayerLevelUp(GameEntity entity) override;
    void OnPlayerRestoreInitialState(GameEntity entity) override;
    void OnHitJumpAnimation(GameEntity entity) override;
    void OnPlayerBuffRadius(GameEntity entity, float value) override;
    void OnMeleWeaponBuffActive(GameEntity entity, bool value) override;
    void OnMagnetBuffActive(GameEntity entity, bool value) override;
    void OnVisibilityDisabled(GameEntity entity, bool value) override;
    void OnPlayerMaterial(GameEntity entity, const engine::Ref<engine::render::Material>& value) override;
    void OnIsPlayerEquip(GameEntity entity, bool value) override;
    void OnPlayerSkinNumber(GameEntity entity, int value) override;
    void OnArmorMaterial(GameEntity entity, const engine::Ref<engine::render::Material>& value) override;
    void OnAbilityStateType(GameEntity entity, ::AbilityStateType value) override;
    void OnAbilityType(GameEntity entity, ::AbilityType value) override;

    // The armour material level an armour level shows: 1 for 0-4, one more every 5 levels, 5 from 20 on.
    static int ArmorMaterialLevel(int level) { return level > 24 ? 5 : level / 5 + 1; }

private:
    void ShowBuffBlade(int level);
    template <class F>
    void ForEachArmor(F&& f) const;
    int SkinNumber() const;
    bool MeleWeaponBuffOn() const;
    const HeroSkinLook* Skin(int number) const;
    void SetAbilityTrigger(::AbilityType type);
    void StopHealingAura();
    void TintWeapon(engine::Color colour, float highlight);

    engine::CapsuleMover* body_ = nullptr;
    std::vector<HeroSkinLook> skins_;
    engine::Tween weaponScale_;
    engine::Tween magnetTween_;
};
