/*
 * Shows the multiplier offer and passes its entity's values on to the screen. Init registers the
 * view as listener and publishes it on the entity; from then on changes of activity, base reward
 * and multiplier come back through the On... methods, and the last two both redraw the reward
 * text.
 */
#include "meta/infrastructure/reward_multiplier/meta_currency_multiplier.h"

#include <fmt/format.h>

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "meta/infrastructure/rounding.h"

void MultiplierElement::Bind(engine::FieldBinder& b) {
    b.Field("Text", Text);
    b.Field("Multiplier", Multiplier);
}

void MultiplierElement::Start() {
    // A whole number shows without decimals: 2 gives "x2", 1.5 gives "x1.5".
    scene_parts::SetText(Text, fmt::format("x{}", Multiplier));
}

void MetaCurrencyMultiplier::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("MultiplierElements", MultiplierElements);
    b.Field("AimTransform", AimTransform);
    b.Field("LeftPoint", LeftPoint);
    b.Field("RightPoint", RightPoint);
    b.Field("AcceptButton", AcceptButton);
    b.Field("RejectButton", RejectButton);
    b.Field("RewardText", RewardText);
    b.Field("AcceptButtonPlugImage", AcceptButtonPlugImage);
}

void MetaCurrencyMultiplier::Init(UiEntity entity) {
    UIElement::Init(entity);
    // The listeners go on before the values they listen to, so the starting values have someone to
    // reach.
    entity.AddUiSetActiveListener(*this);
    entity.AddBaseRewardListener(*this);
    entity.AddMultiplierListener(*this);
    entity.AddMetaCurrencyMultiplier(engine::Ref<MetaCurrencyMultiplier>(this));
    entity.AddSetActive(true);
    entity.AddBaseReward(0);
    entity.AddMultiplier(1);
}

void MetaCurrencyMultiplier::OnSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void MetaCurrencyMultiplier::OnBaseReward(UiEntity, int value) {
    _reward = value;
    ShowReward();
}

void MetaCurrencyMultiplier::OnMultiplier(UiEntity, float value) {
    _multiplier = value;
    ShowReward();
}

void MetaCurrencyMultiplier::ShowReward() {
    // Either value may arrive first, as both are kept and the product is rebuilt each time: 2.5
    // times 3 is 7.5, shown as 8.
    scene_parts::SetText(RewardText,
                         fmt::format("{}", meta::RoundHalfToEven(_multiplier * static_cast<float>(_reward))));
}
