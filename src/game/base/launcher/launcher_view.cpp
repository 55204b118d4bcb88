/*
 * Turns the records on the launcher's entity into what the player sees, and plays the throw. Init
 * writes those records and registers the view as listener; from then on the On... methods react to
 * changes. A throw request builds throw_ once and afterwards only restarts it. The steps of throw_
 * run over time, read the landing point from the entity when the block leaves, and write the
 * flight, explosion and end marks back, so rules that watch those marks follow the animation's
 * timing. spoon_, spoonBack_ and blink_ are kept beside throw_ and run on their own clocks once
 * started.
 */
#include "game/base/launcher/launcher_view.h"

#include <cstdint>

#include "core/configs/game_config.h"
#include "core/views/scene_parts.h"
#include "engine/anim/animator.h"
#include "engine/camera/impulse.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

using base_buildings::SetFill;

namespace {
// The launch button's clips.
constexpr std::uint32_t kButtonUp = engine::AnimatorHash("Button_Up");
constexpr std::uint32_t kButtonDown = engine::AnimatorHash("Button_Down");
}  // namespace

// LauncherView::Init creates the entity passed in here, so the block has an entity apart from the
// launcher's.
void TNTView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    e.isTNT(true);
}

void LauncherView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("targetPlayerLevelForActiveBuild", targetPlayerLevelForActiveBuild);
    b.Field("buildHide", buildHide);
    b.Field("firstBuild", firstBuild);
    b.Field("_timer", _timer);
    b.Field("_launcher", _launcher);
    b.Field("_anim", _anim);
    b.Field("waitTNTPosition", waitTNTPosition);
    b.Field("tNTView", tNTView);
    b.Field("openTNTParticle", openTNTParticle);
    b.Field("launcherSpoon", launcherSpoon);
    b.Field("launcherSpoonEndValue", launcherSpoonEndValue);
    b.Field("launcherSpoonAnimationDuration", launcherSpoonAnimationDuration);
    b.Field("launcherSpoonEase", launcherSpoonEase);
    b.Field("backLauncherSpoonEndValue", backLauncherSpoonEndValue);
    b.Field("backLauncherSpoonEase", backLauncherSpoonEase);
    b.Field("powerJumpTNT", powerJumpTNT);
    b.Field("jumpTNTAnumationDuration", jumpTNTAnumationDuration);
    b.Field("jumpTNTEase", jumpTNTEase);
    b.Field("rotationTNTEndValue", rotationTNTEndValue);
    b.Field("meshRendererTNT", meshRendererTNT);
    b.Field("defaultColorTNT", defaultColorTNT);
    b.Field("blinkColorTNT", blinkColorTNT);
    b.Field("loopTickTNTAnimation", loopTickTNTAnimation);
    b.Field("particleSystemTNT", particleSystemTNT);
    b.Field("fillingTimerImage", fillingTimerImage);
}

engine::TweenManager& LauncherView::tweens() const {
    return world().service<engine::TweenManager>();
}

void LauncherView::Init(GameEntity e) {
    // Kept in a member because hiding the launcher overwrites the entity's bounds, and OnSetActive
    // needs the real ones to put back.
    bounds_ = base_buildings::ZoneBoundsOf(transform());
    MonoBehAdvGame::Init(e);
    e.isLauncher(true);
    e.isBuild(true);
    e.isFirstBuild(firstBuild);
    e.AddActive(false);
    e.ReplaceBuildHide(buildHide);
    e.AddPlayerLevelForActive(targetPlayerLevelForActiveBuild);
    // The key is written before the load trigger is raised, so a rule that reacts to the trigger
    // finds it.
    e.AddDataKey("launch");
    e.systemTriggerLoadData(true);
    e.AddBounds(bounds_);
    e.AddGameSetActiveListener(*this);
    e.AddTimerReadyListener(*this);
    e.AddUnwrap(true);
    e.AddUnwrapListener(*this);
    e.AddLauncherStartAnimationListener(*this);
    e.AddTimerActionPreparedListener(*this);
    e.AddTimerActionPreparedFinishListener(*this);
    e.AddPulseAnimationAreaActivateRemovedListener(*this);
    SetFill(fillingTimerImage, 0.0f);
    if (TNTView* tnt = tNTView.get())
        tnt->Init(registry().contexts().game.CreateEntity());
}

