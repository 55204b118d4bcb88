#pragma once
// The hero's carried stack of one currency: the point on the hero's back where its carried coins sit. The hero's
// set-up makes the stack's entity; the view only applies the entity's scale and place to its pillar.

#include "core/views/mono_beh_adv.h"

class MoneyStack : public MonoBehAdvGame, public IScaleListener, public ILocalPositionListener {
public:
    engine::Ref<engine::SceneObject> pillar;
    float pillarSize = 0.1f;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnScale(GameEntity entity, const engine::Vec3& value) override;
    void OnLocalPosition(GameEntity entity, const engine::Vec3& value) override;
};

class GoldStack final : public MoneyStack {};
class SilverStack final : public MoneyStack {};

// Spare stack places a hero model may carry; nothing gives them behaviour yet.
class SecondStackView final : public MonoBehAdvGame {};
class ThirdStackView final : public MonoBehAdvGame {};
class FourthStackView final : public MonoBehAdvGame {};
class FifthStackView final : public MonoBehAdvGame {};
