#include "game/base/money/money_view.h"

#include <stdexcept>

#include "core/configs/game_config.h"
#include "core/views/instance_heap.h"
#include "core/views/look_fade.h"
#include "core/views/scene_parts.h"
#include "engine/particles/particle_effect.h"
#include "engine/scene/field_binder.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/transform_tweens.h"

namespace tw = engine::tweens;

void MoneyView::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGame::Bind(binder);
    binder.Field("glaringModel", glaringModel);
    binder.Field("shadow", shadow);
    binder.Field("moneySpriteGO", moneySpriteGO);
    binder.Field("flightTrail", flightTrail);
    binder.Field("size", size);
    binder.Field("moneySize", moneySize);
    binder.Field("jumpPower", jumpPower);
    binder.Field("jumpQuantity", jumpQuantity);
    binder.Field("jumpAnimationDuration", jumpAnimationDuration);
    binder.Field("levitatePower", levitatePower);
    binder.Field("levitateDuration", levitateDuration);
    binder.Field("levitationEaseType", levitationEaseType);
    binder.Field("shadowScalingSize", shadowScalingSize);
    binder.Field("shadowScalingTweenDuration", shadowScalingTweenDuration);
    binder.Field("shadowAlpha", shadowAlpha);
    binder.Field("fadingScalingSize", fadingScalingSize);
}

void MoneyView::Listen(GameEntity coin) {
    coin.AddPositionListener(*this);
    coin.AddRotationListener(*this);
    coin.AddLocalPositionListener(*this);
    coin.AddLocalRotationListener(*this);
    coin.AddGameIndexListener(*this);
    coin.AddUnStackedMoneyListener(*this);
    coin.AddStackedMoneyListener(*this);
    coin.AddRelocatingTweenAnimationToPositionListener(*this);
    coin.AddPlayerMoneyDropListener(*this);
    coin.AddLevitateMoneyListener(*this);
    coin.AddLevitateMoneyRemovedListener(*this);
    coin.AddStarterMoneyListener(*this);
    coin.AddStarterMoneyRemovedListener(*this);
}

void MoneyView::OnPosition(GameEntity, const engine::Vec3& value) {
    object().transform().SetPosition(value);
}
void MoneyView::OnRotation(GameEntity, const engine::Quat& value) {
    object().transform().SetRotation(value);
}
void MoneyView::OnLocalPosition(GameEntity, const engine::Vec3& value) {
    object().transform().SetLocalPosition(value);
}
// The pile layouts turn their coins through the entity only; the coin keeps the turn its flight gave it.
void MoneyView::OnLocalRotation(GameEntity, const engine::Quat&) {}
void MoneyView::OnIndex(GameEntity, int value) {
    index_ = value;
}

void MoneyView::HideGlowAndShadow() {
    scene_parts::Show(glaringModel, false);
    scene_parts::Show(shadow, false);
}

void MoneyView::OnUnStackedMoney(GameEntity) {
    HideGlowAndShadow();
}
void MoneyView::OnStackedMoney(GameEntity) {
    HideGlowAndShadow();
}

void MoneyView::OnRelocatingTweenAnimationToPosition(GameEntity entity, const engine::Vec3& value) {
    auto& tweens = world().service<engine::TweenManager>();
    engine::Ref<engine::SceneObject> shadowRef = shadow;
    engine::Ref<engine::ParticleEffect> trailRef = flightTrail;
    flight_ = tw::Move(tweens, object().transform(), value, 1.0f, engine::Ease::OutQuad);
    flight_
        .OnStart([entity, shadowRef, trailRef] {
            if (!entity.isPlayerMoneyDrop())
                entity.isTweenAnimationPlaying(false);
            scene_parts::Show(shadowRef, false);
            if (trailRef)
                trailRef->Play();
        })
        .OnComplete([this, entity, value] {
            StopTrail();
            if (!entity.isPlayerMoneyDrop() && entity.isMoney()) {
                entity.isStackedMoney(true);
                entity.ReplacePosition(value);
            }
            flight_.Kill();
        });
    if (!hasFlown_) {
        hasFlown_ = true;
        flightScale_ = tw::Scale(tweens, object().transform(), fadingScalingSize, 0.7f, engine::Ease::OutQuad);
    }
    flight_.Restart();
}

