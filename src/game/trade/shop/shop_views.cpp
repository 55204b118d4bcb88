/*
 * Draws the skin and animal shop from its entities and writes the player's presses back onto them
 * as components. Each view binds its scene fields, then in Init puts starting values on its entity
 * and adds itself as listener; from then on the handlers repaint from the new value and from flags
 * read off the entity at that moment. Such flags therefore have to be set before the component
 * that triggers the repaint. The panel finds the selected entry through one index, chosen by the
 * open tab, while the offer buttons use their place among their siblings as that index. Presses do
 * not change prices, locks or money here: they leave a request on the entity.
 */
#include "game/trade/shop/shop_views.h"

#include <fmt/format.h>

#include <cctype>
#include <string>

#include "core/app/app_run.h"
#include "core/configs/game_config.h"
#include "core/views/scene_parts.h"
#include "ecs/generated/types_json.h"
#include "engine/camera/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_slide.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raw_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_text.h"
#include "game/player/view/player_view.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/trade/shop/preview_views.h"
#include "game/trade/shop/shop_state.h"
#include "game/units/animals/animal_config.h"

namespace {
// Scene references may be empty, so the handlers below go through this instead of testing each
// image themselves.
void Enable(const engine::Ref<engine::UiImage>& image, bool on) {
    if (image)
        image->SetEnabled(on);
}

// An effect as the shop prints it: its member's name in capitals; a value the table lacks prints as no effect.
template <typename Effect>
std::string EffectName(Effect effect) {
    std::string name = ecs::EnumName(effect);
    // An empty name is how a value outside the enum's table shows up, so the label still gets
    // readable text.
    if (name.empty())
        return "NOEFFECT";
    // The cast to unsigned char matters because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

std::string SkinEffectName(SkinBuffButtonEffectType effect) {
    return EffectName(effect);
}

// The tween handle belongs to the caller and must be the same one for the same hint on every call,
// or a second pulse would be started on the object. Pausing leaves the hint at whatever scale it
// had reached, which does not show because the callers also deactivate the object.
void PulseHint(engine::SceneObject& hint, engine::Tween& pulse, bool on) {
    if (!pulse.IsActive()) {
        // Hiding a hint that has never pulsed needs no tween, so none is made.
        if (!on)
            return;
        // The callback holds this reference and tests it on each step, since the hint can be
        // destroyed while the tween still exists.
        engine::Ref<engine::SceneObject> target(&hint);
        hint.transform().SetLocalScale({1, 1, 1});
        // The scale runs from 1 to 0.85 in half a second and back, without end. Auto kill is off
        // so that the handle stays usable for the later Pause and Restart, and the link ties the
        // tween's life to the hint.
        pulse = hint.world()
                    .service<engine::TweenManager>()
                    .Value<float>(1.0f, 0.85f, 0.5f, engine::Ease::OutCubic,
                                  [target](const float& s) {
                                      if (target)
                                          target->transform().SetLocalScale({s, s, 1});
                                  })
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetAutoKill(false)
                    .SetLink(engine::Ref<engine::Object>(&hint));
        return;
    }
    // Restart begins again at full scale rather than at the point where the pulse was paused.
    if (on)
        pulse.Restart();
    else
        pulse.Pause();
}

// --- Tab markers and the preview picture ---------------------------------------------------------------------

void TapPointView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("highlighter", highlighter);
    b.Field("icon", icon);
    b.Field("Active", Active);
    b.Field("NonActive", NonActive);
}

void TapPointView::Init(UiEntity entity) {
    UIElement::Init(entity);
    entity.isTapPoint(true);
    entity.ReplaceUIVendorOpening(UIVendorShopType::Skin);
    entity.AddUIVendorOpeningListener(*this);
}

void TapPointView::OnUIVendorOpening(UiEntity, UIVendorShopType value) {
    // The marker's place among its siblings must equal the number of its tab.
    // ChangeShopVendorAnimal asks for tab 1, so that value lights the marker at sibling index 1;
    // reordering the markers in the scene would light the wrong one.
    const bool lit = static_cast<int>(value) == object().transform().siblingIndex();
    Enable(highlighter, lit);
    if (icon)
        icon->color = lit ? Active : NonActive;
}

void BuffButtonRawImageView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("buffButtonTextures", buffButtonTextures);
    b.Optional("vendorRawImage", vendorRawImage, "left empty, it is the raw image on the view's own object");
}

