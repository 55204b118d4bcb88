/*
 * Two skin panels slide in from beyond the screen's edge and mirror their UI entity: the fast
 * offer, shown during a pause, and a skins-only shop. Init prepares the entity, hides the panel,
 * gives the skin preview and its image entities of their own, and asks for the data load last.
 * From then on component changes reach the On... handlers, which switch parts, captions and
 * colours. Presses go the other way: the methods bound in scene data write a purchase or apply
 * component to the entity and leave the trade itself to other code.
 */
#include "game/trade/shop/fast_offer_view.h"

#include <fmt/format.h>

#include "core/app/app_run.h"
#include "core/views/scene_parts.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_slide.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/trade/shop/lock_button_caption.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/trade/shop/preview_views.h"
#include "game/trade/shop/shop_views.h"

void SkinFastOfferView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("closeControl", closeControl);
    b.Field("swordMessage", swordMessage);
    b.Field("lockedButtons", lockedButtons);
    b.Field("lockedButtonText", lockedButtonText);
    b.Field("rewardAdsButton", rewardAdsButton);
    b.Field("EnableuttonColor", EnableuttonColor);
    b.Field("DisableButtonColor", DisableButtonColor);
    b.Field("OffsetDistance", OffsetDistance);
    b.Field("RectTransform", RectTransform);
    b.Field("skinZerirUIView", skinZerirUIView);
    b.Field("rawImage", rawImage);
    b.Field("previewCameras", previewCameras);
}

void SkinFastOfferView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isSkinFastOfferVendor(true);
    // Minus one stands for no skin drawn yet; the draw rule later replaces it with a config index.
    entity.ReplaceSkinIndexRandom(-1);
    entity.ReplaceUIDataKey("SkinFastOfferVendor");
    entity.ReplaceUIRewardReady(false);
    entity.ReplaceUIVendorOpening(UIVendorShopType::Skin);
    entity.AddVendorUIActivityListener(*this);
    entity.AddFastOfferTimerRemovedListener(*this);
    entity.AddSkinIndexSelectedListener(*this);
    entity.AddShowLockedButtonListener(*this);
    entity.AddRemainingRewardsListener(*this);
    entity.AddUIRewardReadyListener(*this);
    object().SetActive(false);
    Contexts& contexts = registry().contexts();
    if (skinZerirUIView) {
        // Set before Init so that the preview already knows it belongs to the special offer while
        // it sets itself up.
        skinZerirUIView->specialOffer = true;
        skinZerirUIView->Init(contexts.game.CreateEntity());
    }
    if (rawImage) {
        UiEntity image = contexts.ui.CreateEntity();
        image.isSkinFastOfferBuffButton(true);
        rawImage->Init(image);
    }
    // The load is requested last, once the listeners are registered and the preview and image have
    // their entities.
    entity.systemTriggerUILoadData(true);
}

// The slide runs on real time: the game stands still while the offer shows.
void SkinFastOfferView::OnVendorUIActivity(UiEntity, bool value) {
    // The camera list is copied into the lambda, since the slide's completion calls it long after
    // this method has returned.
    auto show = [cameras = previewCameras](bool on) {
        for (const auto& camera : cameras)
            if (camera)
                camera->SetEnabled(on);
    };
    const float parked = RectTransform ? engine::ParkedBeyondScreenX(*RectTransform, OffsetDistance) : OffsetDistance;
    if (value) {
        // An offer that had gone comes in from beyond the screen's edge, however wide the screen.
        if (!object().activeSelf() && RectTransform)
            engine::ParkBeyondScreen(*RectTransform, OffsetDistance);
        // The panel is parked before it is switched on, so it does not flash up at its resting
        // place. A panel that is still active, for instance on its way out, is not parked again
        // and turns back from where it is.
        object().SetActive(true);
        show(true);
        // Each opening hides the close control; OnFastOfferTimerRemoved shows it again when the
        // count-down ends.
        scene_parts::Show(closeControl, false);
    }
    if (!RectTransform)
        return;
    // Position 0 is the resting place and parked the spot outside the screen, so one call serves
    // both directions, each taking one second.
    engine::RestartSlideAnchoredX(world().service<engine::TweenManager>(), RectTransform, value ? 0.0f : parked, 1.0f,
                                  engine::Ease::InOutBack)
        .SetUnscaled(true)
        .OnComplete([show, value, self = engine::Ref<SkinFastOfferView>(this)] {
            // Gone from sight, the offer goes as it came, with its dim and the cover over the heads-up display.
            if (!value) {
                // Cameras and object are switched off only when the slide out has finished; doing
                // it earlier would cut off the preview while the panel is still visible.
                show(false);
                if (self)
                    self->object().SetActive(false);
            }
        });
}

