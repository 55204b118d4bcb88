/*
 * Runs the scene side of the air strike: the airport, the cross on the ground, the glider and its
 * bombs. Each Init puts a view's settings on an entity and registers the view as a listener, so
 * most later calls follow from component changes. The airport's Init also starts the cross and the
 * glider on entities of their own. The glider flies a start path, then steers freely in
 * FixedUpdate, then flies a landing path, and movementLock_ keeps the steering off the transform
 * while a path drives it. Bombs fly by tween and restore their made state for reuse.
 */
#include "game/base/elytra/elytra_views.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/common/current_game.h"
#include "core/common/detection_area.h"
#include "core/tools/game_tools_geometry.h"
#include "core/views/scene_parts.h"
#include "engine/core/rotation.h"
#include "engine/nav/navigation.h"
#include "engine/particles/particle_effect.h"
#include "engine/physics/capsule_mover.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace {

constexpr float kBank = 15.0f;
constexpr float kLandingSeconds = 3.0f;
constexpr float kBombLinger = 4.0f;

engine::TweenManager& TweensOf(const engine::Behaviour& b) {
    return b.world().service<engine::TweenManager>();
}

float WrapDegrees(float a) {
    // std::fmod keeps the sign of its first argument, so negative angles need one more turn: -30
    // becomes 330, and -390 becomes -30 and then 330.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Yaw in degrees (0 to 360) of a direction on the ground: 0 along +z, 90 along +x.
float YawOf(engine::Vec3 d) {
    // x goes first into atan2 because the angle is counted from +z towards +x. A direction of (-1,
    // 0, 0) gives -90 and wraps to 270; a zero direction gives 0.
    return WrapDegrees(std::atan2(d.x, d.z) * 57.29578f);
}

}  // namespace

// Moves an angle towards goal like a critically damped spring, with speed carrying the motion from
// one call to the next, so the caller must keep that variable between steps. It does not wrap
// angles: the caller has to pass a goal on the short side of current, as Steer does.
float SmoothDampAngleStep(float current, float goal, float& speed, float smoothTime, float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float w = 2.0f / smoothTime;
    const float x = w * dt;
    // This fraction approximates exp(-x), the decay over one step. With smoothTime 0.5 and dt
    // 0.02, w is 4, x is 0.08 and e is about 0.923; from rest at 0 with goal 90 and a high
    // maxSpeed, the first step gives about 0.27 degrees and leaves speed near 26.6.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float unlimited = goal;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the turning speed. With maxSpeed 100 and smoothTime 0.5 the
    // spring sees at most 50 degrees, so a goal 90 away pulls as if it were 50 away.
    const float change = std::clamp(current - goal, -maxChange, maxChange);
    const float limitedGoal = current - change;
    const float t = (speed + w * change) * dt;
    speed = (speed - w * t) * e;
    float result = limitedGoal + (change + t) * e;
    // If the step passes the real goal from either side, the result lands on the goal and the
    // speed is cleared, so the angle does not swing past and back.
    if ((unlimited - current > 0.0f) == (result > unlimited)) {
        result = unlimited;
        speed = 0.0f;
    }
    return result;
}

void ElytraProjectileView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("toTargetDuration", toTargetDuration);
    b.Field("model", model);
}

void ElytraProjectileView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    e.isElytraProjectile(true);
    e.AddElytraProjectileMovementDirectionListener(*this);
    e.AddElytraProjectileHitDamageTriggerListener(*this);
}

void ElytraProjectileView::OnElytraProjectileMovementDirection(GameEntity, const engine::Vec3& aim) {
    const engine::Vec3 from = transform().position();
    const engine::Vec3 d = aim - from;
    // An aim point on top of the bomb gives no direction to face, so the rotation is left as it
    // was.
    if (GameTools::GetSqrDistance(aim, from) > 1e-8f)
        transform().SetRotation(engine::RotationFacing(d));
    // Straight through the aim point and as far again: an aim point on the ground is reached half way.
    engine::tweens::Move(TweensOf(*this), transform(), from + 2.0f * d, toTargetDuration, engine::Ease::Linear);
}

