/*
 * Binds the offering villager and its confirmation window to their entities and shows what the
 * offer's rules write there. Timer, readiness and reward amount arrive through listeners and end
 * up as a bar, a fade, a button state and a text. In the other direction, taps and buttons only
 * set events or SetActive on the entity, and the rules decide what follows.
 */
#include "meta/scene/offers/offer_views.h"

#include <fmt/format.h>

#include "core/views/scene_parts.h"
#include "engine/scene/field_binder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

void OfferingVillagerView::Bind(engine::FieldBinder& binder) {
    MetaGameElement::Bind(binder);
    binder.Field("FadingImages", FadingImages);
    binder.Field("FadingTexts", FadingTexts);
    binder.Field("Canvas", Canvas);
    binder.Field("FillingImage", FillingImage);
    binder.Field("RewardText", RewardText);
    binder.Field("AlphaValueOnFading", AlphaValueOnFading);
}

void OfferingVillagerView::Init(MetaEntity entity) {
    MetaGameElement::Init(entity);
    entity.AddMetaTimerListener(*this);
    entity.AddMetaReadinessStatusListener(*this);
    entity.AddVillagerRewardAmountListener(*this);
    entity.AddOfferingVillagerView(engine::Ref<OfferingVillagerView>(this));
    // Not ready and worth 0 until the rules say otherwise; the timer rule takes only villagers
    // that have a readiness to compare with.
    entity.AddReadinessStatus(false);
    entity.AddVillagerRewardAmount(0);
}

void OfferingVillagerView::OnTimer(MetaEntity entity, float value) {
    // The bar shows the share of time left: 15 of 60 fills it to 0.25. A missing or zero initial
    // value leaves it as it is, which also avoids dividing by zero.
    if (entity.hasInitialTimerValue() && FillingImage && entity.initialTimerValue().Value > 0)
        FillingImage->SetFillAmount(value / entity.initialTimerValue().Value);
}

void OfferingVillagerView::OnReadinessStatus(MetaEntity, bool ready) {
    // The field counts to 255 and SetAlpha takes 0 to 1, so the default 125 gives about 0.49.
    const float alpha = ready ? 1.0f : AlphaValueOnFading / 255.0f;
    for (const auto& image : FadingImages)
        if (image)
            image->SetAlpha(alpha);
    for (const auto& text : FadingTexts)
        if (text)
            text->SetAlpha(alpha);
}

void OfferingVillagerView::OnVillagerRewardAmount(MetaEntity, int value) {
    scene_parts::SetText(RewardText, fmt::format("+{}", value));
}

void OfferingVillagerView::OnPointerClick(const engine::PointerEvent&) {
    Click();
}

void OfferingVillagerView::Click() {
    // A tap on a view with no entity bound is dropped, as there is nothing to raise the event on.
    if (linked())
        metaEntity().isObjectClickEvent(true);
}

void VillagerOfferConfirmationWindow::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("RewardButton", RewardButton);
    binder.Field("CloseButton", CloseButton);
    binder.Field("PlugImage", PlugImage);
    binder.Field("RewardText", RewardText);
}

void VillagerOfferConfirmationWindow::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.isVillagerOfferConfirmationWindow(true);
    entity.AddMetaReadinessStatusListener(*this);
    entity.AddVillagerRewardAmountListener(*this);
    entity.AddReadinessStatus(false);
    entity.AddVillagerRewardAmount(0);
    if (RewardButton)
        RewardButton->onClick.push_back([entity] {
            if (entity.alive())
                entity.isButtonClickEvent(true);
        });
    if (CloseButton)
        CloseButton->onClick.push_back([entity] {
            if (entity.alive())
                entity.ReplaceSetActive(false);
        });
}

// Leaving out the base call means no scaling, no feedback and no input blocker, so the blocking
// flag has no effect on this window.
void VillagerOfferConfirmationWindow::OnSetActive(MetaEntity, bool) {}

void VillagerOfferConfirmationWindow::OnReadinessStatus(MetaEntity, bool ready) {
    // The plug and the button are opposites: the plug shows exactly while the button cannot be
    // pressed.
    scene_parts::Show(PlugImage, !ready);
    scene_parts::SetInteractable(RewardButton, ready);
}

void VillagerOfferConfirmationWindow::OnVillagerRewardAmount(MetaEntity, int value) {
    scene_parts::SetText(RewardText, fmt::format("{}", value));
}
