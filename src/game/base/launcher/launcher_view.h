#pragma once
// The catapult in the base and its TNT block. The launcher shows its reload time (or "READY"), and on each throw
// plays a kept sequence: the arm swings, the block flies to the landing point spinning and blinking, the camera
// shakes, the landing is booked, the explosion plays, the joysticks come back and the throw is marked over.

#include "core/views/mono_beh_adv.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/base/bot_spawn/building_view.h"

namespace engine {
class Animator;
class ImpulseSource;
class ParticleEffect;
class UiImage;
class UiText;
}  // namespace engine

class TNTView final : public MonoBehAdvGame {
public:
    void Init(GameEntity entity) override;
};

class LauncherView final : public MonoBehAdvGame,
                           public IGameSetActiveListener,
                           public ITimerReadyListener,
                           public IUnwrapListener,
                           public ILauncherStartAnimationListener,
                           public IPulseAnimationAreaActivateRemovedListener,
                           public ITimerActionPreparedListener,
                           public ITimerActionPreparedFinishListener {
public:
    int targetPlayerLevelForActiveBuild = 0;
    bool buildHide = true;
    bool firstBuild = false;
    engine::Ref<engine::UiText> _timer;
    engine::Ref<engine::SceneTransform> _launcher;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::SceneTransform> waitTNTPosition;
    engine::Ref<TNTView> tNTView;
    engine::Ref<engine::ParticleEffect> openTNTParticle;
    engine::Ref<engine::SceneTransform> launcherSpoon;
    engine::Vec3 launcherSpoonEndValue{-60.0f, 0.0f, 0.0f};
    float launcherSpoonAnimationDuration = 0.3f;
    engine::Ease launcherSpoonEase = engine::Ease::OutBack;
    engine::Vec3 backLauncherSpoonEndValue{0.0f};
    engine::Ease backLauncherSpoonEase = engine::Ease::OutQuad;
    float powerJumpTNT = 8.0f;
    float jumpTNTAnumationDuration = 1.5f;
    engine::Ease jumpTNTEase = engine::Ease::Linear;
    engine::Vec3 rotationTNTEndValue{720.0f, 360.0f, 0.0f};
    // The block's mesh: it spins and blinks while the block flies.
    engine::Ref<engine::SceneTransform> meshRendererTNT;
    engine::Color defaultColorTNT{0.85f, 0.15f, 0.12f, 1.0f};
    engine::Color blinkColorTNT{1.0f, 0.95f, 0.8f, 1.0f};
    int loopTickTNTAnimation = 6;
    engine::Ref<engine::ParticleEffect> particleSystemTNT;
    engine::Ref<engine::UiImage> fillingTimerImage;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnSetActive(GameEntity entity, bool value) override;
    void OnTimerReady(GameEntity entity, int value) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    void OnLauncherStartAnimation(GameEntity entity) override;
    void OnPulseAnimationAreaActivateRemoved(GameEntity entity) override;
    void OnTimerActionPrepared(GameEntity entity, float value) override;
    void OnTimerActionPreparedFinish(GameEntity entity) override;

private:
    engine::TweenManager& tweens() const;
    void ResetBlock();
    void BuildThrow();
    void Blink(bool lit);
    void SetJoysticks(bool active);

    engine::Bounds bounds_{};
    engine::Sequence throw_;
    engine::Sequence blink_;
    engine::Tween spoon_;
    engine::Tween spoonBack_;
    base_buildings::UnwrapScale unwrap_;
};
