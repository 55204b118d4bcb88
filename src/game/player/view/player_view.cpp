/*
 * Shows the hero: turns changes on its entity into movement, animation, effects, materials and
 * swapped models. Init must run before movement is reported, since it finds or makes the body that
 * OnVelocity moves. Several handlers set the same objects: armour pieces are switched by the
 * armour level, armour material, equip and skin events, so the latest one decides what is seen.
 * The sword on show depends on the skin, the weapon buff and the weapon level together. Two
 * handlers also write back to the entity, which leads to further events.
 */
#include "game/player/view/player_view.h"

#include <algorithm>
#include <stdexcept>

#include "core/common/current_game.h"
#include "core/configs/game_config.h"
#include "core/views/scene_parts.h"
#include "engine/core/rotation.h"
#include "engine/nav/navigation.h"
#include "engine/particles/particle_effect.h"
#include "engine/physics/capsule_mover.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/units/animation/unit_animation.h"

namespace {

// How long a better blade takes to cool from its flare, about as long as the big swords take to rise.
constexpr float kBetterBladeGlowSeconds = 1.2f;
// How warm a better blade glows as it arrives: a full glow washes the blade into one flat colour, hiding its fuller.
constexpr float kBetterBladeGlow = 0.5f;
// How much bigger a better blade is drawn as it arrives: big enough to reach out past the hero from the high camera.
constexpr float kBetterBladeFlourishGrow = 2.4f;

// Levels outside the table are pulled to its ends: with {10, 20, 30}, level -1 gives 10 and level
// 7 gives 30. The empty table has to be turned away first, because the upper bound would be -1 and
// the cast would make a huge index of it.
int Clamped(const std::vector<int>& table, int level) {
    if (table.empty())
        return 0;
    const int n = static_cast<int>(table.size());
    return table[static_cast<std::size_t>(std::min(std::max(level, 0), n - 1))];
}

void Play(const engine::Ref<engine::ParticleEffect>& effect, bool withChildren = true) {
    if (effect)
        effect->Play(withChildren);
}

// Takes a plain pointer so that the result of FirstChildEffect can be passed straight in, null
// included.
void SetStartSize(engine::ParticleEffect* effect, float size) {
    if (effect != nullptr)
        effect->settings().startSize = {size, size};
}

// The first child of an entry-0 parent, where present.
engine::SceneObject* FirstChild(const std::vector<engine::Ref<engine::SceneTransform>>& parents) {
    // Only entry 0 of the list counts; later entries are ignored. The emptiness test must stay in
    // front, as the other two read that entry.
    if (parents.empty() || !parents[0] || parents[0]->childCount() == 0)
        return nullptr;
    return &parents[0]->child(0).object();
}

// Null means one of three things: no effect, no child under it, or a first child that is not a
// particle effect itself.
engine::ParticleEffect* FirstChildEffect(const engine::Ref<engine::ParticleEffect>& effect) {
    if (!effect || effect->transform().childCount() == 0)
        return nullptr;
    return effect->transform().child(0).object().GetBehaviour<engine::ParticleEffect>();
}

}  // namespace

int PlayerView::Health(int level) const {
    return Clamped(health, level);
}

int PlayerView::Damage(int level) const {
    return Clamped(damage, level);
}

// The choice also settles which weapon model is tinted and upgraded. The archer's accuracy curve
// cannot be reached through this base type; it has to be read from rangeProperties.
const PlayerCombatProperties& PlayerView::CombatProperties() const {
    if (isMelee)
        return meleeProperties;
    return rangeProperties;
}

