/*
 * Runs the vendor panel as a list of reactive rules that hand work to each other through
 * components and request flags. A finished load creates the button entities and leads to a draw of
 * buff names, which then fill the buttons. Writing a button's level sets its price; a tap pays
 * gold in, and a full payment requests a level-up, which raises the level, updates the table and
 * creates a request for the hero. The rules share one Panel by reference, kept alive by the
 * constructor. Rerolls, the reset after a victory and the import of older records feed the same
 * components.
 */
#include "game/trade/panel/vendor_ui_systems.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>

#include "core/common/current_game.h"
#include "core/tools/game_tools_collections.h"
#include "ecs/ecs.h"
#include "ecs/generated/types_json.h"
#include "engine/ecs/rule.h"
#include "engine/scene/scene_object.h"
#include "engine/time/random.h"
#include "engine/ui/ui_rect.h"
#include "game/trade/panel/ui_buffs_info.h"
#include "game/trade/panel/vendor_buff_button_view.h"
#include "game/trade/panel/vendor_payment.h"
#include "game/trade/trader/vendor_config.h"
#include "services/advertising/rewarded_advert.h"

using engine::ecs::Matcher;
using engine::ecs::Rule;
using engine::ecs::Trigger;

// The throwing form is for names that should be valid. Names from saved data can be damaged, so
// code reading those uses TryParseButtonType or catches the exception.
ButtonType ParseButtonType(std::string_view name) {
    if (auto kind = TryParseButtonType(name))
        return *kind;
    throw std::invalid_argument("no buff kind is named \"" + std::string(name) + "\"");
}

std::optional<ButtonType> TryParseButtonType(std::string_view name) {
    ButtonType kind{};
    if (ecs::EnumFromName(name, kind))
        return kind;
    return std::nullopt;
}

std::string ButtonTypeName(ButtonType kind) {
    // These names are stored in the drawn lists and serve as data keys, so a renamed kind no
    // longer matches what was saved under its old name. A value without a name becomes its number
    // as text: 42 gives "42".
    const std::string name = ecs::EnumName(kind);
    return name.empty() ? std::to_string(static_cast<int>(kind)) : name;
}

namespace {

constexpr int kMinLimitForRest = 3;  // from this level row on, the draw takes the kinds still on sale

// The rules capture this by reference in their lambdas. It holds references itself, to the
// contexts, the config and the random source, so those must outlive the rules too.
struct Panel {
    Panel(Contexts& c, const VendorConfig& cfg, engine::Random& rnd)
        : game(c.game),
          ui(c.ui),
          state(c.state),
          adv(c.adv),
          analytic(c.analytic),
          config(cfg),
          random(rnd),
          buttons(ui, UiMatcher::UIVendorButton),
          panels(ui, UiMatcher::UiEnumAlreadyGenerated),
          tables(ui, UiMatcher::UiBuffsInfo),
          frames(ui, UiMatcher::VendorUI),
          traders(game, GameMatcher::AllOf({GameMatcher::Trader, GameMatcher::TraderActive})),
          flags(game, GameMatcher::AllOf({GameMatcher::WinnerFlag, GameMatcher::AvailableWinnerFlag})),
          villagers(game, GameMatcher::Villager),
          syncRequests(ui, UiMatcher::SynchronizeVendorDataRequest) {}

    GameEntity Profile() const { return game.userDataEntity(); }
    // A missing profile or level reads as row 0, the same value that ChoseButtonReactSystem takes
    // for the tutorial.
    int LevelRow() const {
        GameEntity p = Profile();
        return !p.null() && p.hasUserDataGameLevel() ? p.userDataGameLevel().value : 0;
    }
    bool Loop() const {
        GameEntity p = Profile();
        return !p.null() && p.hasUserDataGameLoop() && p.userDataGameLoop().value;
    }
    // An unknown level type counts as Main, so the main list is then drawn and shown.
    LevelType Type() const { return LevelTypeOf(game).value_or(LevelType::Main); }
    // Takes the first panel found; callers test the result for null before using it.
    UiEntity PanelEntity() const { return FirstMember(panels); }
    UiEntity Table() const { return FirstMember(tables); }

