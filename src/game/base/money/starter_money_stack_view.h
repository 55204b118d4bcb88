#pragma once
// The floating pile of silver near the hero's start: it shows how many coins it holds and bobs while it holds
// any, and grows or folds away with the base.

#include "core/views/mono_beh_adv.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class UiText;
}

class StarterMoneyStackView final : public MonoBehAdvGame,
                                    public IUnwrapListener,
                                    public IGameSetActiveListener,
                                    public ICountListener,
                                    public IStarterMoneyAppearListener {
public:
    engine::Ref<engine::UiText> starterMoneyCount;
    engine::Ref<engine::SceneObject> shadow;
    engine::Ref<engine::SceneObject> starterMoney;
    float levitatePower = 0.6f;
    float levitateDuration = 0.8f;
    engine::Ease levitationEaseType = engine::Ease::InOutSine;
    engine::Vec3 shadowScalingSize{0.8f, 0.8f, 0.8f};
    float shadowScalingTweenDuration = 0.8f;
    float shadowAlpha = 0.35f;

    void Bind(engine::FieldBinder& binder) override;
    void OnUnwrap(GameEntity entity, bool unwrap) override;
    void OnSetActive(GameEntity entity, bool active) override;
    void OnCount(GameEntity entity, int count) override;
    void OnStarterMoneyAppear(GameEntity entity, bool appear) override;

private:
    engine::Tween scale_;
    engine::Tween float_;
    engine::Tween shadowScale_;
    engine::Tween shadowFade_;
};
