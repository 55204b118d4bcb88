// Switching tabs, the state of the selected entry, buying, unlocking, reviving and choosing entries.
#include "ecs/ecs.h"
#include "game/trade/shop/shop_state.h"
#include "services/advertising/rewarded_advert.h"

namespace shop {

namespace {

// The button of the open tab's kind at an entry index.
UiEntity ButtonOnTab(Shop& s, UiEntity panel, int index) {
    // The same index addresses the button group and the config entries of a kind. An index outside
    // the group gives a null entity, so callers test for null before use.
    return OnSkinTab(panel) ? s.SkinButtonAt(index) : s.AnimalButtonAt(index);
}
// A panel that has no selection yet counts as having entry 0 selected, so callers always get an
// index to work with.
int SelectedOnTab(UiEntity panel) {
    if (OnSkinTab(panel))
        return panel.hasSkinIndexSelected() ? panel.skinIndexSelected().value : 0;
    return panel.hasAnimalIndexSelected() ? panel.animalIndexSelected().value : 0;
}
// Skin and animal buttons keep their chosen mark in different components, so the button's kind
// decides which one is read.
bool Chosen(UiEntity b) {
    return b.isSkinBuffButton() ? True(b.hasSkinIsChosen(), b.skinIsChosen().value)
                                : True(b.hasBuffIsChosen(), b.buffIsChosen().value);
}
const char* Placement(UiEntity panel) {
    return OnSkinTab(panel) ? "skin_vendor" : "animal_vendor";
}

// Builds one analytics entity that describes the unlocked skin. The caller passes the index from
// SkinIndexOf, which is -1 for a button outside the group; no entry matches that, and nothing is
// reported.
void ReportSkinUnlock(Shop& s, UiEntity b, int i) {
    const NewTexturePoint* entry = s.SkinEntry(i);
    if (entry == nullptr)
        return;
    AnalyticEntity report = s.analytic.CreateEntity();
    report.isSkinUnlockAnalyticEvent(true);
    report.AddSkinTypeAnalytic("hero");
    // A button without a data key still gets a report, with the bare prefix "skin_" as its name.
    report.AddSkiNnameAnalytic("skin_" + Lower(b.hasUIDataKey() ? b.uIDataKey().value : ""));
    report.AddSkinRarityAnalytic(NewSkinConfig::GetSkinRarity(*entry));
    report.AddUnlockTypeAnalytic(NewSkinConfig::GetUnlockType(*entry));
    // This tests for the presence of the component, not its value. A button that was spent and
    // then revived still carries BuffIsSpent with false, and so reports true here.
    report.AddReUnlockBuffAnalytic(b.hasBuffIsSpent());
}

// Animal counterpart of ReportSkinUnlock, reading the animal config. It too drops the report when
// the index has no entry.
void ReportAnimalUnlock(Shop& s, UiEntity b, int i) {
    const AnimalPoint* entry = s.AnimalEntry(i);
    if (entry == nullptr)
        return;
    AnalyticEntity report = s.analytic.CreateEntity();
    report.isAnimalUnlockAnalyticEvent(true);
    report.AddAnimalTypeAnalytic("hero");
    report.AddAnimalNameAnalytic("animal_" + Lower(b.hasUIDataKey() ? b.uIDataKey().value : ""));
    report.AddAnimalRarityAnalytic(AnimalConfig::GetAnimalRarity(*entry));
    report.AddUnlockTypeAnalytic(AnimalConfig::GetUnlockType(*entry));
    report.AddReUnlockBuffAnalytic(b.hasBuffIsSpent());
}

}  // namespace

// Moves the shop to the tab named in a ChangeVendor request. The skin vendor panel acts as the
// shop and holds the state of both tabs; the other tab members just receive the new opening value.
void AddChangeShopVendorReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "ChangeShopVendorReactSystem", s.ui, std::vector<Trigger>{UiMatcher::ChangeVendor.Added()}, nullptr,
        [&s](UiEntities entities) {
            const auto members = Members(s.tabMembers);
            UiEntity shop;
            for (UiEntity m : members)
                if (m.isSkinUiVendor()) {
                    shop = m;
                    break;
                }
            if (shop.null())
                return;
            // The request may sit on the shop panel itself or on another entity; the panel's own
            // request wins. The check after it covers a request that is gone by the time the rule
            // runs.
            UiEntity request = shop.hasChangeVendor() ? shop : entities.front();
            if (!request.hasChangeVendor())
                return;
            const UIVendorShopType v = request.changeVendor().value;
            // Asking for the tab that is already open ends here, so no selection is rewritten and
            // nothing is saved.
            if (shop.uIVendorOpening().value == v)
                return;
            // All members switch before the selected index is read below, so that index is looked
            // up on the new tab.
            for (UiEntity m : members)
                m.ReplaceUIVendorOpening(v);
            // Runs once per save: the flag goes from false to true and is stored. Later switches
            // find it true, and a panel without the component skips the step.
            if (shop.hasUIVendorWasChangedFirstTime() && !shop.uIVendorWasChangedFirstTime().value) {
                shop.ReplaceUIVendorWasChangedFirstTime(true);
                shop.systemTriggerUISaveData(true);
            }
            // Every selection rule runs again for the new tab.
            const int k = SelectedOnTab(shop);
            if (v == UIVendorShopType::Skin)
                shop.ReplaceSkinIndexSelected(k);
            else
                shop.ReplaceAnimalIndexSelected(k);
            // The panel gets the balance that would remain after buying the selected entry. With
            // 500 in the profile and a price of 200 it gets 300; a price above the balance gives a
            // negative number.
            if (GameEntity profile = s.game.userDataEntity(); shop.isBuffBonusChosen() && !profile.null())
                shop.ReplaceUIVendorHardCurrency(HardCurrency(profile) - s.PriceOf(shop, k));
        });
}

