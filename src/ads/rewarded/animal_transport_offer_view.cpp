/*
 * Shows the state of one Ui entity on two buttons and animates the offer's background and panel.
 * Init names the reward, starts it as not ready and subscribes the view; after that the entity's
 * events switch the buttons, readiness driving accept and the removal of the offer timer enabling
 * exit. PlayAnimation does not touch the entity and chains a fade and a slide through the tween
 * service.
 */
#include "ads/rewarded/animal_transport_offer_view.h"

#include <algorithm>

#include "core/views/scene_parts.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_slide.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

void AnimalTransportOfferView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("backGroundImage", backGroundImage);
    b.Field("rewardAcceptButton", rewardAcceptButton);
    b.Field("exitButton", exitButton);
    b.Field("rect", rect);
    b.Field("offsetDistance", offsetDistance);
    b.Field("fade", fade);
}

engine::UiButton* AnimalTransportOfferView::RewardAcceptButton() const {
    return rewardAcceptButton.get();
}

engine::UiButton* AnimalTransportOfferView::ExitButton() const {
    return exitButton.get();
}

void AnimalTransportOfferView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.ReplaceUIRewardName("animaltransport_reward");
    entity.ReplaceUIADSType("rewarded");
    entity.ReplaceUIRewardReady(false);
    entity.AddUIRewardReadyListener(*this);
    entity.AddFastOfferTimerRemovedListener(*this);
}

void AnimalTransportOfferView::ChangeInteract(engine::UiButton* button, bool value) {
    scene_parts::SetInteractable(button, value);
}

void AnimalTransportOfferView::OnUIRewardReady(UiEntity, bool value) {
    ChangeInteract(rewardAcceptButton.get(), value);
}

void AnimalTransportOfferView::OnFastOfferTimerRemoved(UiEntity) {
    ChangeInteract(exitButton.get(), true);
}

void AnimalTransportOfferView::PlayAnimation(float distance, float alpha) {
    // Without a background there is no slide either, since the slide hangs on the fade's end.
    if (!backGroundImage)
        return;
    // The callbacks hold these refs and not `this`, and test them again when they run, because a
    // tween can outlast the widgets.
    engine::Ref<engine::UiImage> image = backGroundImage;
    engine::Ref<engine::UiRect> panel = rect;
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    // The fade starts from the alpha the image has now; a target of 100, the default of `fade`, is
    // clamped to 1.
    const float from = image->color.a;
    // An alpha past 1 is a fully opaque background.
    tweens
        .Value<float>(from, std::clamp(alpha, 0.0f, 1.0f), 0.25f, engine::Ease::InOutBack,
                      [image](const float& a) {
                          if (image)
                              image->color.a = a;
                      })
        .OnComplete([&tweens, panel, distance] {
            if (!panel)
                return;
            engine::SlideAnchoredX(tweens, panel, distance, 1.0f, engine::Ease::InOutBack);
        });
}