void ElytraProjectileView::OnElytraProjectileHitDamageTrigger(GameEntity e) {
    // The hit hides the model at once, but the entity lives on for kBombLinger seconds before it
    // is destroyed. The callback holds its own copy of the entity handle, as the parameter is gone
    // by then.
    scene_parts::Show(model, false);
    TweensOf(*this).DelayedCall(kBombLinger, [e] { e.Destroy(); });
}

// Notes whether the model was shown when the bomb was made. OnElytraProjectileHitDamageTrigger
// hides it, so without this note a reused bomb would fly unseen; a model that was hidden from the
// start stays hidden.
void ElytraProjectileView::RememberMadeState() {
    PooledShot::RememberMadeState();
    modelShown_ = model && model->activeSelf();
}

void ElytraProjectileView::RestoreMadeState() {
    PooledShot::RestoreMadeState();
    scene_parts::Show(model, modelShown_);
}

void ElytraGroundTargetCrossView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("MovementSpeed", MovementSpeed);
    b.Field("CharacterController", CharacterController);
    b.Field("crossSprite", crossSprite);
    b.Field("accelerationCurve", accelerationCurve);
    b.Field("ElytraAttackRangeRadius", ElytraAttackRangeRadius);
    b.Field("_returnSpeed", _returnSpeed);
    b.Field("_delay", _delay);
    b.Field("_isMovable", _isMovable);
}

void ElytraGroundTargetCrossView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    e.isElytraTargetCross(true);
    e.AddElytraActive(false);
    e.AddElytraActiveListener(*this);
    e.AddElytraAttackRange(ElytraAttackRangeRadius);
    e.AddElytraEndingProcessListener(*this);
    e.AddElytraStartingProcessListener(*this);
    // The place where the cross stands at Init is its home: it goes on the entity as the start
    // point, and OnElytraEndingProcess glides back to it. Init must therefore run before the cross
    // is moved.
    defaultPosition_ = transform().position();
    e.AddStartPoint(defaultPosition_);
    e.AddAccelerationCurve(accelerationCurve);
    e.AddVelocity(engine::Vec3{0.0f});
    e.AddVelocityListener(*this);
    e.AddMovementSpeed(MovementSpeed);
    e.AddMobilityListener(*this);
    if (auto* mover = CharacterController.get()) {
        // The cross slides along the level's walls and stays over its walkable ground.
        if (auto* navigation = world().TryService<engine::Navigation>()) {
            mover->SetCollisionMask(navigation->obstacleLayers());
            mover->SetGroundMask(navigation->walkableLayers());
        }
        mover->SetEnabled(true);
    }
    scene_parts::Show(crossSprite, false);
}

void ElytraGroundTargetCrossView::OnElytraActive(GameEntity, bool value) {
    scene_parts::Show(crossSprite, value);
}

void ElytraGroundTargetCrossView::OnElytraStartingProcess(GameEntity e) {
    // Mobility comes back through OnMobility, which sets _isMovable and lets OnVelocity move the
    // cross; ElytraActive comes back through OnElytraActive, which shows the sprite.
    e.ReplaceMobility(true);
    e.ReplaceElytraActive(true);
}

void ElytraGroundTargetCrossView::OnElytraEndingProcess(GameEntity e) {
    const float distance = std::sqrt(GameTools::GetSqrDistance(defaultPosition_, transform().position()));
    engine::TweenManager& tweens = TweensOf(*this);
    // A return still under way is stopped first, or two sequences would pull the same transform.
    if (glide_)
        glide_.Kill();
    glide_ = tweens.CreateSequence();
    glide_.AppendInterval(_delay);
    // The time follows from the distance, so the cross returns at a steady speed: 12 units at a
    // _returnSpeed of 6 take 2 seconds after the delay. A speed of zero or less gives a duration
    // of 0 instead of a division by zero.
    glide_.Append(engine::tweens::Move(tweens, transform(), defaultPosition_,
                                       _returnSpeed > 0 ? distance / _returnSpeed : 0.0f, engine::Ease::Linear));
    glide_.AppendCallback([e] {
        // The callback runs after the delay and the glide, when the entity may be gone, hence the
        // check. Clearing ElytraActive here rather than at once keeps the sprite visible until the
        // cross is home.
        if (e.alive())
            e.ReplaceElytraActive(false);
    });
}

