#include "ui/ui_systems.h"

#include "ui/hud/attack_pad_systems.h"
#include "ui/screens/screen_systems.h"

UISystems::UISystems(GameContext& game, StateContext& state, UiContext& ui, AdvContext& adv,
                     const UISettings& settings) {
    (void)adv;
    (void)state;
    Add(screen_systems::UIRootSchemaInitialize(ui, settings.world));
    Add<UIAttackPadSystems>(game, ui);
    // The trader's VendorUIActionReactSystem closes the HUD group; its screen list follows.
    Add(screen_systems::UIUnwrapReactive(game, ui));
    Add(screen_systems::ChangeLevelInfoOnUIReact(game, ui));
    Add(screen_systems::AllEnemiesKilledTweenEndReactive(ui, game));
    Add(screen_systems::AllEnemiesKilledTweenStartReactive(ui, game));
}
