#pragma once
// What every rule of the skin and animal shop shares: the contexts, both tables and the groups the rules walk.
// An entry's index is its button's place among the buttons of its kind, which are made in table order.

#include <string>
#include <vector>

#include "core/common/vendor_panel.h"
#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/units/animals/animal_config.h"

namespace engine {
class FrameClock;
class Random;
}  // namespace engine

namespace shop {

using engine::ecs::Matcher;
using engine::ecs::Rule;
using engine::ecs::Trigger;

// The run's pieces the shop needs beside the contexts.
struct ShopServices {
    const NewSkinConfig& skins;
    const AnimalConfig& animals;
    engine::Random& random;
    const engine::FrameClock* clock = nullptr;  // the fast offer counts real time; none counts nothing
};

struct Shop {
    Shop(Contexts& c, const ShopServices& services);

    GameContext& game;
    UiContext& ui;
    AdvContext& adv;
    AnalyticContext& analytic;
    InputContext& input;
    const NewSkinConfig& skins;
    const AnimalConfig& animals;
    engine::Random& random;
    const engine::FrameClock* clock;

    UiGroup skinButtons;
    UiGroup animalButtons;
    UiGroup shopPanels;  // the shop and the fast offer
    UiGroup interactables;
    GameGroup heroes;
    GameGroup previews;
    UiGroup tabMembers;
    UiGroup skinShops;
    UiGroup animalShops;
    UiGroup fastOffers;

    int ProfileInt(int (*read)(GameEntity)) const;
    int SkinIndexOf(UiEntity button) const;
    int AnimalIndexOf(UiEntity button) const;
    UiEntity SkinButtonAt(int index) const;
    UiEntity AnimalButtonAt(int index) const;
    const NewTexturePoint* SkinEntry(int index) const;
    const AnimalPoint* AnimalEntry(int index) const;
    UiEntity SkinShop() const;
    UiEntity AnimalShop() const;
    // The entry's price in its open tab's table; 0 when there is no such entry.
    int PriceOf(UiEntity panel, int index) const;
};

int MaxPlayerLevel(GameEntity p);
int HardCurrency(GameEntity p);
std::string Lower(std::string text);
// A worn skin's stat on the hero: the config's attack, health or speed bonus, or nothing.
void ApplySkinEffect(GameEntity hero, SkinBuffButtonEffectType effect, const NewSkinConfig& skins);

inline bool True(bool has, bool value) {
    return has && value;
}
inline bool Available(UiEntity b) {
    return b.hasBuffAvailable() && b.buffAvailable().value;
}
inline bool Spent(UiEntity b) {
    return b.hasBuffIsSpent() && b.buffIsSpent().value;
}
inline bool OnSkinTab(UiEntity panel) {
    return !panel.hasUIVendorOpening() || panel.uIVendorOpening().value == UIVendorShopType::Skin;
}
inline bool IsShopKey(UiEntity e) {
    return e.hasUIDataKey() && (e.uIDataKey().value == "SkinVendor" || e.uIDataKey().value == "SkinFastOfferVendor");
}

// The rules, one function each, that adds the row of the rule it names; the shop's lists call them in their order.
void AddLoadSystemTriggerSkinVendorReactiveSsytem(engine::ecs::Feature& list, Shop& s);
void AddSkinVendorShowLockBeforeOpenReactSystem(engine::ecs::Feature& list, Shop& s);
void AddSkinTraderActivatedAndArrowShowedToItSystem(engine::ecs::Feature& list, Shop& s);
void AddSkinBuffButtonCheckSaveReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffButtonCheckSaveReactSystem(engine::ecs::Feature& list, Shop& s);
void AddSkinVendorSchemaInitializeSystem(engine::ecs::Feature& list, Shop& s);
void AddAnimalVendorSchemaInitializeSystem(engine::ecs::Feature& list, Shop& s);
void AddChangeShopVendorReactSystem(engine::ecs::Feature& list, Shop& s);
void AddApplyAvailableSkinNumOfferReactSystem(engine::ecs::Feature& list, Shop& s);
void AddSkinShowSelectedImageReactSystem(engine::ecs::Feature& list, Shop& s);
void AddAnimalShowSelectedImageReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffChoseFirstButtonReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffVendorButtonChangeTextReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffBuyReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffBlockReactSystem(engine::ecs::Feature& list, Shop& s);
void AddShopVendorSpendMoneyFromPlayerReactiveSystem(engine::ecs::Feature& list, Shop& s);
void AddShopVendorCheckAdvResultReactiveSystem(engine::ecs::Feature& list, Shop& s);
void AddSkinCheckRewardCountReactiveSystem(engine::ecs::Feature& list, Shop& s);
void AddShopCheckRewardCountReactiveSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffPurchasedForCurrencyReactSystem(engine::ecs::Feature& list, Shop& s);
void AddSkinUIVendorShowReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffWriteValueHorizontalReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffZerirUIRotateSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffApplyReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffConfirmReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffIndexChosenReactSystem(engine::ecs::Feature& list, Shop& s);
void AddBuffButtonSaveReactSystem(engine::ecs::Feature& list, Shop& s);
void AddCheckIfTutorWasCompletelyFinishedSystem(engine::ecs::Feature& list, Shop& s);
void AddCheckIfBuffsWasPurchasedSystem(engine::ecs::Feature& list, Shop& s);
void AddCheckIfTutorAnimalWasChoosenSystem(engine::ecs::Feature& list, Shop& s);
void AddOpenTutorBuffSystem(engine::ecs::Feature& list, Shop& s);
void AddChoseSkinNumberForFastOfferReactSystem(engine::ecs::Feature& list, Shop& s);
void AddDefineAvailableSkinReactSystem(engine::ecs::Feature& list, Shop& s);
void AddDefineReserveSkinReactSystem(engine::ecs::Feature& list, Shop& s);
void AddCloseFastOfferTimerReactSystem(engine::ecs::Feature& list, Shop& s);
void AddTurnOnOffUIElementReactSystem(engine::ecs::Feature& list, Shop& s);
void AddAdvRewardAvailableHandler(engine::ecs::Feature& list, Shop& s);
// Built but in no running list: the money rows' half of TurnOnOffUIElementReactSystem for the skin shop and the
// fast offer, and a copy of the worn skin to the hero that BuffIndexChosenReactSystem does in play.
void AddHideOrShowMoneyGridReactSystem(engine::ecs::Feature& list, Shop& s);
void AddSkinIndexChosenReactSystem(engine::ecs::Feature& list, Shop& s);

}  // namespace shop