// Each velocity notice moves the cross by one frame's share, so the cross travels as long as
// notices keep coming. Nothing moves before the game has started or while mobility is off.
void ElytraGroundTargetCrossView::OnVelocity(GameEntity, const engine::Vec3& v) {
    if (!GameStarted(registry().contexts().game) || !_isMovable)
        return;
    const float dt = world().service<engine::FrameClock>().deltaTime();
    if (auto* mover = CharacterController.get())
        mover->Move(v * dt);
    else
        transform().SetPosition(transform().position() + v * dt);
}

void ElytraGroundTargetCrossView::OnMobility(GameEntity, bool value) {
    _isMovable = value;
}

void ElytraPlayerView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("startWaypoints", startWaypoints);
    b.Field("endingWaypoints", endingWaypoints);
    b.Field("startFlyDuration", startFlyDuration);
    b.Field("startFlyEase", startFlyEase);
    b.Field("target", target);
    b.Field("smoothTime", smoothTime);
    b.Field("angleMaxSpeed", angleMaxSpeed);
    b.Field("movementSpeed", movementSpeed);
    b.Field("angleSpeed", angleSpeed);
    b.Field("rightShoulder", rightShoulder);
    b.Field("deltaX", deltaX);
    b.Field("hitDuration", hitDuration);
    b.Field("hitEase", hitEase);
    b.Field("vfxAttack", vfxAttack);
    b.Field("bombsLabel", bombsLabel);
    b.Field("bombCount", bombCount);
    b.Field("Damage", Damage);
    b.Field("DamageToEnderMan", DamageToEnderMan);
    b.Field("AttackTimer", AttackTimer);
    b.Field("Projectile", Projectile);
}

void ElytraPlayerView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    e.isElytraPlayer(true);
    e.AddDataKey("ElytraPlayer");
    e.AddDamage(Damage);
    e.AddDamageToEnderMan(DamageToEnderMan);
    e.AddDestinationReached(true);
    e.AddElytraActive(false);
    e.AddElytraActiveListener(*this);
    e.AddElytraBombsCount(bombCount);
    e.AddElytraBombsMaxCount(bombCount);
    e.AddElytraAttackTimer(AttackTimer);
    e.AddElytraAttackTimeCounter(AttackTimer);
    e.AddElytraProjectileView(BombPattern());
    e.AddElytraLevelUpgrade(-1);
    // The offer table's length is put here when the strike's rules start.
    e.AddElytraMaxLevelUpgrade(-1);
    e.AddElytraStartingProcessListener(*this);
    e.AddElytraEndingProcessListener(*this);
    e.AddElytraBombsMaxCountListener(*this);
    e.AddPositionListener(*this);
    e.AddRotationListener(*this);
    e.AddElytraSmoothTime(smoothTime);
    e.AddAngleMaxSpeed(angleMaxSpeed);
    e.AddMovementSpeed(movementSpeed);
    e.AddMobilityListener(*this);
    e.AddElytraAngleSpeed(angleSpeed);
    e.AddElytraAttackListener(*this);
    e.AddElytraGiveControlBackToPlayerListener(*this);
    // Position, rotation and waypoints are stored once as world values, so later movement of the
    // glider or of the waypoint objects does not bend the paths. Empty waypoint references are
    // skipped, and start_ or ending_ may end up with no points.
    defaultPosition_ = transform().position();
    defaultRotation_ = transform().rotation();
    for (const auto& p : startWaypoints)
        if (p)
            start_.push_back(p->position());
    for (const auto& p : endingWaypoints)
        if (p)
            ending_.push_back(p->position());
    // The arm's rest pose is read before any swing; OnElytraAttack builds every swing on it and
    // eases back to it.
    if (auto* shoulder = rightShoulder.get())
        shoulderRest_ = shoulder->localRotation();
    e.systemTriggerLoadData(true);
    SetShown(false);
}

