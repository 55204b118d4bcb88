/*
 * Draws one vendor buff button from the components of its Ui entity. `Init` registers the view as
 * a listener, and from then on each change of price, paid gold, level, icon or sale state reaches
 * its own handler. `ShowAvailability` is the one place that switches between the buyable and the
 * sold-out look, and it also opens or closes the price panel to presses. Presses go the other way,
 * as requests on the entity, so the view itself never changes gold or levels.
 */
#include "game/trade/panel/vendor_buff_button_view.h"

#include <string>

#include "core/views/scene_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_burst.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/trade/panel/price_panel_view.h"

void VendorBuffButtonView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("PricePanel", PricePanel);
    b.Field("PriceGoldIcon", PriceGoldIcon);
    b.Field("PriceTextObject", PriceTextObject);
    b.Field("SoldOutTextObject", SoldOutTextObject);
    b.Field("FillingPrice", FillingPrice);
    b.Field("PushText", PushText);
    b.Field("RewardButton", RewardButton);
    b.Field("AvailablePricePanel", AvailablePricePanel);
    b.Field("ItemIcon", ItemIcon);
    b.Field("FillingPriceZone", FillingPriceZone);
    b.Field("PriceText", PriceText);
    b.Field("DescriptionText", DescriptionText);
    b.Field("LvlText", LvlText);
    b.Field("SoldOutText", SoldOutText);
    b.Field("LevelUpVFX", LevelUpVFX);
    b.Field("PuffForPurchasedBuff", PuffForPurchasedBuff);
    b.Field("DurationForTween", DurationForTween);
    b.Field("EndPositionYTween", EndPositionYTween);
    b.Field("EndScaleTween", EndScaleTween);
    b.Field("EndFadeTween", EndFadeTween);
    b.Field("DurationForPushTween", DurationForPushTween);
    b.Field("EndScalePushTween", EndScalePushTween);
    b.Field("StartScalePushTween", StartScalePushTween);
    b.Field("AvailablePricePanelColor", AvailablePricePanelColor);
    b.Field("UnavailablePricePanelColor", UnavailablePricePanelColor);
    b.Field("EaseMode", EaseMode);
}

void VendorBuffButtonView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.AddUiBuffPurchasedListener(*this);
    entity.AddUiPriceBuffListener(*this);
    entity.AddUiBuffCurrentCurrencyListener(*this);
    entity.AddUserGoldForBuffButtonViewListener(*this);
    entity.AddUiBuffNameListener(*this);
    entity.AddUiBuffLevelListener(*this);
    entity.AddUiBuffIconListener(*this);
    entity.AddUiBuffButtonSetActiveListener(*this);
    entity.AddShowVendorRewardButtonListener(*this);
    entity.AddUIVendorButtonMaxLevelListener(*this);
    entity.AddBonusBuffUpgradeRemovedListener(*this);
    entity.AddPushTextActivateListener(*this);
    // Looked up before `ShowAvailability` at the end of `Init`, which sets the panel's
    // `IsActivate` through this pointer.
    if (PricePanel)
        pricePanel_ = PricePanel->GetBehaviour<PricePanelView>();
    if (LevelUpVFX) {
        // The resting place is saved before any animation moves the label; each play starts from
        // it.
        fromTweenPosition_ = LevelUpVFX->anchoredPosition();
        LevelUpVFX->object().SetActive(false);
    }
    if (RewardButton)
        RewardButton->onClick.push_back([this] {
            // The entity is read at the click, not captured at setup, and a click without one does
            // nothing.
            UiEntity e = uiEntity();
            if (!e.null())
                e.requestTapToVendorReward(true);
        });
    // The button starts as buyable, until a purchased value says otherwise.
    ShowAvailability(true);
}

// A price of 50 reads "50" with nothing paid and "20/50" after 20. A price of 0 reads "Free".
std::string VendorBuffButtonView::PriceLabel(int price, int paid) {
    if (paid <= 0)
        return price < 1 ? "Free" : std::to_string(price);
    return std::to_string(paid) + "/" + std::to_string(price);
}