// Turns a new selection, or the panel opening, into what the panel shows: its bonus, blocked and
// gift marks, the locked or confirm button, and the preview models. Only the first collected panel
// is handled.
void AddBuffChoseFirstButtonReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "BuffChoseFirstButtonReactSystem", s.ui,
        std::vector<Trigger>{UiMatcher::SkinIndexSelected.Added(), UiMatcher::AnimalIndexSelected.Added(),
                             UiMatcher::VendorUIActivity.Added()},
        [](UiEntity e) { return IsShopKey(e) && VendorPanelOpen(e); },
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            const auto previews = Members(s.previews);
            // The fast offer has its own preview and none of the tab state, so it sets the skin on
            // that preview and leaves before any button logic.
            if (shop.isSkinFastOfferVendor()) {
                for (GameEntity preview : previews)
                    if (preview.isZerirUISkinSpecialOffer())
                        preview.ReplacePlayerSkinNumber(shop.hasSkinIndexSelected() ? shop.skinIndexSelected().value
                                                                                    : 0);
                return;
            }
            const bool skinTab = OnSkinTab(shop);
            const int index = SelectedOnTab(shop);
            // The gift mark belongs to the skin shown, so the animal tab never inherits it.
            if (!skinTab)
                shop.isBuffGift(false);
            // If the index has no button, the marks and both buttons on the panel stay as they
            // were, while the previews below still follow the index.
            if (UiEntity b = ButtonOnTab(s, shop, index); !b.null()) {
                shop.isBuffBonusChosen(b.isBuffButtonBonus());
                shop.isBuffBlockedChosen(Spent(b));
                if (skinTab)
                    shop.isBuffGift(b.isBuffGift());
                // The order of these cases matters. A chosen entry shows neither button, even if
                // it is also spent. Otherwise an entry that is not available or is spent shows the
                // locked button, and what remains can be confirmed.
                if (Chosen(b)) {
                    shop.ReplaceShowLockedButton(false);
                    shop.ReplaceShowConfirmButton(false);
                } else if (!Available(b) || Spent(b)) {
                    shop.ReplaceShowLockedButton(true);
                    shop.ReplaceShowConfirmButton(false);
                    // Adding BuffChangeText starts the rule that works out the remaining rewards.
                    // Only the locked state needs that number.
                    shop.ReplaceBuffChangeText(index);
                } else {
                    shop.ReplaceShowLockedButton(false);
                    shop.ReplaceShowConfirmButton(true);
                }
            }
            for (GameEntity preview : previews) {
                // Special offer previews belong to the fast offer branch above, so tab selections
                // must not change them.
                if (preview.isZerirUISkinSpecialOffer())
                    continue;
                // The marks are tested by exclusion: a preview with neither the skin nor the
                // animal mark is updated on both tabs.
                if (!skinTab && !preview.isSkinZerirUI())
                    preview.ReplaceAnimalUIGOChangeImage(
                        shop.hasAnimalIndexSelected() ? shop.animalIndexSelected().value : 0);
                if (skinTab && !preview.isAnimalForVendorUI())
                    preview.ReplacePlayerSkinNumber(index);
            }
        });
}