void BuffButtonRawImageView::Init(UiEntity entity) {
    UIElement::Init(entity);
    if (!vendorRawImage)
        vendorRawImage = engine::Ref<engine::UiRawImage>(object().GetBehaviour<engine::UiRawImage>());
    entity.ReplaceBuffUIRotated(false);
    entity.ReplaceUIDataKey("buffbuttonrawimage");
    entity.isBuffRawImage(true);
    entity.ReplaceUIVendorOpening(UIVendorShopType::Skin);
    entity.AddUIVendorOpeningListener(*this);
}

void BuffButtonRawImageView::OnUIVendorOpening(UiEntity entity, UIVendorShopType value) {
    const auto tab = static_cast<std::size_t>(value);
    // A picture that belongs to the fast offer keeps its own texture. A tab with no entry in the
    // list leaves the current picture in place; a negative value would turn into a huge index here
    // and fail the same test.
    if (!entity.isSkinFastOfferBuffButton() && vendorRawImage && tab < buffButtonTextures.size())
        vendorRawImage->picture = buffButtonTextures[tab];
}

void BuffButtonRawImageView::OnPointerDown(const engine::PointerEvent&) {
    // The press only raises a flag and the release lowers it; the turning itself is not done in
    // this view.
    if (UiEntity e = uiEntity(); !e.null())
        e.ReplaceBuffUIRotated(true);
}

void BuffButtonRawImageView::OnPointerUp(const engine::PointerEvent&) {
    if (UiEntity e = uiEntity(); !e.null())
        e.ReplaceBuffUIRotated(false);
}

// --- The shop panel ------------------------------------------------------------------------------------------

void SkinAnimalVendorView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("LockedButtons", LockedButtons);
    b.Field("ADSButton", ADSButton);
    b.Field("CurrencyButton", CurrencyButton);
    b.Field("LockedButtonText", LockedButtonText);
    b.Field("OpenButton", OpenButton);
    b.Field("EnableuttonColor", EnableuttonColor);
    b.Field("DisableButtonColor", DisableButtonColor);
    b.Field("RewardAdsButton", RewardAdsButton);
    b.Field("CurrencyImageButton", CurrencyImageButton);
    b.Field("SkinPanel", SkinPanel);
    b.Field("AnimalPanel", AnimalPanel);
    b.Field("scrollsPanel", scrollsPanel);
    b.Field("Switchers", Switchers);
    b.Field("SwordTitleImage", SwordTitleImage);
    b.Field("SwordWeaponImage", SwordWeaponImage);
    b.Field("EffectImage", EffectImage);
    b.Field("EffectText", EffectText);
    b.Field("InfoText", InfoText);
    b.Field("PusherAnimalButton", PusherAnimalButton);
    b.Field("PusherTapButton", PusherTapButton);
    b.Field("PusherSelectButton", PusherSelectButton);
    b.Field("Exit", Exit);
    b.Field("OffsetDistance", OffsetDistance);
    b.Field("RectTransform", RectTransform);
    b.Field("Backdrop", Backdrop);
    // The scene key starts with a capital while the member does not, so the key must not be
    // derived from the member's name.
    b.Field("SkinZerirUIView", skinZerirUIView);
    b.Field("AnimalUIView", AnimalUIView);
    b.Field("BuffButtonRawImage", BuffButtonRawImage);
    b.Field("previewCameras", previewCameras);
}