// The strings are the keys in scene data: a member can be renamed freely, but a changed key no
// longer finds its stored value. The base class binds its own fields first.
void PlayerView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("animations", animations);
    b.Field("silverStack", silverStack);
    b.Field("goldStack", goldStack);
    b.Field("spendingIngotPoint", spendingIngotPoint);
    b.Field("healingAura", healingAura);
    b.Field("buffAura", buffAura);
    b.Field("levelUp", levelUp);
    b.Field("respawnEffect", respawnEffect);
    b.Field("helmet", helmet);
    b.Field("body", body);
    b.Field("pents", pents);
    b.Field("shoes", shoes);
    b.Field("armorLevel", armorLevel);
    b.Field("weaponLevel", weaponLevel);
    b.Field("delayHealTime", delayHealTime);
    b.Field("healPercentRecover", healPercentRecover);
    b.Field("health", health);
    b.Field("damage", damage);
    b.Field("movementSpeed", movementSpeed);
    b.Field("turningSpeed", turningSpeed);
    b.Field("acceleration", acceleration);
    b.Field("magnetRadius", magnetRadius);
    b.Field("buffRadius", buffRadius);
    b.Field("buffHealth", buffHealth);
    b.Field("buffDamage", buffDamage);
    b.Field("buffAttackRate", buffAttackRate);
    b.Field("buffAoeAttack", buffAoeAttack);
    b.Field("isMelee", isMelee);
    b.Field("meleeProperties", meleeProperties);
    b.Field("rangeProperties", rangeProperties);
    b.Field("textureHeadParts", textureHeadParts);
    b.Field("textureBodyParts", textureBodyParts);
    b.Field("textureWeaponParts", textureWeaponParts);
    b.Field("bodyParts", bodyParts);
    b.Field("animalPoint", animalPoint);
    b.Field("rainbowSwordGO", rainbowSwordGO);
    b.Field("defaultSwordGO", defaultSwordGO);
    b.Field("buffBlades", buffBlades);
    b.Field("buffBladeLevels", buffBladeLevels);
    b.Field("swordTrails", swordTrails);
    b.Field("bladeFuryAbilityEffect", bladeFuryAbilityEffect);
    b.Field("defaultGradient", defaultGradient);
    b.Field("rainbowGradient", rainbowGradient);
    b.Field("raibowChangeParticle", raibowChangeParticle);
    b.Field("weaponLevelUpVfx", weaponLevelUpVfx);
    b.Field("magnetParticle", magnetParticle);
}

void PlayerView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    // The character body: the designer's, or a hero-sized capsule made here.
    body_ = object().GetBehaviour<engine::CapsuleMover>();
    if (body_ == nullptr) {
        body_ = &object().AddBehaviour<engine::CapsuleMover>();
        body_->SetRadius(0.4f);
        body_->SetHeight(1.8f);
        // Half the height of 1.8, so the capsule reaches from 0 to 1.8 and the object's origin
        // lies at the feet.
        body_->SetCenter({0.0f, 0.9f, 0.0f});
    }
    // The hero walks where the units and animals may: the walkable area's ground, which ends at the island's edge.
    if (auto* navigation = world().TryService<engine::Navigation>())
        body_->SetGroundMask(navigation->walkableLayers());
    // The body's own materials, which the hit flash writes to, are made now rather than on the hero's first hit in
    // the middle of a battle.
    for (const auto& renderer : bodyParts)
        if (renderer)
            renderer->material();
}

// Visits helmet, body, pents and shoes in that order and skips empty references, so the callback
// can use its piece without a test.
template <class F>
void PlayerView::ForEachArmor(F&& f) const {
    for (const auto* group : {&helmet, &body, &pents, &shoes})
        for (const engine::Ref<ArmorView>& piece : *group)
            if (piece)
                f(*piece);
}

// Without the component the hero counts as wearing skin 0, so handlers can ask before a skin has
// been set.
int PlayerView::SkinNumber() const {
    GameEntity e = gameEntity();
    return e.hasPlayerSkinNumber() ? e.playerSkinNumber().value : 0;
}

// A missing component counts as the buff being off.
bool PlayerView::MeleWeaponBuffOn() const {
    GameEntity e = gameEntity();
    return e.hasMeleWeaponBuffActive() && e.meleWeaponBuffActive().value;
}

// Null only for an empty table; in a table of 3, number 5 gives entry 0. The pointer leads into
// skins_, so it must not be kept across a change of that table.
const HeroSkinLook* PlayerView::Skin(int number) const {
    if (skins_.empty())
        return nullptr;
    return &skins_[static_cast<std::size_t>(SkinIndexInTable(number, skins_.size()))];
}

void PlayerView::OnPosition(GameEntity, const engine::Vec3& value) {
    // A teleport: the body's collisions must not stop it.
    if (body_ != nullptr)
        body_->SetEnabled(false);
    transform().SetPosition(value);
    if (body_ != nullptr)
        body_->SetEnabled(true);
}

void PlayerView::OnRotation(GameEntity, const engine::Quat& value) {
    transform().SetRotation(value);
    if (magnetParticle)
        magnetParticle->transform().SetRotation(engine::QuatFromEulerDegrees({90.0f, 0.0f, -value.y}));
}

