/*
 * Shows the giant in the hero's place and plays its animations, particles and hit flicker,
 * listening to the hero's entity and not to its own. Init reaches that entity through the player
 * view, gives it the clip lengths that time the form, and registers for its changes.
 * OnWardenActive swaps the two models and raises the start flag, which sets off the arrival. The
 * wait before the leaving burst and the flicker are tweens kept as members, and each is killed
 * before it starts anew.
 */
#include "game/player/warden/warden_view.h"

#include <cmath>

#include "core/common/warden_form.h"
#include "core/configs/game_config.h"
#include "core/views/scene_parts.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "game/player/view/hero_skin_look.h"
#include "game/player/view/player_view.h"
#include "game/player/warden/warden_animation.h"

void WardenView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("playerView", playerView);
    b.Field("animations", animations);
    b.Field("zerir", zerir);
    b.Field("model", model);
    b.Field("spawnParticleSystem", spawnParticleSystem);
    b.Field("despawnParticleSystem", despawnParticleSystem);
    b.Field("smashParticlesSystem", smashParticlesSystem);
    b.Field("hitParticle", hitParticle);
    b.Field("flickerDuration", flickerDuration);
    b.Field("flickerPeriod", flickerPeriod);
    b.Field("flickerColor", flickerColor);
    b.Field("spawnAnimationClip", spawnAnimationClip);
    b.Field("deSpawnAnimationClip", deSpawnAnimationClip);
    b.Field("rageAnimationClip", rageAnimationClip);
}

// Without an animation behaviour the length is zero, and the times written in Init are zero with
// it.
float WardenView::ClipLength(const std::string& name) const {
    return animations ? animations->ClipLength(name) : 0.0f;
}

// Gives null when the list is empty, so callers test the result.
engine::SceneObject* WardenView::HeroSkinModel() const {
    if (zerir.empty())
        return nullptr;
    // A skin number outside the list means the default look.
    const int skin = hero_.alive() && hero_.hasPlayerSkinNumber() ? hero_.playerSkinNumber().value : 0;
    // With a single model the index is 0 for every skin number, and the table lookup is left out.
    const std::size_t index = zerir.size() > 1 ? static_cast<std::size_t>(SkinIndexInTable(skin, zerir.size())) : 0;
    return zerir[index].get();
}

void WardenView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    scene_parts::Show(model, false);
    // The player view must have its entity by now. If it has none, the block below is skipped and
    // the giant hears nothing from the hero.
    if (playerView)
        hero_ = playerView->gameEntity();
    if (hero_.alive()) {
        hero_.ReplaceSpawnAnimationTime(ClipLength(spawnAnimationClip));
        // Leaving covers two clips: a despawn of 1 second and a rage of 0.8 make the stick wait
        // 1.8 seconds.
        hero_.ReplaceDeSpawnAnimationTime(ClipLength(deSpawnAnimationClip) + ClipLength(rageAnimationClip));
        hero_.AddStartTransformToWardenListener(*this);
        hero_.AddStartTransformToPlayerListener(*this);
        hero_.AddWardenActiveListener(*this);
        hero_.AddVelocityRatioListener(*this);
        hero_.AddStartAttackListener(*this);
        hero_.AddHitHighlightListener(*this);
        hero_.AddAttackListener(*this);
    }
    // The stick is looked up only here. If there is none yet, joystick_ stays empty and
    // OnVelocityRatio takes the stick as off.
    if (GameEntity stick = FirstMember(registry().contexts().game, GameMatcher::Joystick); !stick.null())
        joystick_ = stick;
    BuildFlicker();
}

void WardenView::OnWardenActive(GameEntity entity, bool value) {
    scene_parts::Show(model, value);
    // The skin is looked up at each change, so one chosen since the last form is the one hidden.
    if (engine::SceneObject* skin = HeroSkinModel())
        skin->SetActive(!value);
    // Raising the flag starts both the new numbers in WardenStartTransformationReactiveSystem and
    // the arrival effects below; switching the form off lowers it.
    entity.isStartTransformToWarden(value);
}

void WardenView::OnStartTransformToWarden(GameEntity) {
    if (animations)
        animations->PlaySpawn();
    if (spawnParticleSystem)
        spawnParticleSystem->Play(false);
    if (despawnParticleSystem)
        despawnParticleSystem->Play(true);
}