// The configs and the locked button are fetched before the listeners are added, because the
// selection handlers use skins_ and animals_ without testing them.
void SkinAnimalVendorView::Init(UiEntity entity) {
    UIElement::Init(entity);
    const auto& configs = world().service<AppRun>().configs;
    skins_ = &configs.GetConfig<NewSkinConfig>();
    animals_ = &configs.GetConfig<AnimalConfig>();
    if (LockedButtons)
        lockedButton_ = engine::Ref<engine::UiButton>(LockedButtons->GetBehaviour<engine::UiButton>());
    // The hero wears what this shop sells.
    if (auto* hero = world().FindBehaviour<PlayerView>(true)) {
        // One look is pushed per offer, in table order and without skipping, so a skin's index in
        // the shop is also its index in the hero's table.
        std::vector<HeroSkinLook> looks;
        for (const NewTexturePoint& entry : skins_->OfferPoints)
            looks.push_back({entry.HeadObject, entry.BodyObject, entry.WeaponObject, nullptr});
        hero->SetSkinTable(std::move(looks));
    }
    InitSkinVendorEntity(entity, object(), *this);
    entity.ReplaceUIVendorOpening(UIVendorShopType::Skin);
    entity.ReplaceUIVendorWasChangedFirstTime(false);
    entity.ReplaceUIVendorFirstAnimalWasChoosen(false);
    // With entry 0 selected from the start, CalculateIndex has a valid number to return as soon as
    // the animal tab opens.
    entity.ReplaceAnimalIndexSelected(0);
    entity.ReplaceAnimalIndexChosen(0);
    entity.AddAnimalIndexSelectedListener(*this);
    entity.AddUIVendorOpeningListener(*this);
    entity.AddUIVendorWasChangedFirstTimeListener(*this);
    entity.AddUIVendorFirstAnimalWasChoosenListener(*this);
    // The panel starts inactive, and OnVendorUIActivity relies on that: an inactive panel is first
    // parked beyond the edge and then slid in.
    object().SetActive(false);
    Contexts& contexts = registry().contexts();
    // The nested views get entities of their own: the two preview views in the game context, the
    // preview picture and the tab markers in the ui context.
    if (skinZerirUIView)
        skinZerirUIView->Init(contexts.game.CreateEntity());
    if (AnimalUIView)
        AnimalUIView->Init(contexts.game.CreateEntity());
    if (BuffButtonRawImage)
        BuffButtonRawImage->Init(contexts.ui.CreateEntity());
    for (const auto& switcher : Switchers)
        if (switcher)
            if (auto* tab = switcher->GetBehaviour<TapPointView>())
                tab->Init(contexts.ui.CreateEntity());
    // Raised last, when the listeners are attached and the nested views have their entities, so
    // whatever reacts to it meets a complete panel.
    entity.systemTriggerUILoadData(true);
}

// The tile whose look the preview shows wears a white frame, apart from the gold one of the entry in use, so a
// locked entry on show is plain to see.
void SkinAnimalVendorView::FrameShownOffer(const engine::Ref<engine::SceneObject>& offers, int index) {
    if (!offers)
        return;
    const engine::SceneTransform& list = offers->transform();
    // The index counts children, including those without an offer view, so any extra child in the
    // list would shift the frames. An index that matches no child, such as -1, clears every white
    // frame.
    for (int i = 0; i < list.childCount(); ++i)
        if (auto* view = list.child(i).object().GetBehaviour<ShopOfferButtonView>())
            view->ShowShown(i == index);
}

