/*
 * Flips the buff list's shown state on a press, while the other two rules only supply their
 * triggers here.
 */
#include "game/trade/panel/vendor_ui_hud_rules.h"

#include "engine/ecs/members.h"

UnwrapUIvendorBuffsReactiveSystem::UnwrapUIvendorBuffsReactiveSystem(GameContext& game)
    : ReactiveSystem(game, GameMatcher::ClicklOnUnwrapUIvendorBuff.Added()),
      toggles_(game, GameMatcher::UnwrapUIVendorBuff) {}

// The press mark is tested again when the rule runs, since it may have been lowered after the
// trigger.
bool UnwrapUIvendorBuffsReactiveSystem::Filter(GameEntity e) const {
    return e.isClicklOnUnwrapUIvendorBuff();
}

void UnwrapUIvendorBuffsReactiveSystem::Execute(GameEntities) {
    // The pressed entities are not counted, so several presses handled together flip the list
    // once.
    const auto toggles = Members(toggles_);
    // With no entity holding the list's state, a press has nothing to flip.
    if (!toggles.empty())
        toggles.front().ReplaceUnwrapUIVendorBuff(!toggles.front().unwrapUIVendorBuff().value);
}

TapToStartUIVendorBuffsReactiveSystem::TapToStartUIVendorBuffsReactiveSystem(GameContext& game)
    : ReactiveSystem(game, GameMatcher::BotWaitPointAreaFinishInit.Added()) {}

VendorUIActionReactSystem::VendorUIActionReactSystem(UiContext& ui)
    : ReactiveSystem(ui, UiMatcher::VendorUIActivity.Added()) {}
