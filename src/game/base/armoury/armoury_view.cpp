/*
 * Draws the armoury from its entity's state and, while weapons are being made, plays the making of
 * one weapon as a repeating tween sequence. Init fills the entity with defaults, subscribes the
 * view to its components and then asks for the saved values; from there the On... methods turn
 * changes into texts, fills, shown objects and colours. The sequence does not change the counters
 * itself: near its end it creates two request entities, and the counts come back through the
 * listeners. BuildSequence, Restart and the factory switch share the ingot in hand, its slot and
 * the two time scales.
 */
#include "game/base/armoury/armoury_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/common/detection_area.h"
#include "core/configs/game_config.h"
#include "core/views/scene_parts.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_builders.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/base/armoury/armoury_parts.h"
#include "game/base/bot_spawn/building_rules.h"

using base_buildings::SetFill;
using scene_parts::SetText;

namespace {

constexpr engine::Color kQuenchedColour{255.0f / 255, 148.0f / 255, 0.0f, 172.0f / 255};
constexpr engine::Color kCooledColour{132.0f / 255, 132.0f / 255, 132.0f / 255, 1.0f};
// Used twice over as the pause between the booking requests and the next cycle: 2 * 0.05 = 0.1 s
// at time scale 1.
constexpr float kRequestGap = 0.05f;
// A silver ingot is small beside the smithy: the one in the fire swells as it heats, so that its glow reads from the
// camp's high camera, and shrinks back to the size of the store's ingots once the first bath has quenched it.
constexpr float kHotIngotSwell = 1.9f;
// The scale of an ingot lying in the store. The second bath shrinks the ingot back to it, and the
// return to the slot sets it outright.
const engine::Vec3 kIngotSize{1.0f};
// How much the ingot glows of itself at its hottest, from where on the way it shines with its hot look, and how
// bright that look is when it first shows.
constexpr float kHottestGlow = 1.3f;
constexpr float kShineFromGlow = 0.8f;
constexpr float kFirstShine = 0.7f;
// How far through its way to the anvil the ingot is when the anvil's sparks go up.
constexpr float kSparksBeforeLanding = 0.6f;
constexpr const char* kUpgradeZoneKey = "ArmoryUpgrade";

// A null object is accepted, so optional scene references can be passed straight in, and an object
// already in the wanted state is left alone.
void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown)
        object->SetActive(shown);
}

}  // namespace

void ArmouryView::JumpStep::Bind(engine::FieldBinder& b) {
    b.Field("target", target);
    b.Field("power", power);
    b.Field("duration", duration);
    b.Field("ease", ease);
}

// The base class binds its own fields first. A new setting has to be listed here as well as
// declared in the header; one that is not bound stays at its header default.
void ArmouryView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("price", price);
    b.Field("targetPlayerLevelForActive", targetPlayerLevelForActive);
    b.Field("firstBuild", firstBuild);
    b.Field("buildHide", buildHide);
    b.Field("buildUpgradeMaxLevel", buildUpgradeMaxLevel);
    b.Field("timeInstantiateWeapon", timeInstantiateWeapon);
    b.Field("maxQuantityWeapon", maxQuantityWeapon);
    b.Field("maxQuantityResource", maxQuantityResource);
    b.Field("weaponBoxes", weaponBoxes);
    b.Field("weaponBoxColors", weaponBoxColors);
    b.Field("silverViews", silverViews);
    b.Field("notPurchasedGO", notPurchasedGO);
    b.Field("purchasedGO", purchasedGO);
    b.Field("detectionAreaNotPurchased", detectionAreaNotPurchased);
    b.Field("detectionAreaPurchased", detectionAreaPurchased);
    b.Field("currentCurrencyText", currentCurrencyText);
    b.Field("currentArmouryResource", currentArmouryResource);
    b.Field("upgradeZoneView", upgradeZoneView);
    b.Field("pickupWeaponPoint", pickupWeaponPoint);
    b.Field("fillingArmoury", fillingArmoury);
    b.Field("fillingTimer", fillingTimer);
    b.Field("armouryPSPuffUpgrade", armouryPSPuffUpgrade);
    b.Field("weaponSprites", weaponSprites);
    b.Field("weaponImage", weaponImage);
    b.Field("ingotToStart", ingotToStart);
    b.Field("endIngotMovePoint", endIngotMovePoint);
    b.Field("moveIngotToEndDuration", moveIngotToEndDuration);
    b.Field("moveIngotToEndEase", moveIngotToEndEase);
    b.Field("gradient", gradient);
    b.Field("toFirstWater", toFirstWater);
    b.Field("toSecondWater", toSecondWater);
    b.Field("swordAnimObject", swordAnimObject);
    b.Field("toThirdWater", toThirdWater);
    b.Field("poofParticle", poofParticle);
    b.Field("anvilSparks", anvilSparks);
    b.Field("weaponBoxGO", weaponBoxGO);
    b.Field("startPosition", startPosition);
    b.Field("weaponBoxMoveDuration", weaponBoxMoveDuration);
    b.Field("weaponBoxMoveEase", weaponBoxMoveEase);
    b.Field("endPulseValue", endPulseValue);
    b.Field("pulseAnimDuration", pulseAnimDuration);
}