void MoneyView::OnPlayerMoneyDrop(GameEntity) {
    if (flight_.IsActive())
        flight_.Kill();
    StopTrail();
}

// The streak goes with the coin: a landed coin rides on the hero's back, and sparks left behind at the corner of the
// screen would belong to him from then on.
void MoneyView::StopTrail() {
    if (flightTrail)
        flightTrail->StopAndClear();
}

namespace {

// The hover on one clock: the coin's bob (its sprite's height in the world) and its shadow's scale and alpha, each
// read when the hover first plays and mixed from there exactly as a tween of its own would be. One tween steps all
// three, where three tweens a coin each read and wrote their own record every frame.
class CoinHover final : public engine::TweenDriver {
public:
    CoinHover(engine::SceneTransform* bob, float bobEnd, engine::SceneTransform& shadow, engine::Vec3 scale,
              look_fade::Alpha alpha, float alphaEnd)
        : bob_(bob),
          shadow_(&shadow),
          bobEnd_(bobEnd),
          alphaEnd_(alphaEnd),
          scaleEnd_(scale),
          setAlpha_(std::move(alpha.set)),
          getAlpha_(std::move(alpha.get)) {}

    void Capture(bool) override {
        if (bob_ != nullptr)
            bobStart_ = bob_->position().y;
        scaleStart_ = shadow_->localScale();
        if (setAlpha_)
            alphaStart_ = getAlpha_();
    }

    void Apply(float eased, float) override {
        if (bob_ != nullptr) {
            engine::Vec3 at = bob_->position();
            at.y = engine::TweenMix(bobStart_, bobEnd_, eased);
            bob_->SetPosition(at);
        }
        shadow_->SetLocalScale(engine::TweenMix(scaleStart_, scaleEnd_, eased));
        if (setAlpha_)
            setAlpha_(engine::TweenMix(alphaStart_, alphaEnd_, eased));
    }

private:
    // The tween's link to the coin keeps these from being touched once the coin is gone; the bob is the coin's own
    // transform or its sprite's, below it. What every step reads comes first, right behind the tween's own record,
    // so a step reads two lines of the driver; the alpha's getter, read once when the hover first plays, comes last.
    engine::SceneTransform* bob_;
    engine::SceneTransform* shadow_;
    float bobStart_ = 0;
    float bobEnd_;
    float alphaStart_ = 0;
    float alphaEnd_;
    engine::Vec3 scaleStart_{1.0f};
    engine::Vec3 scaleEnd_;
    engine::TweenSetter<float> setAlpha_;
    engine::TweenGetter<float> getAlpha_;
};

}  // namespace

void MoneyView::OnLevitateMoney(GameEntity) {
    auto& tweens = world().service<engine::TweenManager>();
    scene_parts::Show(shadow, true);
    engine::SceneObject* s = shadow.get();
    if (!hover_.IsActive() && !shadowPulse_.IsActive()) {
        engine::SceneObject* sprite = moneySpriteGO.get();
        engine::SceneTransform& bobbing = sprite != nullptr ? sprite->transform() : object().transform();
        // The bob rides on the shadow's clock when the two last as long (every shipped coin); otherwise it keeps a
        // tween of its own.
        const bool oneClock = s != nullptr && shadowScalingTweenDuration == levitateDuration;
        if (!oneClock) {
            hover_ = tw::MoveAxis(tweens, bobbing, tw::kAxisY, levitatePower, levitateDuration, levitationEaseType);
            hover_.SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
        }
        if (s != nullptr) {
            shadowPulse_ = tweens.Create<CoinHover>(shadowScalingTweenDuration, levitationEaseType,
                                                    oneClock ? &bobbing : nullptr, levitatePower, s->transform(),
                                                    shadowScalingSize, look_fade::AlphaOf(*s), shadowAlpha);
            shadowPulse_.SetTarget(s->transform())
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetAutoKill(false)
                .SetLink(engine::Ref<engine::Object>(&object()),
                         // The coin itself, not this view: every step reads the flag, and one hop less is one
                         // cold read less for each of hundreds of coins. The link kills the tween before the
                         // coin goes, so the pointer is never read after.
                         [coin = &object()] { return coin->activeInHierarchy(); });
        }
    }
    if (hover_.IsActive())
        hover_.Restart();
    if (shadowPulse_.IsActive())
        shadowPulse_.Restart();
}

