// The shop's surroundings: the skin trader's padlock, arrow and zone, pressing an entry, paying in gems, the
// bonus of a gem skin, turning the previews, what the open shop hides and the advert-ready mark.
#include <cmath>

#include "core/common/current_game.h"
#include "core/common/entity_position.h"
#include "core/common/set_active.h"
#include "ecs/ecs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/trade/shop/shop_state.h"
#include "services/advertising/rewarded_advert.h"

namespace shop {

// The padlock shows from the lock level up to, but not including, the level that activates the
// trader. With a lock level of 2 and an active level of 4, a hero at 2 or 3 sees it and at 4 it
// goes. It also needs game level 1 or later, a hero below or otherwise off the top level, and the
// first building bought.
void AddSkinVendorShowLockBeforeOpenReactSystem(engine::ecs::Feature& list, Shop& s) {
    const GameGroup points(s.game, GameMatcher::AllOf({GameMatcher::SkinTrader, GameMatcher::PlayerLevelForActive,
                                                       GameMatcher::BuildLevelForLockImage}));
    const GameGroup firstBuildings(
        s.game, GameMatcher::AllOf({GameMatcher::Build, GameMatcher::FirstBuild, GameMatcher::BuildPurchased}));
    list.Add<Rule<GameEntity>>(
        "SkinVendorShowLockBeforeOpenReactSystem", s.game,
        std::vector<Trigger>{GameMatcher::UserDataPlayerLevel.Added(), GameMatcher::UserDataGameLevelNumber.Added(),
                             GameMatcher::BuildPurchase.Added()},
        nullptr, [&s, points, firstBuildings](GameEntities) {
            // With no first building in the group the padlocks keep their last state; with
            // several, the first one decides.
            const auto buildings = Members(firstBuildings);
            if (buildings.empty())
                return;
            // The triggers come from different entities, so the values are read afresh instead of
            // from the entities passed in.
            const int level = HeroLevel(s.game);
            const int top = s.ProfileInt(MaxPlayerLevel);
            const int number = GameLevelNumber(s.game);
            const bool bought = base_buildings::Bought(buildings.front());
            for (GameEntity point : Members(points))
                point.ReplaceSkinTraderLockShow(level >= point.buildLevelForLockImage().value && number >= 1 &&
                                                level != top && point.playerLevelForActive().value > level && bought);
        });
}

// Raises the arrow only for a hero at exactly level 4 in a started game; at 3 or 5 an activated
// trader gets none. SkinUIVendorShowReactSystem lowers it when the player steps into the trader's
// zone.
void AddSkinTraderActivatedAndArrowShowedToItSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<GameEntity>>(
        "SkinTraderActivatedAndArrowShowedToItSystem", s.game, std::vector<Trigger>{GameMatcher::Active.Added()},
        [&s](GameEntity e) {
            return e.isSkinTrader() && base_buildings::Unlocked(e) && HeroLevel(s.game) == 4 && GameStarted(s.game);
        },
        [](GameEntities entities) {
            for (GameEntity trader : entities)
                if (SetActiveOn(trader))
                    trader.isSkinTraderReadyToOpenForArrow(true);
        });
}

// A press on an entry makes it the selected one of every open panel.
void AddSkinShowSelectedImageReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "SkinShowSelectedImageReactSystem", s.ui, std::vector<Trigger>{UiMatcher::SkinSelect.Added()}, nullptr,
        [&s](UiEntities entities) {
            for (UiEntity panel : Members(s.shopPanels)) {
                // Closed panels keep their selection, so a press in one shop does not disturb a
                // hidden one.
                if (!panel.vendorUIActivity().Value)
                    continue;
                for (UiEntity b : entities) {
                    if (!b.hasSkinSelect())
                        continue;
                    const int n = b.skinSelect().value;
                    if (panel.hasSkinIndexSelected() && panel.skinIndexSelected().value == n)
                        return;
                    panel.isBuffBonusChosen(b.isBuffButtonBonus());
                    panel.isBuffBlockedChosen(Spent(b));
                    panel.isBuffGift(b.isBuffGift());
                    panel.ReplaceSkinIndexSelected(n);
                    // Only an entry that is locked or spent needs new text and a price; an owned
                    // one skips this.
                    if ((b.hasBuffAvailable() && !b.buffAvailable().value) || Spent(b)) {
                        panel.ReplaceBuffChangeText(n);
                        const NewTexturePoint* entry = s.SkinEntry(n);
                        // Shows the gems that would be left after buying: 100 gems and a price of
                        // 80 give 20, while 50 gems give -30. Only bonus entries are priced in
                        // gems, so the others leave the figure alone.
                        if (b.isBuffButtonBonus() && entry)
                            panel.ReplaceUIVendorHardCurrency(s.ProfileInt(HardCurrency) - entry->RewardPrice);
                    }
                }
            }
        });
}

