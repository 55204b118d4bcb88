/*
 * Carries wallet amounts to the money rows, switches rows and grid with the application state, and
 * fits the grid's background to the rows on show. Everything passes through components on UI
 * entities: a replaced SetActive on a row or grid raises a request on the grid, and the sizing
 * rule answers it by adding up the row heights. Hard currency goes another way, to the shop
 * entity, less the price of the chosen offer.
 */
#include "ui/hud/money_systems.h"

#include "core/common/current_game.h"
#include "engine/ecs/members.h"
#include "engine/ui/ui_rect.h"

namespace {

using engine::ecs::Matcher;
using engine::ecs::Trigger;

// The normal and the bonus level user data both count as wallets and write to the same rows, so a
// row holds the amount that was handled last.
bool IsWallet(GameEntity e) {
    return e.isUserData() || e.isBonusLevelUserData();
}

// The background is as tall as the rows that are shown.
class MoneyGridBackgroundSizeHandlingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit MoneyGridBackgroundSizeHandlingSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::MoneyBackgroundUpdateRequest.Added()),
          rows_(ui, UiMatcher::AllOf({UiMatcher::UIPlayerMoney, UiMatcher::SetActive})),
          grids_(ui, UiMatcher::AllOf({UiMatcher::MoneyGrid, UiMatcher::MoneyBackgroundSize})) {}

private:
    void Execute(UiEntities requests) override {
        // The requests themselves are not read, as each one leads to the same sum over all rows.
        for (std::size_t i = 0; i < requests.size(); ++i) {
            // Three rows of height 60 with one of them hidden give 120, and no visible row gives
            // 0. Rows without a rectangle add nothing.
            float height = 0;
            for (UiEntity row : Members(rows_))
                if (row.setActive().value && row.hasRectTransform())
                    if (const engine::UiRect* rect = row.rectTransform().value.get())
                        height += rect->sizeDelta().y;
            // Only the height is worked out, the width stays as stored. A grid that carries no
            // background size is not in this group.
            for (UiEntity grid : Members(grids_))
                grid.ReplaceMoneyBackgroundSize({grid.moneyBackgroundSize().Value.x, height});
        }
    }
    UiGroup rows_;
    UiGroup grids_;
};

// A wallet's gold or silver reaches its rows (gold also the vendor buttons).
class WalletValueReactSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    // The three last arguments must name the same currency: amount is what triggers the rule, row
    // picks the rows to write, and gold decides which component is read.
    WalletValueReactSystem(const char* name, GameContext& game, UiContext& ui, engine::ecs::SlotMatcher amount,
                           engine::ecs::SlotMatcher row, bool gold)
        : ReactiveSystem(game, amount.Added()),
          name_(name),
          rows_(ui, UiMatcher::AllOf({UiMatcher::UIPlayerMoney, row})),
          buttons_(ui, UiMatcher::UIVendorButton),
          gold_(gold) {}
    std::string_view name() const override { return name_; }

private:
    // Execute reads the amount without a check, so the wallet must still hold the currency this
    // instance serves.
    bool Filter(GameEntity e) const override {
        return IsWallet(e) && (gold_ ? e.hasUserDataGold() : e.hasUserDataSilver());
    }
    void Execute(GameEntities wallets) override {
        for (GameEntity wallet : wallets) {
            const int amount = gold_ ? wallet.userDataGold().value : wallet.userDataSilver().value;
            // Hidden rows get the amount too, so they are already up to date when they are shown.
            for (UiEntity row : Members(rows_))
                row.ReplaceUIPlayerMoneyValue(amount);
            if (gold_)
                for (UiEntity button : Members(buttons_))
                    button.ReplaceUserGoldForBuffButtonView(amount);
        }
    }
    // Only the pointer is kept, so the text must outlive the system. The constructor at the end of
    // the file passes literals.
    const char* name_;
    UiGroup rows_;
    UiGroup buttons_;
    bool gold_;
};

// The rule fires when any one of the listed flags is added, not when all of them are.
std::vector<Trigger> Added(std::initializer_list<engine::ecs::SlotMatcher> flags) {
    std::vector<Trigger> triggers;
    for (engine::ecs::SlotMatcher flag : flags)
        triggers.push_back(flag.Added());
    return triggers;
}

// An application state shows or hides one kind of row.
class RowsOnStateSystem : public engine::ecs::ReactiveSystem<StateEntity>, public engine::ecs::INamedSystem {
public:
    RowsOnStateSystem(const char* name, StateContext& state, UiContext& ui, std::vector<Trigger> triggers,
                      engine::ecs::SlotMatcher row, bool show)
        : ReactiveSystem(state, std::move(triggers)),
          name_(name),
          rows_(ui, UiMatcher::AllOf({UiMatcher::UIPlayerMoney, row})),
          show_(show) {}
    std::string_view name() const override { return name_; }

protected:
    // The state that arrived is not looked at. The direction was fixed at construction, so a row
    // needs one instance to show it and another to hide it.
    void Execute(StateEntities) override {
        for (UiEntity row : Members(rows_))
            row.ReplaceSetActive(show_);
    }
    const char* name_;
    UiGroup rows_;
    bool show_;
};

// Silver is not spent on bonus levels, so it stays hidden there.
class UIPlayerSilverShowReactSystem final : public RowsOnStateSystem {
public:
    UIPlayerSilverShowReactSystem(StateContext& state, UiContext& ui, GameContext& game)
        : RowsOnStateSystem("UIPlayerSilverShowReactSystem", state, ui, Added({StateMatcher::Game}),
                            UiMatcher::UIPlayerSilver, true),
          game_(game) {}

private:
    // The level type is asked for when the state arrives, as it can differ from one level to the
    // next. On a bonus level nothing is written, and the row stays as the hide rule left it.
    bool Filter(StateEntity) const override { return LevelTypeOf(game_) != LevelType::Bonus; }
    GameContext& game_;
};

