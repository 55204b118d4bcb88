#include "game/trade/shop/skin_animal_ui_systems.h"

#include "game/trade/common/trade_rule.h"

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
struct AdvRewardAvailableHandler final : Rule<AdvEntity> {
    using Rule::Rule;
};

using GameEntities = Rule<GameEntity>::Entities;
using UiEntities = Rule<UiEntity>::Entities;
using AdvEntities = Rule<AdvEntity>::Entities;

struct Shop {
    explicit Shop(Contexts& c)
        : game(c.game),
          ui(c.ui),
          lockPoints(game.GetGroup(Matcher::MakeAllOf(
              {GameMatcher::SkinTrader, GameMatcher::PlayerLevelForActive, GameMatcher::BuildLevelForLockImage}))),
          firstBuildings(game.GetGroup(
              Matcher::MakeAllOf({GameMatcher::Build, GameMatcher::FirstBuild, GameMatcher::BuildPurchased}))),
          skinShops(ui.GetGroup(UiMatcher::SkinUiVendor)) {}

    int ProfileInt(int (*read)(GameEntity)) const {
        GameEntity p = game.userDataEntity();
        return p.null() ? 0 : read(p);
    }

    GameContext& game;
    UiContext& ui;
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

SkinAnimalUISystem::SkinAnimalUISystem(Contexts& contexts) {
    auto state = std::make_shared<Shop>(contexts);
    state_ = state;
    AddRules(*this, *state);
    AddAdvertReady(*this, *state, contexts.adv);
}