void SkinFastOfferView::OnFastOfferTimerRemoved(UiEntity) {
    scene_parts::Show(closeControl, true);
}

// The sword message depends on whether the skin's config entry has a weapon object. An index
// outside the config, such as -1, counts as having none and hides the message.
void SkinFastOfferView::OnSkinIndexSelected(UiEntity, int value) {
    const NewSkinConfig& skins = world().service<AppRun>().configs.GetConfig<NewSkinConfig>();
    const bool sword = value >= 0 && value < static_cast<int>(skins.OfferPoints.size()) &&
                       skins.OfferPoints[static_cast<std::size_t>(value)].WeaponObject != nullptr;
    scene_parts::Show(swordMessage, sword);
}

void SkinFastOfferView::OnShowLockedButton(UiEntity, bool value) {
    scene_parts::Show(lockedButtons, value);
}

void SkinFastOfferView::OnRemainingRewards(UiEntity, int value) {
    scene_parts::SetText(lockedButtonText, AdvertsLeftCaption(value));
}

// Only the colour changes here; the button is not blocked while no advert is ready.
void SkinFastOfferView::OnUIRewardReady(UiEntity, bool value) {
    if (rewardAdsButton)
        rewardAdsButton->color = value ? EnableuttonColor : DisableButtonColor;
}

// Buys the drawn skin, not a selected one. A BuffBuy still on the entity means an earlier press
// has not been dealt with, so further presses are ignored until it is gone.
void SkinFastOfferView::BuyBuff() {
    UiEntity e = uiEntity();
    if (!e.null() && e.hasSkinIndexRandom() && !e.hasBuffBuy())
        e.AddBuffBuy(e.skinIndexRandom().value);
}

void SkinVendorView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("swordMessage", swordMessage);
    b.Field("effectMessage", effectMessage);
    b.Field("effectText", effectText);
    b.Field("openButton", openButton);
    b.Field("lockedButtons", lockedButtons);
    b.Field("adsButton", adsButton);
    b.Field("currencyButton", currencyButton);
    b.Field("lockedButtonText", lockedButtonText);
    b.Field("rewardAdsButton", rewardAdsButton);
    b.Field("currencyImageButton", currencyImageButton);
    b.Field("EnableuttonColor", EnableuttonColor);
    b.Field("DisableButtonColor", DisableButtonColor);
    b.Field("OffsetDistance", OffsetDistance);
    b.Field("RectTransform", RectTransform);
    b.Field("skinZerirUIView", skinZerirUIView);
    b.Field("rawImage", rawImage);
}

void SkinVendorView::Init(UiEntity entity) {
    UIElement::Init(entity);
    // This view is passed in as the listener set, so the shared helper takes the place of the
    // separate listener calls made in SkinFastOfferView::Init.
    InitSkinVendorEntity(entity, object(), *this);
    object().SetActive(false);
    Contexts& contexts = registry().contexts();
    if (skinZerirUIView)
        skinZerirUIView->Init(contexts.game.CreateEntity());
    if (rawImage)
        rawImage->Init(contexts.ui.CreateEntity());
    entity.systemTriggerUILoadData(true);
}

// An index outside the config gives no entry: the sword message is hidden, while the effect text
// keeps its last wording. The effect message follows the bonus flag alone, so the text may be
// updated while it is hidden.
void SkinVendorView::OnSkinIndexSelected(UiEntity entity, int value) {
    const NewSkinConfig& skins = world().service<AppRun>().configs.GetConfig<NewSkinConfig>();
    const NewTexturePoint* entry = value >= 0 && value < static_cast<int>(skins.OfferPoints.size())
                                       ? &skins.OfferPoints[static_cast<std::size_t>(value)]
                                       : nullptr;
    scene_parts::Show(swordMessage, entry && entry->WeaponObject != nullptr);
    scene_parts::Show(effectMessage, entity.isBuffBonusChosen());
    if (entry)
        scene_parts::SetText(effectText, std::string("+10% ") + SkinEffectName(entry->SkinEffectType));
}

