#pragma once
// What every rule of the skin and animal shop shares: the contexts, both tables and the groups the rules walk.
// An entry's index is its button's place among the buttons of its kind, which are made in table order.

#include <string>
#include <vector>

#include "ecs/contexts.h"
#include "engine/ecs/members.h"
#include "engine/ecs/rule.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/units/animals/animal_config.h"

namespace engine {
class FrameClock;
class Random;
}  // namespace engine

namespace shop {

using engine::ecs::Group;
using engine::ecs::Matcher;
using engine::ecs::Members;
using engine::ecs::Rule;
using engine::ecs::Trigger;
using GameEntities = Rule<GameEntity>::Entities;
using UiEntities = Rule<UiEntity>::Entities;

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

    Group& skinButtons;
    Group& animalButtons;
    Group& shopPanels;  // the shop and the fast offer
    Group& interactables;
    Group& heroes;
    Group& previews;
    Group& tabMembers;
    Group& skinShops;
    Group& animalShops;
    Group& fastOffers;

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
    void RequestAdvert(const std::string& placement);
};

int PlayerLevel(GameEntity p);
int MaxPlayerLevel(GameEntity p);
int LevelNumber(GameEntity p);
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
inline bool Open(UiEntity panel) {
    return panel.hasVendorUIActivity() && panel.vendorUIActivity().Value;
}

// The rules, one function each, named after the rule they add; the shop's list calls them in its order.
void LoadSystemTriggerSkinVendorReactiveSsytem(engine::ecs::Feature& list, Shop& s);
void SkinVendorShowLockBeforeOpenReactSystem(engine::ecs::Feature& list, Shop& s);
void SkinTraderActivatedAndArrowShowedToItSystem(engine::ecs::Feature& list, Shop& s);
void SkinBuffButtonCheckSaveReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffButtonCheckSaveReactSystem(engine::ecs::Feature& list, Shop& s);
void SkinVendorSchemaInitializeSystem(engine::ecs::Feature& list, Shop& s);
void AnimalVendorSchemaInitializeSystem(engine::ecs::Feature& list, Shop& s);
void ChangeShopVendorReactSystem(engine::ecs::Feature& list, Shop& s);
void ApplyAvailableSkinNumOfferReactSystem(engine::ecs::Feature& list, Shop& s);
void SkinShowSelectedImageReactSystem(engine::ecs::Feature& list, Shop& s);
void AnimalShowSelectedImageReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffChoseFirstButtonReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffVendorButtonChangeTextReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffBuyReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffBlockReactSystem(engine::ecs::Feature& list, Shop& s);
void ShopVendorSpendMoneyFromPlayerReactiveSystem(engine::ecs::Feature& list, Shop& s);
void ShopVendorCheckAdvResultReactiveSystem(engine::ecs::Feature& list, Shop& s);
void SkinCheckRewardCountReactiveSystem(engine::ecs::Feature& list, Shop& s);
void ShopCheckRewardCountReactiveSystem(engine::ecs::Feature& list, Shop& s);
void BuffPurchasedForCurrencyReactSystem(engine::ecs::Feature& list, Shop& s);
void SkinUIVendorShowReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffWriteValueHorizontalReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffZerirUIRotateSystem(engine::ecs::Feature& list, Shop& s);
void BuffApplyReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffConfirmReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffIndexChosenReactSystem(engine::ecs::Feature& list, Shop& s);
void BuffButtonSaveReactSystem(engine::ecs::Feature& list, Shop& s);
void CheckIfTutorWasCompletelyFinishedSystem(engine::ecs::Feature& list, Shop& s);
void CheckIfBuffsWasPurchasedSystem(engine::ecs::Feature& list, Shop& s);
void CheckIfTutorAnimalWasChoosenSystem(engine::ecs::Feature& list, Shop& s);
void OpenTutorBuffSystem(engine::ecs::Feature& list, Shop& s);
void ChoseSkinNumberForFastOfferReactSystem(engine::ecs::Feature& list, Shop& s);
void DefineAvailableSkinReactSystem(engine::ecs::Feature& list, Shop& s);
void DefineReserveSkinReactSystem(engine::ecs::Feature& list, Shop& s);
void CloseFastOfferTimerReactSystem(engine::ecs::Feature& list, Shop& s);
void TurnOnOffUIElementReactSystem(engine::ecs::Feature& list, Shop& s);
void AdvRewardAvailableHandler(engine::ecs::Feature& list, Shop& s);
// Built but in no running list: the money rows' half of TurnOnOffUIElementReactSystem for the skin shop and the
// fast offer, and a copy of the worn skin to the hero that BuffIndexChosenReactSystem does in play.
void HideOrShowMoneyGridReactSystem(engine::ecs::Feature& list, Shop& s);
void SkinIndexChosenReactSystem(engine::ecs::Feature& list, Shop& s);

}  // namespace shop