engine::TweenManager& ArmouryView::tweens() const {
    return world().service<engine::TweenManager>();
}

// Order matters here: the entity gets its defaults first, then its listeners, then its data key,
// and the load flag goes up after these. Running DefaultState after a load would put the loaded
// coins, level and counts back to their starting values.
void ArmouryView::Init(GameEntity e) {
    GameContext& game = registry().contexts().game;
    if (MonoBehAdvGame* zone = upgradeZoneView.get()) {
        // The upgrade zone is an entity of its own, set up with the armoury's object id and the
        // same highest level that the armoury uses.
        GameEntity z =
            base_buildings::InitUpgradeZone(game, *zone, static_cast<int>(object().id()), buildUpgradeMaxLevel);
        // Saved like the spawn buildings' zones, so silver paid towards the next step survives a restart.
        z.ReplaceDataKey(kUpgradeZoneKey);
        z.systemTriggerLoadData(true);
    }
    MonoBehAdvGame::Init(e);
    e.isArmoury(true);
    e.isBuild(true);
    e.isFirstBuild(firstBuild);
    e.AddBounds(ZoneBounds(false));
    e.AddBuildPrice(price);
    e.AddPlayerLevelForActive(targetPlayerLevelForActive);
    e.AddSetActive(false);
    e.AddActive(false);
    e.AddArmouryTimeInstantiateWeapon(timeInstantiateWeapon);
    engine::SceneTransform* pickup = pickupWeaponPoint.get();
    // Without a pickup point, bots collect weapons at the armoury's own position.
    e.AddPickupWeaponPoint(pickup != nullptr ? pickup->position() : transform().position());
    e.AddArmouryPointLockShow(false);
    e.AddTimeScale(1.0f);
    DefaultState(e);
    e.AddBuildPurchasedListener(*this);
    e.AddCurrentCurrencyListener(*this);
    e.AddGameSetActiveListener(*this);
    e.AddCurrentQuantityResourceListener(*this);
    e.AddArmouryInstantiateWeaponListener(*this);
    e.AddArmouryCurentQuantityWeaponListener(*this);
    e.AddSetDefaultStateListener(*this);
    e.AddBuildUpgradeLevelListener(*this);
    e.AddUnwrapListener(*this);
    e.AddUnwrap(true);
    e.AddTimeScaleListener(*this);
    e.AddPulseAnimationAreaActivateListener(*this);
    e.AddPulseAnimationAreaActivateRemovedListener(*this);
    e.AddTimerActionPreparedListener(*this);
    e.AddTimerActionPreparedFinishListener(*this);
    e.AddDataKey("armory");
    e.systemTriggerLoadData(true);
    // The sword and the moving box wait hidden at their starting places, the sword at the second
    // bath's target. The sequence puts both back there after use, so a first cycle and a later one
    // start alike.
    if (auto* sword = swordAnimObject.get()) {
        sword->object().SetActive(false);
        if (auto* rest = toSecondWater.target.get())
            sword->SetPosition(rest->position());
    }
    if (auto* box = weaponBoxGO.get()) {
        box->object().SetActive(false);
        if (auto* start = startPosition.get())
            box->SetPosition(start->position());
    }
}

