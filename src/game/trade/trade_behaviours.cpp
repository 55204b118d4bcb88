/*
 * Links the trade's C++ view types to the strings they are looked up by. One call fills the
 * registry it is given, entering the panel, stall, button and trader views directly and leaving
 * the shop's own to RegisterShopBehaviours.
 */
#include "game/trade/trade_behaviours.h"

#include "engine/scene/behaviour_registry.h"
#include "game/trade/panel/buff_list_fold_view.h"
#include "game/trade/panel/price_panel_view.h"
#include "game/trade/panel/ui_buffs_info.h"
#include "game/trade/panel/vendor_buff_button_view.h"
#include "game/trade/panel/vendor_panel_views.h"
#include "game/trade/shop/shop_views.h"
#include "game/trade/shop/skin_shop_button.h"
#include "game/trade/shop/skin_trader_view.h"
#include "game/trade/trader/trader_views.h"

void RegisterTradeBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<VendorUIView>("VendorUIView");
    registry.Register<VendorPanelView>("VendorPanelView");
    registry.Register<VendorBuffButtonView>("VendorBuffButtonView");
    registry.Register<VendorBuffDescriptionView>("VendorBuffDescriptionView");
    registry.Register<VendorUIRewardButton>("VendorUIRewardButton");
    // Methods are entered separately from their class, under a name of the form "Class.Method".
    // Registering the class alone does not enter this one.
    registry.RegisterMethod("VendorUIRewardButton.ClickToVendorReward", &VendorUIRewardButton::ClickToVendorReward);
    registry.Register<PricePanelView>("PricePanelView");
    // The string is the key, not the type's name: here the two differ in case. Renaming a C++ type
    // must leave its string as it is, or data that uses the old string no longer matches.
    registry.Register<UiBuffsInfo>("UIBuffsInfo");
    registry.Register<UiBuffElement>("UiBuffElement");
    registry.Register<BuffListFoldView>("BuffListFoldView");
    registry.Register<SkinUIVendorActivateView>("SkinUIVendorActivateView");
    registry.Register<SkinShopButton>("SkinShopButton");
    RegisterShopBehaviours(registry);
    registry.Register<TraderView>("TraderView");
    registry.Register<TraderBuffButtonView>("TraderBuffButtonView");
    registry.Register<PointsForSpawnView>("PointsForSpawnView");
    registry.Register<TraderNewView>("TraderNewView");
    registry.Register<VendorActivateView>("VendorActivateView");
    registry.Register<UITraderMessageScreen>("UITraderMessageScreen");
}