void AddAnimalShowSelectedImageReactSystem(engine::ecs::Feature& list, Shop& s) {
    // Works like the skin rule above, but on the single animal shop, and it also marks the buttons
    // themselves.
    list.Add<Rule<UiEntity>>(
        "AnimalShowSelectedImageReactSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffSelect.Added()}, nullptr,
        [&s](UiEntities entities) {
            UiEntity panel = s.AnimalShop();
            if (panel.null() || !VendorPanelOpen(panel))
                return;
            for (UiEntity b : entities) {
                if (!b.hasBuffSelect())
                    continue;
                const int n = b.buffSelect().value;
                // Runs before the check for an unchanged index, so pressing the selected animal
                // again still refreshes the marks. Each button gets true or false, which leaves no
                // old mark behind.
                for (UiEntity other : Members(s.animalButtons))
                    other.ReplaceBuffIsSelected(s.AnimalIndexOf(other) == n);
                if (panel.hasAnimalIndexSelected() && panel.animalIndexSelected().value == n)
                    return;
                panel.isBuffBonusChosen(b.isBuffButtonBonus());
                panel.isBuffBlockedChosen(Spent(b));
                // Both conditions are needed: the animal belongs to the tutorial, and its tutorial
                // has not been finished yet.
                panel.isBuffTutorChosen(b.isBuffForTutor() && True(b.hasBuffTutorUsed(), b.buffTutorUsed().value));
                panel.ReplaceAnimalIndexSelected(n);
                if ((b.hasBuffAvailable() && !b.buffAvailable().value) || Spent(b)) {
                    panel.ReplaceBuffChangeText(n);
                    const AnimalPoint* entry = s.AnimalEntry(n);
                    if (b.isBuffButtonBonus() && entry)
                        panel.ReplaceUIVendorHardCurrency(s.ProfileInt(HardCurrency) - entry->RewardPrice);
                }
            }
        });
}

// Too few gems: nothing is unlocked and nothing is taken.
void AddShopVendorSpendMoneyFromPlayerReactiveSystem(engine::ecs::Feature& list, Shop& s) {
    // Sells an entry by filling its reward count, the same value a load compares with the price.
    // The filter lets through only entries not yet available, so an owned one is not charged
    // again. The price arrives with the request instead of being looked up in the table.
    list.Add<Rule<UiEntity>>(
        "ShopVendorSpendMoneyFromPlayerReactiveSystem", s.ui, std::vector<Trigger>{UiMatcher::BuyBonusBuff.Added()},
        [](UiEntity e) {
            return (e.isSkinBuffButton() || e.isAnimalBuffButton()) && e.hasBuffAvailable() && !e.buffAvailable().value;
        },
        [&s](UiEntities entities) {
            for (UiEntity entry : entities) {
                if (!entry.hasBuyBonusBuff())
                    continue;
                const int price = entry.buyBonusBuff().value;
                if (s.ProfileInt(HardCurrency) < price)
                    continue;
                // Skins and animals keep their counts in different components. A price of 80 sets
                // the count to 80, which meets the unlock condition at once.
                if (entry.isSkinBuffButton())
                    entry.ReplaceSkinRewardCount(price);
                else
                    entry.ReplaceBuffRewardCount(price);
                // The charge is a request with a negative amount, so a price of 80 asks for -80;
                // the profile is not written here.
                s.game.CreateEntity().AddHardCurrencyAmountChangeRequest(-price);
            }
        });
}