// Moves the body by one frame's share of the velocity: speed 5 over a frame of 0.02 s is a step of
// 0.1. Steady motion therefore needs one call a frame. Unlike OnPosition, the step goes through
// the enabled body.
void PlayerView::OnVelocity(GameEntity, const engine::Vec3& value) {
    if (body_ == nullptr)
        return;
    body_->Move(value * world().service<engine::FrameClock>().deltaTime());
}

void PlayerView::OnVelocityRatio(GameEntity, float value) {
    if (animations)
        animations->PlayMoveBlend(value);
}

void PlayerView::OnStartAttack(GameEntity) {
    Play(swordTrails);
    if (animations)
        animations->PlayAttack();
}

void PlayerView::OnPlayerHealing(GameEntity) {
    if (!healingAura)
        return;
    // Activation comes before playing, because StopHealingAura leaves the object inactive.
    healingAura->object().SetActive(true);
    healingAura->Play(true);
}

// Both ends of healing lead here, the removed flag and full health, so it may run twice for one
// healing.
void PlayerView::StopHealingAura() {
    if (!healingAura)
        return;
    healingAura->Stop(true);
    healingAura->object().SetActive(false);
}

void PlayerView::OnPlayerHealingRemoved(GameEntity) {
    StopHealingAura();
}

void PlayerView::OnCompletelyHealthy(GameEntity) {
    StopHealingAura();
}

void PlayerView::OnDeath(GameEntity) {
    if (animations)
        animations->PlayDie();
}

void PlayerView::OnArmorLevel(GameEntity, int value) {
    const int m = ArmorMaterialLevel(value);
    ForEachArmor([m](ArmorView& piece) { piece.SetMaterial(m); });
    // SetMaterial has just switched each piece by its level, so this second pass has to follow it:
    // it gives the skin the last word, and armour stays hidden while another skin is worn.
    const bool defaultLook = SkinNumber() == 0;
    ForEachArmor([defaultLook](ArmorView& piece) { piece.object().SetActive(defaultLook); });
    // Brings back the worn skin's body and head, which OnArmorMaterial hides.
    if (engine::SceneObject* skinBody = FirstChild(textureBodyParts))
        skinBody->SetActive(true);
    if (engine::SceneObject* skinHead = FirstChild(textureHeadParts))
        skinHead->SetActive(true);
}

void PlayerView::TintWeapon(engine::Color colour, float highlight) {
    if (const engine::Ref<Weapon>& weapon = CombatProperties().weapon) {
        weapon->HitColor(colour);
        weapon->HitHighlight(highlight);
    }
}

void PlayerView::OnWeaponLevel(GameEntity, int value) {
    // Not on loading a save: only a blade bought in play flares.
    const bool better = value > weaponLevel && GameStarted(registry().contexts().game);
    // Stored only after the comparison above, which needs the old level. OnMeleWeaponBuffActive
    // later picks its blade by this value.
    weaponLevel = value;
    if (const engine::Ref<Weapon>& weapon = CombatProperties().weapon) {
        weapon->SetMaterial(value);
        // A better blade flares up and cools down, so the upgrade shows on the sword itself.
        if (better) {
            // The first call sets the glow without a fade and the second takes it down to 0 over
            // 1.2 seconds, so their order matters.
            weapon->BuffHighlight(kBetterBladeGlow, 0.0f);
            weapon->BuffHighlight(0.0f, kBetterBladeGlowSeconds);
            weapon->Flourish(kBetterBladeFlourishGrow, kBetterBladeGlowSeconds);
        }
    }
    weaponLevelUpVfx.PlayVFX(value);
    ShowBuffBlade(value);
}

// Picks the last blade whose level has been reached. With levels {0, 3, 6}, level 4 passes the
// first and second and stops short of the third, so the second is shown. The levels must rise
// along the list, because a later match replaces an earlier one.
engine::SceneObject* PlayerView::BuffBlade(int level) const {
    engine::SceneObject* shown = nullptr;
    for (std::size_t i = 0; i < buffBlades.size(); ++i) {
        if (!buffBlades[i])
            continue;
        const bool reached = i < buffBladeLevels.size() && level >= buffBladeLevels[i];
        // The first blade present is the fallback when no level is reached. A blade without an
        // entry in buffBladeLevels can only be chosen that way.
        if (reached || shown == nullptr)
            shown = buffBlades[i].get();
    }
    return shown;
}

