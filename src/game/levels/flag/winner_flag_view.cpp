/*
 * Drives the winner flag's visuals from the components of its entity. Init fills the entity,
 * registers the view for their changes and prepares a paused capture sequence, which the listener
 * callbacks then start, pause or resume. That sequence hands over to a celebration, whose last
 * step raises requestCapturedWinnerFlag on a fresh entity. Two further tweens are made on first
 * use: one shrinks the marker near the flag, the other shrinks the portal until the flag can be
 * taken. The capture sequence bakes in durations and a rest height, so Init has to compute those
 * before building it.
 */
#include "game/levels/flag/winner_flag_view.h"

#include <algorithm>
#include <cmath>

#include "core/common/detection_area.h"
#include "core/views/scene_parts.h"
#include "engine/ecs/members.h"
#include "engine/particles/particle_effect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hud_clearance.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

// Kept apart: the feedback and particle headers cannot meet in one file.
void PlayFenceFeedback(engine::SceneObject* holder);

namespace {

namespace tw = engine::tweens;

// An empty reference is skipped, so a flag may leave out any of its effects.
void Play(const engine::Ref<engine::ParticleEffect>& effect) {
    if (engine::ParticleEffect* e = effect.get())
        e->Play();
}

}  // namespace

void BotWaitWinnerFlag::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("botFinishPositions", botFinishPositions);
    b.Field("IronGolemFinishPositions", IronGolemFinishPositions);
}

// The gathering points live on this object's own entity, which WinnerFlagView::Init creates, and
// not on the flag's entity.
void BotWaitWinnerFlag::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.isBotFinishPointArea(true);
    entity.AddBotFinishListPoints(botFinishPositions);
    entity.AddIronGolemFinishListPoints(IronGolemFinishPositions);
}

void WinnerFlagView::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("capturedTime", capturedTime);
    b.Field("detectionArea", detectionArea);
    b.Field("defaultMaterial", defaultMaterial);
    b.Field("winMaterials", winMaterials);
    b.Field("flagView", flagView);
    b.Field("particleSystems", particleSystems);
    b.Field("uiMarkerGO", uiMarkerGO);
    b.Field("winnerFlagUIPointArrow", winnerFlagUIPointArrow);
    b.Field("winnerFlagUIPointFlag", winnerFlagUIPointFlag);
    b.Field("FlagImage", FlagImage);
    b.Field("WinnerFlagSprite", WinnerFlagSprite);
    b.Field("Portalsprite", Portalsprite);
    b.Field("flagDistance", flagDistance);
    b.Optional("TraderView", TraderView, "a flag with no trader at it");
    b.Field("PortalParticle", PortalParticle);
    b.Field("PortalObject", PortalObject);
    b.Field("_markerCanvas", _markerCanvas);
    b.Field("_botWaitWinnerFlag", _botWaitWinnerFlag);
    b.Field("endMoveDownValue", endMoveDownValue);
    b.Optional("fenceFeedbacks", fenceFeedbacks, "the celebration plays its particles without it");
}

engine::TweenManager& WinnerFlagView::tweens() const {
    return world().service<engine::TweenManager>();
}

void WinnerFlagView::Init(GameEntity entity) {
    // The capture time is split 30/10/30 in percent: with capturedTime 10, x is 0.1, so each move
    // lasts 3 s, the pause between them 1 s and the base time for the celebration 3 s.
    const float x = capturedTime / 100.0f;
    _moveAnimDuration = 30 * x;
    _animInterval = 10 * x;
    _endCapturedAnimationTime = 30 * x;
    // The height is read before any tween moves the cloth, because the capture animation raises it
    // back to exactly this local y.
    if (engine::SceneObject* flag = flagView.get())
        _endMoveUpValue = flag->transform().localPosition().y;
    if (MonoBehAdvGame* trader = TraderView.get())
        trader->Init(registry().contexts().game.CreateEntity());
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity_ = entity;
    entity.isWinnerFlag(true);
    entity.AddDataKey("winnerflag");
    entity.AddTimeForCaptureWinnerFlag(capturedTime);
    // The zone is measured once, here; an area that moves later would not change these bounds.
    // Without an area the entity still gets the component, with default bounds.
    entity.AddBounds(detectionArea ? detectionArea->WorldBounds() : engine::Bounds{});
    entity.AddFlagDistance(flagDistance);
    entity.AddWinnerFlagMarkerVisibility(true);
    entity.AddWinnerFlagMarkerCanvasVisibility(true);
    ApplyDefaultState(entity);
    entity.AddSetDefaultStateListener(*this);
    entity.AddCapturingWinnerFlagListener(*this);
    entity.AddStopAnimationWinnerFlagListener(*this);
    entity.AddReplayAnimationWinnerFlagListener(*this);
    entity.AddWinnerFlagUIPointPositionListener(*this);
    entity.AddGameAvailableWinnerFlagListener(*this);
    entity.AddPlayerInFlagDistanceListener(*this);
    entity.AddThisPortalListener(*this);
    entity.AddWinnerFlagMarkerVisibilityListener(*this);
    entity.AddWinnerFlagMarkerCanvasVisibilityListener(*this);
    // Built last, since it needs the durations and the rest height set above; it stays paused
    // until a capture begins.
    BuildCaptureAnimation();
    if (BotWaitWinnerFlag* finish = _botWaitWinnerFlag.get())
        finish->Init(registry().contexts().game.CreateEntity());
}