// Builds the bomb that the entity refers to as its projectile view. The result is an empty
// reference when there is no template, no scene loader, or no ElytraProjectileView on the copy; in
// the last case the holder is destroyed with the copy below it.
engine::Ref<ElytraProjectileView> ElytraPlayerView::BombPattern() {
    auto* loader = world().TryService<engine::SceneLoader>();
    if (Projectile == nullptr || loader == nullptr)
        return {};
    // Below an inactive holder nothing of the copy wakes, so the pattern never takes part in play.
    engine::SceneObject& holder = world().CreateObject("BombPattern", &transform());
    // The holder must be inactive before the copy is made under it, otherwise the copy would wake
    // on creation.
    holder.SetActive(false);
    patternHolder_ = engine::Ref<engine::SceneObject>(&holder);
    engine::SceneObject& copy = loader->Instantiate(*Projectile, &holder.transform());
    auto* view = copy.GetBehaviour<ElytraProjectileView>();
    if (view == nullptr) {
        world().Destroy(holder);
        return {};
    }
    view->sourceTemplate = Projectile;
    return engine::Ref<ElytraProjectileView>(view);
}

void ElytraPlayerView::SetShown(bool shown) {
    // The pattern's holder is itself a child of the glider and has to be left out, since switching
    // it on with the others would wake the pattern bomb.
    for (int i = 0; i < transform().childCount(); ++i)
        if (engine::SceneObject& child = transform().child(i).object(); &child != patternHolder_.get())
            child.SetActive(shown);
    object().SetActive(shown);
}

void ElytraPlayerView::OnElytraActive(GameEntity e, bool value) {
    if (!value) {
        SetShown(false);
        return;
    }
    SetShown(true);
    // Every strike begins with a full load and from the stored pose, because the last landing path
    // left the glider somewhere else.
    if (e.hasElytraBombsMaxCount())
        e.ReplaceElytraBombsCount(e.elytraBombsMaxCount().value);
    transform().SetPosition(defaultPosition_);
    transform().SetRotation(defaultRotation_);
}

void ElytraPlayerView::OnElytraStartingProcess(GameEntity e) {
    // A copy of the bomb for each of the strike's bombs, made as the glider takes off, so no throw builds one.
    if (Projectile != nullptr && e.hasElytraBombsMaxCount())
        ProjectilePool::Of(world()).Keep(*Projectile, e.elytraBombsMaxCount().value);
    // FixedUpdate must not steer while the path moves the same transform. The lock opens when the
    // path completes, or at once when there are no start points to fly through.
    movementLock_ = true;
    if (path_)
        path_.Kill();
    if (start_.empty()) {
        movementLock_ = false;
        return;
    }
    engine::EaseSpec ease;
    // The tween outlives this call, so it gets a shared copy of the curve instead of a pointer to
    // something local.
    ease.curve = std::make_shared<const engine::Curve>(startFlyEase);
    path_ = engine::tweens::Path(TweensOf(*this), transform(), start_, startFlyDuration, ease, 0.3f).OnComplete([this] {
        movementLock_ = false;
    });
}

void ElytraPlayerView::OnElytraEndingProcess(GameEntity e) {
    movementLock_ = true;
    if (path_)
        path_.Kill();
    // The landing path begins at the glider's present position, wherever steering has taken it, so
    // there is no jump to the first ending point.
    std::vector<engine::Vec3> points{transform().position()};
    points.insert(points.end(), ending_.begin(), ending_.end());
    path_ = engine::tweens::Path(TweensOf(*this), transform(), points, kLandingSeconds, engine::Ease::InOutSine, 0.1f)
                .OnComplete([e] {
                    // Reaching the end raises the flag that gives control back to the player. The
                    // lock is not opened here, so the glider does not begin to steer again after
                    // landing.
                    if (e.alive())
                        e.isElytraGiveControlBackToPlayer(true);
                });
}

