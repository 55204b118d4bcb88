#include "ui/ui_systems.h"

#include "core/app/app_run.h"
#include "core/views/view_registry.h"
#include "engine/scene/world.h"
#include "game/trade/shop/animal_offer_views.h"
#include "game/trade/shop/skin_shop_button.h"
#include "game/units/animals/animal_config.h"
#include "ui/hud/attack_pad_systems.h"
#include "ui/hud/hud_systems.h"
#include "ui/hud/map_config.h"
#include "ui/hud/marker_systems.h"
#include "ui/hud/money_systems.h"
#include "ui/hud/progress_systems.h"
#include "ui/screens/screen_systems.h"
#include "ui/settings/settings_systems.h"

UISystems::UISystems(GameContext& game, StateContext& state, UiContext& ui, AdvContext& adv,
                     const UISettings& settings) {
    (void)adv;
    const engine::FrameClock& clock = settings.clock;
    Add(screen_systems::UIRootSchemaInitialize(ui, settings.world));
    Add<UIPlayerMoneySystems>(game, state, ui, settings.shopOfferPrice);
    Add<UIAttackPadSystems>(game, ui);
    Add<UIPlayerHUDSystems>(game, ui, settings.world, clock);
    // The trader's message screen list stands here.
    Add(progress_systems::UILevelProgressOnEnemyDeathReact(game, ui, settings.stageCount));
    Add(progress_systems::UILevelProgressOnLoadAndStageChangingReact(game, ui, settings.stageCount));
    Add(progress_systems::UIPlayerVillagerExecute(game, ui));
    Add<UIPlayerElytraSystems>(game, ui);
    // The vendor buff panel's unwrap and tap-to-start rules stand here.
    Add(screen_systems::UIUnwrapReactive(game, ui));
    Add(screen_systems::ChangeLevelInfoOnUIReact(game, ui));
    Add(marker_systems::ActivateMarkersReactive(game));
    Add(screen_systems::AllEnemiesKilledTweenEndReactive(ui, game));
    Add(screen_systems::AllEnemiesKilledTweenStartReactive(ui, game));
    const auto& animals = settings.configs.GetConfig<AnimalConfig>();
    if (auto* views = settings.world.TryService<ViewRegistry>())
        Add<AnimalResurrectionSystems>(views->contexts(), animals);
    Add(progress_systems::UIMapLevelFinishReactive(game, ui, settings.configs.GetConfig<MapConfig>()));
    // The resurrection window's list stands here.
    Add<SettingsSystems>(game, ui);
    Add<SkinShopButtonSystem>(game, ui);
    Add<AnimalAbilityTimerSystem>(game, ui, animals);
    Add<RateUsSystems>(game, ui);
}