// Serves both the first set-up in Init and a later reset, which is why it replaces components
// instead of adding them. The marks must agree with the counts set beside them: zero silver goes
// with the empty mark raised and both full marks down.
void ArmouryView::DefaultState(GameEntity e) {
    e.ReplaceCurrentCurrency(0);
    e.ReplaceBuildHide(buildHide);
    e.ReplaceBuildPurchased(false);
    e.ReplaceBuildUpgradeLevel(0);
    e.ReplaceBuildUpgradeMaxLevel(buildUpgradeMaxLevel);
    e.ReplaceArmouryMaxQuantityWeapon(maxQuantityWeapon);
    e.ReplaceArmouryFullResource(false);
    e.ReplaceArmouryFullWeapon(false);
    e.ReplaceArmouryInstantiateWeapon(false);
    e.ReplaceCurrentQuantityResource(0);
    e.ReplaceArmouryMaxResource(maxQuantityResource);
    e.ReplaceArmouryCurentQuantityWeapon(0);
    e.ReplaceArmouryCurrentQuantityAvailableWeapon(0);
    e.ReplaceArmouryResourceEmpty(true);
    e.ReplaceBuildMaxLevel(false);
    SetFill(fillingTimer, 0.0f);
}

// Unbought and bought armouries have different detection areas. If the chosen one is not set, the
// zone is a default Bounds.
engine::Bounds ArmouryView::ZoneBounds(bool purchased) const {
    const DetectionArea* area = (purchased ? detectionAreaPurchased : detectionAreaNotPurchased).get();
    return area != nullptr ? area->WorldBounds() : engine::Bounds{};
}

void ArmouryView::ColourOf(engine::SceneObject* object, engine::Color colour) const {
    if (object == nullptr)
        return;
    if (auto* renderer = object->GetBehaviour<engine::render::MeshRenderer>())
        if (auto* material = renderer->material())
            material->SetColor(colour);
}

// Sets the material's own glow and, above 0.8, swaps in the hot look. A glow of 1.05 gives a shine
// of (1.05 - 0.8) / 0.5 = 0.5 and so a light of 0.7 + 0.3 * 0.5 = 0.85; at 0.8 or below the look
// is hidden. An ingot without a SilverArmouryView or without a look gets the material glow alone.
void ArmouryView::GlowOf(engine::SceneObject* object, float glow) const {
    if (object == nullptr)
        return;
    if (auto* renderer = object->GetBehaviour<engine::render::MeshRenderer>())
        if (auto* material = renderer->material())
            material->SetFloat(GameConfig::BuffColorIntensity, glow);
    // Near its hottest the ingot shines with its hot look instead, which brightens to its full heat; cooler, or
    // quenched, it shows its own tinted metal again.
    const auto* part = object->GetBehaviour<SilverArmouryView>();
    engine::SceneObject* look = part != nullptr ? part->glow.get() : nullptr;
    if (look == nullptr)
        return;
    const float shine = (glow - kShineFromGlow) / (kHottestGlow - kShineFromGlow);
    SetShown(look, shine > 0.0f);
    if (shine > 0.0f) {
        const float light = kFirstShine + (1.0f - kFirstShine) * std::min(shine, 1.0f);
        ColourOf(look, {light, light, light, 1.0f});
    }
}

float ArmouryView::IngotHeat(const engine::SceneObject& ingot) const {
    const auto* look = ingot.GetBehaviourInChildren<engine::render::MeshRenderer>(true);
    const engine::render::Material* material = look != nullptr ? look->drawnMaterial() : nullptr;
    if (material == nullptr || gradient.empty())
        return 0.0f;
    const float cold = gradient.keys().front().color.g, hot = gradient.keys().back().color.g;
    // A gradient whose green does not fall from end to end gives no measure of heat.
    if (cold <= hot)
        return 0.0f;
    // With green falling from 0.9 to 0.3, a drawn green of 0.6 reads (0.9 - 0.6) / (0.9 - 0.3) =
    // 0.5. The check above also keeps the divisor from being zero.
    return (cold - material->color().g) / (cold - hot);
}