void SkinAnimalVendorView::OnSkinIndexSelected(UiEntity, int value) {
    FrameShownOffer(SkinPanel, value);
    // An index outside the table gives a null entry, which hides the sword pictures and the effect
    // instead of reading past the end.
    const NewTexturePoint* entry =
        value >= 0 && value < static_cast<int>(skins_->OfferPoints.size()) ? &skins_->OfferPoints[value] : nullptr;
    const bool sword = entry && entry->WeaponObject != nullptr;
    scene_parts::Show(SwordTitleImage, sword);
    scene_parts::Show(SwordWeaponImage, sword);
    const bool effect = entry && entry->SkinEffectType != SkinBuffButtonEffectType::NoEffect;
    scene_parts::Show(EffectText, effect);
    // Only the effect's name comes from the entry; the percentage is fixed text. A speed skin
    // reads "+10% SPEED".
    if (effect)
        scene_parts::SetText(EffectText, std::string("+10% ") + SkinEffectName(entry->SkinEffectType));
    if (EffectImage) {
        EffectImage->object().SetActive(effect);
        // The picture list has no slot for value 0, so effect value 1 takes picture 0 and value 3
        // takes picture 2. A value beyond the list leaves the earlier sprite.
        const int k = effect ? static_cast<int>(entry->SkinEffectType) - 1 : -1;
        if (k >= 0 && k < static_cast<int>(skins_->EffectImages.size()))
            EffectImage->sprite = skins_->EffectImages[static_cast<std::size_t>(k)];
    }
}

void SkinAnimalVendorView::OnAnimalIndexSelected(UiEntity entity, int value) {
    FrameShownOffer(AnimalPanel, value);
    // Animals carry no weapon, so the sword pictures left over from a selected skin are put away.
    scene_parts::Show(SwordTitleImage, false);
    scene_parts::Show(SwordWeaponImage, false);
    const AnimalPoint* entry =
        value >= 0 && value < static_cast<int>(animals_->OfferPoints.size()) ? &animals_->OfferPoints[value] : nullptr;
    const bool effect = entry && entry->AnimalEffect != AnimalEffectType::NoEffect;
    scene_parts::Show(EffectText, effect);
    // The name is right-aligned in ten characters: one of six letters gets four spaces in front,
    // and one longer than ten is printed whole.
    if (effect)
        scene_parts::SetText(EffectText, fmt::format("{:>10}", EffectName(entry->AnimalEffect)));
    if (EffectImage) {
        EffectImage->object().SetActive(effect);
        if (effect)
            if (auto* sprites = world().TryService<engine::UiSpriteSet>())
                EffectImage->sprite = engine::Ref<engine::Sprite>(sprites->Find(entry->TypeEffectImage));
    }
    // The flag is read only when the selection changes, so setting it later does not by itself
    // show this hint.
    scene_parts::Show(PusherSelectButton, entity.isBuffTutorChosen());
}

void SkinAnimalVendorView::OnShowConfirmButton(UiEntity, bool value) {
    scene_parts::Show(OpenButton, value);
}

void SkinAnimalVendorView::OnShowLockedButton(UiEntity entity, bool value) {
    // A gift entry never gets the locked button, whatever the value says.
    scene_parts::Show(LockedButtons, value && !entity.isBuffGift());
    // This condition is the exact opposite of the next one, so one of the two buttons is shown at
    // a time. A blocked entry goes to the advert button even when it is sold for currency: bonus
    // and blocked together give the advert, bonus alone gives currency.
    scene_parts::Show(ADSButton, !entity.isBuffBonusChosen() || entity.isBuffBlockedChosen());
    scene_parts::Show(CurrencyButton, entity.isBuffBonusChosen() && !entity.isBuffBlockedChosen());
}

// The count passed in is not used; the notification only serves as the moment to choose the label
// again for the selected entry.
void SkinAnimalVendorView::OnRemainingRewards(UiEntity entity, int) {
    const bool skinTab = shop::OnSkinTab(entity);
    const int k = CalculateIndex();
    int price = 0;
    if (skinTab && k >= 0 && k < static_cast<int>(skins_->OfferPoints.size()))
        price = skins_->OfferPoints[static_cast<std::size_t>(k)].RewardPrice;
    else if (!skinTab && k >= 0 && k < static_cast<int>(animals_->OfferPoints.size()))
        price = animals_->OfferPoints[static_cast<std::size_t>(k)].RewardPrice;
    // A price of -1 keeps the label as it was. With no valid selection the price stays 0, so the
    // label is still rewritten.
    if (price == -1 || !LockedButtonText)
        return;
    // Blocked is tested first, in line with the buttons above: a blocked currency entry reads
    // REVIVE, not BUY.
    LockedButtonText->text = entity.isBuffBlockedChosen() ? kRevive : entity.isBuffBonusChosen() ? kBuy : kWatch;
}