    // Members are initialised in the order of their declaration, and the groups below are built
    // from game and ui, so these two must stay above them.
    GameContext& game;
    UiContext& ui;
    StateContext& state;
    AdvContext& adv;
    AnalyticContext& analytic;
    const VendorConfig& config;
    engine::Random& random;
    UiGroup buttons;
    UiGroup panels;
    UiGroup tables;
    UiGroup frames;
    GameGroup traders;
    GameGroup flags;
    GameGroup villagers;
    UiGroup syncRequests;
};

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// --- The buttons and the draw -----------------------------------------------------------------------------------

void ButtonInit(Panel& p, UiEntity button, ButtonType kind) {
    // Fills a button from two places: level and paid gold come from the table's level map, name,
    // icon and top level from the table's row for the kind. The writes also set other rules going:
    // the level brings the price, and the paid gold lets a payment that was already full complete.
    const int row = p.LevelRow();
    button.ReplaceUIDataKey(ButtonTypeName(kind));
    UiEntity table = p.Table();
    button.ReplaceUIVendorButtonMaxLevel(false);
    std::pair<int, int> entry{0, 0};
    bool known = false;
    if (!table.null() && table.hasUiBuffElements()) {
        const auto& levels = table.uiBuffElements().value;
        if (auto it = levels.find(kind); it != levels.end()) {
            entry = it->second;
            known = true;
        }
    }
    if (!table.null() && table.hasUiBuffElement())
        for (UiBuffElement* element : UiBuffsInfo::Rows(table))
            if (element->elementType == kind) {
                button.ReplaceUiBuffMaxLevel(element->elementMaxLevel);
                button.ReplaceUiBuffIcon(element->elementSprite);
                button.ReplaceUiBuffName(element->elementName);
                // A kind at its top level counts as purchased, which makes PayInto refuse further
                // gold. With a top level of 5, a saved level of 5 sets this and 4 does not.
                const bool top = entry.first >= element->elementMaxLevel;
                button.ReplaceUIVendorButtonMaxLevel(top);
                button.ReplaceUiBuffPurchased(top);
            }
    // A kind with no saved entry starts at level 0 with nothing paid.
    button.ReplaceUiBuffLevel(known ? entry.first : 0);
    button.ReplaceUiBuffCurrentCurrency(known ? entry.second : 0);
    // A kind without a row in the table has skipped the loop above. The component must exist all
    // the same, because ShowRemainingButtonReactiveSystem passes over buttons that lack it.
    if (!button.hasUiBuffPurchased())
        button.ReplaceUiBuffPurchased(false);
    // Row 0 offers no advert button; it appears from row 1 on.
    button.ReplaceShowVendorRewardButton(row > 0);
    button.ReplaceUIVendorButtonMaxLevel(false);
    button.ReplacePushTextActivate(false);
}

// The tutorial level shows the magnet first and the speed after it. A later slot takes the next drawn kind that
// neither of them is, since two buttons of one kind would each sell the same level; none left leaves it empty.
std::optional<ButtonType> TutorialSlotKind(std::size_t slot, const std::vector<std::string>& offered) {
    if (slot == 0)
        return ButtonType::Magnet;
    if (slot == 1)
        return ButtonType::Speed;
    // What is left for the third slot and later ones: names that can be read, without Magnet and
    // Speed and without repeats, in the order they were drawn.
    std::vector<ButtonType> rest;
    for (const std::string& name : offered) {
        const std::optional<ButtonType> kind = TryParseButtonType(name);
        if (kind && *kind != ButtonType::Magnet && *kind != ButtonType::Speed &&
            std::find(rest.begin(), rest.end(), *kind) == rest.end())
            rest.push_back(*kind);
    }
    // Slots 0 and 1 have returned above, so the unsigned subtraction cannot wrap. With Speed,
    // Elytra and Magnet offered, the rest holds just Elytra: slot 2 gets it, while slot 3 looks
    // for index 1 and stays empty.
    if (slot - 2 < rest.size())
        return rest[slot - 2];
    return std::nullopt;
}

std::vector<std::string> Pick(Panel& p, const std::vector<std::string>& priority, std::vector<std::string> candidates,
                              int count) {
    // The priority names are kinds with gold already paid in, and a new draw keeps them while they
    // fit. With 1 such name and a count of 3, it stays and 2 more are drawn from the candidates.
    const int given = static_cast<int>(priority.size());
    if (given > 0 && given < count) {
        std::vector<std::string> rest;
        // Priority names are taken out of the candidates, or one kind could fill two slots.
        for (const std::string& name : candidates)
            if (!Has(priority, name) && !Has(rest, name))
                rest.push_back(name);
        std::vector<std::string> result = priority;
        for (std::string& name : GameTools::GetRandomElements(rest, count - given, p.random))
            result.push_back(std::move(name));
        // A random choice of nothing from an empty rest still yields nothing.
        return result;
    }
    if (given == 0 && count > 0) {
        // A name listed twice (a damaged save, a kind configured twice) is still one kind on the panel.
        std::vector<std::string> distinct;
        for (std::string& name : candidates)
            if (!Has(distinct, name))
                distinct.push_back(std::move(name));
        return GameTools::GetRandomElements(distinct, count, p.random);
    }
    // With as many paid-in kinds as places, or more, the draw is made among them alone and the
    // candidates go unused.
    if (given >= count && given > 0)
        return GameTools::GetRandomElements(priority, count, p.random);
    // Reached without priority names when the count is 0, as happens when the profile's list is
    // empty.
    return {};
}

void AddButtonsAndDraw(engine::ecs::Feature& list, Panel& p) {
    UiContext& ui = p.ui;
    // A failed load counts like a successful one: with nothing saved, the panel still has to get
    // its buttons and a first draw.
    const auto loaded =
        std::vector<Trigger>{UiMatcher::UILoadingDataFailed.Added(), UiMatcher::UILoadingDataSuccessful.Added()};
    // Other entities load data too, the import records among them, so the rules tied to a load
    // accept only the key that VendorPanelView::Init writes.
    auto isPanelRecord = [](UiEntity e) { return e.hasUIDataKey() && e.uIDataKey().value == "VendorPanel"; };

    list.Add<Rule<UiEntity>>("VendorEnumGenerate", ui, loaded, isPanelRecord, [&p](UiEntities entities) {
        for (UiEntity panel : entities) {
            if (panel.hasRectTransform() && panel.rectTransform().value) {
                engine::SceneObject& object = panel.rectTransform().value->object();
                // A direct child of the panel gives at most one button, and a child without the
                // view is passed over.
                for (int i = 0; i < object.transform().childCount(); ++i) {
                    auto* view =
                        object.transform().child(i).object().GetBehaviourInChildren<VendorBuffButtonView>(true);
                    if (!view)
                        continue;
                    UiEntity button = p.ui.CreateEntity();
                    view->Init(button);
                    // Marked after Init, so an entity entering the button group already has its
                    // view attached.
                    button.isUIVendorButton(true);
                }
            }
            // Raised whether or not buttons were found; the stored lists are checked in either
            // case.
            panel.isCheckEnumArray(true);
        }
    });

    list.Add<Rule<UiEntity>>(
        "CheckEnumArrayReactSystem", ui, std::vector<Trigger>{UiMatcher::CheckEnumArray.Added()}, nullptr,
        [&p](UiEntities entities) {
            // Handles the first entity of the batch. The main and the bonus list are checked
            // separately: an empty one is drawn whatever the level type, while a filled one goes
            // onto the buttons only when it belongs to the current type.
            UiEntity panel = entities.front();
            if (!panel.hasUiEnumAlreadyGenerated() || panel.uiEnumAlreadyGenerated().value.empty())
                panel.requestGenerateEnumArray(true);
            else if (p.Type() == LevelType::Main)
                panel.requestChoseButtons(true);
            if (!panel.hasUiBonusEnumAlreadyGenerated() || panel.uiBonusEnumAlreadyGenerated().value.empty())
                panel.requestGenerateBonusEnumArray(true);
            else if (p.Type() == LevelType::Bonus)
                panel.requestChoseBonusButtons(true);
        });

    list.Add<Rule<UiEntity>>("GenerateButtonsReactSystem", ui,
                             std::vector<Trigger>{UiMatcher::GenerateEnumArray.Added()}, nullptr,
                             [&p](UiEntities entities) {
                                 // Draws the kinds on offer and stores their names in the panel;
                                 // putting them on the buttons is a separate request.
                                 const int row = p.LevelRow();
                                 const auto buttons = Members(p.buttons);
                                 const int slots = static_cast<int>(buttons.size());
                                 // Two buttons can show one kind (the tutorial's fixed slots do); its paid-in gold puts
                                 // it first once, or the new list would offer it twice.
                                 std::vector<std::string> priority;
                                 for (UiEntity b : buttons)
                                     if (b.hasUiBuffCurrentCurrency() && b.uiBuffCurrentCurrency().value > 0 &&
                                         b.hasEnumButton() && !Has(priority, ButtonTypeName(b.enumButton().value)))
                                         priority.push_back(ButtonTypeName(b.enumButton().value));
                                 std::vector<std::string> unlocked;
                                 for (UiEntity panel : entities) {
                                     std::vector<std::string> candidates;
                                     int count = slots;
                                     // Below row 3 the candidates come from the config: on row 1
                                     // these are the offers that unlock at level 2 or lower. From
                                     // row 3 on, or in a loop, they come from the profile's list,
                                     // which loses a kind when it reaches its top level.
                                     if (row >= kMinLimitForRest || p.Loop()) {
                                         GameEntity profile = p.Profile();
                                         if (!profile.null() && profile.hasVendorEnumList())
                                             candidates = profile.vendorEnumList().value;
                                         // A short list lowers the count: 3 slots and 2 names give
                                         // 2, and ChoseButtonReactSystem then hides the third
                                         // button.
                                         count = std::min(slots, static_cast<int>(candidates.size()));
                                     } else {
                                         for (const BuffElementOffer& offer : p.config.BuffElementOffers)
                                             if (offer.BuffElementUnlockLevel <= row + 1)
                                                 unlocked.push_back(ButtonTypeName(offer.BuffElementType));
                                         candidates = unlocked;
                                     }
                                     panel.ReplaceUiEnumAlreadyGenerated(Pick(p, priority, candidates, count));
                                     // On a bonus level the new main list is stored but not put on
                                     // the buttons.
                                     if (p.Type() == LevelType::Main)
                                         panel.requestChoseButtons(true);
                                     // Once saved, the list is found filled at the next start,
                                     // which then offers the same kinds instead of drawing again.
                                     panel.systemTriggerUISaveData(true);
                                 }
                             });

    list.Add<Rule<UiEntity>>("VendorEnumCheckingValiditySystem", ui, loaded, isPanelRecord, [&p](UiEntities entities) {
        // The stored list is compared with the config because a saved name may belong to a kind
        // that is no longer on offer.
        std::vector<std::string> configured;
        for (const BuffElementOffer& offer : p.config.BuffElementOffers)
            configured.push_back(ButtonTypeName(offer.BuffElementType));
        for (UiEntity panel : entities) {
            if (!panel.hasUiEnumAlreadyGenerated())
                continue;
            for (const std::string& name : panel.uiEnumAlreadyGenerated().value) {
                if (Has(configured, name))
                    continue;
                GameEntity profile = p.Profile();
                if (!profile.null() && profile.hasVendorEnumList()) {
                    // The name has to leave the profile's list as well: from row 3 on the draw
                    // takes its candidates there and could pick it again. The list is written and
                    // saved only when the name was in it.
                    auto names = profile.vendorEnumList().value;
                    if (auto it = std::find(names.begin(), names.end(), name); it != names.end()) {
                        names.erase(it);
                        profile.ReplaceVendorEnumList(names);
                        profile.systemTriggerSaveData(true);
                    }
                }
                panel.requestGenerateEnumArray(true);
            }
        }
    });

    list.Add<Rule<UiEntity>>("ChoseButtonReactSystem", ui, std::vector<Trigger>{UiMatcher::ChoseButtons.Added()},
                             nullptr, [&p](UiEntities) {
                                 const bool tutorial = p.LevelRow() == 0;
                                 for (UiEntity panel : Members(p.panels)) {
                                     // A copy, so the names stay the same while the loop writes to
                                     // the panel and its buttons.
                                     const std::vector<std::string> offered = panel.uiEnumAlreadyGenerated().value;
                                     const auto buttons = Members(p.buttons);
                                     for (std::size_t i = 0; i < buttons.size(); ++i) {
                                         UiEntity button = buttons[i];
                                         // A slot past the offered list has no kind to show, on every level.
                                         if (i >= offered.size()) {
                                             button.ReplaceUiBuffButtonSetActive(false);
                                             continue;
                                         }
                                         // A stored name that is no buff kind (a damaged record) would stop every
                                         // start; its slot stays hidden and a new list is drawn.
                                         const std::optional<ButtonType> parsed = TryParseButtonType(offered[i]);
                                         if (!parsed) {
                                             button.ReplaceUiBuffButtonSetActive(false);
                                             panel.requestGenerateEnumArray(true);
                                             continue;
                                         }
                                         ButtonType kind = *parsed;
                                         // The fixed order needs at least three offered names;
                                         // with one or two, the tutorial shows the list as it was
                                         // drawn.
                                         if (tutorial && offered.size() >= 3) {
                                             const std::optional<ButtonType> fixed = TutorialSlotKind(i, offered);
                                             if (!fixed) {
                                                 button.ReplaceUiBuffButtonSetActive(false);
                                                 continue;
                                             }
                                             kind = *fixed;
                                         }
                                         // The price rule skips entities without a kind, so this
                                         // must be set by the time it handles the level that
                                         // ButtonInit writes.
                                         button.ReplaceEnumButton(kind);
                                         button.ReplaceUiBuffButtonSetActive(true);
                                         ButtonInit(p, button, kind);
                                     }
                                 }
                             });
}

// --- Prices, payment and levels ---------------------------------------------------------------------------------

void TableEntry(Panel& p, ButtonType kind, std::pair<int, int> entry) {
    vendor_payment::WriteEntry(p.Table(), kind, entry);
}

// A kind the table lacks reads as level 0 with nothing paid, just like a stored entry of zeros;
// ask TableHolds where the difference matters.
std::pair<int, int> TableLevel(Panel& p, ButtonType kind) {
    return vendor_payment::Entry(p.Table(), kind).value_or(std::pair<int, int>{0, 0});
}

bool TableHolds(Panel& p, ButtonType kind) {
    return vendor_payment::Entry(p.Table(), kind).has_value();
}

void AddPrice(engine::ecs::Feature& list, Panel& p) {
    // The price follows the level, so filling a button and raising its level both refresh it.
    // NextLevelPrice is given the level already reached. A kind with no offer in the config keeps
    // whatever price the button had.
    list.Add<Rule<UiEntity>>(
        "ChangeBuffPriceReactSystem", p.ui, std::vector<Trigger>{UiMatcher::UiBuffLevel.Added()},
        [](UiEntity e) { return e.hasEnumButton() && e.hasUiBuffLevel(); },
        [&p](UiEntities entities) {
            for (UiEntity e : entities)
                if (p.config.FindOffer(e.enumButton().value))
                    e.ReplaceUiPriceBuff(p.config.NextLevelPrice(e.enumButton().value, e.uiBuffLevel().value));
        });
}

void AddOpening(engine::ecs::Feature& list, Panel& p) {
    list.Add<Rule<GameEntity>>(
        "VendorUIShowReactiveSystem", p.game, std::vector<Trigger>{GameMatcher::PlayerInsideVendorActivateZone.Added()},
        [](GameEntity e) { return e.isVendorActivateZone(); },
        [&p](GameEntities) {
            // While enemies are left, stepping into the zone opens nothing, and the entry is not
            // kept for later.
            if (EnemiesLeft(p.game))
                return;
            for (UiEntity frame : Members(p.frames)) {
                // The info rows are redrawn before the frame is told to open, so the panel slides
                // in with its rows up to date.
                UiEntity table = p.Table();
                if (!table.null())
                    UiBuffsInfo::RedrawAll(table, GameLevelNumber(p.game), p.config);
                frame.ReplaceVendorUIActivity(true);
            }
        });
}

void AddPayment(engine::ecs::Feature& list, Panel& p) {
    list.Add<Rule<UiEntity>>(
        "VendorButtonPressReactSystem", p.ui, std::vector<Trigger>{UiMatcher::UIVendorBuffButtonPress.Added()},
        [](UiEntity e) {
            // Leaves out buttons whose payment is already complete and those marked as bonus
            // upgrades.
            return e.isUIVendorButton() && e.hasUiPriceBuff() && e.hasUiBuffCurrentCurrency() &&
                   e.uiBuffCurrentCurrency().value != e.uiPriceBuff().value && !e.isBonusBuffUpgrade();
        },
        [&p](UiEntities entities) {
            // One tap pays what the button still misses, or all the gold carried when that is less.
            for (UiEntity button : entities)
                vendor_payment::PayInto(p.game, p.ui, button, std::numeric_limits<int>::max());
        });

    // Runs on a write of the paid gold from any source, not just a tap, so a saved full payment
    // restored by ButtonInit is completed here too.
    list.Add<Rule<UiEntity>>(
        "PlayerBoughtUpgradeReactSystem", p.ui, std::vector<Trigger>{UiMatcher::UiBuffCurrentCurrency.Added()},
        [](UiEntity e) {
            return e.isUIVendorButton() && e.hasUiBuffCurrentCurrency() && e.hasUiPriceBuff() &&
                   !e.isBonusBuffUpgrade();
        },
        [&p](UiEntities entities) {
            for (UiEntity button : entities) {
                // At a price of 50, a paid 49 stops here and 50 goes on.
                if (button.uiBuffCurrentCurrency().value < button.uiPriceBuff().value)
                    continue;
                UiEntity panel = p.PanelEntity();
                // A purchase also lifts the block on the panel's advert buttons; the test avoids a
                // write that would change nothing.
                if (!panel.null() && panel.hasUIVendorBuffButtonBlock() && panel.uIVendorBuffButtonBlock().value)
                    panel.ReplaceUIVendorBuffButtonBlock(false);
                button.ReplaceUiBuffPurchased(true);
                // This write triggers the rule once more. With 0 paid against a positive price,
                // that second pass ends at the first test.
                button.ReplaceUiBuffCurrentCurrency(0);
                // A button at its top level is marked purchased but asks for no further level.
                if (button.hasUIVendorButtonMaxLevel() && button.uIVendorButtonMaxLevel().value)
                    continue;
                // The level rise below carries the buff to the hero, once, whether bought or granted.
                button.isBuffElementLevelUpRequest(true);
                // Buying Speed on the first level also removes the target point mark from the
                // active traders that carry it.
                if (button.enumButton().value == ButtonType::Speed && OnFirstGameLevel(p.game))
                    for (GameEntity trader : Members(p.traders))
                        if (trader.isTargetPoint())
                            trader.isTargetPoint(false);
            }
        });
}

void AddTopLevel(engine::ecs::Feature& list, Panel& p) {
    // Keeps the top-level flag in step with the level: with a top level of 5, reaching 5 sets it
    // and a fall to 4 clears it. Below the top the flag is written only if it was set, so an
    // ordinary level change leaves it alone.
    list.Add<Rule<UiEntity>>(
        "CheckBuffLevelReactiveSystem", p.ui, std::vector<Trigger>{UiMatcher::UiBuffLevel.Added()},
        [](UiEntity e) { return e.hasUiBuffLevel() && e.hasUiBuffMaxLevel(); },
        [](UiEntities entities) {
            for (UiEntity e : entities) {
                const bool top = e.uiBuffLevel().value >= e.uiBuffMaxLevel().value;
                if (top)
                    e.ReplaceUIVendorButtonMaxLevel(true);
                else if (e.hasUIVendorButtonMaxLevel() && e.uIVendorButtonMaxLevel().value)
                    e.ReplaceUIVendorButtonMaxLevel(false);
            }
        });

    // A kind at its top level leaves the profile's list. Draws from row 3 on take their candidates
    // there, so they no longer offer it.
    list.Add<Rule<UiEntity>>(
        "CheckIfBuffMaxLevelDeleteMaxLevelElementReactSystem", p.ui,
        std::vector<Trigger>{UiMatcher::UIVendorButtonMaxLevel.Added()},
        [](UiEntity e) { return e.hasUIVendorButtonMaxLevel() && e.uIVendorButtonMaxLevel().value; },
        [&p](UiEntities entities) {
            GameEntity profile = p.Profile();
            if (profile.null() || !profile.hasVendorEnumList())
                return;
            profile.EditVendorEnumList([entities](std::vector<std::string>& names) {
                for (UiEntity e : entities) {
                    if (!e.hasEnumButton())
                        continue;
                    const std::string name = ButtonTypeName(e.enumButton().value);
                    if (auto it = std::find(names.begin(), names.end(), name); it != names.end())
                        names.erase(it);
                }
            });
        });
}

void AddLevelUp(engine::ecs::Feature& list, Panel& p) {
    // Turns a request into exactly one level. Level 2 becomes 3, and the table entry becomes level
    // 3 with 0 paid, so payment for the next level starts from nothing.
    list.Add<Rule<UiEntity>>(
        "BuffElementLevelUpRewardSystem", p.ui, std::vector<Trigger>{UiMatcher::BuffElementLevelUpRequest.Added()},
        [](UiEntity e) { return e.isBuffElementLevelUpRequest() && e.hasEnumButton(); },
        [&p](UiEntities entities) {
            for (UiEntity button : entities) {
                const ButtonType kind = button.enumButton().value;
                const int level = (button.hasUiBuffLevel() ? button.uiBuffLevel().value : 0) + 1;
                // This write sets off the price rule and the top-level rule, so neither the new
                // price nor that flag is handled here.
                button.ReplaceUiBuffLevel(level);
                if (TableHolds(p, kind))
                    TableEntry(p, kind, {level, 0});
                // Lowered so that the next request counts as newly added and triggers the rule
                // again.
                button.isBuffElementLevelUpRequest(false);
                // Every level the panel gains is a level the hero gains, bought or granted for an advert.
                p.game.CreateEntity().AddRequestBuffLevelUp(kind);
                // Elytra raises an event of its own besides the common request above.
                if (kind == ButtonType::Elytra)
                    p.game.CreateEntity().isElytraLevelUp(true);
                // A level granted for an advert has not passed through
                // PlayerBoughtUpgradeReactSystem, so reaching the top marks the button purchased
                // here. After a normal purchase the mark is already set and is not written twice.
                if (button.hasUiBuffMaxLevel() && level >= button.uiBuffMaxLevel().value &&
                    !(button.hasUiBuffPurchased() && button.uiBuffPurchased().value))
                    button.ReplaceUiBuffPurchased(true);
                // A granted advert ends the wait that blocked the panel's advert buttons.
                UiEntity panel = p.PanelEntity();
                if (!panel.null() && panel.hasUIVendorBuffButtonBlock() && panel.uIVendorBuffButtonBlock().value)
                    panel.ReplaceUIVendorBuffButtonBlock(false);
            }
        });
}

void AddHintAndSave(engine::ecs::Feature& list, Panel& p) {
    // A change of kind, paid gold, level or purchase state asks for a save, so the rules making
    // those changes need not ask for the button's save themselves.
    list.Add<Rule<UiEntity>>(
        "VendorButtonSaveData", p.ui,
        std::vector<Trigger>{UiMatcher::UiBuffCurrentCurrency.Added(), UiMatcher::EnumButton.Added(),
                             UiMatcher::UiBuffLevel.Added(), UiMatcher::UiBuffPurchased.Added()},
        [](UiEntity e) { return e.isUIVendorButton(); },
        [](UiEntities entities) {
            for (UiEntity e : entities)
                e.systemTriggerUISaveData(true);
        });

    list.Add<Rule<UiEntity>>(
        "ShowRemainingButtonReactiveSystem", p.ui, std::vector<Trigger>{UiMatcher::UiBuffPurchased.Added()},
        [&p](UiEntity e) {
            return e.isUIVendorButton() && e.hasUiBuffPurchased() && e.uiBuffPurchased().value &&
                   OnFirstGameLevel(p.game);
        },
        [&p](UiEntities) {
            // After a purchase on the first level the hint moves to the buttons still unsold, as
            // long as gold is left. A single coin is enough, as the price is not compared. Bought
            // buttons lose the hint, and with an empty wallet the others do too.
            GameEntity profile = p.Profile();
            const bool gold = !profile.null() && profile.hasUserDataGold() && profile.userDataGold().value > 0;
            for (UiEntity b : Members(p.buttons))
                if (b.hasUiBuffPurchased())
                    b.ReplacePushTextActivate(!b.uiBuffPurchased().value && gold);
        });
}

void AddWinnerFlag(engine::ecs::Feature& list, Panel& p) {
    list.Add<Rule<UiEntity>>(
        "HideAvailableWinnerFlagReactSystem", p.ui, std::vector<Trigger>{UiMatcher::VendorUIActivity.Added()},
        [&p](UiEntity e) { return e.hasVendorUIActivity() && GameLevelNumber(p.game) > 0; },
        [&p](UiEntities entities) {
            for (UiEntity e : entities) {
                // The panel and the markers in the level take turns: opening hides them and
                // closing shows them. The winner flag changes only when no enemy is left and its
                // entity says that all villagers are free. The villagers' markers need neither;
                // they change for those not yet free.
                const bool open = e.vendorUIActivity().Value;
                const bool noEnemy = NoEnemyLeft(p.game);
                for (GameEntity flag : Members(p.flags))
                    if (noEnemy && flag.isAllVillagerFree())
                        flag.ReplaceAvailableWinnerFlag(!open);
                for (GameEntity villager : Members(p.villagers))
                    if (!villager.isFreeVillager())
                        villager.ReplaceVillagerMarkerVisibility(!open);
            }
        });
}

void AddReset(engine::ecs::Feature& list, Panel& p) {
    // After a victory, the list for the level type just played is emptied before a new draw is
    // requested. Gold paid into a button is not touched here, so the main draw still puts such
    // kinds first.
    list.Add<Rule<StateEntity>>("ResetButtonsreactSystem", p.state, std::vector<Trigger>{StateMatcher::Victory.Added()},
                                nullptr, [&p](StateEntities) {
                                    for (UiEntity panel : Members(p.panels)) {
                                        if (p.Type() == LevelType::Main) {
                                            panel.ReplaceUiEnumAlreadyGenerated({});
                                            panel.requestGenerateEnumArray(true);
                                        } else {
                                            // On a bonus level the main list is kept, and it is
                                            // put back on the buttons while the bonus list is
                                            // drawn anew.
                                            panel.ReplaceUiBonusEnumAlreadyGenerated({});
                                            panel.requestGenerateBonusEnumArray(true);
                                            panel.requestChoseButtons(true);
                                        }
                                    }
                                    for (UiEntity b : Members(p.buttons)) {
                                        b.ReplaceShowVendorRewardButton(true);
                                        // PayInto takes no gold for a button marked purchased, so
                                        // the mark has to go before the button can sell again.
                                        b.ReplaceUiBuffPurchased(false);
                                        b.ReplacePushTextActivate(false);
                                    }
                                });
}

// --- Import of the older per-kind records -----------------------------------------------------------------------

void AddImport(engine::ecs::Feature& list, Panel& p) {
    // Looks on each frame whether enough import records have gathered, then copies their levels
    // and gold into the table in one go.
    list.Add<engine::ecs::EveryFrameRule>("VendorDataSynchronizeSystem", [&p] {
        UiEntity table = p.Table();
        if (table.null() || !table.hasUiBuffElement())
            return;
        const auto requests = Members(p.syncRequests);
        // Asked before the rows are listed, as a frame with no request is nearly every frame.
        if (requests.empty())
            return;
        const auto rows = UiBuffsInfo::Rows(table);
        // The load rule below makes no record for a row of kind None, which the one less allows
        // for: with 6 rows, the import starts at 5 requests.
        if (static_cast<int>(requests.size()) < static_cast<int>(rows.size()) - 1)
            return;
        for (UiEntity record : requests) {
            // The kind on the record is the fallback; a data key that names the kind of one of the
            // rows wins over it.
            ButtonType kind = record.hasEnumButton() ? record.enumButton().value : ButtonType::None;
            for (UiBuffElement* row : rows)
                if (record.hasUIDataKey() && ButtonTypeName(row->elementType) == record.uIDataKey().value)
                    kind = row->elementType;
            // A kind missing from the table's level map is not added by the import.
            if (kind != ButtonType::None && table.hasUiBuffElements() && table.uiBuffElements().value.count(kind)) {
                table.EditUiBuffElements([kind, record](auto& levels) {
                    // The imported pair replaces the one in the table, and a value the record
                    // lacks counts as 0.
                    levels[kind] = {record.hasUiBuffLevel() ? record.uiBuffLevel().value : 0,
                                    record.hasUiBuffCurrentCurrency() ? record.uiBuffCurrentCurrency().value : 0};
                });
                table.ReplaceEventUpdateBuffLevelInfo(kind);
            }
            // Takes the record out of the request group even when nothing was copied, so the same
            // batch is not imported again on the next frame.
            record.isSynchronizeVendorDataRequest(false);
        }
        // One save covers the whole batch.
        table.systemTriggerUISaveData(true);
        UiEntity panel = p.PanelEntity();
        if (!panel.null())
            panel.requestGenerateEnumArray(true);
    });

    // Runs once for a table: SynchronizedData, added at the end, makes the filter turn the table
    // away from then on.
    list.Add<Rule<UiEntity>>(
        "VendorDataSynchronizeLoadSystem", p.ui,
        std::vector<Trigger>{UiMatcher::SynchronizeVendorDataLoadEvent.Added()},
        [](UiEntity e) { return e.hasUiBuffElement() && !e.hasSynchronizedData(); },
        [&p](UiEntities entities) {
            for (UiEntity table : entities) {
                table.isSynchronizeVendorDataLoadEvent(false);
                for (UiBuffElement* row : UiBuffsInfo::Rows(table)) {
                    if (row->elementType == ButtonType::None)
                        continue;
                    // The record gets its key and zero values before the load is requested, so a
                    // kind with nothing saved comes out at level 0 with no gold.
                    UiEntity record = p.ui.CreateEntity();
                    record.AddEnumButton(row->elementType);
                    // The same key that ButtonInit gives a button of this kind, and the one the
                    // import compares with the rows.
                    record.AddUIDataKey(ButtonTypeName(row->elementType));
                    record.AddUiBuffLevel(0);
                    record.AddUIVendorButtonMaxLevel(false);
                    record.AddUiBuffCurrentCurrency(0);
                    record.AddUiBuffPurchased(false);
                    record.AddUiBuffMaxLevel(row->elementMaxLevel);
                    record.AddUiBuffIcon(row->elementSprite);
                    record.AddUiBuffName(row->elementName);
                    record.AddShowVendorRewardButton(true);
                    record.systemTriggerUILoadData(true);
                    record.isSynchronizeVendorDataRequest(true);
                }
                table.AddSynchronizedData(true);
                table.systemTriggerUISaveData(true);
            }
        });
}

// --- Reroll for an advert ---------------------------------------------------------------------------------------

void RerollButtonInit(Panel& p, UiEntity button, ButtonType kind) {
    // Counterpart of ButtonInit for a reroll. RerollButtonUpgradesSystem has already left out
    // kinds at their top level, so the top-level and purchased flags are simply cleared. The
    // caller must make sure that there is a table, because its rows are read here without a test.
    button.ReplaceUIDataKey(ButtonTypeName(kind));
    UiEntity table = p.Table();
    for (UiBuffElement* row : UiBuffsInfo::Rows(table))
        if (row->elementType == kind) {
            button.ReplaceUiBuffMaxLevel(row->elementMaxLevel);
            button.ReplaceUiBuffIcon(row->elementSprite);
            button.ReplaceUiBuffName(row->elementName);
            button.ReplaceUIVendorButtonMaxLevel(false);
            button.ReplaceUiBuffPurchased(false);
        }
    // For a kind the table lacks, the button would keep the level and gold of the kind it showed
    // before. The reroll therefore depends on offering only kinds that the table holds.
    if (TableHolds(p, kind)) {
        const auto entry = TableLevel(p, kind);
        button.ReplaceUiBuffLevel(entry.first);
        button.ReplaceUiBuffCurrentCurrency(entry.second);
    }
    button.ReplaceShowVendorRewardButton(true);
    button.ReplacePushTextActivate(false);
}

void AddReroll(engine::ecs::Feature& list, Panel& p) {
    // The reroll button is hidden on row 0 and shown from row 1 on, following the entity whose
    // level changed.
    list.Add<Rule<GameEntity>>(
        "RerollButtonUpgradesActivitySystem", p.game, std::vector<Trigger>{GameMatcher::UserDataGameLevel.Added()},
        [](GameEntity e) { return e.hasUserDataGameLevel(); },
        [&p](GameEntities entities) {
            for (GameEntity e : entities)
                for (UiEntity panel : Members(p.panels))
                    panel.ReplaceUpgradesRerollButtonState(e.userDataGameLevel().value > 0);
        });

    list.Add<Rule<UiEntity>>("RerollUpgradesByAdsReactSystem", p.ui,
                             std::vector<Trigger>{UiMatcher::ButtonRerollUpgradesByAds.Added()}, nullptr,
                             [&p](UiEntities) {
                                 for (UiEntity panel : Members(p.panels)) {
                                     // The click handler has tested its own panel, but this loop
                                     // goes over all panels, so each one is tested here.
                                     if (!OfferRewardReady(panel))
                                         continue;
                                     panel.isButtonRerollUpgradesByAds(false);
                                     // The panel is marked as waiting before the advert is
                                     // requested, so the mark is in place however soon a result
                                     // comes.
                                     panel.isWaitAdvResult(true);
                                     RequestRewardedAdvert(p.analytic, p.adv, "vendor_panel_reroll_upgrades");
                                 }
                             });

    list.Add<Rule<UiEntity>>(
        "RerollButtonUpgradesSystem", p.ui, std::vector<Trigger>{UiMatcher::RequestRerollButtonUpgrades.Added()},
        [](UiEntity e) { return e.isRequestRerollButtonUpgrades(); },
        [&p](UiEntities entities) {
            for (UiEntity e : entities) {
                // Lowered before the tests below, so a request that cannot be met is not left
                // standing.
                e.isRequestRerollButtonUpgrades(false);
                UiEntity table = p.Table();
                UiEntity panel = p.PanelEntity();
                const auto buttons = Members(p.buttons);
                const int slots = static_cast<int>(buttons.size());
                if (table.null() || panel.null())
                    continue;
                const int number = GameLevelNumber(p.game);
                // Kinds now on show are kept out of the candidates, so a reroll brings other ones.
                // When few kinds are left, it can fill fewer buttons than before.
                const auto shown = panel.uiEnumAlreadyGenerated().value;
                std::vector<std::string> candidates;
                for (UiBuffElement* row : UiBuffsInfo::Rows(table)) {
                    if (!TableHolds(p, row->elementType))
                        continue;
                    const std::string name = ButtonTypeName(row->elementType);
                    // With level number 2, a kind unlocking at level 3 or lower qualifies,
                    // provided that its saved level is below its top.
                    if (number + 1 >= row->elementUnlockLevel &&
                        TableLevel(p, row->elementType).first < row->elementMaxLevel && !Has(shown, name))
                        candidates.push_back(name);
                }
                // Drops random candidates until the rest fit: 5 names for 3 slots lose 2. The
                // erased position is valid only because Range leaves out its upper bound.
                while (static_cast<int>(candidates.size()) > slots)
                    candidates.erase(candidates.begin() + p.random.Range(0, static_cast<int>(candidates.size())));
                panel.ReplaceUiEnumAlreadyGenerated(GameTools::GetRandomElements(candidates, slots, p.random));
                for (std::size_t i = 0; i < buttons.size(); ++i) {
                    // With 1 candidate and 3 buttons, the first button is refilled and the other
                    // two are hidden.
                    if (i < candidates.size()) {
                        const ButtonType kind = ParseButtonType(candidates[i]);
                        buttons[i].ReplaceEnumButton(kind);
                        buttons[i].ReplaceUiBuffButtonSetActive(true);
                        RerollButtonInit(p, buttons[i], kind);
                    } else {
                        buttons[i].ReplaceUiBuffButtonSetActive(false);
                    }
                }
            }
        });

    // Nothing in the game raises the creation request; the rule answers it all the same.
    list.Add<Rule<UiEntity>>("RerollButtonUpgradesCreationSystem", p.ui,
                             std::vector<Trigger>{UiMatcher::RerollButtonUpgradesCreation.Added()}, nullptr,
                             [&p](UiEntities) {
                                 // Makes a new entity for each button slot, with level and gold at
                                 // zero. Outside the tutorial's fixed kinds, a missing or
                                 // unreadable name falls back to Speed and a new draw is
                                 // requested.
                                 const bool tutorial = OnFirstGameLevel(p.game);
                                 for (UiEntity panel : Members(p.panels)) {
                                     const auto offered = panel.uiEnumAlreadyGenerated().value;
                                     const auto buttons = Members(p.buttons);
                                     for (std::size_t i = 0; i < buttons.size(); ++i) {
                                         ButtonType kind = ButtonType::Speed;
                                         if (tutorial && offered.size() >= 3) {
                                             kind = i == 0 ? ButtonType::Magnet : ButtonType::Speed;
                                         } else if (i < offered.size()) {
                                             try {
                                                 kind = ParseButtonType(offered[i]);
                                             } catch (const std::invalid_argument&) {
                                                 panel.requestGenerateEnumArray(true);
                                             }
                                         } else {
                                             panel.requestGenerateEnumArray(true);
                                         }
                                         UiEntity made = p.ui.CreateEntity();
                                         made.AddEnumButton(kind);
                                         made.AddUIDataKey(ButtonTypeName(kind));
                                         made.isRerollButtonUpgrades(true);
                                         made.AddUiBuffLevel(0);
                                         made.AddUiBuffCurrentCurrency(0);
                                         made.AddUiBuffPurchased(false);
                                         if (GameLevelNumber(p.game) >= 2 && i >= offered.size())
                                             buttons[i].ReplaceUiBuffButtonSetActive(false);
                                     }
                                 }
                             });

    list.Add<Rule<StateEntity>>(
        "RestoreRerollButtonUpgradesSystem", p.state,
        std::vector<Trigger>{StateMatcher::Victory.Added(), StateMatcher::CompleteLevel.Added()}, nullptr,
        [&p](StateEntities) {
            // VendorPanelView answers this flag by setting its advert limit back to the configured
            // value, 1 by default, which enables the reroll button again.
            for (UiEntity panel : Members(p.panels))
                panel.isRestoreRerollButtonUpgrades(true);
            for (UiEntity b : Members(p.buttons)) {
                // The purchase mark is cleared as after a victory in ResetButtonsreactSystem, but
                // here a completed level is enough.
                b.ReplaceUiBuffPurchased(false);
                b.ReplaceShowVendorRewardButton(true);
            }
        });
}

}  // namespace

VendorUiSystems::VendorUiSystems(Contexts& contexts, const VendorConfig& config, engine::Random& random) {
    auto state = std::make_shared<Panel>(contexts, config, random);
    // The rules hold the Panel by reference, so this pointer has to live as long as they can run;
    // without it the Panel would be gone when the constructor returns.
    state_ = state;
    Panel& p = *state;
    // The order of these calls is the order of the rules in the list, and the numbers give their
    // positions. A rule added in between shifts the ones after it.
    AddButtonsAndDraw(*this, p);  // 1-5
    AddReroll(*this, p);          // 6-10
    AddPrice(*this, p);           // 11
    AddOpening(*this, p);         // 12
    AddPayment(*this, p);         // 13, 14
    AddWinnerFlag(*this, p);      // 15
    AddTopLevel(*this, p);        // 16, 17
    AddReset(*this, p);           // 18
    AddLevelUp(*this, p);         // 19
    AddHintAndSave(*this, p);     // 20, 21
    AddImport(*this, p);          // 22, 23
}