// The level is clamped to the list, so with three colours level 5 still takes the third. An empty
// list gives a pale grey, and an entity that is gone or has no level counts as level 0.
engine::Color ArmouryView::LevelColour() const {
    GameEntity e = gameEntity();
    const int level = e.alive() && e.hasBuildUpgradeLevel() ? e.buildUpgradeLevel().value : 0;
    if (weaponBoxColors.empty())
        return {0.8f, 0.8f, 0.85f, 1.0f};
    return weaponBoxColors[static_cast<std::size_t>(
        std::clamp(level, 0, static_cast<int>(weaponBoxColors.size()) - 1))];
}

// Buying moves the trigger zone to the other detection area and swaps the two models. The timer's
// fill and the pulse belong to the unbought sign, so both are cleared here.
void ArmouryView::OnBuildPurchased(GameEntity e, bool value) {
    e.ReplaceBounds(ZoneBounds(value));
    SetShown(purchasedGO.get(), value);
    SetShown(notPurchasedGO.get(), !value);
    SetFill(fillingTimer, 0.0f);
    pulse_.Rewind();
}

// The text shows what is still owed while the bar shows what is paid: with a price of 100 and 30
// paid it reads 70 and the bar heads for the share of 30 in 100.
void ArmouryView::OnCurrentCurrency(GameEntity e, int paid) {
    const int cost = e.hasBuildPrice() ? e.buildPrice().value : 0;
    SetText(currentCurrencyText, fmt::format("{}", cost - paid));
    base_buildings::TweenFill(tweens(), fillingArmoury, base_buildings::Share(paid, cost), 0.3f);
}

// A hidden armoury gives up its zone by taking empty bounds. On showing again, the bounds are
// picked by whether it has been bought.
void ArmouryView::OnSetActive(GameEntity e, bool active) {
    object().SetActive(active);
    e.ReplaceBounds(active ? ZoneBounds(base_buildings::Bought(e)) : engine::Bounds{});
}

// Slots fill from the front, so 3 silver shows slots 0 to 2. A count above the number of slots
// shows them all, while the text still gives the true number.
void ArmouryView::OnCurrentQuantityResource(GameEntity e, int resource) {
    const int max = e.hasArmouryMaxResource() ? e.armouryMaxResource().value : maxQuantityResource;
    SetText(currentArmouryResource, fmt::format("{} / {}", resource, max));
    for (std::size_t n = 0; n < silverViews.size(); ++n)
        SetShown(silverViews[n].get(), static_cast<int>(n) < resource);
}

void ArmouryView::OnArmouryCurentQuantityWeapon(GameEntity, int weapons) {
    // Each crate shown wears the metal of the armoury's level, whichever came first, the crate or the level.
    for (std::size_t n = 0; n < weaponBoxes.size(); ++n) {
        SetShown(weaponBoxes[n].get(), static_cast<int>(n) < weapons);
        ColourOf(weaponBoxes[n].get(), LevelColour());
    }
}

// Switching on plays the cycle from its first step and does not resume a paused one, so a cycle
// cut short before its booking step books nothing. A changed time scale is taken up here too,
// before the restart.
void ArmouryView::OnArmouryInstantiateWeapon(GameEntity, bool on) {
    if (on) {
        if (!sequence_ || needToRecreate_) {
            timeScale_ = newTimeScale_;
            BuildSequence();
            needToRecreate_ = false;
        }
        sequence_.Restart();
    } else if (sequence_) {
        sequence_.Pause();
    }
}

void ArmouryView::OnSetDefaultState(GameEntity e) {
    DefaultState(e);
}