void SkinVendorView::OnShowConfirmButton(UiEntity, bool value) {
    scene_parts::Show(openButton, value);
}

// The bonus flag picks the way to pay: currency button for a bonus skin, advert button for the
// others, never both. A gift hides the whole group even when value is true. The flags are read at
// this moment, so they must be set before the component that triggers this call.
void SkinVendorView::OnShowLockedButton(UiEntity entity, bool value) {
    scene_parts::Show(lockedButtons, value && !entity.isBuffGift());
    scene_parts::Show(adsButton, !entity.isBuffBonusChosen());
    scene_parts::Show(currencyButton, entity.isBuffBonusChosen());
}

// The same number has two meanings. For a bonus skin it is a price, so 30 reads "30 GEM";
// otherwise it is the count of adverts left. A selection of -1 leaves the caption alone.
void SkinVendorView::OnRemainingRewards(UiEntity entity, int value) {
    if (!lockedButtonText || (entity.hasSkinIndexSelected() && entity.skinIndexSelected().value == -1))
        return;
    lockedButtonText->text = entity.isBuffBonusChosen() ? fmt::format("{0} GEM", value) : AdvertsLeftCaption(value);
}

// Unlike the fast offer, this slide asks for neither real time nor a completion step. After
// closing, the panel therefore stays active at its parked position, and a later opening slides it
// in from there.
void SkinVendorView::OnVendorUIActivity(UiEntity, bool value) {
    if (!RectTransform) {
        if (value)
            object().SetActive(true);
        return;
    }
    const float parked = engine::ParkedBeyondScreenX(*RectTransform, OffsetDistance);
    if (value) {
        // Parking is needed only while the object is still off, as Init leaves it; afterwards the
        // closing slide has already put the panel outside.
        if (!object().activeSelf())
            engine::ParkBeyondScreen(*RectTransform, OffsetDistance);
        object().SetActive(true);
    }
    engine::RestartSlideAnchoredX(world().service<engine::TweenManager>(), RectTransform, value ? 0.0f : parked, 1.0f,
                                  engine::Ease::InOutBack);
}

// The button is looked up on the lockedButtons object itself; if it carries none, nothing changes.
void SkinVendorView::OnVendorChangeInteractableButton(UiEntity, bool value) {
    if (lockedButtons)
        if (auto* button = lockedButtons->GetBehaviour<engine::UiButton>())
            button->interactable = value;
}

void SkinVendorView::OnUIRewardReady(UiEntity, bool value) {
    if (rewardAdsButton)
        rewardAdsButton->color = value ? EnableuttonColor : DisableButtonColor;
}

// Only a negative value greys the currency button: -5 shows the disabled colour, 0 still the
// enabled one.
void SkinVendorView::OnUIVendorHardCurrency(UiEntity, int value) {
    if (currencyImageButton)
        currencyImageButton->color = value < 0 ? DisableButtonColor : EnableuttonColor;
}

// Hands the selected skin over to be applied and hides both button groups at once, without waiting
// for the entity to report the change.
void SkinVendorView::PutOn() {
    UiEntity e = uiEntity();
    if (e.null() || !e.hasSkinIndexSelected())
        return;
    e.ReplaceBuffApply(e.skinIndexSelected().value);
    scene_parts::Show(openButton, false);
    scene_parts::Show(lockedButtons, false);
}

// Nothing is bought without a real selection, where -1 counts as none, or while an earlier BuffBuy
// is still on the entity. A quick double press thus places one purchase.
void SkinVendorView::Buy() {
    UiEntity e = uiEntity();
    if (!e.null() && e.hasSkinIndexSelected() && e.skinIndexSelected().value != -1 && !e.hasBuffBuy())
        e.AddBuffBuy(e.skinIndexSelected().value);
}