// Gives the hero the effect of a skin bought for gems. The component's value is the skin's index
// in the shop, which leads to the button and from there to the effect. An index without a button,
// or a button without an effect, is passed over.
void AddBuffPurchasedForCurrencyReactSystem(engine::ecs::Feature& list, Shop& s) {
    const GameGroup heroes(
        s.game, GameMatcher::AllOf({GameMatcher::PlayerView, GameMatcher::Player, GameMatcher::PlayerSkinNumber}));
    list.Add<Rule<UiEntity>>("BuffPurchasedForCurrencyReactSystem", s.ui,
                             std::vector<Trigger>{UiMatcher::BuffPurchasedForCurrency.Added()}, nullptr,
                             [&s, heroes](UiEntities entities) {
                                 for (UiEntity e : entities) {
                                     if (!e.hasBuffPurchasedForCurrency() || !OnSkinTab(e))
                                         continue;  // an animal bought for gems changes no hero stat
                                     UiEntity b = s.SkinButtonAt(e.buffPurchasedForCurrency().value);
                                     if (b.null() || !b.hasSkinBuffButtonEffect())
                                         continue;
                                     for (GameEntity hero : Members(heroes)) {
                                         ApplySkinEffect(hero, b.skinBuffButtonEffect().value, s.skins);
                                     }
                                 }
                             });
}

// Stepping into the trader's zone opens the skin shop and takes the arrow away, since the player
// has found the trader.
void AddSkinUIVendorShowReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<GameEntity>>(
        "SkinUIVendorShowReactSystem", s.game, std::vector<Trigger>{GameMatcher::PlayerInsideDetectionArea.Added()},
        [](GameEntity e) { return e.isSkinTrader(); },
        [&s](GameEntities entities) {
            for (UiEntity shop : Members(s.skinShops))
                shop.ReplaceVendorUIActivity(true);
            for (GameEntity trader : entities)
                trader.isSkinTraderReadyToOpenForArrow(false);
        });
}

// Copies the stick's horizontal axis to the preview pictures, and so sets off the turning rule
// below, which listens for BuffUIRotationValue. A missing axis counts as 0, which turns nothing.
void AddBuffWriteValueHorizontalReactSystem(engine::ecs::Feature& list, Shop& s) {
    const UiGroup images(s.ui, UiMatcher::BuffRawImage);
    list.Add<Rule<GameEntity>>(
        "BuffWriteValueHorizontalReactSystem", s.game,
        std::vector<Trigger>{GameMatcher::JoystickHorizontalAxis.Added()}, nullptr, [images](GameEntities entities) {
            const float axis =
                entities.front().hasJoystickHorizontalAxis() ? entities.front().joystickHorizontalAxis().value : 0.0f;
            for (UiEntity image : Members(images))
                image.ReplaceBuffUIRotationValue(axis);
        });
}

// While a finger is held on the picture, the stick turns the preview model of the open panel's tab.
void AddBuffZerirUIRotateSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "BuffZerirUIRotateSystem", s.ui, std::vector<Trigger>{UiMatcher::BuffUIRotationValue.Added()},
        [](UiEntity e) { return True(e.hasBuffUIRotated(), e.buffUIRotated().value); },
        [&s](UiEntities entities) {
            const float a = entities.front().buffUIRotationValue().value;
            // The first open panel decides; with none open there is no model to turn.
            UiEntity panel;
            for (UiEntity p : Members(s.shopPanels))
                if (p.vendorUIActivity().Value) {
                    panel = p;
                    break;
                }
            if (panel.null())
                return;
            GameEntity model;
            for (GameEntity preview : Members(s.previews)) {
                // The fast offer turns only its own copy of the hero. Any other panel goes by its
                // tab: the skin tab takes the ordinary hero, another tab takes the animals, and a
                // panel without a tab value matches nothing.
                const bool wanted = panel.isSkinFastOfferVendor()
                                        ? preview.isSkinZerirUI() && preview.isZerirUISkinSpecialOffer()
                                        : (panel.hasUIVendorOpening() &&
                                           (panel.uIVendorOpening().value == UIVendorShopType::Skin
                                                ? preview.isSkinZerirUI() && !preview.isZerirUISkinSpecialOffer()
                                                : preview.isAnimalForVendorUI()));
                if (wanted) {
                    model = preview;
                    break;
                }
            }
            engine::SceneTransform* at = model.null() ? nullptr : TransformOf(model);
            if (at == nullptr)
                return;
            engine::SceneTransform& t = *at;
            // The heading comes from where the model's forward axis points: (1, 0, 0) gives 90
            // degrees. For (-1, 0, 0) atan2 gives -90, and the shift by 360 with fmod brings it to
            // 270, so the heading stays within one turn.
            const engine::Vec3 forward = t.rotation() * engine::Vec3(0, 0, 1);
            float yaw = std::atan2(forward.x, forward.z) * 57.29578f;
            yaw = std::fmod(yaw + 360.0f, 360.0f);
            const float speed = model.hasBuffUIRotationSpeed() ? model.buffUIRotationSpeed().value : 0.0f;
            // The step is stick times speed for each run of the rule: heading 90, stick 0.5 and
            // speed 7 give 86.5. The rotation is rebuilt about the vertical axis alone, so any
            // tilt the model had is lost. Without a speed the heading stays the same.
            t.SetRotation(glm::angleAxis(glm::radians(yaw - a * speed), engine::Vec3(0, 1, 0)));
        });
}