void SkinAnimalVendorView::OnVendorUIActivity(UiEntity, bool value) {
    // The parking place is worked out on each call, so it follows the current screen; without a
    // rect the plain offset stands in.
    const float parked = RectTransform ? engine::ParkedBeyondScreenX(*RectTransform, OffsetDistance) : OffsetDistance;
    if (value) {
        if (scrollsPanel)
            scrollsPanel->ScrollToTop();
        // A shop that had gone comes in from beyond the screen's edge, however wide the screen.
        if (!object().activeSelf() && RectTransform)
            engine::ParkBeyondScreen(*RectTransform, OffsetDistance);
        object().SetActive(true);
        scene_parts::Show(Backdrop, true);
        ShowPreviews(true);
        // A panel reopened while it is still sliding out is active, so it was not parked again and
        // turns back from where it is.
        Slide(0);
    } else {
        Slide(parked);
    }
}

void SkinAnimalVendorView::ShowPreviews(bool on) {
    for (const auto& camera : previewCameras)
        if (camera)
            camera->SetEnabled(on);
}

void SkinAnimalVendorView::Slide(float x) {
    if (!RectTransform)
        return;
    engine::Ref<SkinAnimalVendorView> self(this);
    // Zero is the open position and any other target counts as leaving. The closing steps wait for
    // the end of the slide, because deactivating the panel at once would hide the movement.
    const bool away = x != 0;
    engine::RestartSlideAnchoredX(world().service<engine::TweenManager>(), RectTransform, x, 1.0f,
                                  engine::Ease::InOutBack)
        .OnComplete([self, away] {
            // Once out of sight the shop goes as it came, so its cover no longer hides the heads-up display.
            if (self && away) {
                self->ShowPreviews(false);
                scene_parts::Show(self->Backdrop, false);
                self->object().SetActive(false);
            }
        });
}

void SkinAnimalVendorView::OnVendorChangeInteractableButton(UiEntity, bool value) {
    scene_parts::SetInteractable(lockedButton_, value);
}

void SkinAnimalVendorView::OnUIRewardReady(UiEntity, bool value) {
    if (RewardAdsButton)
        RewardAdsButton->color = value ? EnableuttonColor : DisableButtonColor;
}

void SkinAnimalVendorView::OnUIVendorHardCurrency(UiEntity, int value) {
    // Only the sign counts: -1 greys the button, while 0 still gets the enabled colour.
    if (CurrencyImageButton)
        CurrencyImageButton->color = value < 0 ? DisableButtonColor : EnableuttonColor;
}

void SkinAnimalVendorView::OnUIVendorOpening(UiEntity, UIVendorShopType value) {
    const bool animals = value == UIVendorShopType::Animal;
    scene_parts::SetText(InfoText, animals ? "ANIMALS" : "SKINS");
    scene_parts::Show(SkinPanel, !animals);
    scene_parts::Show(AnimalPanel, animals);
    const engine::Ref<engine::SceneObject>& shown = animals ? AnimalPanel : SkinPanel;
    // The scroll panel must be pointed at the list now on show, or dragging would move the hidden
    // one.
    if (scrollsPanel && shown)
        scrollsPanel->content = engine::Ref<engine::UiRect>(shown->GetBehaviour<engine::UiRect>());
}

// The hints are wanted until the first change of tab, hence the inverted value. Init sets the flag
// to false.
void SkinAnimalVendorView::OnUIVendorWasChangedFirstTime(UiEntity, bool value) {
    scene_parts::Show(PusherAnimalButton, !value);
    if (PusherTapButton) {
        PusherTapButton->SetActive(!value);
        PulseHint(*PusherTapButton, tapPulse_, !value);
    }
}

