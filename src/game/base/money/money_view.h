#pragma once
// A coin in the world. The coin's entity is the truth; the view only mirrors it: where the coin stands, its hover
// over the ground with a shadow that pulses and fades, and its flight towards the corner of the screen when the hero
// takes it, trailing a short streak of sparks so that a still frame shows which way it goes. The flight's end is
// book-keeping: on arrival the coin becomes carried, unless the hero died on the way.

#include "core/views/mono_beh_adv.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class ParticleEffect;
class SceneTemplate;
class World;
}  // namespace engine

class MoneyView final : public MonoBehAdvGame,
                        public IPositionListener,
                        public IRotationListener,
                        public ILocalPositionListener,
                        public ILocalRotationListener,
                        public IGameIndexListener,
                        public IUnStackedMoneyListener,
                        public IStackedMoneyListener,
                        public IRelocatingTweenAnimationToPositionListener,
                        public IPlayerMoneyDropListener,
                        public ILevitateMoneyListener,
                        public ILevitateMoneyRemovedListener,
                        public IStarterMoneyListener,
                        public IStarterMoneyRemovedListener {
public:
    engine::Ref<engine::SceneObject> glaringModel;
    engine::Ref<engine::SceneObject> shadow;
    engine::Ref<engine::SceneObject> moneySpriteGO;
    engine::Ref<engine::ParticleEffect> flightTrail;  // sparks left behind in the flight to the wallet; none in tests
    engine::Vec3 size{0.5f, 0.1f, 0.5f};
    float moneySize = 0.1f;
    float jumpPower = 1.0f;
    int jumpQuantity = 1;
    float jumpAnimationDuration = 0.35f;
    float levitatePower = 0.45f;
    float levitateDuration = 0.6f;
    engine::Ease levitationEaseType = engine::Ease::InOutSine;
    engine::Vec3 shadowScalingSize{0.7f, 0.7f, 0.7f};
    float shadowScalingTweenDuration = 0.6f;
    float shadowAlpha = 0.35f;
    engine::Vec3 fadingScalingSize{0.6f, 0.6f, 0.6f};

    engine::Vec3 Size() const { return size; }
    float MoneySize() const { return moneySize; }
    // The last index the entity told the view, -1 before any.
    int lastIndex() const { return index_; }

    void Bind(engine::FieldBinder& binder) override;
    // Registers the view for every coin event it mirrors; the spawn calls it once the entity is filled.
    void Listen(GameEntity coin);

    void OnPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnRotation(GameEntity entity, const engine::Quat& value) override;
    void OnLocalPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnLocalRotation(GameEntity entity, const engine::Quat& value) override;
    void OnIndex(GameEntity entity, int value) override;
    void OnUnStackedMoney(GameEntity entity) override;
    void OnStackedMoney(GameEntity entity) override;
    void OnRelocatingTweenAnimationToPosition(GameEntity entity, const engine::Vec3& value) override;
    void OnPlayerMoneyDrop(GameEntity entity) override;
    void OnLevitateMoney(GameEntity entity) override;
    void OnLevitateMoneyRemoved(GameEntity entity) override;
    void OnStarterMoney(GameEntity entity) override;
    void OnStarterMoneyRemoved(GameEntity entity) override;

private:
    void HideGlowAndShadow();
    void StopTrail();

    engine::Tween flight_;
    engine::Tween hover_;  // the bob, when it does not share the shadow's clock
    engine::Tween flightScale_;
    engine::Tween shadowPulse_;  // the shadow's scale and alpha, and the bob when they last as long
    bool hasFlown_ = false;
    int index_ = -1;
};

// The coin a request asks for, whichever rule made the request: its view under the level's "-money" container (a
// copy of `source`, or, in a test world without the templates, a bare coin, as the rules do not depend on its look),
// the request's kind flags, place, chest and index copied, `height` as its size, and the view listening. The caller
// destroys the request.
GameEntity MakeCoin(GameContext& game, engine::World& world, GameEntity request, const engine::SceneTemplate* source,
                    float height);
