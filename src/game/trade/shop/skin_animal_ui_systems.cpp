#include "game/trade/shop/skin_animal_ui_systems.h"

#include <algorithm>
#include <cctype>

#include "game/trade/common/trade_rule.h"
#include "game/trade/shop/new_skin_config.h"

using engine::ecs::Group;
using engine::ecs::Matcher;
using engine::ecs::Trigger;
using trade::Members;
using trade::Rule;

namespace {

struct SkinVendorShowLockBeforeOpenReactSystem final : Rule<GameEntity> {
    using Rule::Rule;
};
struct SkinTraderActivatedAndArrowShowedToItSystem final : Rule<GameEntity> {
    using Rule::Rule;
};
struct ShopVendorSpendMoneyFromPlayerReactiveSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct SkinUIVendorShowReactSystem final : Rule<GameEntity> {
    using Rule::Rule;
};
struct LoadSystemTriggerSkinVendorReactiveSsytem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct SkinBuffButtonCheckSaveReactSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct ChangeShopVendorReactSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct BuffChoseFirstButtonReactSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct BuffVendorButtonChangeTextReactSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct BuffBuyReactSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct ShopVendorCheckAdvResultReactiveSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct SkinCheckRewardCountReactiveSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct BuffApplyReactSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct BuffConfirmReactSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct BuffIndexChosenReactSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct BuffButtonSaveReactSystem final : Rule<UiEntity> {
    using Rule::Rule;
};
struct AdvRewardAvailableHandler final : Rule<AdvEntity> {
    using Rule::Rule;
};

using GameEntities = Rule<GameEntity>::Entities;
using UiEntities = Rule<UiEntity>::Entities;
using AdvEntities = Rule<AdvEntity>::Entities;

struct Shop {
    Shop(Contexts& c, const NewSkinConfig& cfg)
        : game(c.game),
          ui(c.ui),
          adv(c.adv),
          analytic(c.analytic),
          input(c.input),
          skins(cfg),
          skinButtons(ui.GetGroup(UiMatcher::SkinBuffButton)),
          chosenSkinButtons(ui.GetGroup(
              Matcher::MakeAllOf({UiMatcher::SkinIsChosen, UiMatcher::BuffAvailable, UiMatcher::SkinBuffButton}))),
          shopPanels(ui.GetGroup(
              Matcher(UiMatcher::VendorUIActivity).AnyOf({UiMatcher::SkinUiVendor, UiMatcher::SkinFastOfferVendor}))),
          interactables(ui.GetGroup(UiMatcher::VendorChangeInteractableButton)),
          heroes(game.GetGroup(Matcher::MakeAllOf({GameMatcher::Player, GameMatcher::PlayerSkinNumber}))),
          previews(game.GetGroup(GameMatcher::BuffForVendorUI)),
          tabMembers(ui.GetGroup(Matcher(UiMatcher::UIVendorOpening)
                                     .AnyOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor,
                                             UiMatcher::BuffRawImage, UiMatcher::TapPoint})
                                     .NoneOf({UiMatcher::SkinFastOfferVendor}))),
          lockPoints(game.GetGroup(Matcher::MakeAllOf(
              {GameMatcher::SkinTrader, GameMatcher::PlayerLevelForActive, GameMatcher::BuildLevelForLockImage}))),
          firstBuildings(game.GetGroup(
              Matcher::MakeAllOf({GameMatcher::Build, GameMatcher::FirstBuild, GameMatcher::BuildPurchased}))),
          skinShops(ui.GetGroup(UiMatcher::SkinUiVendor)) {}

    int ProfileInt(int (*read)(GameEntity)) const {
        GameEntity p = game.userDataEntity();
        return p.null() ? 0 : read(p);
    }

    // An entry's index is its button's place among the buttons of its kind, which are made in table order.
    int SkinIndexOf(UiEntity button) const {
        const auto all = Members<UiEntity>(ui, skinButtons);
        auto it = std::find(all.begin(), all.end(), button);
        return it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }
    UiEntity SkinButtonAt(int index) const {
        const auto all = Members<UiEntity>(ui, skinButtons);
        return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : UiEntity();
    }
    const NewTexturePoint* SkinEntry(int index) const {
        return index >= 0 && index < static_cast<int>(skins.OfferPoints.size())
                   ? &skins.OfferPoints[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    UiEntity SkinShop() const {
        const auto all = Members<UiEntity>(ui, skinShops);
        return all.empty() ? UiEntity() : all.front();
    }

    GameContext& game;
    UiContext& ui;
    AdvContext& adv;
    AnalyticContext& analytic;
    InputContext& input;
    const NewSkinConfig& skins;
    Group& skinButtons;
    Group& chosenSkinButtons;
    Group& shopPanels;
    Group& interactables;
    Group& heroes;
    Group& previews;
    Group& tabMembers;
    Group& lockPoints;
    Group& firstBuildings;
    Group& skinShops;
};

int PlayerLevel(GameEntity p) {
    return p.hasUserDataPlayerLevel() ? p.userDataPlayerLevel().value : 0;
}
int MaxPlayerLevel(GameEntity p) {
    return p.hasUserDataMaxPlayerLevelOnGameLevel() ? p.userDataMaxPlayerLevelOnGameLevel().value : 0;
}
int LevelNumber(GameEntity p) {
    return p.hasUserDataGameLevelNumber() ? p.userDataGameLevelNumber().value : 0;
}
int HardCurrency(GameEntity p) {
    return p.hasUserDataHardCurrency() ? p.userDataHardCurrency().value : 0;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool Flag(bool has, bool value) {
    return has && value;
}

bool SkinAvailable(UiEntity b) {
    return Flag(b.hasBuffAvailable(), b.hasBuffAvailable() && b.buffAvailable().value);
}

void RequestAdvert(Shop& s, const std::string& placement) {
    AnalyticEntity info = s.analytic.aDSAnalyticInformationRewardEntity();
    if (!info.null()) {
        info.isADSStartSendAnalyticEvent(true);
        info.ReplaceADSPlacement(placement);
        info.ReplaceADSType("rewarded");
    }
    s.adv.CreateEntity().requestAdvShowRewarded(true);
}

bool OnSkinTab(UiEntity shop) {
    return !shop.hasUIVendorOpening() || shop.uIVendorOpening().value == UIVendorShopType::Skin;
}

void AddSkinRules(engine::ecs::Feature& list, Shop& s) {
    const auto loaded =
        std::vector<Trigger>{UiMatcher::UILoadingDataSuccessful.Added(), UiMatcher::UILoadingDataFailed.Added()};

    // Availability is never saved: it follows the saved count at every load.
    list.Add<LoadSystemTriggerSkinVendorReactiveSsytem>(
        "LoadSystemTriggerSkinVendorReactiveSsytem", s.ui, loaded, [](UiEntity e) { return e.isSkinBuffButton(); },
        [&s](UiEntities entities) {
            for (UiEntity b : entities) {
                if (!b.hasUIDataKey() || !b.hasSkinRewardCount())
                    continue;
                for (const NewTexturePoint& entry : s.skins.OfferPoints)
                    if (entry.BuffName == b.uIDataKey().value)
                        b.ReplaceBuffAvailable(b.skinRewardCount().value >= entry.RewardPrice);
            }
        });

    list.Add<SkinBuffButtonCheckSaveReactSystem>(
        "SkinBuffButtonCheckSaveReactSystem", s.ui, loaded,
        [](UiEntity e) {
            return e.isSkinBuffButton() && Flag(e.hasSkinIsChosen(), e.hasSkinIsChosen() && e.skinIsChosen().value);
        },
        [&s](UiEntities entities) {
            UiEntity shop = s.SkinShop();
            if (shop.null() || !shop.hasSkinIndexChosen())
                return;
            const NewTexturePoint* entry = s.SkinEntry(shop.skinIndexChosen().value);
            UiEntity first = entities.front();
            if (entry && first.hasUIDataKey() && entry->BuffName == first.uIDataKey().value)
                return;
            const auto chosen = Members<UiEntity>(s.ui, s.chosenSkinButtons);
            for (std::size_t i = 0; i < chosen.size(); ++i)
                if (chosen[i].skinIsChosen().value) {
                    shop.ReplaceSkinIndexChosen(static_cast<int>(i));
                    shop.ReplaceSkinIndexSelected(static_cast<int>(i));
                }
        });

    list.Add<ChangeShopVendorReactSystem>(
        "ChangeShopVendorReactSystem", s.ui, std::vector<Trigger>{UiMatcher::ChangeVendor.Added()}, nullptr,
        [&s](UiEntities entities) {
            const auto members = Members<UiEntity>(s.ui, s.tabMembers);
            UiEntity shop;
            for (UiEntity m : members)
                if (m.isSkinUiVendor()) {
                    shop = m;
                    break;
                }
            if (shop.null())
                return;
            for (UiEntity request : entities) {
                if (!request.hasChangeVendor() && !shop.hasChangeVendor())
                    continue;
                const UIVendorShopType v = (shop.hasChangeVendor() ? shop : request).changeVendor().value;
                if (shop.uIVendorOpening().value == v)
                    return;
                for (UiEntity m : members)
                    m.ReplaceUIVendorOpening(v);
                if (shop.hasUIVendorWasChangedFirstTime() && !shop.uIVendorWasChangedFirstTime().value) {
                    shop.ReplaceUIVendorWasChangedFirstTime(true);
                    shop.systemTriggerUISaveData(true);
                }
                // Every selection rule runs again for the new tab.
                if (v == UIVendorShopType::Skin && shop.hasSkinIndexSelected()) {
                    const int k = shop.skinIndexSelected().value;
                    shop.ReplaceSkinIndexSelected(k);
                    GameEntity profile = s.game.userDataEntity();
                    if (shop.isBuffBonusChosen() && !profile.null() && s.SkinEntry(k))
                        shop.ReplaceUIVendorHardCurrency(HardCurrency(profile) - s.SkinEntry(k)->RewardPrice);
                } else if (v == UIVendorShopType::Animal && shop.hasAnimalIndexSelected()) {
                    shop.ReplaceAnimalIndexSelected(shop.animalIndexSelected().value);
                }
                return;
            }
        });

    list.Add<BuffChoseFirstButtonReactSystem>(
        "BuffChoseFirstButtonReactSystem", s.ui,
        std::vector<Trigger>{UiMatcher::SkinIndexSelected.Added(), UiMatcher::AnimalIndexSelected.Added(),
                             UiMatcher::VendorUIActivity.Added()},
        [](UiEntity e) {
            return e.hasUIDataKey() &&
                   (e.uIDataKey().value == "SkinVendor" || e.uIDataKey().value == "SkinFastOfferVendor") &&
                   e.hasVendorUIActivity() && e.vendorUIActivity().Value;
        },
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            const int index = shop.hasSkinIndexSelected() ? shop.skinIndexSelected().value : 0;
            if (shop.isSkinFastOfferVendor()) {
                for (GameEntity preview : Members<GameEntity>(s.game, s.previews))
                    if (preview.isZerirUISkinSpecialOffer())
                        preview.ReplacePlayerSkinNumber(index);
                return;
            }
            if (!OnSkinTab(shop)) {
                // A skin's gift mark must not hide the animals' buy and revive button.
                shop.isBuffGift(false);
                return;
            }
            if (UiEntity b = s.SkinButtonAt(index); !b.null()) {
                shop.isBuffBonusChosen(b.isBuffButtonBonus());
                shop.isBuffBlockedChosen(b.hasBuffIsSpent() && b.buffIsSpent().value);
                // The gift mark belongs to the skin shown, so another tab never inherits it.
                shop.isBuffGift(b.isBuffGift());
                const bool spent = b.hasBuffIsSpent() && b.buffIsSpent().value;
                if (b.hasSkinIsChosen() && b.skinIsChosen().value) {
                    shop.ReplaceShowLockedButton(false);
                    shop.ReplaceShowConfirmButton(false);
                } else if (!SkinAvailable(b) || spent) {
                    shop.ReplaceShowLockedButton(true);
                    shop.ReplaceShowConfirmButton(false);
                    shop.ReplaceBuffChangeText(index);
                } else {
                    shop.ReplaceShowLockedButton(false);
                    shop.ReplaceShowConfirmButton(true);
                }
            }
            for (GameEntity preview : Members<GameEntity>(s.game, s.previews))
                if (!preview.isZerirUISkinSpecialOffer() && !preview.isAnimalForVendorUI())
                    preview.ReplacePlayerSkinNumber(index);
        });

    list.Add<BuffVendorButtonChangeTextReactSystem>(
        "BuffVendorButtonChangeTextReactSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffChangeText.Added()}, nullptr,
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            if (!OnSkinTab(shop) || !shop.hasSkinIndexSelected())
                return;
            UiEntity b = s.SkinButtonAt(shop.skinIndexSelected().value);
            const NewTexturePoint* entry = s.SkinEntry(shop.skinIndexSelected().value);
            if (!b.null() && entry && b.hasSkinRewardCount())
                shop.ReplaceRemainingRewards(entry->RewardPrice - b.skinRewardCount().value);
        });

    list.Add<BuffBuyReactSystem>(
        "BuffBuyReactSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffBuy.Added()},
        [](UiEntity e) { return e.hasUIVendorOpening(); },
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            if (!OnSkinTab(shop))
                return;
            const int k = shop.hasSkinIndexSelected() ? shop.skinIndexSelected().value : 0;
            UiEntity b = s.SkinButtonAt(k);
            if (b.null())
                return;
            const bool ready = shop.hasUIRewardReady() && shop.uIRewardReady().value;
            if (b.hasBuffIsSpent() && b.buffIsSpent().value) {
                if (ready) {
                    b.isWaitAdvResult(true);
                    RequestAdvert(s, "skin_vendor");
                }
                return;
            }
            if (!b.isBuffButtonBonus()) {
                for (UiEntity e : Members<UiEntity>(s.ui, s.interactables))
                    e.ReplaceVendorChangeInteractableButton(!ready);
                if (ready) {
                    b.isWaitAdvResult(true);
                    RequestAdvert(s, "skin_vendor");
                } else if (!shop.hasNotAvailableRewardTimer()) {
                    shop.requestStartNotAvailableRewardTimer(true);
                    RequestAdvert(s, "skin_vendor");
                }
                return;
            }
            if (const NewTexturePoint* entry = s.SkinEntry(k))
                b.ReplaceBuyBonusBuff(entry->RewardPrice);
        });
}