// Repaints the crates already on the pile. The forged sword and the moving box are not touched,
// because they take the level's colour each time the sequence shows them.
void ArmouryView::OnBuildUpgradeLevel(GameEntity e, int level) {
    if (auto* puff = armouryPSPuffUpgrade.get())
        puff->Play();
    if (e.hasBuildMaxLevel() && e.buildMaxLevel().value)
        base_buildings::TweenFill(tweens(), fillingArmoury, 0.0f, 0.2f);
    for (const auto& box : weaponBoxes)
        ColourOf(box.get(), LevelColour());
    // A level outside the sprite list falls back to the first sprite, and an empty list leaves the
    // image as it is.
    if (auto* image = weaponImage.get(); image != nullptr && !weaponSprites.empty())
        image->sprite =
            weaponSprites[level >= 0 && level < static_cast<int>(weaponSprites.size()) ? static_cast<std::size_t>(level)
                                                                                       : 0];
}

void ArmouryView::OnUnwrap(GameEntity, bool value) {
    unwrap_.Apply(tweens(), transform(), value);
}

// The new scale is only noted. The sequence's pauses are fixed when it is built, while its
// callbacks read timeScale_ as they run, so changing timeScale_ in mid-cycle would put the
// movements out of step with the pauses. It multiplies durations: 0.5 makes the work twice as
// fast.
void ArmouryView::OnTimeScale(GameEntity, float value) {
    newTimeScale_ = value;
    needToRecreate_ = true;
}

void ArmouryView::OnPulseAnimationAreaActivate(GameEntity) {}

// Leaving the area before buying empties the timer and undoes the pulse. Once bought,
// OnBuildPurchased has already done both.
void ArmouryView::OnPulseAnimationAreaActivateRemoved(GameEntity e) {
    if (base_buildings::Bought(e))
        return;
    SetFill(fillingTimer, 0.0f);
    pulse_.Rewind();
}

// The fill grows as the value falls: 0.5 gives an empty timer, 0.25 a half-full one and 0 a full
// one.
void ArmouryView::OnTimerActionPrepared(GameEntity e, float value) {
    if (!base_buildings::Bought(e))
        SetFill(fillingTimer, 1.0f - 2.0f * value);
}

void ArmouryView::OnTimerActionPreparedFinish(GameEntity e) {
    if (base_buildings::Bought(e))
        return;
    SetFill(fillingTimer, 1.0f);
    pulse_.Pulse(tweens(), notPurchasedGO ? &notPurchasedGO->transform() : nullptr, endPulseValue, pulseAnimDuration);
}

// The tween runs beside the sequence and is not appended to it, so the caller must append a pause
// of the same length. With no target nothing moves, but that pause still passes.
void ArmouryView::JumpOnce(engine::SceneTransform& target, const JumpStep& step) {
    if (auto* to = step.target.get())
        engine::tweens::Jump(tweens(), target, to->position(), step.power, 1, step.duration * timeScale_, step.ease);
}