void LauncherView::OnSetActive(GameEntity e, bool active) {
    object().SetActive(active);
    // A hidden launcher gets empty bounds, so its zone covers nothing until it is shown again.
    e.ReplaceBounds(active ? bounds_ : engine::Bounds{});
    if (active)
        if (auto* fx = openTNTParticle.get())
            fx->Play();
}

void LauncherView::OnTimerReady(GameEntity, int seconds) {
    scene_parts::SetText(_timer, base_buildings::ReloadLabel(seconds));
}

void LauncherView::OnUnwrap(GameEntity, bool value) {
    unwrap_.Apply(tweens(), transform(), value);
}

void LauncherView::OnPulseAnimationAreaActivateRemoved(GameEntity) {
    SetFill(fillingTimerImage, 0.0f);
}
void LauncherView::OnTimerActionPrepared(GameEntity, float value) {
    // Maps 0.5 to an empty image and 0 to a full one: 0.25 gives 1 - 0.5 = 0.5. A value falling
    // from 0.5 to 0 therefore fills the image and meets the full fill set at the finish.
    SetFill(fillingTimerImage, 1.0f - 2.0f * value);
}
void LauncherView::OnTimerActionPreparedFinish(GameEntity) {
    SetFill(fillingTimerImage, 1.0f);
}

// Runs at the start of a throw and again when the arm is home. Each part but the block itself is
// optional, and a missing one skips only its own step.
void LauncherView::ResetBlock() {
    engine::SceneTransform* block = _launcher.get();
    if (block == nullptr)
        return;
    if (auto* rest = waitTNTPosition.get())
        block->SetPosition(rest->position());
    block->SetLocalRotation({});
    if (auto* mesh = meshRendererTNT.get()) {
        mesh->SetLocalRotation({});
        // The landing step hides the mesh, so without this the block would stay invisible from the
        // second throw on.
        mesh->object().SetActive(true);
    }
    if (auto* anim = _anim.get())
        anim->Play(kButtonUp);
    // Puts the plain colour back whatever phase the blinking stopped in.
    Blink(false);
}

void LauncherView::Blink(bool lit) {
    if (auto* mesh = meshRendererTNT.get())
        if (auto* renderer = mesh->object().GetBehaviour<engine::render::MeshRenderer>())
            if (auto* material = renderer->material())
                material->SetColor(lit ? blinkColorTNT : defaultColorTNT);
}

// Within this class it is called only at the end of a throw, with true; nothing here switches the
// joysticks off.
void LauncherView::SetJoysticks(bool active) {
    GameContext& game = registry().contexts().game;
    const auto joysticks = Members(game, GameMatcher::Joystick);
    for (GameEntity joystick : joysticks)
        joystick.ReplaceJoystickActive(active);
}