// Works out how many rewards are still needed for the selected entry. BuffChangeText serves as a
// signal only: its value is not read, and the index comes from the current selection.
void AddBuffVendorButtonChangeTextReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "BuffVendorButtonChangeTextReactSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffChangeText.Added()}, nullptr,
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            if (OnSkinTab(shop)) {
                const int k = shop.hasSkinIndexSelected() ? shop.skinIndexSelected().value : 0;
                UiEntity b = s.SkinButtonAt(k);
                // The button, its config entry and its count must all exist, or the old number
                // stays. With a reward price of 5 and a count of 2, the panel gets 3.
                if (const NewTexturePoint* entry = s.SkinEntry(k); !b.null() && entry && b.hasSkinRewardCount())
                    shop.ReplaceRemainingRewards(entry->RewardPrice - b.skinRewardCount().value);
                return;
            }
            const int k = shop.hasAnimalIndexSelected() ? shop.animalIndexSelected().value : 0;
            UiEntity b = s.AnimalButtonAt(k);
            // A spent animal needs a single advert to come back, whatever its price, so it shows 1
            // in place of price minus count.
            if (const AnimalPoint* entry = s.AnimalEntry(k); !b.null() && entry && b.hasBuffRewardCount())
                shop.ReplaceRemainingRewards(Spent(b) ? 1 : entry->RewardPrice - b.buffRewardCount().value);
        });
}

// Handles a press on buy for the selected entry. Spent entries and those without the bonus mark go
// through a rewarded advert; the other bonus entries are passed on with their price.
void AddBuffBuyReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "BuffBuyReactSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffBuy.Added()},
        [](UiEntity e) { return e.hasUIVendorOpening(); },
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            const int k = SelectedOnTab(shop);
            UiEntity b = ButtonOnTab(s, shop, k);
            if (b.null())
                return;
            const bool ready = OfferRewardReady(shop);
            // Spent is tested before the bonus mark, so a spent bonus entry is also revived by
            // advert and not bought again. With no reward ready, the press does nothing.
            if (Spent(b)) {
                if (ready) {
                    b.isWaitAdvResult(true);
                    RequestRewardedAdvert(s.analytic, s.adv, Placement(shop));
                }
                return;
            }
            if (!b.isBuffButtonBonus()) {
                // With a reward ready the interactable elements receive false, and the advert
                // result rule gives them true again. With none ready they receive true at once.
                for (UiEntity e : Members(s.interactables))
                    e.ReplaceVendorChangeInteractableButton(!ready);
                if (ready) {
                    // The wait mark is put on the button before the advert is requested, so it is
                    // already in place when a result comes.
                    b.isWaitAdvResult(true);
                    RequestRewardedAdvert(s.analytic, s.adv, Placement(shop));
                } else if (!shop.hasNotAvailableRewardTimer()) {
                    shop.requestStartNotAvailableRewardTimer(true);
                    RequestRewardedAdvert(s.analytic, s.adv, Placement(shop));
                }
                return;
            }
            // Nothing is charged here. The price is attached to the button as a purchase request,
            // and 0 is sent if the index has no config entry.
            b.ReplaceBuyBonusBuff(s.PriceOf(shop, k));
        });
}