// Runs in Init and again on each OnSetDefaultState, so it uses Replace, which works whether or not
// the component is already there. It also undoes the colour change made by the capture sequence.
void WinnerFlagView::ApplyDefaultState(GameEntity entity) {
    SetClothColor(defaultMaterial);
    entity.isAllVillagerFree(false);
    entity.ReplacePlayerInFlagDistance(false);
    entity.ReplaceAvailableWinnerFlag(false);
    entity.ReplaceCapturingWinnerFlag(false);
    entity.ReplaceThisPortal(false);
    entity.ReplacePlaneCameraSide(0);
}

// Only the first mesh renderer found under the flag is coloured; without a flag, renderer or
// material the call does nothing.
void WinnerFlagView::SetClothColor(engine::Color color) {
    engine::SceneObject* flag = flagView.get();
    if (flag == nullptr)
        return;
    if (auto* renderer = flag->GetBehaviourInChildren<engine::render::MeshRenderer>(true))
        if (engine::render::Material* material = renderer->material())
            material->SetColor(color);
}

// Lowers the cloth, recolours it at the bottom, waits, raises it and then starts the celebration.
// The celebration and its final request hang on this sequence, so without a flagView nothing is
// built and neither follows.
void WinnerFlagView::BuildCaptureAnimation() {
    engine::SceneObject* flag = flagView.get();
    if (flag == nullptr)
        return;
    engine::TweenManager& manager = tweens();
    _flagAnimationSequence = manager.CreateSequence();
    _flagAnimationSequence.Append(tw::MoveAxis(manager, flag->transform(), tw::kAxisY, endMoveDownValue,
                                               _moveAnimDuration, engine::Ease::Linear, tw::Space::Local));
    _flagAnimationSequence.AppendCallback([this] { SetClothColor(winMaterials); });
    _flagAnimationSequence.AppendInterval(_animInterval);
    _flagAnimationSequence.Append(tw::MoveAxis(manager, flag->transform(), tw::kAxisY, _endMoveUpValue,
                                               _moveAnimDuration, engine::Ease::Linear, tw::Space::Local)
                                      .OnComplete([this] {
                                          // The joystick is switched off only once the cloth is
                                          // back up, so the player can still move while the
                                          // capture animation runs.
                                          for (GameEntity joystick :
                                               Members(registry().contexts().game, GameMatcher::Joystick))
                                              joystick.ReplaceJoystickActive(false);
                                      }));
    _flagAnimationSequence.AppendCallback([this] { StartCelebration(); });
    // Kept after it has finished, so that the same sequence can be restarted for another capture.
    _flagAnimationSequence.SetAutoKill(false);
    _flagAnimationSequence.SetTarget(transform());
    _flagAnimationSequence.SetLink(engine::Ref<engine::Object>(&object()));
    _flagAnimationSequence.Pause();
}

// With three effects and a base time of 3 s the step is 1 s: the effects start at 0, 1 and 2 s,
// the fence feedback at 3 s, all effects together at 4 s, and the captured request goes out at 5
// s. In general the request comes after the number of effects plus two steps.
void WinnerFlagView::StartCelebration() {
    registry().contexts().game.CreateEntity().isTutorialFlagCaptured(true);
    // A celebration still running from an earlier capture is dropped, so its request cannot arrive
    // in addition to the new one.
    _particleSequence.Kill();
    engine::TweenManager& manager = tweens();
    // An empty list would mean a division by zero, so the whole base time then serves as one step;
    // the feedback plays at once and the request follows after two steps.
    const float step =
        particleSystems.empty() ? _endCapturedAnimationTime : _endCapturedAnimationTime / particleSystems.size();
    _particleSequence = manager.CreateSequence();
    for (size_t i = 0; i < particleSystems.size(); ++i) {
        _particleSequence.AppendCallback([this, i] { Play(particleSystems[i]); });
        _particleSequence.AppendInterval(step);
    }
    _particleSequence.AppendCallback([this] { PlayFenceFeedback(fenceFeedbacks.get()); });
    _particleSequence.AppendInterval(step);
    _particleSequence.AppendCallback([this] {
        for (size_t i = 0; i < particleSystems.size(); ++i)
            Play(particleSystems[i]);
    });
    _particleSequence.AppendInterval(step);
    _particleSequence.AppendCallback(
        [this] { registry().contexts().game.CreateEntity().requestCapturedWinnerFlag(true); });
    _particleSequence.SetTarget(transform());
    _particleSequence.SetLink(engine::Ref<engine::Object>(&object()));
}

void WinnerFlagView::OnSetDefaultState(GameEntity entity) {
    ApplyDefaultState(entity);
}

