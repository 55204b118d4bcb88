/*
 * Looks up the owning buff button from the parent upwards, then turns a press into a purchase
 * request on that button's entity while `IsActivate` allows it.
 */
#include "game/trade/panel/price_panel_view.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "game/trade/panel/vendor_buff_button_view.h"

void PricePanelView::Start() {
    if (engine::SceneObject* parent = object().parentObject())
        button_ = parent->GetBehaviourInParent<VendorBuffButtonView>();
    if (auto* press = object().GetBehaviour<engine::UiButton>())
        press->onPointerDown.push_back([this] { PointerDown(); });
}

void PricePanelView::PointerDown() {
    if (!IsActivate || !button_)
        return;
    // Fetched at each press; a null entity drops the press.
    UiEntity e = button_->uiEntity();
    if (!e.null())
        e.requestUIVendorBuffButtonPress(true);
}
