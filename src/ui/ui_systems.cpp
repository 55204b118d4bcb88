/*
 * Builds the interface's rules once, in the constructor, by adding each system in the order it
 * will run. Two of the values those rules need, a level's stage count and a shop offer's price,
 * are passed in as callables. A callable given in the settings wins; otherwise one is made here
 * that reads the config tables when it is asked. The callables made here hold references into
 * those tables, so the configs must outlive the systems, and a row outside a table answers 0
 * instead of failing.
 */
#include "ui/ui_systems.h"

#include "core/configs/configs_catalogs_manager.h"
#include "engine/scene/world.h"
#include "game/levels/bonus/resurrection_window.h"
#include "game/levels/table/level_tables.h"
#include "game/trade/panel/vendor_ui_hud_rules.h"
#include "game/trade/shop/animal_offer_views.h"
#include "game/trade/shop/new_skin_config.h"
#include "game/trade/shop/skin_shop_button.h"
#include "game/trade/trader/trader_systems.h"
#include "game/units/animals/animal_config.h"
#include "ui/hud/attack_pad_systems.h"
#include "ui/hud/hud_systems.h"
#include "ui/hud/map_config.h"
#include "ui/hud/marker_systems.h"
#include "ui/hud/money_systems.h"
#include "ui/hud/progress_systems.h"
#include "ui/screens/screen_systems.h"
#include "ui/settings/settings_systems.h"

namespace {

// Reads a row's field when the row exists; a missing row counts as 0.
template <typename Row, typename Read>
int RowValue(const std::vector<Row>& rows, int index, Read read) {
    // The sign is tested before the cast, because -1 turned into a size_t would become a huge
    // index. With three rows, indices 0 to 2 are read, while -1 and 3 both give 0.
    return index >= 0 && index < static_cast<int>(rows.size()) ? read(rows[static_cast<std::size_t>(index)]) : 0;
}

// The returned lambda captures both tables by reference and looks the row up at each call, so
// nothing is copied. Bonus and main levels are numbered separately: row 2 means a different level
// depending on isBonus.
StageCount StagesFromTables(const ConfigsCatalogsManager& configs) {
    const auto& main = configs.GetConfig<GameLevelsConfigData>().LevelInfos;
    const auto& bonus = configs.GetConfig<BonusLevelsConfigData>().LevelInfos;
    return [&main, &bonus](bool isBonus, int row) {
        return isBonus ? RowValue(bonus, row, [](const BonusLevelInfo& r) { return r.CountStageOfLevel; })
                       : RowValue(main, row, [](const LevelInfo& r) { return r.CountStageOfLevel; });
    };
}

// An opening of 1 reads the animal prices, and any other value falls through to the skins. An
// index past the chosen table gives a price of 0, which a caller cannot tell from a row priced at
// 0.
ShopOfferPrice PricesFromShop(const ConfigsCatalogsManager& configs) {
    const auto& skins = configs.GetConfig<NewSkinConfig>().OfferPoints;
    const auto& animals = configs.GetConfig<AnimalConfig>().OfferPoints;
    return [&skins, &animals](int opening, int index) {
        return opening == 1 ? RowValue(animals, index, [](const AnimalPoint& r) { return r.RewardPrice; })
                            : RowValue(skins, index, [](const NewTexturePoint& r) { return r.RewardPrice; });
    };
}

}  // namespace

UISystems::UISystems(Contexts& contexts, const UISettings& settings) {
    GameContext& game = contexts.game;
    StateContext& state = contexts.state;
    UiContext& ui = contexts.ui;
    const engine::FrameClock& clock = settings.clock;
    // An empty callable tests as false, which is what selects the tables. The choice is made once
    // so that both level progress rules below count stages from the same source.
    const StageCount stages = settings.stageCount ? settings.stageCount : StagesFromTables(settings.configs);
    Add(screen_systems::MakeUIRootSchemaInitialize(ui, settings.world));
    Add<UIPlayerMoneySystems>(game, state, ui,
                              settings.shopOfferPrice ? settings.shopOfferPrice : PricesFromShop(settings.configs));
    Add<UIAttackPadSystems>(game, ui);
    Add<UIPlayerHUDSystems>(game, ui, settings.world, clock);
    Add<UiTraderScreenSystems>(game, ui);
    Add(progress_systems::MakeUILevelProgressOnEnemyDeathReact(game, ui, stages));
    Add(progress_systems::MakeUILevelProgressOnLoadAndStageChangingReact(game, ui, stages));
    Add(progress_systems::MakeUIPlayerVillagerExecute(game, ui));
    Add<UIPlayerElytraSystems>(game, ui);
    Add<UnwrapUIvendorBuffsReactiveSystem>(game);
    Add<TapToStartUIVendorBuffsReactiveSystem>(game);
    Add(screen_systems::MakeUIUnwrapReactive(game, ui));
    Add(screen_systems::MakeChangeLevelInfoOnUIReact(game, ui));
    Add(marker_systems::MakeActivateMarkersReactive(game));
    Add(screen_systems::MakeAllEnemiesKilledTweenEndReactive(ui, game));
    Add(screen_systems::MakeAllEnemiesKilledTweenStartReactive(ui, game));
    // The revival rules and the ability timer further down are given the same animal config.
    const auto& animals = settings.configs.GetConfig<AnimalConfig>();
    Add<AnimalResurrectionSystems>(contexts, animals);
    Add(progress_systems::MakeUIMapLevelFinishReactive(game, ui, settings.configs.GetConfig<MapConfig>()));
    Add<ResurrectionWindowSystems>(contexts, clock);
    Add<SettingsSystems>(game, ui);
    Add<SkinShopButtonSystem>(game, ui);
    Add<AnimalAbilityTimerSystem>(game, ui, animals);
    Add<RateUsSystems>(game, ui);
}