void AddSkinGrant(engine::ecs::Feature& list, Shop& s) {
    list.Add<ShopVendorCheckAdvResultReactiveSystem>(
        "ShopVendorCheckAdvResultReactiveSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffPurchasedForAdv.Added()},
        nullptr, [&s](UiEntities entities) {
            for (UiEntity e : Members<UiEntity>(s.ui, s.interactables))
                e.ReplaceVendorChangeInteractableButton(true);
            for (UiEntity b : entities) {
                if (!b.isSkinBuffButton() || !b.hasSkinRewardCount())
                    continue;
                if (b.hasBuffIsSpent() && b.buffIsSpent().value) {
                    b.ReplaceBuffIsSpent(false);
                    b.ReplaceSkinRewardCount(b.hasBuffButtonPrice() ? b.buffButtonPrice().value : 0);
                } else {
                    b.ReplaceSkinRewardCount(b.skinRewardCount().value + 1);
                }
            }
        });

    list.Add<SkinCheckRewardCountReactiveSystem>(
        "SkinCheckRewardCountReactiveSystem", s.ui, std::vector<Trigger>{UiMatcher::SkinRewardCount.Added()},
        [](UiEntity e) {
            const bool available = SkinAvailable(e);
            return e.isSkinBuffButton() && e.hasBuffButtonPrice() &&
                   ((e.hasSkinIsChosen() && e.hasBuffAvailable() && !available) ||
                    (available && e.hasBuffIsSpent() && e.buffIsSpent().value));
        },
        [&s](UiEntities entities) {
            std::vector<UiEntity> open;
            for (UiEntity panel : Members<UiEntity>(s.ui, s.shopPanels))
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
                        const bool chosen = b.skinIsChosen().value;
                        const bool blocked = b.hasSkinIsBlocked() && b.skinIsBlocked().value;
                        if (chosen || !blocked)
                            b.ReplaceSkinRewardCount(b.buffButtonPrice().value);
                        continue;
                    }
                    b.ReplaceBuffAvailable(true);
                    b.ReplaceSkinIsBlocked(false);
                    b.isBuffConfirmed(true);
                    if (const NewTexturePoint* entry = s.SkinEntry(i)) {
                        AnalyticEntity report = s.analytic.CreateEntity();
                        report.isSkinUnlockAnalyticEvent(true);
                        report.AddSkinTypeAnalytic("hero");
                        report.AddSkiNnameAnalytic("skin_" + Lower(b.hasUIDataKey() ? b.uIDataKey().value : ""));
                        report.AddSkinRarityAnalytic(NewSkinConfig::GetSkinRarity(*entry));
                        report.AddUnlockTypeAnalytic(NewSkinConfig::GetUnlockType(*entry));
                        report.AddReUnlockBuffAnalytic(b.hasBuffIsSpent());
                    }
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

void AddSkinChoice(engine::ecs::Feature& list, Shop& s) {
    list.Add<BuffApplyReactSystem>("BuffApplyReactSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffApply.Added()},
                                   nullptr, [&s](UiEntities entities) {
                                       UiEntity shop = entities.front();
                                       if (!OnSkinTab(shop) || !shop.hasBuffApply())
                                           return;
                                       const int v = shop.buffApply().value;
                                       if (UiEntity b = s.SkinButtonAt(v); !b.null())
                                           b.isBuffConfirmed(true);
                                       shop.ReplaceSkinIndexChosen(v);
                                   });

    list.Add<BuffConfirmReactSystem>(
        "BuffConfirmReactSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffConfirmed.Added()},
        [](UiEntity e) { return e.isSkinBuffButton(); },
        [&s](UiEntities entities) {
            const auto heroes = Members<GameEntity>(s.game, s.heroes);
            for (UiEntity b : entities) {
                for (UiEntity other : Members<UiEntity>(s.ui, s.skinButtons)) {
                    if (!SkinAvailable(other) || !other.hasSkinIsChosen() || !other.skinIsChosen().value)
                        continue;
                    other.ReplaceBuffAvailable(true);
                    other.ReplaceSkinIsChosen(false);
                    break;
                }
                b.ReplaceSkinIsChosen(true);
                // Only the worn skin's bonus counts.
                for (GameEntity hero : heroes) {
                    if (hero.hasHealthUp() && hero.healthUp().value > 0)
                        hero.ReplaceHealthUp(0);
                    if (hero.hasAttackUp() && hero.attackUp().value > 0)
                        hero.ReplaceAttackUp(0);
                    if (hero.hasSpeedUp() && hero.speedUp().value > 0)
                        hero.ReplaceSpeedUp(0);
                    if (b.isBuffButtonBonus() && b.hasSkinBuffButtonEffect()) {
                        switch (b.skinBuffButtonEffect().value) {
                            case SkinBuffButtonEffectType::Attack:
                                hero.ReplaceAttackUp(s.skins.Attack);
                                break;
                            case SkinBuffButtonEffectType::Health:
                                hero.ReplaceHealthUp(s.skins.Health);
                                break;
                            case SkinBuffButtonEffectType::Speed:
                                hero.ReplaceSpeedUp(s.skins.Speed);
                                break;
                            case SkinBuffButtonEffectType::NoEffect:
                                break;
                        }
                    }
                    hero.systemTriggerSaveData(true);
                    break;
                }
            }
        });

    list.Add<BuffIndexChosenReactSystem>(
        "BuffIndexChosenReactSystem", s.ui, std::vector<Trigger>{UiMatcher::SkinIndexChosen.Added()},
        [](UiEntity e) {
            return e.hasUIDataKey() &&
                   (e.uIDataKey().value == "SkinVendor" || e.uIDataKey().value == "SkinFastOfferVendor");
        },
        [&s](UiEntities entities) {
            UiEntity shop = entities.front();
            if (!OnSkinTab(shop) || !shop.hasSkinIndexChosen())
                return;
            const int chosen = shop.skinIndexChosen().value;
            if (!shop.hasSkinIndexSelected() || shop.skinIndexSelected().value != chosen)
                shop.ReplaceSkinIndexSelected(chosen);
            for (GameEntity hero : Members<GameEntity>(s.game, s.heroes))
                hero.ReplacePlayerSkinNumber(chosen);
        });

    list.Add<BuffButtonSaveReactSystem>(
        "BuffButtonSaveReactSystem", s.ui,
        std::vector<Trigger>{
            UiMatcher::SkinRewardCount.Added(), UiMatcher::SkinIsChosen.Added(), UiMatcher::BuffRewardCount.Added(),
            UiMatcher::BuffIsChosen.Added(), UiMatcher::BuffAvailable.Added(), UiMatcher::BuffIsSpent.Added(),
            UiMatcher::BuffIsBlocked.Added(), UiMatcher::SkinIsBlocked.Added(), UiMatcher::BuffTutorUsed.Added()},
        [](UiEntity e) { return e.isSkinBuffButton() || e.isAnimalBuffButton(); },
        [](UiEntities entities) {
            for (UiEntity b : entities)
                b.systemTriggerUISaveData(true);
        });
}

void AddRules(engine::ecs::Feature& list, Shop& s) {
    list.Add<SkinVendorShowLockBeforeOpenReactSystem>(
        "SkinVendorShowLockBeforeOpenReactSystem", s.game,
        std::vector<Trigger>{GameMatcher::UserDataPlayerLevel.Added(), GameMatcher::UserDataGameLevelNumber.Added(),
                             GameMatcher::BuildPurchase.Added()},
        nullptr, [&s](GameEntities) {
            const auto buildings = Members<GameEntity>(s.game, s.firstBuildings);
            if (buildings.empty())
                return;
            const int level = s.ProfileInt(PlayerLevel);
            const int top = s.ProfileInt(MaxPlayerLevel);
            const int number = s.ProfileInt(LevelNumber);
            const bool bought = buildings.front().buildPurchased().value;
            for (GameEntity point : Members<GameEntity>(s.game, s.lockPoints))
                point.ReplaceSkinTraderLockShow(level >= point.buildLevelForLockImage().value && number >= 1 &&
                                                level != top && point.playerLevelForActive().value > level && bought);
        });

    list.Add<SkinTraderActivatedAndArrowShowedToItSystem>(
        "SkinTraderActivatedAndArrowShowedToItSystem", s.game, std::vector<Trigger>{GameMatcher::Active.Added()},
        [&s](GameEntity e) {
            GameEntity current = s.game.currentGameEntity();
            return e.isSkinTrader() && e.hasActive() && e.active().value && s.ProfileInt(PlayerLevel) == 4 &&
                   !current.null() && current.isGameStarted();
        },
        [](GameEntities entities) {
            for (GameEntity trader : entities)
                if (trader.hasSetActive() && trader.setActive().value)
                    trader.isSkinTraderReadyToOpenForArrow(true);
        });

    list.Add<ShopVendorSpendMoneyFromPlayerReactiveSystem>(
        "ShopVendorSpendMoneyFromPlayerReactiveSystem", s.ui, std::vector<Trigger>{UiMatcher::BuyBonusBuff.Added()},
        [](UiEntity e) {
            return (e.isSkinBuffButton() || e.isAnimalBuffButton()) && e.hasBuffAvailable() && !e.buffAvailable().value;
        },
        [&s](UiEntities entities) {
            for (UiEntity entry : entities) {
                if (!entry.hasBuyBonusBuff())
                    continue;
                const int price = entry.buyBonusBuff().value;
                // Too few gems: nothing is unlocked and nothing is taken.
                if (s.ProfileInt(HardCurrency) < price)
                    continue;
                if (entry.isSkinBuffButton())
                    entry.ReplaceSkinRewardCount(price);
                else
                    entry.ReplaceBuffRewardCount(price);
                s.game.CreateEntity().AddHardCurrencyAmountChangeRequest(-price);
            }
        });
}

void AddOpening(engine::ecs::Feature& list, Shop& s) {
    list.Add<SkinUIVendorShowReactSystem>(
        "SkinUIVendorShowReactSystem", s.game, std::vector<Trigger>{GameMatcher::PlayerInsideDetectionArea.Added()},
        [](GameEntity e) { return e.isSkinTrader(); },
        [&s](GameEntities entities) {
            for (UiEntity shop : Members<UiEntity>(s.ui, s.skinShops))
                shop.ReplaceVendorUIActivity(true);
            for (GameEntity trader : entities)
                trader.isSkinTraderReadyToOpenForArrow(false);
        });
}

void AddAdvertReady(engine::ecs::Feature& list, Shop& s, AdvContext& adv) {
    list.Add<AdvRewardAvailableHandler>(
        "AdvRewardAvailableHandler", adv, std::vector<Trigger>{AdvMatcher::AdvState.Added()},
        [](AdvEntity e) { return e.isAdvRewarded() && e.hasAdvState(); },
        [&s](AdvEntities entities) {
            for (AdvEntity advert : entities) {
                const bool ready = advert.advState().value == AdvState::Ready;
                for (UiEntity shop : Members<UiEntity>(s.ui, s.skinShops))
                    shop.isRewardReady(ready);
            }
        });
}

}  // namespace

SkinAnimalUISystem::SkinAnimalUISystem(Contexts& contexts, const NewSkinConfig& skins) {
    auto state = std::make_shared<Shop>(contexts, skins);
    state_ = state;
    // The animal tab and the periphery that draws the previews join as their parts land.
    AddSkinRules(*this, *state);                  // 1, 4, 12, 13, 14
    AddRules(*this, *state);                      // 2, 3, 16
    AddSkinGrant(*this, *state);                  // 17, 18
    AddOpening(*this, *state);                    // 21
    AddSkinChoice(*this, *state);                 // 24 to 27
    AddAdvertReady(*this, *state, contexts.adv);  // 37
}
