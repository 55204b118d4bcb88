/*
 * Ties the reward track's window objects to entities. The window and its open button add
 * themselves to their entity as components in Init, while reward views get theirs through Link.
 * Clicks are not handled here: they only set the button click event on the entity for other code
 * to pick up.
 */
#include "meta/scene/battle_pass/battle_pass_views.h"

#include "engine/scene/field_binder.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

void BattlePassView::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("RewardGroupTransform", RewardGroupTransform);
    binder.Field("Scroll", Scroll);
    binder.Field("CloseButton", CloseButton);
}

void BattlePassView::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    entity.AddBattlePassView(engine::Ref<BattlePassView>(this));
}

void BattlePassOpenButton::Bind(engine::FieldBinder& binder) {
    MetaInterfaceElement::Bind(binder);
    binder.Field("Button", Button);
    binder.Field("ExclamationImage", ExclamationImage);
}

void BattlePassOpenButton::Init(MetaEntity entity) {
    MetaInterfaceElement::Init(entity);
    // A button assigned in the scene wins; otherwise one on the same object is used, and with
    // neither no click is wired.
    if (!Button)
        Button = engine::Ref<engine::UiButton>(object().GetBehaviour<engine::UiButton>());
    entity.AddBattlePassOpenButton(engine::Ref<BattlePassOpenButton>(this));
    if (Button)
        Button->onClick.push_back([entity] {
            // The handler can outlive the entity, so a late click on a dead one is dropped.
            if (entity.alive())
                entity.isButtonClickEvent(true);
        });
}

void BattlePassRewardView::Bind(engine::FieldBinder& binder) {
    binder.Field("RewardClaimButtonText", RewardClaimButtonText);
    binder.Field("RewardText", RewardText);
    binder.Field("RewardClaimButton", RewardClaimButton);
    binder.Field("RewardImage", RewardImage);
    binder.Field("LockImage", LockImage);
    binder.Field("DarkBgImage", DarkBgImage);
}

void BattlePassRewardView::Link(MetaEntity entity) {
    entity_ = entity;
    // Link adds a handler and removes none, so call it once per view; after a second call one
    // click would raise the event on both entities.
    if (RewardClaimButton)
        RewardClaimButton->onClick.push_back([entity] {
            if (entity.alive())
                entity.isButtonClickEvent(true);
        });
}

void BattlePassRewardPairView::Bind(engine::FieldBinder& binder) {
    binder.Field("RequiredNumberOfRescuedVillagersText", RequiredNumberOfRescuedVillagersText);
    binder.Field("RewardView", RewardView);
    binder.Field("VipRewardView", VipRewardView);
}