void ElytraPlayerView::OnElytraAttack(GameEntity) {
    if (auto* fx = vfxAttack.get())
        fx->Play();
    engine::SceneTransform* shoulder = rightShoulder.get();
    if (shoulder == nullptr)
        return;
    // Successive bombs swing the arm up and down in turn, and it eases back to rest.
    const float swing = swingUp_ ? -deltaX : deltaX;
    swingUp_ = !swingUp_;
    // The swing is added to the stored rest pose, not to the arm's current one, so quick throws do
    // not add up. With deltaX at 20, successive bombs start the arm at 20 and -20 degrees by
    // turns.
    shoulder->SetLocalRotation(shoulderRest_ * engine::QuatFromEulerDegrees({swing, 0.0f, 0.0f}));
    engine::tweens::Rotate(TweensOf(*this), *shoulder, engine::EulerDegreesFromQuat(shoulderRest_), hitDuration,
                           hitEase, engine::RotateMode::Shortest, engine::tweens::Space::Local);
}

void ElytraPlayerView::OnElytraBombsMaxCount(GameEntity, int value) {
    scene_parts::SetText(bombsLabel, fmt::format("{} x", value));
}

void ElytraPlayerView::OnPosition(GameEntity, const engine::Vec3& value) {
    transform().SetPosition(value);
}
void ElytraPlayerView::OnRotation(GameEntity, const engine::Quat& value) {
    transform().SetRotation(value);
}
void ElytraPlayerView::OnMobility(GameEntity, bool value) {
    // Mobility and the flight paths share this one lock: mobility off stops the steering, and
    // mobility on releases it.
    movementLock_ = !value;
}
void ElytraPlayerView::OnElytraGiveControlBackToPlayer(GameEntity) {}

void ElytraPlayerView::FixedUpdate() {
    if (movementLock_)
        return;
    Steer(world().service<engine::FrameClock>().deltaTime());
}

void ElytraPlayerView::Steer(float dt) {
    const engine::Vec3 here = transform().position();
    // Without a target the direction is zero and YawOf gives 0, so the glider turns towards +z and
    // keeps flying.
    const engine::Vec3 to = target ? target->position() - here : engine::Vec3{0.0f};
    const float bearing = YawOf(to);
    const float yaw = WrapDegrees(transform().eulerAngles().y);
    // Brings the turn into the range above -180 up to 180, so the glider takes the short way
    // round. With bearing 10 and yaw 350 the difference is -340, which becomes 20; the goal passed
    // on is then 370, not 10, which would mean a turn of 340 degrees back.
    float d = std::fmod(bearing - yaw, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    // angleSpeed is changed by this call and carries the turning speed into the next step.
    const float newYaw = SmoothDampAngleStep(yaw, yaw + d, angleSpeed, smoothTime, angleMaxSpeed, dt);
    const float bank = newYaw > yaw ? -kBank : kBank;
    transform().SetRotation(engine::QuatFromEulerDegrees({0.0f, newYaw, bank}));
    const float r = newYaw / 57.29578f;
    // The step uses the new yaw and has no vertical part, so the glider keeps its height. At yaw
    // 90 the sine is 1 and the cosine 0, and it moves along +x, matching YawOf.
    transform().SetPosition(here + engine::Vec3{std::sin(r), 0.0f, std::cos(r)} * (dt * movementSpeed));
}

void ElytraAirportView::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("detectionArea", detectionArea);
    b.Field("unlockLevelNumber", unlockLevelNumber);
    b.Field("timer", timer);
    b.Field("vfxSwitchControl", vfxSwitchControl);
    b.Field("elytraModel", elytraModel);
    b.Field("playerWaitingPoint", playerWaitingPoint);
    b.Field("elytraDanceCooldown", elytraDanceCooldown);
    b.Field("elytraDanceFeedback", elytraDanceFeedback);
    b.Field("fillingTimerImage", fillingTimerImage);
    b.Field("GroundTargetCrossView", GroundTargetCrossView);
    b.Field("ElytraPlayerView", elytraPlayerView);
    b.Field("elytraModelDefaultRotation", elytraModelDefaultRotation);
}