// The companion died: it is spent until revived, and "no animal" is chosen meanwhile.
void AddBuffBlockReactSystem(engine::ecs::Feature& list, Shop& s) {
    // The group is built once at registration and captured by the rule. It is narrower than the
    // shared animal group: buttons must also have a name, an availability and a chosen state.
    const UiGroup buttons(s.ui, UiMatcher::AllOf({UiMatcher::AnimalBuffButton, UiMatcher::BuffAvailable,
                                                  UiMatcher::BuffName, UiMatcher::BuffIsChosen}));
    list.Add<Rule<UiEntity>>(
        "BuffBlockReactSystem", s.ui, std::vector<Trigger>{UiMatcher::AnimalBuffBlock.Added()}, nullptr,
        [&s, buttons](UiEntities entities) {
            UiEntity shop = entities.front();
            if (!shop.hasAnimalIndexChosen())
                return;
            // Both entries are looked up before the loop, because the chosen index that identifies
            // the dead animal is reset to 0 inside it.
            const AnimalPoint* none = s.AnimalEntry(0);
            const AnimalPoint* dead = s.AnimalEntry(shop.animalIndexChosen().value);
            // Buttons are matched by data key against the entry's BuffName and not by index, since
            // this group need not have the same positions as the shared one.
            for (UiEntity b : Members(buttons)) {
                const std::string key = b.hasUIDataKey() ? b.uIDataKey().value : "";
                // Confirming entry 0 hands over to BuffConfirmReactSystem, which clears the chosen
                // mark of the previous animal.
                if (none && key == none->BuffName)
                    b.isBuffConfirmed(true);
                if (dead && key == dead->BuffName) {
                    b.ReplaceBuffIsSpent(true);
                    shop.ReplaceBuffChangeText(shop.hasAnimalIndexSelected() ? shop.animalIndexSelected().value : 0);
                    // Resetting the chosen index also moves the selection to entry 0 through
                    // BuffIndexChosenReactSystem.
                    shop.ReplaceAnimalIndexChosen(0);
                    shop.isBuffBlockedChosen(true);
                    shop.systemTriggerUISaveData(true);
                    return;
                }
            }
        });
}

// Credits a watched advert to its button. It only changes the count; the two reward count rules
// react to that change and do the unlocking.
void AddShopVendorCheckAdvResultReactiveSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>("ShopVendorCheckAdvResultReactiveSystem", s.ui,
                             std::vector<Trigger>{UiMatcher::BuffPurchasedForAdv.Added()}, nullptr,
                             [&s](UiEntities entities) {
                                 // Undoes the lock that BuffBuyReactSystem may have put on these
                                 // elements while the advert was pending.
                                 for (UiEntity e : Members(s.interactables))
                                     e.ReplaceVendorChangeInteractableButton(true);
                                 for (UiEntity b : entities) {
                                     const int price = b.hasBuffButtonPrice() ? b.buffButtonPrice().value : 0;
                                     if (b.isSkinBuffButton() && b.hasSkinRewardCount()) {
                                         // One advert revives a spent entry, so the count jumps to
                                         // the full price. An entry still being earned gains one:
                                         // with a price of 5, a count of 2 becomes 3.
                                         if (Spent(b)) {
                                             b.ReplaceBuffIsSpent(false);
                                             b.ReplaceSkinRewardCount(price);
                                         } else {
                                             b.ReplaceSkinRewardCount(b.skinRewardCount().value + 1);
                                         }
                                     } else if (b.isAnimalBuffButton() && b.hasBuffRewardCount()) {
                                         if (Spent(b)) {
                                             // The animal count rule accepts an available animal
                                             // only if its spent value is present and false, so
                                             // this must be cleared for the full count to take
                                             // effect.
                                             b.ReplaceBuffIsSpent(false);
                                             b.ReplaceBuffRewardCount(price);
                                         } else {
                                             b.ReplaceBuffRewardCount(b.buffRewardCount().value + 1);
                                         }
                                     }
                                 }
                             });
}

