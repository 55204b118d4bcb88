#pragma once
// The convertor in the base: it grows out of the ground when it opens, with its zone, and sinks back when it
// closes; it packs with the base.

#include "core/views/mono_beh_adv.h"
#include "engine/tween/ease.h"
#include "game/base/bot_spawn/building_view.h"

class DetectionArea;

class ConvertorView final : public MonoBehAdvGame, public IAvailableConvertorListener, public IUnwrapListener {
public:
    engine::Ref<DetectionArea> detectionArea;
    engine::Ref<engine::SceneTransform> objectScaleAnimation;
    engine::Vec3 endScalevalue{1.0f};
    float durationScaleAnimation = 0.4f;
    engine::Ease easeModeScaleAnimation = engine::Ease::OutBack;
    engine::Ref<engine::SceneTransform> goldPile;
    engine::Ref<engine::SceneTransform> silverPile;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;
    void OnAvailableConvertor(GameEntity entity, bool value) override;
    void OnUnwrap(GameEntity entity, bool value) override;

private:
    engine::Tween grow_;
    base_buildings::UnwrapScale unwrap_;
};