// Runs on a change of weapon level as well as of the buff, so the right blade is already chosen
// when the rainbow sword appears.
void PlayerView::ShowBuffBlade(int level) {
    const engine::SceneObject* shown = BuffBlade(level);
    for (const engine::Ref<engine::SceneObject>& blade : buffBlades)
        if (blade)
            blade->SetActive(blade.get() == shown);
}

// Green and blue fall as the hit grows stronger: 0.25 gives the tint (1, 0.75, 0.75), 1 gives pure
// red, and 0 or less gives white, which ends the flash. Values are expected to stay at or below 1,
// as more would turn the two channels negative.
void PlayerView::OnHitHighlight(GameEntity, float value) {
    const float g = value > 0 ? 1.0f - value : 1.0f;
    const engine::Color tint{1.0f, g, g, 1.0f};
    TintWeapon(tint, value);
    ForEachArmor([&](ArmorView& piece) {
        piece.HitHighlight(value);
        piece.HitColor(tint);
    });
    // The hero's own body flashes too, so a hit reads at a glance: the knight's renderer sits on a child of the
    // hero (the body parts list it), and a worn skin's head and body hang from their anchors.
    auto flash = [value](engine::render::MeshRenderer& renderer) {
        if (engine::render::Material* m = renderer.material())
            m->SetFloat(GameConfig::HitColorIntensity, value);
    };
    for (const auto& renderer : bodyParts)
        if (renderer)
            flash(*renderer);
    // The weapon anchor is not in this list; the flash on a weapon goes through TintWeapon.
    for (const auto* anchors : {&textureHeadParts, &textureBodyParts})
        if (engine::SceneObject* worn = FirstChild(*anchors)) {
            // A worn part may be built from several renderers, so all those found beneath it are
            // flashed.
            std::vector<engine::render::MeshRenderer*> renderers;
            worn->GetBehavioursInChildren(renderers, true);
            for (engine::render::MeshRenderer* renderer : renderers)
                flash(*renderer);
        }
}

void PlayerView::OnPlayerBeyondFrontBorderLine(GameEntity entity) {
    // The aura is not touched here. Clearing the flag is enough, as its removal is what
    // OnPlayerHealingRemoved answers to.
    entity.isPlayerHealing(false);
}

void PlayerView::OnPlayerShowBuffRadius(GameEntity, bool value) {
    if (!buffAura)
        return;
    buffAura->object().SetActive(value);
    buffAura->Play(value);
}

void PlayerView::OnPlayerLevelUp(GameEntity) {
    Play(levelUp);
}

void PlayerView::OnPlayerRestoreInitialState(GameEntity) {
    // The state is also restored before play begins, and that is no respawn to celebrate.
    if (!GameStarted(registry().contexts().game))
        return;
    Play(respawnEffect);
}

void PlayerView::OnHitJumpAnimation(GameEntity) {}

void PlayerView::OnPlayerBuffRadius(GameEntity, float value) {
    SetStartSize(buffAura.get(), value);
}

// Swaps the regular sword for the rainbow one and back, recolours the trails and stretches the new
// sword. The skin decides which object is the regular sword.
void PlayerView::OnMeleWeaponBuffActive(GameEntity, bool value) {
    scene_parts::Show(rainbowSwordGO, value);
    ShowBuffBlade(weaponLevel);
    const HeroSkinLook* skin = Skin(SkinNumber());
    // The default sword serves skin 0, an empty table and a skin without a weapon of its own.
    // Otherwise the anchor that holds the skin's weapon is switched instead.
    const bool plainSword = SkinNumber() == 0 || skin == nullptr || skin->weaponObject == nullptr;
    engine::SceneObject* regular =
        plainSword
            ? defaultSwordGO.get()
            : (textureWeaponParts.empty() || !textureWeaponParts[0] ? nullptr : &textureWeaponParts[0]->object());
    // Always the opposite of the rainbow sword, so one replaces the other.
    if (regular != nullptr)
        regular->SetActive(!value);
    engine::ParticleEffect* second = FirstChildEffect(swordTrails);
    const engine::ColorGradient& gradient = value ? rainbowGradient : defaultGradient;
    if (swordTrails) {
        swordTrails->transform().SetLocalScale(value ? swordTrails->transform().localScale() * 1.3f
                                                     : engine::Vec3(1.0f));
        swordTrails->settings().colorOverLife = gradient;
    }
    if (second != nullptr)
        second->settings().colorOverLife = gradient;
    if (!value) {
        weaponScale_.PlayBackwards();
        return;
    }
    Play(raibowChangeParticle);
    if (!rainbowSwordGO)
        return;
    // The tween is built once and then reused: SetAutoKill(false) keeps it after its end, so that
    // losing the buff can play it backwards and the next buff can restart it. Building it each
    // time could take an already stretched sword as the start, and a z of 1 would grow to 1.1,
    // then 1.21.
    if (!weaponScale_.IsActive()) {
        engine::SceneTransform& sword = rainbowSwordGO->transform();
        const engine::Vec3 from = sword.localScale();
        weaponScale_ = engine::tweens::Scale(world().service<engine::TweenManager>(), sword,
                                             {from.x, from.y, from.z * 1.1f}, 0.4f, engine::Ease::InFlash)
                           .SetAutoKill(false);
    }
    weaponScale_.Restart();
}

