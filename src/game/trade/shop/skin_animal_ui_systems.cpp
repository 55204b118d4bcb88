#include "game/trade/shop/skin_animal_ui_systems.h"

#include "game/trade/shop/shop_state.h"

SkinAnimalUISystem::SkinAnimalUISystem(Contexts& contexts, const shop::ShopServices& services) {
    using namespace shop;
    auto state = std::make_shared<Shop>(contexts, services);
    state_ = state;
    Shop& s = *state;
    // The order decides what a later rule sees in the same pass.
    LoadSystemTriggerSkinVendorReactiveSsytem(*this, s);
    SkinVendorShowLockBeforeOpenReactSystem(*this, s);
    SkinTraderActivatedAndArrowShowedToItSystem(*this, s);
    SkinBuffButtonCheckSaveReactSystem(*this, s);
    BuffButtonCheckSaveReactSystem(*this, s);
    SkinVendorSchemaInitializeSystem(*this, s);
    AnimalVendorSchemaInitializeSystem(*this, s);
    ChangeShopVendorReactSystem(*this, s);
    ApplyAvailableSkinNumOfferReactSystem(*this, s);
    SkinShowSelectedImageReactSystem(*this, s);
    AnimalShowSelectedImageReactSystem(*this, s);
    BuffChoseFirstButtonReactSystem(*this, s);
    BuffVendorButtonChangeTextReactSystem(*this, s);
    BuffBuyReactSystem(*this, s);
    BuffBlockReactSystem(*this, s);
    ShopVendorSpendMoneyFromPlayerReactiveSystem(*this, s);
    ShopVendorCheckAdvResultReactiveSystem(*this, s);
    SkinCheckRewardCountReactiveSystem(*this, s);
    ShopCheckRewardCountReactiveSystem(*this, s);
    BuffPurchasedForCurrencyReactSystem(*this, s);
    SkinUIVendorShowReactSystem(*this, s);
    BuffWriteValueHorizontalReactSystem(*this, s);
    BuffZerirUIRotateSystem(*this, s);
    BuffApplyReactSystem(*this, s);
    BuffConfirmReactSystem(*this, s);
    BuffIndexChosenReactSystem(*this, s);
    BuffButtonSaveReactSystem(*this, s);
    CheckIfTutorWasCompletelyFinishedSystem(*this, s);
    CheckIfBuffsWasPurchasedSystem(*this, s);
    CheckIfTutorAnimalWasChoosenSystem(*this, s);
    OpenTutorBuffSystem(*this, s);
    ChoseSkinNumberForFastOfferReactSystem(*this, s);
    DefineAvailableSkinReactSystem(*this, s);
    DefineReserveSkinReactSystem(*this, s);
    CloseFastOfferTimerReactSystem(*this, s);
    TurnOnOffUIElementReactSystem(*this, s);
    AdvRewardAvailableHandler(*this, s);
}

SkinUISystems::SkinUISystems(Contexts& contexts, const shop::ShopServices& services) {
    using namespace shop;
    auto state = std::make_shared<Shop>(contexts, services);
    state_ = state;
    Shop& s = *state;
    LoadSystemTriggerSkinVendorReactiveSsytem(*this, s);
    SkinVendorShowLockBeforeOpenReactSystem(*this, s);
    SkinBuffButtonCheckSaveReactSystem(*this, s);
    SkinVendorSchemaInitializeSystem(*this, s);
    ApplyAvailableSkinNumOfferReactSystem(*this, s);
    SkinShowSelectedImageReactSystem(*this, s);
    SkinCheckRewardCountReactiveSystem(*this, s);
    SkinUIVendorShowReactSystem(*this, s);
    ChoseSkinNumberForFastOfferReactSystem(*this, s);
    DefineAvailableSkinReactSystem(*this, s);
    DefineReserveSkinReactSystem(*this, s);
    CloseFastOfferTimerReactSystem(*this, s);
}