// Reacts to a changed skin count. Below the price it refreshes the remaining text; at the price it
// unlocks the skin, wears it and updates each open panel.
void AddSkinCheckRewardCountReactiveSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "SkinCheckRewardCountReactiveSystem", s.ui, std::vector<Trigger>{UiMatcher::SkinRewardCount.Added()},
        [](UiEntity e) {
            return e.isSkinBuffButton() && e.hasBuffButtonPrice() &&
                   ((e.hasSkinIsChosen() && e.hasBuffAvailable() && !Available(e)) || (Available(e) && Spent(e)));
        },
        [&s](UiEntities entities) {
            // Both the shop and the fast offer can be in this list. If it is empty and the price
            // is not reached, the loop below has nothing to do.
            std::vector<UiEntity> open;
            for (UiEntity panel : Members(s.shopPanels))
                if (panel.vendorUIActivity().Value)
                    open.push_back(panel);
            for (UiEntity b : entities) {
                const int i = s.SkinIndexOf(b);
                const bool reached = b.skinRewardCount().value >= b.buffButtonPrice().value;
                // A gift that arrives with the shop closed unlocks the skin as the next load would, unworn.
                if (open.empty() && reached) {
                    b.ReplaceBuffAvailable(true);
                    continue;
                }
                for (UiEntity panel : open) {
                    if (!reached) {
                        if (panel.hasSkinIndexSelected())
                            panel.ReplaceBuffChangeText(panel.skinIndexSelected().value);
                        const bool blocked = b.hasSkinIsBlocked() && b.skinIsBlocked().value;
                        // A count below the price stays only on a skin that is blocked and not
                        // chosen. Otherwise it is raised to the price, which triggers this rule
                        // again: with a price of 5 and a count of 2, the second pass sees 5.
                        if (b.skinIsChosen().value || !blocked)
                            b.ReplaceSkinRewardCount(b.buffButtonPrice().value);
                        continue;
                    }
                    b.ReplaceBuffAvailable(true);
                    b.ReplaceSkinIsBlocked(false);
                    // Confirming moves the chosen mark and the stat bonus to this skin in
                    // BuffConfirmReactSystem; the chosen index set below moves the selection and
                    // the hero's look.
                    b.isBuffConfirmed(true);
                    ReportSkinUnlock(s, b, i);
                    // The fast offer has done its work once the skin is unlocked, so a request to
                    // close it goes out as a new input entity.
                    if (panel.isSkinFastOfferVendor())
                        s.input.CreateEntity().isCloseSkinUIVendorPanel(true);
                    panel.ReplaceShowConfirmButton(false);
                    panel.ReplaceShowLockedButton(false);
                    panel.ReplaceSkinIndexChosen(i);
                    if (b.isBuffButtonBonus())
                        panel.ReplaceBuffPurchasedForCurrency(i);
                }
            }
        });
}

// Animal counterpart of the skin count rule. It writes to the first animal shop panel whether or
// not that panel is open, and does nothing if there is none.
void AddShopCheckRewardCountReactiveSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "ShopCheckRewardCountReactiveSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffRewardCount.Added()},
        [](UiEntity e) {
            // Loading the record of an animal once revived is no new revival.
            if ((e.systemTriggerUILoadingDataSuccessful() || e.systemTriggerUILoadingDataFailed()) && Available(e))
                return false;
            // Two cases pass: a locked animal still collecting rewards, and an owned one whose
            // spent value has been set back to false by a revival.
            return e.isAnimalBuffButton() && e.hasBuffButtonPrice() &&
                   ((e.hasBuffIsChosen() && e.hasBuffAvailable() && !Available(e)) ||
                    (Available(e) && e.hasBuffIsSpent() && !e.buffIsSpent().value));
        },
        [&s](UiEntities entities) {
            UiEntity shop = s.AnimalShop();
            if (shop.null())
                return;
            for (UiEntity b : entities) {
                const int i = s.AnimalIndexOf(b);
                if (b.buffRewardCount().value < b.buffButtonPrice().value) {
                    shop.ReplaceBuffChangeText(shop.hasAnimalIndexSelected() ? shop.animalIndexSelected().value : 0);
                    const bool blocked = b.hasBuffIsBlocked() && b.buffIsBlocked().value;
                    // As with skins, only a blocked animal that is not chosen keeps a partial
                    // count; any other is filled to the price and comes back through this rule.
                    if (b.buffIsChosen().value || !blocked)
                        b.ReplaceBuffRewardCount(b.buffButtonPrice().value);
                    continue;
                }
                ReportAnimalUnlock(s, b, i);
                b.ReplaceBuffAvailable(true);
                b.ReplaceBuffIsBlocked(false);
                b.isBuffConfirmed(true);
                shop.ReplaceShowConfirmButton(false);
                shop.ReplaceShowLockedButton(false);
                // This starts BuffIndexChosenReactSystem, which selects the animal that was just
                // unlocked or revived.
                shop.ReplaceAnimalIndexChosen(i);
                if (b.isBuffButtonBonus())
                    shop.ReplaceBuffPurchasedForCurrency(i);
            }
        });
}

