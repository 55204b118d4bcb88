#pragma once
// The boards that stand on base places still locked: the hero level that opens the place, shrinking away once the
// place is unwrapped. The base's area view binds them and fills their label.

#include "core/views/mono_beh_adv.h"
#include "engine/tween/tween.h"

namespace engine {
class UiText;
}

class LockedPlacesWrapObjectView : public MonoBehAdvGame, public IUnwrapListener {
public:
    engine::Ref<engine::SceneObject> targetPlaceAnimationGO;
    engine::Vec3 endPlaceScaleValue{1.0f};
    float scalePlaceAnimationTime = 0.5f;
    // The label with the hero level that opens the place.
    engine::Ref<engine::UiText> LevelRequirements;

    void Bind(engine::FieldBinder& b) override;
    void Init(GameEntity entity) override;
    void OnUnwrap(GameEntity entity, bool value) override;
    // Grows the place under the board from nothing; no rule calls it.
    void ShowPlace();

protected:
    void OnDestroy() override;

private:
    engine::Tween scale_;
    engine::Tween place_;
};

// Only carries the label of a place's level requirement.
class FutureStateView : public MonoBehAdvGame {
public:
    engine::Ref<engine::UiText> LevelRequirements;
    void Bind(engine::FieldBinder& b) override;
};
