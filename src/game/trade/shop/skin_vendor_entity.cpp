/*
 * Fills a UI entity with the skin vendor's starting components and then subscribes the given panel
 * to its changes.
 */
#include "game/trade/shop/skin_vendor_entity.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

void InitSkinVendorEntity(UiEntity entity, engine::SceneObject& object, SkinVendorListeners& panel) {
    if (auto* rect = object.GetBehaviour<engine::UiRect>())
        entity.ReplaceRectTransform(engine::Ref<engine::UiRect>(rect));
    entity.ReplaceUIDataKey("SkinVendor");
    entity.ReplaceUIRewardReady(false);
    entity.ReplaceVendorChangeInteractableButton(true);
    entity.ReplaceSkinIndexSelected(0);
    entity.ReplaceSkinIndexChosen(0);
    // The same panel is registered once for each interface that SkinVendorListeners combines, so
    // an interface added there also needs a line here.
    entity.AddSkinIndexSelectedListener(panel);
    entity.AddShowConfirmButtonListener(panel);
    entity.AddShowLockedButtonListener(panel);
    entity.AddRemainingRewardsListener(panel);
    entity.AddVendorUIActivityListener(panel);
    entity.AddVendorChangeInteractableButtonListener(panel);
    entity.AddUIRewardReadyListener(panel);
    entity.AddUIVendorHardCurrencyListener(panel);
}
