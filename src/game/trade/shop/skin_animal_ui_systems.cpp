/*
 * Builds the shop's rule lists as two features. Each constructor makes one Shop from the contexts
 * and services, parks it in state_, then passes that same object to every Add call, so all the
 * rules of one feature work on common state. The second feature registers a subset of the first
 * one's rules, in the same relative order. Neither constructor runs game logic itself; it only
 * fills the feature.
 */
#include "game/trade/shop/skin_animal_ui_systems.h"

#include "game/trade/shop/shop_state.h"

SkinAnimalUISystem::SkinAnimalUISystem(Contexts& contexts, const shop::ShopServices& services) {
    using namespace shop;
    // The header only forward-declares ShopServices and stores a shared_ptr<void>. Made here as a
    // shared_ptr<Shop>, the pointer remembers how to destroy a Shop, so the header never needs
    // that type.
    auto state = std::make_shared<Shop>(contexts, services);
    // The calls below are handed the object, not this pointer. state_ is therefore what keeps the
    // Shop alive after the constructor returns and the local pointer goes.
    state_ = state;
    Shop& s = *state;
    // The order decides what a later rule sees in the same pass.
    AddLoadSystemTriggerSkinVendorReactiveSsytem(*this, s);
    AddSkinVendorShowLockBeforeOpenReactSystem(*this, s);
    AddSkinTraderActivatedAndArrowShowedToItSystem(*this, s);
    AddSkinBuffButtonCheckSaveReactSystem(*this, s);
    AddBuffButtonCheckSaveReactSystem(*this, s);
    AddSkinVendorSchemaInitializeSystem(*this, s);
    AddAnimalVendorSchemaInitializeSystem(*this, s);
    AddChangeShopVendorReactSystem(*this, s);
    AddApplyAvailableSkinNumOfferReactSystem(*this, s);
    AddSkinShowSelectedImageReactSystem(*this, s);
    AddAnimalShowSelectedImageReactSystem(*this, s);
    AddBuffChoseFirstButtonReactSystem(*this, s);
    AddBuffVendorButtonChangeTextReactSystem(*this, s);
    AddBuffBuyReactSystem(*this, s);
    AddBuffBlockReactSystem(*this, s);
    AddShopVendorSpendMoneyFromPlayerReactiveSystem(*this, s);
    AddShopVendorCheckAdvResultReactiveSystem(*this, s);
    AddSkinCheckRewardCountReactiveSystem(*this, s);
    AddShopCheckRewardCountReactiveSystem(*this, s);
    AddBuffPurchasedForCurrencyReactSystem(*this, s);
    AddSkinUIVendorShowReactSystem(*this, s);
    AddBuffWriteValueHorizontalReactSystem(*this, s);
    AddBuffZerirUIRotateSystem(*this, s);
    AddBuffApplyReactSystem(*this, s);
    AddBuffConfirmReactSystem(*this, s);
    AddBuffIndexChosenReactSystem(*this, s);
    AddBuffButtonSaveReactSystem(*this, s);
    AddCheckIfTutorWasCompletelyFinishedSystem(*this, s);
    AddCheckIfBuffsWasPurchasedSystem(*this, s);
    AddCheckIfTutorAnimalWasChoosenSystem(*this, s);
    AddOpenTutorBuffSystem(*this, s);
    AddChoseSkinNumberForFastOfferReactSystem(*this, s);
    AddDefineAvailableSkinReactSystem(*this, s);
    AddDefineReserveSkinReactSystem(*this, s);
    AddCloseFastOfferTimerReactSystem(*this, s);
    AddTurnOnOffUIElementReactSystem(*this, s);
    AddAdvRewardAvailableHandler(*this, s);
}

// This feature makes a Shop of its own and shares none with the feature above. Its calls keep the
// order they have there, so a rule moved in one list needs the same move in the other for both to
// behave alike.
SkinUISystems::SkinUISystems(Contexts& contexts, const shop::ShopServices& services) {
    using namespace shop;
    auto state = std::make_shared<Shop>(contexts, services);
    state_ = state;
    Shop& s = *state;
    AddLoadSystemTriggerSkinVendorReactiveSsytem(*this, s);
    AddSkinVendorShowLockBeforeOpenReactSystem(*this, s);
    AddSkinBuffButtonCheckSaveReactSystem(*this, s);
    AddSkinVendorSchemaInitializeSystem(*this, s);
    AddApplyAvailableSkinNumOfferReactSystem(*this, s);
    AddSkinShowSelectedImageReactSystem(*this, s);
    AddSkinCheckRewardCountReactiveSystem(*this, s);
    AddSkinUIVendorShowReactSystem(*this, s);
    AddChoseSkinNumberForFastOfferReactSystem(*this, s);
    AddDefineAvailableSkinReactSystem(*this, s);
    AddDefineReserveSkinReactSystem(*this, s);
    AddCloseFastOfferTimerReactSystem(*this, s);
}