// The grid is shown only while a level is played.
class MoneyGridVisibilityHandlingSystem final : public engine::ecs::ReactiveSystem<StateEntity> {
public:
    MoneyGridVisibilityHandlingSystem(StateContext& state, UiContext& ui)
        : ReactiveSystem(state,
                         Added({StateMatcher::Game, StateMatcher::Defeat, StateMatcher::Victory, StateMatcher::Loading,
                                StateMatcher::EnterGame, StateMatcher::MainMenu, StateMatcher::Transition})),
          grids_(ui, UiMatcher::MoneyGrid) {}

private:
    // The listed states only say when to look. Whether the grid shows comes from transitionGame()
    // on the state entity.
    void Execute(StateEntities states) override {
        for (StateEntity state : states)
            for (UiEntity grid : Members(grids_))
                grid.ReplaceSetActive(state.transitionGame());
    }
    UiGroup grids_;
};

// A row or the grid shown or hidden asks for a new background height, which the first rule gives next frame.
class MoneyVisibilityChangeReactingSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit MoneyVisibilityChangeReactingSystem(UiContext& ui)
        : ReactiveSystem(ui, UiMatcher::SetActive.Added()),
          grids_(ui, UiMatcher::AllOf({UiMatcher::MoneyGrid, UiMatcher::MoneyBackgroundSize})) {}

private:
    // SetActive is used by other UI entities as well, such as the elytra counter, and those must
    // not cause a resize.
    bool Filter(UiEntity e) const override { return e.isMoneyGrid() || e.isUIPlayerMoney(); }
    void Execute(UiEntities) override {
        for (UiEntity grid : Members(grids_))
            grid.isMoneyBackgroundUpdateRequest(true);
    }
    UiGroup grids_;
};

// The shop shows what would be left of the gems after buying the chosen offer.
class UIPlayerHardCurrencyReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    UIPlayerHardCurrencyReactSystem(GameContext& game, UiContext& ui, ShopOfferPrice price)
        : ReactiveSystem(game, GameMatcher::UserDataHardCurrency.Added()),
          shops_(ui, UiMatcher::SkinUiVendor),
          price_(std::move(price)) {}

private:
    bool Filter(GameEntity e) const override { return IsWallet(e) && e.hasUserDataHardCurrency(); }
    void Execute(GameEntities wallets) override {
        UiEntity shop = FirstMember(shops_);
        // Nothing is written to the shop until an offer has been chosen.
        if (shop.null() || !shop.isBuffBonusChosen())
            return;
        int price = 0;
        // The price function may be empty, and calling an empty std::function throws. The price
        // then stays 0 and the full balance is shown.
        if (shop.hasUIVendorOpening() && price_) {
            const UIVendorShopType opening = shop.uIVendorOpening().value;
            // With 500 gems and animal 2 chosen at a price of 120, price_(1, 2) returns 120 and
            // the shop gets 380. A missing index for the open section also leaves the price at 0.
            if (opening == UIVendorShopType::Animal && shop.hasAnimalIndexSelected())
                price = price_(1, shop.animalIndexSelected().value);
            else if (opening == UIVendorShopType::Skin && shop.hasSkinIndexSelected())
                price = price_(0, shop.skinIndexSelected().value);
        }
        shop.ReplaceUIVendorHardCurrency(wallets.front().userDataHardCurrency().value - price);
    }
    UiGroup shops_;
    ShopOfferPrice price_;
};

}  // namespace

UIPlayerMoneySystems::UIPlayerMoneySystems(GameContext& game, StateContext& state, UiContext& ui,
                                           ShopOfferPrice price) {
    Add<MoneyGridBackgroundSizeHandlingSystem>(ui);
    Add<WalletValueReactSystem>("UIPlayerGoldValueReactSystem", game, ui, GameMatcher::UserDataGold,
                                UiMatcher::UIPlayerGold, true);
    Add<RowsOnStateSystem>("UIPlayerGoldShowReactSystem", state, ui, Added({StateMatcher::Game}),
                           UiMatcher::UIPlayerGold, true);
    Add<RowsOnStateSystem>("UIPlayerGoldHideReactSystem", state, ui,
                           Added({StateMatcher::Defeat, StateMatcher::Victory, StateMatcher::Loading,
                                  StateMatcher::EnterGame, StateMatcher::MainMenu}),
                           UiMatcher::UIPlayerGold, false);
    Add<WalletValueReactSystem>("UIPlayerSilverValueReactSystem", game, ui, GameMatcher::UserDataSilver,
                                UiMatcher::UIPlayerSilver, false);
    Add<UIPlayerSilverShowReactSystem>(state, ui, game);
    // Silver is hidden on Transition as well, a state that the gold rule above does not list.
    Add<RowsOnStateSystem>("UIPlayerSilverHideReactSystem", state, ui,
                           Added({StateMatcher::Defeat, StateMatcher::Victory, StateMatcher::Loading,
                                  StateMatcher::EnterGame, StateMatcher::MainMenu, StateMatcher::Transition}),
                           UiMatcher::UIPlayerSilver, false);
    Add<MoneyGridVisibilityHandlingSystem>(state, ui);
    // Added after the rules that switch rows and grid, so the changes they make in one pass are
    // gathered together.
    Add<MoneyVisibilityChangeReactingSystem>(ui);
    Add<UIPlayerHardCurrencyReactSystem>(game, ui, std::move(price));
}