// While the shop is open the settings and shop buttons and the money rows step aside.
void AddTurnOnOffUIElementReactSystem(engine::ecs::Feature& list, Shop& s) {
    // The groups are made once here and copied into the rule, which reads their members anew at
    // each run.
    const UiGroup settings(s.ui, UiMatcher::SettingButton);
    const UiGroup shopButtons(s.ui, UiMatcher::SkinShopButton);
    const UiGroup rows(
        s.ui, UiMatcher::AnyOf({UiMatcher::UIPlayerSilver, UiMatcher::UIPlayerGold, UiMatcher::UIPlayerVillager}));
    list.Add<Rule<UiEntity>>(
        "TurnOnOffUIElementReactSystem", s.ui, std::vector<Trigger>{UiMatcher::VendorUIActivity.Added()},
        [](UiEntity e) { return e.isSkinUiVendor() || e.isSkinFastOfferVendor() || e.isAnimalUiVendor(); },
        [settings, shopButtons, rows](UiEntities entities) {
            for (UiEntity e : entities) {
                const bool open = e.vendorUIActivity().Value;
                // The buttons are switched on their scene objects directly, so one without a
                // rectangle is skipped. The money rows get a SetActive value instead.
                for (const UiGroup* buttons : {&settings, &shopButtons})
                    for (UiEntity b : Members(*buttons))
                        if (b.hasRectTransform() && b.rectTransform().value)
                            b.rectTransform().value->object().SetActive(!open);
                for (UiEntity row : Members(rows))
                    row.ReplaceSetActive(!open);
            }
        });
}

// Writes the same value to the same rows as the rule above for the skin shop and the fast offer,
// so for those panels a change to when the rows show has to be made in both rules.
void AddHideOrShowMoneyGridReactSystem(engine::ecs::Feature& list, Shop& s) {
    const UiGroup rows(
        s.ui, UiMatcher::AnyOf({UiMatcher::UIPlayerSilver, UiMatcher::UIPlayerGold, UiMatcher::UIPlayerVillager}));
    list.Add<Rule<UiEntity>>(
        "HideOrShowMoneyGridReactSystem", s.ui, std::vector<Trigger>{UiMatcher::VendorUIActivity.Added()},
        [](UiEntity e) { return e.isSkinUiVendor() || e.isSkinFastOfferVendor(); },
        [rows](UiEntities entities) {
            for (UiEntity e : entities)
                for (UiEntity row : Members(rows))
                    row.ReplaceSetActive(!e.vendorUIActivity().Value);
        });
}

// Carries a chosen skin to the hero and moves the selection with it. An index corrected after a
// load takes this path too, because SkinBuffButtonCheckSaveReactSystem writes SkinIndexChosen.
void AddSkinIndexChosenReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "SkinIndexChosenReactSystem", s.ui, std::vector<Trigger>{UiMatcher::SkinIndexChosen.Added()},
        [](UiEntity e) { return e.hasUIDataKey() && e.uIDataKey().value == "SkinVendor"; },
        [&s](UiEntities entities) {
            for (UiEntity shop : entities) {
                const int chosen = shop.skinIndexChosen().value;
                shop.ReplaceSkinIndexSelected(chosen);
                for (GameEntity hero : Members(s.heroes))
                    hero.ReplacePlayerSkinNumber(chosen);
            }
        });
}

// The leading :: picks the shared helper, not this function of the same name. The helper reports
// whether an advert is ready, and the mark is set or cleared on each skin shop to match.
void AddAdvRewardAvailableHandler(engine::ecs::Feature& list, Shop& s) {
    ::AddAdvRewardAvailableHandler(list, "AdvRewardAvailableHandler", s.adv, [&s](bool ready) {
        for (UiEntity shop : Members(s.skinShops))
            shop.isRewardReady(ready);
    });
}

}  // namespace shop