void SkinAnimalVendorView::OnUIVendorFirstAnimalWasChoosen(UiEntity, bool value) {
    scene_parts::Show(Exit, value);
}

// Returns the selected entry of the open tab, or -1 when there is none. With skin 5 and animal 3
// selected, the animal tab gives 3. A panel with no tab component gives -1 here, although
// shop::OnSkinTab treats it as the skin tab.
int SkinAnimalVendorView::CalculateIndex() const {
    UiEntity e = uiEntity();
    if (e.null() || !e.hasUIVendorOpening())
        return -1;
    if (e.uIVendorOpening().value == UIVendorShopType::Animal)
        return e.hasAnimalIndexSelected() ? e.animalIndexSelected().value : -1;
    return e.hasSkinIndexSelected() ? e.skinIndexSelected().value : -1;
}

void SkinAnimalVendorView::BuyBuff() {
    UiEntity e = uiEntity();
    const int k = CalculateIndex();
    // A request still waiting on the entity blocks a second one, so quick repeated presses count
    // as one purchase.
    if (!e.null() && k != -1 && !e.hasBuffBuy())
        e.AddBuffBuy(k);
}

void SkinAnimalVendorView::ApplyBuff() {
    UiEntity e = uiEntity();
    const int k = CalculateIndex();
    if (e.null() || k == -1)
        return;
    // Unlike the purchase, a repeated press overwrites the earlier request with the latest index.
    // Both buttons are hidden at once rather than when the request is handled.
    e.ReplaceBuffApply(k);
    scene_parts::Show(OpenButton, false);
    scene_parts::Show(LockedButtons, false);
}

void SkinAnimalVendorView::ChangeShopVendor(int tab) {
    UiEntity e = uiEntity();
    // The number is cast as it stands, so scene data must pass the value of a real tab. A change
    // already waiting wins over a later press.
    if (!e.null() && !e.hasChangeVendor())
        e.AddChangeVendor(static_cast<UIVendorShopType>(tab));
}

// --- Offer buttons -------------------------------------------------------------------------------------------

void ShopOfferButtonView::Bind(engine::FieldBinder& b) {
    UIElement::Bind(b);
    b.Field("shownIconImage", shownIconImage);
    b.Field("Name", Name);
    b.Field("EffectImage", EffectImage);
    b.Field("BackGround", BackGround);
    b.Field("NameBackGround", NameBackGround);
    b.Field("LockBackGround", LockBackGround);
    b.Field("Lock", Lock);
    b.Field("ChosenFrame", ChosenFrame);
    b.Field("ShownFrame", ShownFrame);
    b.Field("Icon", Icon);
    b.Field("Count", Count);
}

void ShopOfferButtonView::Init(UiEntity entity) {
    UIElement::Init(entity);
    // The derived buttons call this Init before adding their own listeners. The colour config has
    // to be in place by then, since the availability handlers read it without a test.
    button_ = engine::Ref<engine::UiButton>(object().GetBehaviour<engine::UiButton>());
    colors_ = &world().service<AppRun>().configs.GetConfig<BuffColorConfig>();
    entity.ReplaceVendorChangeInteractableButton(true);
    entity.AddBuffIconImageListener(*this);
    entity.AddBuffNameListener(*this);
    entity.AddBuffEffectImageListener(*this);
    entity.AddBuffAvailableListener(*this);
    entity.AddVendorChangeInteractableButtonListener(*this);
}

void ShopOfferButtonView::OnBuffIconImage(UiEntity, const engine::Ref<engine::Sprite>& value) {
    if (shownIconImage)
        shownIconImage->sprite = value;
}

void ShopOfferButtonView::OnBuffName(UiEntity, const std::string& value) {
    scene_parts::SetText(Name, value);
}

