/*
 * Carries state between the vendor panel's entities and its scene widgets. VendorUIView::Init
 * hides the frame and gives the panel and the info view an entity each; VendorPanelView::Init
 * fills its entity with starting values, registers the listeners and then asks for the saved data.
 * After that the callbacks turn component changes into colours, enabled buttons and slides. Clicks
 * go the other way, as a flag on the panel's entity or as a new request entity.
 */
#include "game/trade/panel/vendor_panel_views.h"

#include "core/views/scene_parts.h"
#include "core/views/view_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_slide.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/trade/panel/ui_buffs_info.h"
#include "services/advertising/rewarded_advert.h"

// The strings are the keys of the bound fields, odd spellings included; a renamed key no longer
// finds data stored under the old one.
void VendorPanelView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("ImagesReward", ImagesReward);
    b.Field("ButtonsReward", ButtonsReward);
    b.Field("EnableRewardutton", EnableRewardutton);
    b.Field("DisableRewardutton", DisableRewardutton);
    b.Field("ButtonRerollUpgrades", ButtonRerollUpgrades);
    b.Field("AdWatchLimit", AdWatchLimit);
}

void VendorPanelView::Init(UiEntity entity) {
    UIElement::Init(entity);
    // The load rules compare against exactly this key, so with another one the panel would get no
    // buttons.
    entity.ReplaceUIDataKey("VendorPanel");
    // An empty list means that nothing is drawn yet and leads to a first draw. The component also
    // puts the entity into the group in which the rules look for the panel.
    entity.ReplaceUiEnumAlreadyGenerated({});
    entity.ReplaceUiBonusEnumAlreadyGenerated({});
    entity.ReplaceAdWatchLimit(AdWatchLimit);
    entity.ReplaceUIRewardReady(false);
    entity.ReplaceUIVendorBuffButtonBlock(false);
    entity.ReplaceUpgradesRerollButtonState(false);
    // The rules walk this rectangle's children to find the button views; without it no button
    // entities are made.
    if (auto* rect = object().GetBehaviour<engine::UiRect>())
        entity.ReplaceRectTransform(engine::Ref<engine::UiRect>(rect));
    entity.AddAdWatchLimitListener(*this);
    entity.AddUIRewardReadyListener(*this);
    entity.AddUIVendorBuffButtonBlockListener(*this);
    entity.AddUpgradesRerollButtonStateListener(*this);
    entity.AddRestoreRerollButtonUpgradesListener(*this);
    if (ButtonRerollUpgrades)
        ButtonRerollUpgrades->onClick.push_back([this] {
            // The entity is looked up at the click, not captured, so a view whose entity is gone
            // does nothing.
            UiEntity e = uiEntity();
            if (!e.null())
                e.isButtonRerollUpgradesByAds(OfferRewardReady(e));
        });
    // Comes last because the result of the load starts the rules, which need the key and
    // components set above.
    entity.systemTriggerUILoadData(true);
}

void VendorPanelView::OnUIRewardReady(UiEntity entity, bool value) {
    for (auto& image : ImagesReward)
        if (image)
            image->color = value ? EnableRewardutton : DisableRewardutton;
    // With the advert limit used up, an advert becoming ready must not enable the reroll button
    // again.
    if (entity.hasAdWatchLimit() && entity.adWatchLimit().value > 0)
        scene_parts::SetInteractable(ButtonRerollUpgrades, value);
}

void VendorPanelView::OnUIVendorBuffButtonBlock(UiEntity entity, bool value) {
    for (auto& button : ButtonsReward)
        scene_parts::SetInteractable(button, !value);
    if (entity.hasAdWatchLimit() && entity.adWatchLimit().value > 0)
        scene_parts::SetInteractable(ButtonRerollUpgrades, !value);
}

void VendorPanelView::OnAdWatchLimit(UiEntity, int value) {
    // A limit of 1 enables the button and 0 disables it.
    scene_parts::SetInteractable(ButtonRerollUpgrades, value > 0);
}

void VendorPanelView::OnUpgradesRerollButtonState(UiEntity, bool value) {
    scene_parts::Show(ButtonRerollUpgrades, value);
}

void VendorPanelView::OnRestoreRerollButtonUpgrades(UiEntity entity) {
    entity.ReplaceAdWatchLimit(AdWatchLimit);
}

void VendorUIView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("OffsetDistance", OffsetDistance);
    b.Field("RectTransforms", RectTransforms);
    b.Field("vendorPanel", vendorPanel);
    b.Field("buffInfoPanel", buffInfoPanel);
}

void VendorUIView::Init(UiEntity entity) {
    UIElement::Init(entity);
    // Being inactive also marks the panel as not opened yet, which OnVendorUIActivity tests.
    object().SetActive(false);
    entity.isVendorUI(true);
    entity.AddVendorUIActivityListener(*this);
    UiContext& ui = registry().contexts().ui;
    if (vendorPanel)
        vendorPanel->Init(ui.CreateEntity());
    if (buffInfoPanel)
        buffInfoPanel->Init(ui.CreateEntity());
}

void VendorUIView::OnVendorUIActivity(UiEntity, bool value) {
    if (value) {
        // A panel coming for the first time starts beyond the screen's edge, however wide the screen.
        if (!object().activeSelf())
            for (const auto& rect : RectTransforms)
                if (rect)
                    engine::ParkBeyondScreen(*rect, OffsetDistance);
        object().SetActive(true);
        PlayAnimation(false);
    } else {
        // The object stays active after sliding away, so a later opening skips the parking and
        // slides in from where the panel is.
        PlayAnimation(true);
    }
}

void VendorUIView::PlayAnimation(bool away) {
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    for (const auto& rect : RectTransforms)
        if (rect)
            engine::RestartSlideAnchoredX(tweens, rect,
                                          away ? engine::ParkedBeyondScreenX(*rect, OffsetDistance) : 0.0f, 1.0f,
                                          engine::Ease::InOutBack);
}

void VendorUIRewardButton::ClickToVendorReward() {
    UiEntity request = world().service<ViewRegistry>().contexts().ui.CreateEntity();
    request.requestTapToVendorReward(true);
    engine::SceneObject* parent = object().parentObject();
    // The request carries the id of the widget's parent object, or 0 when there is no parent.
    request.AddUIVendorBuffsHashCode(parent ? static_cast<int>(parent->id()) : 0);
}
