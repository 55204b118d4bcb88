/*
 * Makes the shop's view classes and their button handlers known to the engine's behaviour registry
 * under text names. Classes are registered by type, and handlers by a "Class.Method" name paired
 * with a member function pointer. Both are found by those names, so a renamed class or method
 * needs its string changed with it.
 */
#include "engine/scene/behaviour_registry.h"
#include "game/trade/shop/animal_offer_views.h"
#include "game/trade/shop/fast_offer_view.h"
#include "game/trade/shop/preview_views.h"
#include "game/trade/shop/shop_views.h"

// Each handler is registered after its own class, an order to keep when adding entries.
void RegisterShopBehaviours(engine::BehaviourRegistry& registry) {
    registry.Register<SkinAnimalVendorView>("SkinAnimalVendorView");
    registry.Register<SkinButtonViewNew>("SkinButtonViewNew");
    registry.Register<BuffButtonViewNew>("BuffButtonViewNew");
    registry.Register<BuffButtonRawImageView>("BuffButtonRawImageView");
    registry.Register<TapPointView>("TapPointView");
    registry.Register<SkinZerirUIView>("SkinZerirUIView");
    registry.Register<AnimalUIGOView>("AnimalUIGOView");
    registry.Register<SkinZerirRawImageView>("SkinZerirRawImageView");
    registry.Register<SkinFastOfferView>("SkinFastOfferView");
    registry.Register<AnimalAbilityTimer>("AnimalAbilityTimer");
    registry.Register<UIAnimalResurrectionView>("UIAnimalResurrectionView");
    // The compiler checks the member pointer but not the text, so a typing error in the name
    // builds without complaint.
    registry.RegisterMethod("SkinFastOfferView.BuyBuff", &SkinFastOfferView::BuyBuff);
    registry.Register<SkinVendorView>("SkinVendorView");
    registry.RegisterMethod("SkinVendorView.PutOn", &SkinVendorView::PutOn);
    registry.RegisterMethod("SkinVendorView.Buy", &SkinVendorView::Buy);
    registry.RegisterMethod("SkinAnimalVendorView.BuyBuff", &SkinAnimalVendorView::BuyBuff);
    registry.RegisterMethod("SkinAnimalVendorView.ApplyBuff", &SkinAnimalVendorView::ApplyBuff);
    registry.RegisterMethod("SkinAnimalVendorView.ChangeShopVendorSkin", &SkinAnimalVendorView::ChangeShopVendorSkin);
    registry.RegisterMethod("SkinAnimalVendorView.ChangeShopVendorAnimal",
                            &SkinAnimalVendorView::ChangeShopVendorAnimal);
    registry.RegisterMethod("SkinButtonViewNew.ClickToSelectSkin", &SkinButtonViewNew::ClickToSelectSkin);
    registry.RegisterMethod("BuffButtonViewNew.ClickToSelectBuff", &BuffButtonViewNew::ClickToSelectBuff);
}