void MoneyView::OnLevitateMoneyRemoved(GameEntity) {
    for (engine::Tween* tween : {&hover_, &shadowPulse_})
        if (tween->IsActive())
            tween->Pause();
}

void MoneyView::OnStarterMoney(GameEntity) {
    tw::Scale(world().service<engine::TweenManager>(), object().transform(), {1.1f, 1.1f, 1.1f}, 0.8f,
              engine::Ease::OutQuad);
}

void MoneyView::OnStarterMoneyRemoved(GameEntity) {}

namespace {

MoneyView& MakeCoinView(engine::World& world, const engine::SceneTemplate* source) {
    engine::SceneTransform& parent = InstanceHeap::ParentInside(world, "-money");
    engine::SceneLoader* loader = world.TryService<engine::SceneLoader>();
    if (source != nullptr && loader != nullptr) {
        engine::SceneObject& copy = loader->Instantiate(*source, &parent);
        if (MoneyView* view = copy.GetBehaviour<MoneyView>())
            return *view;
        throw std::runtime_error("the coin template '" + source->name() + "' has no MoneyView");
    }
    return world.CreateObject("Coin", &parent).AddBehaviour<MoneyView>();
}

}  // namespace

GameEntity MakeCoin(GameContext& game, engine::World& world, GameEntity request, const engine::SceneTemplate* source,
                    float height) {
    MoneyView& view = MakeCoinView(world, source);
    GameEntity coin = game.CreateEntity();
    view.Init(coin);
    coin.isMoney(true);
    coin.isSilver(request.isSilver());
    coin.isGold(request.isGold());
    coin.isStarterMoney(request.isStarterMoney());
    coin.isTransferredMoney(request.isTransferredMoney());
    coin.isStorageSilver(request.isStorageSilver());
    coin.isChestMoney(request.isChestMoney());
    coin.isBonusChestMoney(request.isBonusChestMoney());
    coin.isChestForKeyMoney(request.isChestForKeyMoney());
    coin.isSilverForConvertor(request.isSilverForConvertor());
    coin.isStackedMoney(request.isStackedMoney());
    coin.isUnStackedMoney(!request.isStackedMoney() && !request.isStackedAnimalMoney());
    coin.isDroppedSilverMoney(request.isDroppedSilverMoney());
    coin.isDroppedGoldMoney(request.isDroppedGoldMoney());
    coin.isPlayerMoneyDrop(request.isPlayerMoneyDrop());
    coin.isStackedAnimalMoney(request.isStackedAnimalMoney());
    coin.isLevitateMoney(request.isLevitateMoney());
    coin.AddMoneyView(engine::Ref<MoneyView>(&view));
    if (request.hasPosition()) {
        coin.AddPosition(request.position().value);
        // Placed now as well, so no rule of this pass sees the coin at its container's origin.
        view.object().transform().SetPosition(request.position().value);
    }
    if (request.hasLinkedChestEntity())
        coin.AddLinkedChestEntity(request.linkedChestEntity().Value);
    if (request.hasIndex())
        coin.AddIndex(request.index().value);
    coin.AddMoneySize(height);
    coin.AddTweenJumpPower(view.jumpPower);
    coin.AddTweenJumpQuantity(view.jumpQuantity);
    coin.AddTweenJumpAnimationDuration(view.jumpAnimationDuration);
    if (request.isTransferredMoney())
        view.object().SetActive(false);
    view.Listen(coin);
    return coin;
}