// Called once, at the first throw. Durations and the tick count are read now, so changing those
// fields later does not alter a sequence already built. The steps capture this, so the view must
// stay in place while they can run.
void LauncherView::BuildThrow() {
    engine::TweenManager& tw = tweens();
    const float flight = jumpTNTAnumationDuration;
    const int ticks = std::max(1, loopTickTNTAnimation);
    // One blink is two ticks, lit then plain. With a 1.5 s flight and 6 blinks a tick is (1.5 -
    // 0.789) / 6, about 0.118 s, so all the blinking takes about 1.42 s and ends shortly before
    // the landing. The count is at least 1, which avoids dividing by zero.
    const float tick = (flight - flight / 1.9f) / static_cast<float>(ticks);
    blink_ = tw.CreateSequence();
    blink_.AppendCallback([this] { Blink(true); })
        .AppendInterval(tick)
        .AppendCallback([this] { Blink(false); })
        .AppendInterval(tick);
    // Kept and paused: the flight step restarts it, and without SetAutoKill(false) there would be
    // nothing left to restart at the next throw.
    blink_.SetLoops(ticks).SetAutoKill(false).Pause();

    throw_ = tw.CreateSequence();
    throw_.SetAutoKill(false);
    // The reset comes before the button goes down, because it plays the button's up clip itself.
    throw_.AppendCallback([this] { ResetBlock(); });
    throw_.AppendCallback([this] {
        if (auto* anim = _anim.get())
            anim->Play(kButtonDown);
    });
    // The arm swings, then slowly comes back; the block is set back on it when it is home.
    throw_.AppendCallback([this] {
        engine::SceneTransform* spoon = launcherSpoon.get();
        if (spoon == nullptr)
            return;
        // Made on the first throw and replayed later. Its completion starts the 5 s way back,
        // which throw_ does not wait for: with the default 0.3 s swing the block is set back about
        // 5.3 s after the start.
        if (!spoon_) {
            spoon_ =
                engine::tweens::Rotate(tweens(), *spoon, launcherSpoonEndValue, launcherSpoonAnimationDuration,
                                       launcherSpoonEase, engine::RotateMode::Shortest, engine::tweens::Space::Local)
                    .SetAutoKill(false)
                    .OnComplete([this] {
                        // Looked up again because this runs after the swing, when the reference
                        // may no longer hold.
                        engine::SceneTransform* arm = launcherSpoon.get();
                        if (arm == nullptr)
                            return;
                        if (!spoonBack_)
                            spoonBack_ = engine::tweens::Rotate(tweens(), *arm, backLauncherSpoonEndValue, 5.0f,
                                                                backLauncherSpoonEase, engine::RotateMode::Shortest,
                                                                engine::tweens::Space::Local)
                                             .SetAutoKill(false)
                                             .OnComplete([this] { ResetBlock(); });
                        spoonBack_.Restart();
                    });
        }
        spoon_.Restart();
    });
    // Starting the arm takes no time in the sequence, so this interval is what holds the block
    // back until the swing is over.
    throw_.AppendInterval(launcherSpoonAnimationDuration);
    // The flight: a spinning, blinking jump to the landing point.
    throw_.AppendCallback([this, flight] {
        engine::SceneTransform* block = _launcher.get();
        GameEntity e = gameEntity();
        // Leaving here skips only the flight; the later steps of the sequence still run.
        if (block == nullptr || !e.alive() || !e.hasEndPoisitionLauncher())
            return;
        // The landing point is read at each throw, which lets one kept sequence serve every
        // target. The block makes the jump while its mesh does the spinning, so the two tweens
        // work on different transforms.
        engine::tweens::Jump(tweens(), *block, e.endPoisitionLauncher().value, powerJumpTNT, 1, flight, jumpTNTEase);
        if (auto* mesh = meshRendererTNT.get())
            engine::tweens::Rotate(tweens(), *mesh, rotationTNTEndValue, flight, engine::Ease::Linear,
                                   engine::RotateMode::BeyondFull, engine::tweens::Space::Local);
        blink_.Restart();
    });
    // Waits out the jump; with the defaults the landing step runs 1.8 s after the start.
    throw_.AppendInterval(flight);
    throw_.AppendCallback([this] {
        if (auto* shake = object().GetBehaviour<engine::ImpulseSource>())
            shake->GenerateImpulse({0.0f, 0.0f, 1.0f});
        GameEntity e = gameEntity();
        // The entity may have gone during the flight, so it is checked before it is written to.
        if (e.alive()) {
            e.isLauncherFly(false);
            e.isNuclearExplosion(true);
        }
        if (auto* fx = particleSystemTNT.get())
            fx->Play();
        scene_parts::Show(meshRendererTNT, false);
    });
    // The joysticks return and the throw is marked over only after the explosion's duration, or
    // after one second when no effect is set.
    throw_.AppendInterval(particleSystemTNT ? particleSystemTNT->duration() : 1.0f);
    throw_.AppendCallback([this] {
        SetJoysticks(true);
        GameEntity e = gameEntity();
        if (e.alive())
            e.isEndLaunch(true);
    });
    throw_.Pause();
}

void LauncherView::OnLauncherStartAnimation(GameEntity) {
    if (!throw_)
        BuildThrow();
    throw_.Restart();
}