void ShopOfferButtonView::OnBuffEffectImage(UiEntity, const engine::Ref<engine::Sprite>& value) {
    if (!EffectImage)
        return;
    EffectImage->sprite = value;
    // An entry without an effect picture gets a fully transparent image, and a later picture
    // brings the alpha back.
    EffectImage->color.a = value ? 1.0f : 0.0f;
}

void ShopOfferButtonView::OnBuffAvailable(UiEntity entity, bool a) {
    // Gift, bonus and rare are read here and have no listener in this view, so they must be on the
    // entity before its availability is set.
    const bool gift = entity.isBuffGift(), hard = entity.isBuffButtonBonus(), rare = entity.isBuffRare();
    if (Count)
        Count->SetEnabled(!a && !gift);
    if (Icon) {
        Icon->SetEnabled(!a);
        // An entry marked both bonus and gift falls through to the advert icon, as does one marked
        // neither.
        const std::string& name = hard && !gift ? colors_->Hard : gift && !hard ? colors_->Gift : colors_->Ads;
        if (auto* sprites = world().TryService<engine::UiSpriteSet>(); sprites && !a)
            Icon->sprite = engine::Ref<engine::Sprite>(sprites->Find(name));
    }
    Enable(LockBackGround, !a);
    Enable(Lock, !a);
    engine::Color name = colors_->CommonNameBackGround, back = colors_->CommonBackGround;
    // The colours go by rank, with currency over gift and gift over rare, and do not depend on
    // whether the entry is available. An entry that is both bonus and gift therefore wears the
    // currency colours.
    if (hard) {
        name = colors_->HardCurrencyNameBackGround;
        back = colors_->HardCurrencyBackGround;
    } else if (gift) {
        name = colors_->MetaNameBackGround;
        back = colors_->MetaBackGround;
    } else if (rare) {
        name = colors_->RareNameBackGround;
        back = colors_->RareBackGround;
    }
    if (NameBackGround)
        NameBackGround->color = name;
    if (BackGround)
        BackGround->color = back;
}

void ShopOfferButtonView::OnVendorChangeInteractableButton(UiEntity, bool value) {
    scene_parts::SetInteractable(button_, value);
}

// An entry of one advert shows the advert's icon alone; one of more keeps its count of adverts still to watch on it
// until the last, so the count does not vanish after the first as though none were left.
void ShopOfferButtonView::ShowCount(int price, int count) {
    if (!Count)
        return;
    // With a price of 3, a count of 1 shows "2" and a count of 3 hides the number; a price of 0 or
    // 1 never shows it. This switches the object while OnBuffAvailable switches the text
    // component, and the number is visible only when both are on.
    Count->object().SetActive(price > 1 && price - count > 0);
    Count->text = fmt::format("{}", price - count);
}

void ShopOfferButtonView::ShowChosen(bool value) {
    // Both states are remembered because they arrive separately, from the entity and from the
    // panel; whichever comes first, the frames end up the same.
    chosen_ = value;
    Enable(ChosenFrame, value);
    Enable(ShownFrame, shown_ && !chosen_);
}

// The entry in use keeps its gold frame alone; any other entry on show wears the white one.
void ShopOfferButtonView::ShowShown(bool value) {
    shown_ = value;
    Enable(ShownFrame, shown_ && !chosen_);
}

void SkinButtonViewNew::Init(UiEntity entity) {
    ShopOfferButtonView::Init(entity);
    entity.AddSkinIsChosenListener(*this);
    entity.AddSkinRewardCountListener(*this);
}

void SkinButtonViewNew::OnSkinIsChosen(UiEntity, bool value) {
    ShowChosen(value);
}

void SkinButtonViewNew::OnSkinRewardCount(UiEntity entity, int value) {
    // A missing price counts as 0 and hides the number, so the price must be on the entity before
    // the count is set.
    ShowCount(entity.hasBuffButtonPrice() ? entity.buffButtonPrice().value : 0, value);
}