void VendorBuffButtonView::ShowAvailability(bool available) {
    scene_parts::Show(PricePanel, true);
    scene_parts::Show(PriceGoldIcon, available);
    scene_parts::Show(PriceTextObject, available);
    scene_parts::Show(FillingPrice, available);
    if (pricePanel_)
        pricePanel_->IsActivate = available;
    scene_parts::Show(SoldOutTextObject, !available);
    // Remembered so that a later change of the player's gold can't reopen a sold-out button; see
    // `OnUserGoldForBuffButtonView`.
    soldOut_ = !available;
    if (AvailablePricePanel)
        AvailablePricePanel->color = available ? AvailablePricePanelColor : UnavailablePricePanelColor;
}

// The rising level label: built on the first purchase and played again from its start on each later one. It rises
// with the button's own ease while it shrinks and fades.
void VendorBuffButtonView::PlayLevelUp() {
    if (!LevelUpVFX)
        return;
    // The rise tween stands for all three, which are built together and kept after playing, so one
    // check is enough.
    if (!levelUpRise_.IsActive())
        BuildLevelUp();
    for (engine::Tween* tween : {&levelUpRise_, &levelUpFade_, &levelUpScale_})
        tween->Restart();
}

void VendorBuffButtonView::BuildLevelUp() {
    engine::Ref<engine::UiRect> label = LevelUpVFX;
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    // Start and end are fixed when the tweens are built. `EndPositionYTween` is an anchored
    // position, not a distance: from y 10 with an end of 60, the label climbs 50.
    const engine::Vec2 from = fromTweenPosition_;
    auto* text = label->object().GetBehaviourInChildren<engine::UiText>(true);
    engine::Ref<engine::UiText> shownText(text);
    engine::Ref<engine::UiBurst> puff = PuffForPurchasedBuff;
    auto show = [label, from, puff] {
        // The callbacks hold references and test them on each call, since a tween can still run
        // after its label is gone.
        if (!label)
            return;
        label->object().SetActive(true);
        label->SetAnchoredPosition(from);
        if (engine::UiBurst* burst = puff.get()) {
            burst->Clear();
            burst->Stop();
            burst->Play();
        }
    };
    levelUpRise_ = tweens
                       .Value<float>(from.y, EndPositionYTween, DurationForTween, EaseMode,
                                     [label, from](const float& y) {
                                         if (label)
                                             label->SetAnchoredPosition({from.x, y});
                                     })
                       .SetAutoKill(false)
                       .OnStart(show)
                       .OnRewind(show)
                       .OnComplete([label] { scene_parts::Show(label, false); });
    levelUpFade_ = tweens
                       .Value<float>(1.0f, EndFadeTween, DurationForTween, engine::Ease::OutQuad,
                                     [shownText](const float& a) {
                                         if (shownText)
                                             shownText->color.a = a;
                                     })
                       .SetAutoKill(false);
    levelUpScale_ = tweens
                        .Value<float>(1.0f, EndScaleTween, DurationForTween, engine::Ease::OutQuad,
                                      [label](const float& s) {
                                          if (label)
                                              label->object().transform().SetLocalScale({s, s, 1});
                                      })
                        .SetAutoKill(false);
}

void VendorBuffButtonView::OnUiBuffPurchased(UiEntity, bool value) {
    // The animation is skipped while the button is hidden, but the sold-out state below is applied
    // either way.
    if (value && object().activeInHierarchy())
        PlayLevelUp();
    ShowAvailability(!value);
}

void VendorBuffButtonView::OnUiPriceBuff(UiEntity entity, int value) {
    // Kept because the paid-gold handler receives only the amount paid. This handler reads the
    // paid amount back from the entity, so the label comes out right whichever of the two values
    // changes last.
    currentPrice_ = value;
    const int paid = entity.hasUiBuffCurrentCurrency() ? entity.uiBuffCurrentCurrency().value : 0;
    scene_parts::SetText(PriceText, PriceLabel(value, paid));
}