// A value of false is ignored here: pausing and resuming come through the stop and replay
// listeners, which keep the progress, whereas Restart begins again from the top.
void WinnerFlagView::OnCapturingWinnerFlag(GameEntity, bool value) {
    if (value)
        _flagAnimationSequence.Restart();
}

void WinnerFlagView::OnStopAnimationWinnerFlag(GameEntity) {
    _flagAnimationSequence.Pause();
}

void WinnerFlagView::OnReplayAnimationWinnerFlag(GameEntity) {
    _flagAnimationSequence.Play();
}

// The side is read from the entity at this moment, so it must be set before the position that goes
// with it is handled.
void WinnerFlagView::OnWinnerFlagUIPointPosition(GameEntity entity, const engine::Vec3& value) {
    const int side = entity.hasPlaneCameraSide() ? entity.planeCameraSide().value : 0;
    // Indexed by camera side: 0 turns the arrow by 90 degrees, 1 by -90, 2 by 180 and 3 leaves it
    // at 0. A side outside 0 to 3 also gives 0.
    const float angles[] = {90.0f, -90.0f, 180.0f, 0.0f};
    const float angle = side >= 0 && side < 4 ? angles[side] : 0.0f;
    if (engine::SceneTransform* arrow = winnerFlagUIPointArrow.get())
        arrow->SetLocalEulerAngles({0, 0, angle});
    // The opposite turn cancels the arrow's, which keeps the icon upright when it hangs under the
    // arrow.
    if (engine::SceneTransform* icon = winnerFlagUIPointFlag.get())
        icon->SetLocalEulerAngles({0, 0, -angle});
    if (engine::SceneObject* marker = uiMarkerGO.get())
        PlaceMarker(*marker, value);
}

// The point arrives in screen pixels. An interface element is placed by its rectangle, not by its transform, so the
// marker's rectangle goes to that point in its canvas's units, kept whole on the screen and off the heads-up display.
void WinnerFlagView::PlaceMarker(engine::SceneObject& marker, const engine::Vec3& screen) {
    auto* rect = marker.GetBehaviour<engine::UiRect>();
    // Without a rectangle in a canvas there are no canvas units to convert to, so the raw point
    // becomes the transform's position.
    if (rect == nullptr || rect->canvas() == nullptr) {
        marker.transform().SetPosition(screen);
        return;
    }
    engine::PlaceMarkerClear(*rect, {screen.x, screen.y});
}

// For a portal flag, availability also runs the shrinking tween from OnThisPortal backwards, so
// the portal grows back as its particles start. An ordinary flag stops after the marker.
void WinnerFlagView::OnAvailableWinnerFlag(GameEntity entity, bool value) {
    scene_parts::Show(uiMarkerGO, value);
    if (!entity.hasThisPortal() || !entity.thisPortal().value)
        return;
    if (value) {
        _scalePortalObject.PlayBackwards();
        Play(PortalParticle);
    } else if (engine::ParticleEffect* particle = PortalParticle.get()) {
        particle->Stop();
    }
}

// The tween runs the marker's scale to zero in 0.2 s: entering the flag's distance hides the
// marker, leaving it plays the same tween back. It is created once and kept after its end, so it
// can be reversed at any time.
void WinnerFlagView::OnPlayerInFlagDistance(GameEntity, bool value) {
    engine::SceneObject* marker = uiMarkerGO.get();
    if (marker == nullptr)
        return;
    if (!_scaleWinnerUIPoint) {
        _scaleWinnerUIPoint = tw::Scale(tweens(), marker->transform(), engine::Vec3(0.0f), 0.2f, engine::Ease::Linear);
        _scaleWinnerUIPoint.SetAutoKill(false).SetTarget(transform());
    }
    if (value)
        _scaleWinnerUIPoint.Restart();
    else
        _scaleWinnerUIPoint.PlayBackwards();
}

// The picture is swapped in both directions, and a missing sprite leaves the current one. Only
// true touches the portal object, which shrinks to nothing in 0.5 s and waits for
// OnAvailableWinnerFlag to bring it back.
void WinnerFlagView::OnThisPortal(GameEntity, bool value) {
    if (FlagImage) {
        const engine::Ref<engine::Sprite>& sprite = value ? Portalsprite : WinnerFlagSprite;
        if (sprite)
            FlagImage->sprite = sprite;
    }
    engine::SceneObject* portal = PortalObject.get();
    if (!value || portal == nullptr)
        return;
    if (!_scalePortalObject) {
        _scalePortalObject = tw::Scale(tweens(), portal->transform(), engine::Vec3(0.0f), 0.5f, engine::Ease::Linear);
        _scalePortalObject.SetAutoKill(false).SetTarget(transform());
    }
    _scalePortalObject.PlayForward();
}

// Switches the same object as OnAvailableWinnerFlag, so whichever of the two is handled last
// decides whether the marker shows.
void WinnerFlagView::OnWinnerFlagMarkerVisibility(GameEntity, bool value) {
    scene_parts::Show(uiMarkerGO, value);
}

void WinnerFlagView::OnWinnerFlagMarkerCanvasVisibility(GameEntity, bool value) {
    scene_parts::Show(_markerCanvas, value);
}
