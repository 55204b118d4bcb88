#include "game/trade/panel/vendor_ui_hud_rules.h"

UnwrapUIvendorBuffsReactiveSystem::UnwrapUIvendorBuffsReactiveSystem(GameContext& game)
    : ReactiveSystem(game, GameMatcher::ClicklOnUnwrapUIvendorBuff.Added()),
      game_(game),
      toggles_(game.GetGroup(GameMatcher::UnwrapUIVendorBuff)) {}

bool UnwrapUIvendorBuffsReactiveSystem::Filter(GameEntity e) const {
    return e.isClicklOnUnwrapUIvendorBuff();
}

void UnwrapUIvendorBuffsReactiveSystem::Execute(GameEntities) {
    std::vector<GameEntity> toggles;
    game_.GetEntities(toggles_, toggles);
    // Nothing holds the list's state yet; a press then has nothing to flip.
    if (!toggles.empty())
        toggles.front().ReplaceUnwrapUIVendorBuff(!toggles.front().unwrapUIVendorBuff().value);
}

TapToStartUIVendorBuffsReactiveSystem::TapToStartUIVendorBuffsReactiveSystem(GameContext& game)
    : ReactiveSystem(game, GameMatcher::BotWaitPointAreaFinishInit.Added()) {}

VendorUIActionReactSystem::VendorUIActionReactSystem(UiContext& ui)
    : ReactiveSystem(ui, UiMatcher::VendorUIActivity.Added()) {}