// The old sequence is killed before a new one takes its handle. Callers set timeScale_ beforehand,
// since the pauses below are computed from it once. Auto-kill is off because the finished sequence
// is restarted for the next weapon.
void ArmouryView::BuildSequence() {
    if (sequence_)
        sequence_.Kill();
    const float t = timeScale_;
    engine::TweenManager& tw = tweens();
    sequence_ = tw.CreateSequence();
    sequence_.SetAutoKill(false);
    // 1: the top ingot of the store leaves its slot for the furnace.
    sequence_.AppendCallback([this] {
        GameEntity e = gameEntity();
        // The top ingot has the index one below the count: 4 silver takes slot 3, and an empty
        // store gives -1, which the range check rejects.
        const int slot = e.alive() && e.hasCurrentQuantityResource() ? e.currentQuantityResource().value - 1 : -1;
        const int max = e.alive() && e.hasArmouryMaxResource() ? e.armouryMaxResource().value : maxQuantityResource;
        if (slot >= 0 && slot <= max && slot < static_cast<int>(silverViews.size()) && silverViews[slot]) {
            ingot_ = &silverViews[static_cast<std::size_t>(slot)]->transform();
            // The local position is kept because the jumps and moves carry the ingot through world
            // positions, and step 5 has to return it to this exact slot.
            ingotSlot_ = ingot_->localPosition();
        }
        if (ingot_ != nullptr)
            JumpOnce(*ingot_, ingotToStart);
    });
    sequence_.AppendInterval(ingotToStart.duration * t);
    // 2: through the furnace, glowing.
    sequence_.AppendCallback([this] {
        if (ingot_ == nullptr)
            return;
        // The trip takes nine tenths of the pause that follows. With 0.6 s at scale 1 it lands
        // after 0.54 s, its sparks start at 0.6 * 0.54 = 0.324 s, and it lies still for 0.06 s
        // before the first bath.
        const float d = 0.9f * moveIngotToEndDuration * timeScale_;
        if (auto* end = endIngotMovePoint.get())
            engine::tweens::Move(tweens(), *ingot_, end->position(), d, moveIngotToEndEase);
        engine::tweens::Scale(tweens(), *ingot_, kIngotSize * kHotIngotSwell, d, moveIngotToEndEase)
            .SetLink(engine::Ref<engine::Object>(&ingot_->object()));
        // It heats up on the way: its colour runs through the gradient over the same time and ease.
        engine::tweens::Gradient(
            tweens(), gradient.keys(),
            [this, ref = engine::Ref<engine::SceneObject>(&ingot_->object())](engine::Color c) {
                // The ingot is held through a Ref, and both helpers return on null, so a step
                // arriving after the object has gone paints nothing.
                ColourOf(ref.get(), c);
                // Tinting alone leaves a dull orange in the smithy's shade: the hotter it runs (the less green is
                // left), the more it glows of itself.
                GlowOf(ref.get(), std::clamp(1.9f * (1.0f - c.g), 0.0f, kHottestGlow));
            },
            d, moveIngotToEndEase)
            .SetLink(engine::Ref<engine::Object>(&ingot_->object()));
        // The sparks go up a moment before it lands, so that they are already flying while it lies there.
        tweens().DelayedCall(kSparksBeforeLanding * d, [sparks = anvilSparks] {
            if (sparks)
                sparks->Play();
        });
    });
    sequence_.AppendInterval(moveIngotToEndDuration * t);
    // 3 and 4: into the two water baths, cooling.
    sequence_.AppendCallback([this] {
        if (ingot_ == nullptr)
            return;
        JumpOnce(*ingot_, toFirstWater);
        engine::SceneObject* ingot = &ingot_->object();
        // The delay equals the jump's duration, so the colour turns and the glow goes out as the
        // ingot reaches the water, not as it takes off.
        tweens().DelayedCall(toFirstWater.duration * timeScale_, [this, ref = engine::Ref<engine::SceneObject>(ingot)] {
            ColourOf(ref.get(), kQuenchedColour);
            GlowOf(ref.get(), 0.0f);
        });
    });
    sequence_.AppendInterval(toFirstWater.duration * t);
    sequence_.AppendCallback([this] {
        if (ingot_ == nullptr)
            return;
        JumpOnce(*ingot_, toSecondWater);
        engine::tweens::Scale(tweens(), *ingot_, kIngotSize, toSecondWater.duration * timeScale_, toSecondWater.ease)
            .SetLink(engine::Ref<engine::Object>(&ingot_->object()));
        engine::SceneObject* ingot = &ingot_->object();
        tweens().DelayedCall(
            toSecondWater.duration * timeScale_,
            [this, ref = engine::Ref<engine::SceneObject>(ingot)] { ColourOf(ref.get(), kCooledColour); });
    });
    // The extra 0.1 s lets the cooled ingot be seen in the second bath before it is hidden.
    sequence_.AppendInterval((toSecondWater.duration + 0.1f) * t);
    // 5: the ingot goes back to its slot, hidden.
    sequence_.AppendCallback([this] {
        if (ingot_ == nullptr)
            return;
        // It is hidden before being moved, so the trip back to the slot is not seen. Position,
        // scale, colour and glow are all reset because this same object stands for stored silver
        // again when the count next reaches its slot.
        ingot_->object().SetActive(false);
        ingot_->SetLocalPosition(ingotSlot_);
        ingot_->SetLocalScale(kIngotSize);
        ColourOf(&ingot_->object(), {1, 1, 1, 1});
        GlowOf(&ingot_->object(), 0.0f);
    });
    // 6: the forged sword jumps onto the anvil, where the ingot lay.
    sequence_.AppendCallback([this] {
        engine::SceneTransform* sword = swordAnimObject.get();
        if (sword == nullptr)
            return;
        ColourOf(&sword->object(), LevelColour());
        sword->object().SetActive(true);
        JumpOnce(*sword, toThirdWater);
        // The sword turns to zero rotation during the jump. Step 8 gives it back its tilted
        // resting angles, without which later swords would make no turn.
        engine::tweens::Rotate(tweens(), *sword, engine::Vec3{0.0f}, toThirdWater.duration * timeScale_,
                               toThirdWater.ease);
    });
    sequence_.AppendInterval(toThirdWater.duration * t);
    // 7: a puff of steam.
    sequence_.AppendCallback([this] {
        if (auto* poof = poofParticle.get())
            poof->Play();
    });
    sequence_.AppendInterval((poofParticle ? poofParticle->duration() : 0.3f) * t);
    // 8 and 9: the sword becomes a box that slides onto the first free place of the pile.
    sequence_.AppendCallback([this] {
        if (auto* sword = swordAnimObject.get()) {
            sword->object().SetActive(false);
            sword->SetEulerAngles({-45.0f, 90.0f, 90.0f});
            if (auto* rest = toSecondWater.target.get())
                sword->SetPosition(rest->position());
        }
        engine::SceneTransform* box = weaponBoxGO.get();
        if (box == nullptr)
            return;
        ColourOf(&box->object(), LevelColour());
        box->object().SetActive(true);
        GameEntity e = gameEntity();
        const int weapons = e.alive() && e.hasArmouryCurentQuantityWeapon() ? e.armouryCurentQuantityWeapon().value : 0;
        // The count of finished weapons is also the index of the first free place: with 2 in the
        // pile the box goes to weaponBoxes[2]. If there is no such place, the target stays the
        // box's own position.
        engine::Vec3 to = box->position();
        if (weapons >= 0 && weapons < static_cast<int>(weaponBoxes.size()) && weaponBoxes[weapons])
            to = weaponBoxes[static_cast<std::size_t>(weapons)]->transform().position();
        engine::Ref<engine::SceneTransform> ref = box;
        engine::Ref<engine::SceneTransform> start = startPosition;
        // On arrival the moving box hides and goes back to its start. The crate left on the pile
        // is a different object, shown once the weapon counter rises.
        engine::tweens::Move(tweens(), *box, to, weaponBoxMoveDuration * timeScale_, weaponBoxMoveEase)
            .OnComplete([ref, start] {
                if (!ref)
                    return;
                ref->object().SetActive(false);
                if (start)
                    ref->SetPosition(start->position());
            });
    });
    sequence_.AppendInterval(weaponBoxMoveDuration * t);
    // 10: the box and the used silver are booked together, so a pause can never split them.
    sequence_.AppendCallback([this] {
        GameContext& game = registry().contexts().game;
        game.CreateEntity().requestAddWeaponBoxToArmoury(true);
        game.CreateEntity().requestRemoveSilverGoFromWaitPosition(true);
    });
    // This pause separates the requests from the next cycle, whose first step reads the silver
    // count again to choose its ingot.
    sequence_.AppendInterval(2 * kRequestGap * t);
    // 12: the next cycle, rebuilt first when the work speed changed.
    sequence_.AppendCallback([this] { tweens().DelayedCall(0.0f, [this] { Restart(); }); });
}

// Called through a zero-length delayed call and not straight from the sequence's last callback,
// because it may kill and rebuild the very sequence that callback belongs to. If the factory has
// been switched off meanwhile, nothing restarts, and OnArmouryInstantiateWeapon starts the next
// cycle.
void ArmouryView::Restart() {
    GameEntity e = gameEntity();
    if (!e.alive())
        return;
    if (needToRecreate_) {
        timeScale_ = newTimeScale_;
        BuildSequence();
        needToRecreate_ = false;
    }
    if (e.hasArmouryInstantiateWeapon() && e.armouryInstantiateWeapon().value)
        sequence_.Restart();
}
