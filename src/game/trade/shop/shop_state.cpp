/*
 * Holds the state shared by the shop rules: the contexts, the configs and services, and the entity
 * groups the rules search. Buttons and config entries are both addressed by index, and lookups
 * outside the range give a null entity or null pointer instead of failing. Small helpers read
 * prices, profile values and skin bonuses with a fallback of 0 where data is absent.
 */
#include "game/trade/shop/shop_state.h"

#include <algorithm>
#include <cctype>

namespace shop {

// The groups are built from ui and game, so those two members must be declared before them in the
// class. The tab members leave out the fast offer, which keeps its panel unaffected by tab
// switches.
Shop::Shop(Contexts& c, const ShopServices& services)
    : game(c.game),
      ui(c.ui),
      adv(c.adv),
      analytic(c.analytic),
      input(c.input),
      skins(services.skins),
      animals(services.animals),
      random(services.random),
      clock(services.clock),
      skinButtons(ui, UiMatcher::SkinBuffButton),
      animalButtons(ui, UiMatcher::AnimalBuffButton),
      shopPanels(ui,
                 Matcher(UiMatcher::VendorUIActivity).AnyOf({UiMatcher::SkinUiVendor, UiMatcher::SkinFastOfferVendor})),
      interactables(ui, UiMatcher::VendorChangeInteractableButton),
      heroes(game, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerSkinNumber})),
      previews(game, GameMatcher::BuffForVendorUI),
      tabMembers(ui, Matcher(UiMatcher::UIVendorOpening)
                         .AnyOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor, UiMatcher::BuffRawImage,
                                 UiMatcher::TapPoint})
                         .NoneOf({UiMatcher::SkinFastOfferVendor})),
      skinShops(ui, UiMatcher::SkinUiVendor),
      animalShops(ui, UiMatcher::AnimalUiVendor),
      fastOffers(ui, UiMatcher::SkinFastOfferVendor) {}

// Runs the reader only when a profile entity exists; until then the value is 0.
int Shop::ProfileInt(int (*read)(GameEntity)) const {
    GameEntity p = game.userDataEntity();
    return p.null() ? 0 : read(p);
}

namespace {
// The index is the button's position in the group's current member list, or -1 if it is not there.
// Passing -1 on to At or to an entry lookup gives null.
int IndexIn(const UiGroup& group, UiEntity button) {
    const auto all = Members(group);
    auto it = std::find(all.begin(), all.end(), button);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}
UiEntity At(const UiGroup& group, int index) {
    const auto all = Members(group);
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : UiEntity();
}
}  // namespace

int Shop::SkinIndexOf(UiEntity button) const {
    return IndexIn(skinButtons, button);
}
int Shop::AnimalIndexOf(UiEntity button) const {
    return IndexIn(animalButtons, button);
}
UiEntity Shop::SkinButtonAt(int index) const {
    return At(skinButtons, index);
}
UiEntity Shop::AnimalButtonAt(int index) const {
    return At(animalButtons, index);
}
// The pointer refers into the config's own list, so it must not be kept if that list can change.
const NewTexturePoint* Shop::SkinEntry(int index) const {
    return index >= 0 && index < static_cast<int>(skins.OfferPoints.size())
               ? &skins.OfferPoints[static_cast<std::size_t>(index)]
               : nullptr;
}
const AnimalPoint* Shop::AnimalEntry(int index) const {
    return index >= 0 && index < static_cast<int>(animals.OfferPoints.size())
               ? &animals.OfferPoints[static_cast<std::size_t>(index)]
               : nullptr;
}
UiEntity Shop::SkinShop() const {
    return FirstMember(skinShops);
}
UiEntity Shop::AnimalShop() const {
    return FirstMember(animalShops);
}

// Replaces one bonus with the config value and does not touch the others, so the caller clears the
// old ones first.
void ApplySkinEffect(GameEntity hero, SkinBuffButtonEffectType effect, const NewSkinConfig& skins) {
    switch (effect) {
        case SkinBuffButtonEffectType::Attack:
            hero.ReplaceAttackUp(skins.Attack);
            break;
        case SkinBuffButtonEffectType::Health:
            hero.ReplaceHealthUp(skins.Health);
            break;
        case SkinBuffButtonEffectType::Speed:
            hero.ReplaceSpeedUp(skins.Speed);
            break;
        case SkinBuffButtonEffectType::NoEffect:
            break;
    }
}

// An index with no entry costs 0, which a caller cannot tell from a free entry.
int Shop::PriceOf(UiEntity panel, int index) const {
    if (OnSkinTab(panel)) {
        const NewTexturePoint* entry = SkinEntry(index);
        return entry ? entry->RewardPrice : 0;
    }
    const AnimalPoint* entry = AnimalEntry(index);
    return entry ? entry->RewardPrice : 0;
}

int MaxPlayerLevel(GameEntity p) {
    return p.hasUserDataMaxPlayerLevelOnGameLevel() ? p.userDataMaxPlayerLevelOnGameLevel().value : 0;
}
int HardCurrency(GameEntity p) {
    return p.hasUserDataHardCurrency() ? p.userDataHardCurrency().value : 0;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace shop