void PlayerView::OnMagnetBuffActive(GameEntity, bool value) {
    if (!magnetParticle)
        return;
    // The callbacks run later, so they hold references of their own instead of reaching through
    // the view.
    engine::Ref<engine::ParticleEffect> ring = magnetParticle;
    engine::ParticleEffect* lightning = FirstChildEffect(magnetParticle);
    engine::Ref<engine::ParticleEffect> bolt = lightning;
    // Only one tween may scale the ring. A shrink still running from the last switch-off would
    // pull against the growth and hide the ring at its end.
    magnetTween_.Kill();
    auto& tweens = world().service<engine::TweenManager>();
    if (value) {
        magnetTween_ = engine::tweens::Scale(tweens, ring->transform(), engine::Vec3(1.0f), 1.0f, engine::Ease::OutQuad)
                           .OnStart([ring, bolt] {
                               if (!ring)
                                   return;
                               // The last switch-off left the object inactive, so it is activated
                               // before it can play.
                               ring->object().SetActive(true);
                               SetStartSize(ring.get(), 30.0f);
                               SetStartSize(bolt.get(), 1.0f);
                               ring->Play(true);
                           });
    } else {
        // The object is hidden only on completion; hiding it at the start would cut off the second
        // of shrinking.
        magnetTween_ = engine::tweens::Scale(tweens, ring->transform(), engine::Vec3(0.0f), 1.0f, engine::Ease::OutQuad)
                           .OnStart([ring, bolt] {
                               SetStartSize(ring.get(), 0.0f);
                               SetStartSize(bolt.get(), 0.0f);
                           })
                           .OnComplete([ring] { scene_parts::Show(ring, false); });
    }
}

void PlayerView::OnVisibilityDisabled(GameEntity entity, bool value) {
    object().SetActive(!value);
    // Writes the value the component already holds so that it is reported again:
    // OnMagnetBuffActive then starts the ring anew on the object that has just become active.
    if (!value && entity.hasMagnetBuffActive() && entity.magnetBuffActive().value)
        entity.ReplaceMagnetBuffActive(true);
}

void PlayerView::OnPlayerMaterial(GameEntity, const engine::Ref<engine::render::Material>& value) {
    if (!value)
        return;
    // Each renderer gets a clone of its own, so a change made through one reaches neither the
    // others nor the material passed in.
    for (const auto& renderer : bodyParts)
        if (renderer)
            renderer->SetSharedMaterial(std::shared_ptr<engine::render::Material>(value->Clone()));
}

void PlayerView::OnIsPlayerEquip(GameEntity, bool value) {
    ForEachArmor([value](ArmorView& piece) { piece.object().SetActive(value); });
}

