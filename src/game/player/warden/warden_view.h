#pragma once
// The warden: the crystal giant the hero turns into for one fight. It hides the hero's skin model while the form is
// on, plays its arrival and leaving, strikes with a smash, flickers and sparks when hit, and writes the lengths of its
// arrival and leaving clips onto the hero so the form's timers match them.

#include <string>
#include <vector>

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

namespace engine {
class ParticleEffect;
class SceneObject;
namespace render {
class MeshRenderer;
}
}  // namespace engine

class PlayerView;
class WardenAnimation;

class WardenView final : public MonoBehAdvGame,
                         public IStartTransformToWardenListener,
                         public IStartTransformToPlayerListener,
                         public IWardenActiveListener,
                         public IVelocityRatioListener,
                         public IStartAttackListener,
                         public IHitHighlightListener,
                         public IAttackListener {
public:
    engine::Ref<PlayerView> playerView;
    // The warden model's animation behaviour.
    engine::Ref<WardenAnimation> animations;
    // The hero's skin models, one a skin; the first stands for all when there is one.
    std::vector<engine::Ref<engine::SceneObject>> zerir;
    // The warden's own model, shown only while the form is on.
    engine::Ref<engine::SceneObject> model;
    engine::Ref<engine::ParticleEffect> spawnParticleSystem, despawnParticleSystem, smashParticlesSystem;
    // Sparks thrown off the giant when a blow lands, as every fighter throws them.
    engine::Ref<engine::ParticleEffect> hitParticle;
    float flickerDuration = 0.3f;
    float flickerPeriod = 0.06f;
    engine::Color flickerColor{1.0f, 0.3f, 0.3f, 1.0f};
    // Clip names of the animator's controller; their lengths time the form.
    std::string spawnAnimationClip, deSpawnAnimationClip, rageAnimationClip;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnStartTransformToWarden(GameEntity entity) override;
    void OnStartTransformToPlayer(GameEntity entity) override;
    void OnWardenActive(GameEntity entity, bool value) override;
    void OnVelocityRatio(GameEntity entity, float value) override;
    void OnStartAttack(GameEntity entity) override;
    void OnHitHighlight(GameEntity entity, float value) override;
    void OnAttack(GameEntity entity) override;

private:
    float ClipLength(const std::string& name) const;
    engine::SceneObject* HeroSkinModel() const;
    void BuildFlicker();

    struct FlickerPart {
        engine::Ref<engine::render::MeshRenderer> renderer;
        engine::Color colour;  // the material's own colour, shown between flashes
    };

    GameEntity hero_;
    GameEntity joystick_;
    engine::Tween leaving_;
    // The hit colour on every flickering part, or each part's own colour.
    void ShowFlicker(bool on);

    engine::Tween flicker_;
    float lastHighlight_ = 0.0f;
    std::vector<FlickerPart> flickerParts_;
};