void WardenView::OnStartTransformToPlayer(GameEntity) {
    if (animations)
        animations->PlayDeSpawn();
    auto& tweens = world().service<engine::TweenManager>();
    // The callbacks take copies of these references and not the view, and test each one before
    // playing it.
    engine::Ref<engine::ParticleEffect> spawn = spawnParticleSystem;
    engine::Ref<engine::ParticleEffect> despawn = despawnParticleSystem;
    leaving_.Kill();
    // The despawn animation has already begun; this timer only holds the spawn burst back for the
    // length of the rage clip.
    leaving_ = tweens.Value<float>(0.0f, 1.0f, ClipLength(rageAnimationClip), engine::Ease::Linear, [](float) {})
                   .OnComplete([spawn, despawn] {
                       if (!spawn)
                           return;
                       spawn->Play(true);
                       // An effect lasting 2 seconds at speed 2 is over after 1 second, and the
                       // despawn burst follows then. The floor keeps a speed of zero from
                       // dividing.
                       const float wait = spawn->duration() / std::max(spawn->settings().simulationSpeed, 0.0001f);
                       // The world is reached through the effect, since the view is not captured.
                       engine::World& world = spawn->world();
                       world.service<engine::TweenManager>()
                           .Value<float>(0.0f, 1.0f, wait, engine::Ease::Linear, [](float) {})
                           .OnComplete([despawn] {
                               if (despawn)
                                   despawn->Play(true);
                           });
                   });
}

void WardenView::OnVelocityRatio(GameEntity entity, float value) {
    // An absent joystick switch counts as off.
    const bool stickOn = joystick_.alive() && joystick_.hasJoystickActive() && joystick_.joystickActive().value;
    // HoldStick switches the stick off during both changes, so this test also keeps the run blend
    // out of the arrival and leaving clips.
    if (!stickOn || (entity.isStartTransformToWarden() && entity.isStartTransformToPlayer()))
        return;
    if (animations)
        animations->PlayRunBlend(value);
}

void WardenView::OnStartAttack(GameEntity entity) {
    // The hero's attacks are reported in either form, and the giant strikes only in its own.
    if (!InWardenForm(entity))
        return;
    if (animations)
        animations->PlayAttack();
    if (smashParticlesSystem)
        smashParticlesSystem->Play(true);
}

// Every renderer below the view flickers: on, its material takes the flicker's colour at full flash; off, it
// shows its own colour again. The list and each renderer's own colour are taken once, when the view is set up.
void WardenView::BuildFlicker() {
    // Emptied first, so a second call would not list a renderer twice.
    flickerParts_.clear();
    std::vector<engine::render::MeshRenderer*> renderers;
    object().GetBehavioursInChildren(renderers, true);
    for (engine::render::MeshRenderer* renderer : renderers)
        if (engine::render::Material* m = renderer->material())
            flickerParts_.push_back({engine::Ref<engine::render::MeshRenderer>(renderer), m->color()});
}

void WardenView::OnHitHighlight(GameEntity entity, float value) {
    // A blow raises the highlight; the frames it fades over tell of it again with less, and throw no new sparks.
    const bool blow = value > lastHighlight_;
    // Stored before the early return below, so the fade down to zero is remembered too. For values
    // of 1, 0.6, 0 and 1 again, the first and the last count as blows.
    lastHighlight_ = value;
    if (blow && hitParticle && InWardenForm(entity))
        hitParticle->Play(true);
    // A highlight of zero starts no flicker, and one already running is left to end by itself.
    if (value <= 0 || flickerParts_.empty())
        return;
    // The floor matters for a period of zero: fmod would give NaN, and the comparison would never
    // turn the colour on.
    const float period = std::max(flickerPeriod, 0.01f);
    // The callbacks hold only this view and the period, which fit in the functions' own room, so a hit takes no
    // memory; the link ends the flicker with the view.
    flicker_.Kill();
    // The value runs from 0 to the duration in that same time, so t is the seconds passed. With
    // 0.3 and 0.06 the colour is on until 0.06, off until 0.12, and so on; the last stretch from
    // 0.24 is on, so the completion has to turn it off.
    flicker_ = world()
                   .service<engine::TweenManager>()
                   .Value<float>(0.0f, flickerDuration, flickerDuration, engine::Ease::Linear,
                                 [this, period](float t) { ShowFlicker(std::fmod(t, 2.0f * period) < period); })
                   .OnComplete([this] { ShowFlicker(false); });
    flicker_.SetLink(engine::Ref<engine::Object>(&object()));
}

void WardenView::ShowFlicker(bool on) {
    const engine::Color colour = flickerColor;
    // A renderer may be gone since the list was made, so it is tested, and its material is asked
    // for anew each time.
    for (const FlickerPart& part : flickerParts_)
        if (part.renderer)
            if (engine::render::Material* m = part.renderer->material()) {
                // The flicker colour's alpha is the strength of the hit effect, not opacity; the
                // part keeps its own alpha. The default colour on a part with alpha 0.5 gives 1,
                // 0.3, 0.3, 0.5 at intensity 1.
                m->SetColor(on ? engine::Color{colour.r, colour.g, colour.b, part.colour.a} : part.colour);
                m->SetFloat(GameConfig::HitColorIntensity, on ? colour.a : 0.0f);
            }
}

// The strike is already shown from OnStartAttack, so this event changes nothing.
void WardenView::OnAttack(GameEntity) {}