void ElytraAirportView::Init(GameEntity e) {
    MonoBehAdvGame::Init(e);
    GameContext& game = registry().contexts().game;
    e.isElytraAirport(true);
    e.isBuild(true);
    e.AddBuildHide(false);
    e.AddPlayerLevelForActive(0);
    e.AddActive(false);
    e.AddSetActive(false);
    e.AddGameSetActiveListener(*this);
    e.ReplaceBuildHide(true);
    e.AddDataKey("elytra");
    e.AddAvailability(true);
    e.systemTriggerLoadData(true);
    e.AddUnwrapListener(*this);
    e.AddUnwrap(true);
    e.AddElytraUnlockLevelNumber(unlockLevelNumber);
    e.AddTimerReady(0);
    e.AddElytraActive(false);
    e.AddElytraPlayerWaitingPoint(playerWaitingPoint);
    // The cross and the glider are set up from here with a new entity each; a reference left empty
    // creates no entity.
    if (auto* cross = GroundTargetCrossView.get())
        cross->Init(game.CreateEntity());
    if (auto* player = elytraPlayerView.get())
        player->Init(game.CreateEntity());
    e.AddTimerReadyListener(*this);
    e.AddNewBuilding(true);
    e.AddElytraActiveListener(*this);
    e.AddElytraDanceCooldown(elytraDanceCooldown);
    e.AddElytraDanceLastTimeListener(*this);
    e.AddElytraDanceLastTime(0.0f);
    e.AddTimerActionPreparedListener(*this);
    e.AddTimerActionPreparedFinishListener(*this);
    e.AddPulseAnimationAreaActivateRemovedListener(*this);
    base_buildings::SetFill(fillingTimerImage, 0.0f);
}

void ElytraAirportView::OnSetActive(GameEntity e, bool value) {
    // The zone is measured again at every showing, so it fits the airport's present place. Init
    // adds no bounds, which is why hiding checks for them before replacing.
    if (value) {
        if (const DetectionArea* area = detectionArea.get())
            e.ReplaceBounds(area->WorldBounds());
    } else if (e.hasBounds()) {
        // A hidden airport (a bonus level) must not start strikes where it stood.
        e.ReplaceBounds(engine::Bounds{});
    }
    object().SetActive(value);
}

void ElytraAirportView::OnTimerReady(GameEntity, int value) {
    scene_parts::SetText(timer, base_buildings::ReloadLabel(value));
}

void ElytraAirportView::OnUnwrap(GameEntity, bool value) {
    unwrap_.Apply(TweensOf(*this), transform(), value);
}

void ElytraAirportView::OnElytraActive(GameEntity, bool value) {
    // The switch effects play both when the strike starts and when it ends.
    for (const auto& fx : vfxSwitchControl)
        if (fx)
            fx->Play();
    engine::SceneTransform* model = elytraModel.get();
    if (model == nullptr)
        return;
    // The model on the pedestal is hidden while the strike is active. When it returns, it is put
    // back at its parent's origin with its default world rotation, undoing whatever moved it.
    model->object().SetActive(!value);
    if (!value) {
        model->SetLocalPosition(engine::Vec3{0.0f});
        model->SetRotation(elytraModelDefaultRotation);
    }
}

void ElytraAirportView::OnElytraDanceLastTime(GameEntity, float) {
    if (auto* fx = elytraDanceFeedback.get())
        fx->Play();
}

void ElytraAirportView::OnTimerActionPrepared(GameEntity, float value) {
    // The fill runs down twice as fast as value rises: 0 gives a full image, 0.25 a half and 0.5
    // an empty one. Finishing sets it full, and the end of the area's pulse empties it.
    base_buildings::SetFill(fillingTimerImage, 1.0f - 2.0f * value);
}
void ElytraAirportView::OnTimerActionPreparedFinish(GameEntity) {
    base_buildings::SetFill(fillingTimerImage, 1.0f);
}
void ElytraAirportView::OnPulseAnimationAreaActivateRemoved(GameEntity) {
    base_buildings::SetFill(fillingTimerImage, 0.0f);
}