// Puts on the entry whose index is in BuffApply. The button's confirm mark and the panel's chosen
// index are set together, since separate rules act on each.
void AddBuffApplyReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>("BuffApplyReactSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffApply.Added()}, nullptr,
                             [&s](UiEntities entities) {
                                 UiEntity shop = entities.front();
                                 if (!shop.hasBuffApply())
                                     return;
                                 const int v = shop.buffApply().value;
                                 if (UiEntity b = ButtonOnTab(s, shop, v); !b.null())
                                     b.isBuffConfirmed(true);
                                 if (OnSkinTab(shop))
                                     shop.ReplaceSkinIndexChosen(v);
                                 else
                                     shop.ReplaceAnimalIndexChosen(v);
                             });
}

// Makes the confirmed button the only chosen one of its kind. Skins and animals are handled apart,
// so wearing a skin leaves the chosen animal alone.
void AddBuffConfirmReactSystem(engine::ecs::Feature& list, Shop& s) {
    const GameGroup heroes(
        s.game, GameMatcher::AllOf({GameMatcher::PlayerView, GameMatcher::Player, GameMatcher::PlayerSkinNumber}));
    list.Add<Rule<UiEntity>>(
        "BuffConfirmReactSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffConfirmed.Added()},
        [](UiEntity e) { return e.isSkinBuffButton() || e.isAnimalBuffButton(); },
        [&s, heroes](UiEntities entities) {
            const auto all = Members(heroes);
            for (UiEntity b : entities) {
                const bool skin = b.isSkinBuffButton();
                // The search stops at the first chosen button because at most one per kind is
                // expected. It may find the confirmed button itself, which is then marked again
                // below.
                for (UiEntity other : Members(skin ? s.skinButtons : s.animalButtons)) {
                    if (!Available(other) || !Chosen(other))
                        continue;
                    other.ReplaceBuffAvailable(true);
                    if (skin)
                        other.ReplaceSkinIsChosen(false);
                    else
                        other.ReplaceBuffIsChosen(false);
                    break;
                }
                if (!skin) {
                    b.ReplaceBuffIsChosen(true);
                    continue;
                }
                b.ReplaceSkinIsChosen(true);
                // Only the worn skin's bonus counts.
                if (all.empty())
                    continue;
                GameEntity hero = all.front();
                // All three bonuses are cleared first because ApplySkinEffect sets just one. Going
                // from an attack skin to a speed skin would otherwise keep both.
                if (hero.hasHealthUp() && hero.healthUp().value > 0)
                    hero.ReplaceHealthUp(0);
                if (hero.hasAttackUp() && hero.attackUp().value > 0)
                    hero.ReplaceAttackUp(0);
                if (hero.hasSpeedUp() && hero.speedUp().value > 0)
                    hero.ReplaceSpeedUp(0);
                if (b.isBuffButtonBonus() && b.hasSkinBuffButtonEffect()) {
                    ApplySkinEffect(hero, b.skinBuffButtonEffect().value, s.skins);
                }
                hero.systemTriggerSaveData(true);
            }
        });
}

// Makes the selection follow the chosen entry, and on the skin tab also dresses the heroes in it.
// Choosing an animal changes no hero here.
void AddBuffIndexChosenReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "BuffIndexChosenReactSystem", s.ui,
        std::vector<Trigger>{UiMatcher::SkinIndexChosen.Added(), UiMatcher::AnimalIndexChosen.Added()},
        [](UiEntity e) { return IsShopKey(e); },
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            if (OnSkinTab(shop)) {
                if (!shop.hasSkinIndexChosen())
                    return;
                const int chosen = shop.skinIndexChosen().value;
                // The selection is written only if it differs, so choosing the entry already
                // selected does not start the selection rules again.
                if (!shop.hasSkinIndexSelected() || shop.skinIndexSelected().value != chosen)
                    shop.ReplaceSkinIndexSelected(chosen);
                for (GameEntity hero : Members(s.heroes))
                    hero.ReplacePlayerSkinNumber(chosen);
                return;
            }
            if (!shop.hasAnimalIndexChosen())
                return;
            const int chosen = shop.animalIndexChosen().value;
            if (!shop.hasAnimalIndexSelected() || shop.animalIndexSelected().value != chosen)
                shop.ReplaceAnimalIndexSelected(chosen);
        });
}

}  // namespace shop
