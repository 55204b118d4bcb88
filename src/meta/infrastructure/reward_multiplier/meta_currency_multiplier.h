#pragma once
// The victory screen's offer to multiply the stage's meta-currency reward: an aim sweeps over a row of
// multipliers, accepting plays a rewarded advert, declining keeps the reward as it is.

#include <vector>

#include "core/views/ui_element.h"
#include "engine/scene/behaviour.h"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

// One multiplier of the row, labelled "x2", "x3" ...
class MultiplierElement : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> Text;
    float Multiplier = 1;

    void Bind(engine::FieldBinder& b) override;

protected:
    void Start() override;
    unsigned hooks() const override { return kNone; }
};

class MetaCurrencyMultiplier : public UIElement,
                               public IUiSetActiveListener,
                               public IBaseRewardListener,
                               public IMultiplierListener {
public:
    // In the order the aim meets them from LeftPoint to RightPoint.
    std::vector<engine::Ref<MultiplierElement>> MultiplierElements;
    engine::Ref<engine::SceneTransform> AimTransform;
    engine::Ref<engine::SceneTransform> LeftPoint;
    engine::Ref<engine::SceneTransform> RightPoint;
    engine::Ref<engine::UiButton> AcceptButton;
    engine::Ref<engine::UiButton> RejectButton;
    engine::Ref<engine::UiText> RewardText;
    engine::Ref<engine::UiImage> AcceptButtonPlugImage;

    void Bind(engine::FieldBinder& b) override;
    void Init(UiEntity entity) override;

    void OnSetActive(UiEntity entity, bool value) override;
    void OnBaseReward(UiEntity entity, int value) override;
    void OnMultiplier(UiEntity entity, float value) override;

private:
    void ShowReward();
    int _reward = 0;
    float _multiplier = 1;
};