void SkinButtonViewNew::ClickToSelectSkin() {
    UiEntity e = uiEntity();
    // The sibling index serves as the table index, so the buttons must stay in table order under
    // their parent. A selection still waiting is not replaced.
    if (!e.null() && !e.hasSkinSelect())
        e.AddSkinSelect(object().transform().siblingIndex());
}

void BuffButtonViewNew::Bind(engine::FieldBinder& b) {
    ShopOfferButtonView::Bind(b);
    b.Field("AnimalRecoveryIcon", AnimalRecoveryIcon);
    b.Field("TutorFrame", TutorFrame);
    b.Field("TutorTap", TutorTap);
}

void BuffButtonViewNew::Init(UiEntity entity) {
    ShopOfferButtonView::Init(entity);
    entity.AddBuffIsChosenListener(*this);
    entity.AddBuffIsSpentListener(*this);
    entity.AddBuffRewardCountListener(*this);
    entity.AddBuffTutorUsedListener(*this);
    entity.AddBuffIsSelectedListener(*this);
}

void BuffButtonViewNew::OnBuffIconImage(UiEntity entity, const engine::Ref<engine::Sprite>& value) {
    ShopOfferButtonView::OnBuffIconImage(entity, value);
    // An animal without an icon is made transparent; the skin buttons keep the base behaviour and
    // leave the alpha alone.
    if (shownIconImage)
        shownIconImage->color.a = value ? 1.0f : 0.0f;
}

void BuffButtonViewNew::OnBuffAvailable(UiEntity entity, bool value) {
    ShopOfferButtonView::OnBuffAvailable(entity, value);
    // A change of availability takes the recovery icon away; only a later spent notification
    // brings it back.
    Enable(AnimalRecoveryIcon, false);
}

void BuffButtonViewNew::OnBuffIsChosen(UiEntity, bool value) {
    ShowChosen(value);
}

void BuffButtonViewNew::OnBuffIsSpent(UiEntity, bool value) {
    // The lock background and the icon are also set by OnBuffAvailable, so the notification that
    // comes last decides how they look. The lock picture itself is not touched here.
    Enable(LockBackGround, value);
    Enable(AnimalRecoveryIcon, value);
    Enable(Icon, value);
    // A spent animal shows the advert icon even if it was first bought for currency or given as a
    // gift.
    if (value && Icon)
        if (auto* sprites = world().TryService<engine::UiSpriteSet>())
            Icon->sprite = engine::Ref<engine::Sprite>(sprites->Find(colors_->Ads));
}

void BuffButtonViewNew::OnBuffRewardCount(UiEntity entity, int value) {
    ShowCount(entity.hasBuffButtonPrice() ? entity.buffButtonPrice().value : 0, value);
}

void BuffButtonViewNew::OnBuffTutorUsed(UiEntity, bool value) {
    TutorMarks(value);
}

void BuffButtonViewNew::OnBuffIsSelected(UiEntity entity, bool value) {
    // Selecting the animal removes the tutorial marks. Deselecting it brings them back only on the
    // tutorial's animal and only while its tutorial flag is present and true.
    TutorMarks(!value && entity.isBuffForTutor() && entity.hasBuffTutorUsed() && entity.buffTutorUsed().value);
}

void BuffButtonViewNew::TutorMarks(bool on) {
    // The frame and the tap hint come as a pair: if either is unset in the scene, neither is
    // shown.
    if (!TutorFrame || !TutorTap)
        return;
    TutorFrame->SetEnabled(on);
    TutorTap->SetActive(on);
    PulseHint(*TutorTap, tapPulse_, on);
}

void BuffButtonViewNew::ClickToSelectBuff() {
    UiEntity e = uiEntity();
    // As with the skins, the place under the parent is the entry's index, and one selection can
    // wait at a time.
    if (!e.null() && !e.hasBuffSelect())
        e.AddBuffSelect(object().transform().siblingIndex());
}