void PlayerView::OnPlayerSkinNumber(GameEntity, int value) {
    // Old parts go before new ones are placed, because FirstChild knows a worn part only by its
    // place under the anchor and would take a leftover for the new one.
    for (auto* parts : {&textureHeadParts, &textureBodyParts, &textureWeaponParts})
        if (engine::SceneObject* old = FirstChild(*parts))
            world().Destroy(*old);
    const HeroSkinLook* skin = Skin(value);
    // The number is reduced to a table index, so in a table of 3 the value 7 becomes 0 and is
    // treated as the default look below.
    const int number = skins_.empty() ? 0 : SkinIndexInTable(value, skins_.size());
    auto* loader = world().TryService<engine::SceneLoader>();
    // Does nothing when the loader, the template or the anchor is missing, so a skin may leave out
    // any of its parts.
    auto place = [loader](const engine::SceneTemplate* what,
                          const std::vector<engine::Ref<engine::SceneTransform>>& at) {
        if (loader != nullptr && what != nullptr && !at.empty() && at[0])
            loader->Instantiate(*what, at[0].get());
    };
    if (skin != nullptr) {
        place(skin->headObject, textureHeadParts);
        place(skin->bodyObject, textureBodyParts);
    }
    // The skin can change while the sword buff is on. The regular sword then has to stay hidden
    // until OnMeleWeaponBuffActive shows it again, which for a skin's own weapon means switching
    // the same anchor.
    const bool swordBuff = MeleWeaponBuffOn();
    if (number == 0 || skin == nullptr || skin->weaponObject == nullptr) {
        scene_parts::Show(defaultSwordGO, !swordBuff);
    } else {
        place(skin->weaponObject, textureWeaponParts);
        if (!textureWeaponParts.empty() && textureWeaponParts[0])
            textureWeaponParts[0]->object().SetActive(!swordBuff);
        scene_parts::Show(defaultSwordGO, false);
    }
    // A skin without a material leaves the body with the one it has.
    if (skin != nullptr && skin->skinMaterial)
        for (const auto& renderer : bodyParts)
            if (renderer)
                renderer->SetMaterial(skin->skinMaterial);
    // The armour pieces belong to the default look and would otherwise be drawn together with the
    // skin's body.
    ForEachArmor([number](ArmorView& piece) { piece.object().SetActive(number == 0); });
}

void PlayerView::OnArmorMaterial(GameEntity, const engine::Ref<engine::render::Material>& value) {
    // Over a worn skin the armour takes the place of its body and head. This comes before the test
    // for an empty material, so the swap happens even when there is no material to apply.
    if (SkinNumber() != 0) {
        ForEachArmor([](ArmorView& piece) { piece.object().SetActive(true); });
        if (engine::SceneObject* skinBody = FirstChild(textureBodyParts))
            skinBody->SetActive(false);
        if (engine::SceneObject* skinHead = FirstChild(textureHeadParts))
            skinHead->SetActive(false);
    }
    if (!value)
        return;
    // One clone serves all the pieces, unlike in OnPlayerMaterial, and the material passed in
    // stays untouched.
    std::shared_ptr<engine::render::Material> shared = value->Clone();
    ForEachArmor([&shared](ArmorView& piece) { piece.SetMaterial(shared); });
}

void PlayerView::SetAbilityTrigger(::AbilityType type) {
    if (animations)
        animations->SetAbilityAnimationValueByType(type);
}

void PlayerView::OnAbilityStateType(GameEntity, ::AbilityStateType value) {
    // Reloading marks the end of the ability for this view: the animation and the effect stop, and
    // other states change nothing here.
    if (value != ::AbilityStateType::Reloading)
        return;
    SetAbilityTrigger(::AbilityType::None);
    if (bladeFuryAbilityEffect)
        bladeFuryAbilityEffect->Stop(true);
}

// Starts or ends the look of an ability. BladeFury sets the animation and plays the effect; None
// undoes both, so it may follow a Reloading that has already done so.
void PlayerView::OnAbilityType(GameEntity, ::AbilityType value) {
    switch (value) {
        case ::AbilityType::BladeFury:
            SetAbilityTrigger(value);
            Play(bladeFuryAbilityEffect);
            return;
        case ::AbilityType::None:
            SetAbilityTrigger(value);
            if (bladeFuryAbilityEffect)
                bladeFuryAbilityEffect->Stop(true);
            return;
    }
    // Reached only by a type without a case above, so a new ability type needs its own case before
    // it can be set on the hero.
    throw std::out_of_range("type");
}

void LevelUpVfx::Bind(engine::FieldBinder& b) {
    b.Field("baseVfx", baseVfx);
    b.Field("vfxBigSwords", vfxBigSwords);
}

void LevelUpVfx::PlayVFX(int level) const {
    Play(baseVfx);
    // The level is used directly as an index and is not clamped: with three big swords, level 2
    // plays the third, while level 3 plays the base burst alone.
    if (level >= 0 && static_cast<std::size_t>(level) < vfxBigSwords.size())
        Play(vfxBigSwords[static_cast<std::size_t>(level)]);
}