void VendorBuffButtonView::OnUiBuffCurrentCurrency(UiEntity, int paid) {
    scene_parts::SetText(PriceText, PriceLabel(currentPrice_, paid));
    if (FillingPriceZone) {
        engine::Ref<engine::UiImage> fill = FillingPriceZone;
        // The share already paid: 20 of 50 fills 0.4 of the zone. A price of 0 gives an empty zone
        // instead of a division by zero.
        const float to = currentPrice_ > 0 ? static_cast<float>(paid) / static_cast<float>(currentPrice_) : 0.0f;
        // Starting from the present fill lets the bar go on from where it stands with each
        // payment.
        world().service<engine::TweenManager>().Value<float>(fill->fillAmount(), to, 0.3f, engine::Ease::OutQuad,
                                                             [fill](const float& v) {
                                                                 if (fill)
                                                                     fill->SetFillAmount(v);
                                                             });
    }
    // A change of the paid amount also ends the push prompt.
    OnPushTextActivate(UiEntity(), false);
}

void VendorBuffButtonView::OnUserGoldForBuffButtonView(UiEntity, int gold) {
    // Sold out wins over gold: the closed look and the closed price panel stay as
    // `ShowAvailability` left them.
    if (soldOut_)
        return;
    // The test is for having some gold, not for the full price, since a buff can be paid in parts:
    // 1 gold against a price of 50 still opens the panel.
    if (AvailablePricePanel)
        AvailablePricePanel->color = gold != 0 ? AvailablePricePanelColor : UnavailablePricePanelColor;
    if (pricePanel_)
        pricePanel_->IsActivate = gold != 0;
}

void VendorBuffButtonView::OnUiBuffName(UiEntity, const std::string& value) {
    scene_parts::SetText(DescriptionText, value);
}

void VendorBuffButtonView::OnUiBuffLevel(UiEntity, int value) {
    // Levels are stored from 0, so level 0 shows as "Lvl 1".
    scene_parts::SetText(LvlText, "Lvl " + std::to_string(value + 1));
}

void VendorBuffButtonView::OnUiBuffIcon(UiEntity, const engine::Ref<engine::Sprite>& value) {
    if (ItemIcon)
        ItemIcon->sprite = value;
}

void VendorBuffButtonView::OnUiBuffButtonSetActive(UiEntity, bool value) {
    object().SetActive(value);
}

void VendorBuffButtonView::OnShowVendorRewardButton(UiEntity, bool value) {
    if (!RewardButton)
        return;
    engine::Ref<engine::SceneObject> target(&RewardButton->object());
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    // The running tween is stopped first so that two don't fight over the scale. The new one
    // starts at the present scale: a button caught at 0.6 while growing shrinks from 0.6.
    // `SetTarget` below is what lets this call find it.
    tweens.KillTarget(target->id());
    const float from = target->transform().localScale().x;
    const float to = value ? 1.0f : 0.0f;
    tweens
        .Value<float>(from, to, 0.2f, engine::Ease::InFlash,
                      [target](const float& s) {
                          if (target)
                              target->transform().SetLocalScale({s, s, 1});
                      })
        .SetTarget(target->id());
}

void VendorBuffButtonView::OnUIVendorButtonMaxLevel(UiEntity, bool value) {
    scene_parts::SetText(SoldOutText, value ? "MAX LEVEL" : "SOLD OUT");
}

void VendorBuffButtonView::OnBonusBuffUpgradeRemoved(UiEntity) {
    object().SetActive(false);
}

void VendorBuffButtonView::OnPushTextActivate(UiEntity, bool value) {
    scene_parts::Show(PushText, value);
    if (!PushText)
        return;
    engine::Ref<engine::SceneObject> label = PushText;
    engine::TweenManager& tweens = world().service<engine::TweenManager>();
    // The flag keeps a repeated "on" from stacking a second pulse on the label.
    if (value && !pushPlaying_) {
        pushPlaying_ = true;
        label->transform().SetLocalScale({StartScalePushTween, StartScalePushTween, 1});
        tweens
            .Value<float>(StartScalePushTween, EndScalePushTween, DurationForPushTween, engine::Ease::OutCubic,
                          [label](const float& s) {
                              if (label)
                                  label->transform().SetLocalScale({s, s, 1});
                          })
            .SetTarget(label->id())
            .SetLoops(-1, engine::LoopType::Yoyo);
    } else if (!value && pushPlaying_) {
        pushPlaying_ = false;
        tweens.KillTarget(label->id());
        // The kill can land anywhere in the pulse, so the scale is put back to 1 by hand.
        label->transform().SetLocalScale({1, 1, 1});
    }
}

void VendorBuffButtonView::OnMakeAvailableOnBonus(UiEntity) {
    ShowAvailability(true);
}
