/*
 * Moves gold from the level's wallet into a button and keeps the level table in step. PayInto
 * checks everything first and then writes the table, the button, the wallet and the coin stack;
 * its write to the button's paid gold is what lets the purchase rule notice a full payment.
 */
#include "game/trade/panel/vendor_payment.h"

#include <algorithm>
#include <vector>

#include "core/common/current_game.h"
#include "core/common/level_profile.h"
#include "engine/ecs/members.h"
#include "engine/ecs/rule.h"
#include "game/base/money/carried_stack.h"
#include "game/base/money/money_stacks.h"

using engine::ecs::Matcher;

namespace vendor_payment {

UiEntity Table(UiContext& ui) {
    const auto tables = Members(ui, UiMatcher::UiBuffsInfo);
    return tables.empty() ? UiEntity() : tables.front();
}

std::optional<std::pair<int, int>> Entry(UiEntity table, ButtonType kind) {
    if (table.null() || !table.hasUiBuffElements())
        return std::nullopt;
    const auto& levels = table.uiBuffElements().value;
    if (auto it = levels.find(kind); it != levels.end())
        return it->second;
    return std::nullopt;
}

void WriteEntry(UiEntity table, ButtonType kind, std::pair<int, int> entry) {
    // Without this test the assignment below would insert a kind that the table does not hold.
    if (!Entry(table, kind))
        return;
    table.EditUiBuffElements([&](auto& levels) { levels[kind] = entry; });
    table.ReplaceEventUpdateBuffLevelInfo(kind);
    table.systemTriggerUISaveData(true);
}

int PayInto(GameContext& game, UiContext& ui, UiEntity button, int most) {
    GameEntity wallet = LevelProfile(game);
    if (wallet.null() || !wallet.hasUserDataGold() || !button.hasUiPriceBuff() || !button.hasUiBuffCurrentCurrency())
        return 0;
    const int gold = wallet.userDataGold().value;
    if (gold < 1 || (button.hasUiBuffPurchased() && button.uiBuffPurchased().value))
        return 0;
    const int paid = button.uiBuffCurrentCurrency().value;
    // The smallest limit wins: with 30 gold, no cap from the caller, price 50 and 35 already paid,
    // 15 is paid and the wallet keeps 15.
    const int pay = std::min({gold, most, button.uiPriceBuff().value - paid});
    if (pay <= 0)
        return 0;
    if (button.hasEnumButton()) {
        UiEntity table = Table(ui);
        // The level is written back as it was; only the paid gold changes.
        if (auto entry = Entry(table, button.enumButton().value))
            WriteEntry(table, button.enumButton().value, {entry->first, paid + pay});
    }
    button.ReplaceUiBuffCurrentCurrency(paid + pay);
    button.isUiSpendGold(true);
    wallet.ReplaceUserDataGold(gold - pay);
    // The first-level mark belongs to the main profile; a bonus level's wallet carries no level number, and a mark
    // written there would lock the bonus row's flag.
    if (wallet == game.userDataEntity())
        wallet.ReplacePurchasedFirstBuffFromVendor(OnFirstGameLevel(game));
    const auto stacks = Members(game, money::HeroGoldStacks());
    if (!stacks.empty())
        stacks.front().isChangeMoneyToPillarStack(true);
    // Counted before coins are destroyed, because the reordering at the end needs the earlier
    // number.
    const int shown = money::ShownCarriedCoins(game, true);
    auto coins = Members(game, GameMatcher::AllOf({GameMatcher::Money, GameMatcher::Gold, GameMatcher::Index,
                                                   GameMatcher::StackedMoney}));
    // Stops early when the stack holds fewer coins than the gold paid; the wallet has lost the
    // full amount by then.
    for (int i = 0; i < pay && !coins.empty(); ++i) {
        coins.back().Destroy();
        coins.pop_back();
    }
    money::BringHiddenCoinsToTheBack(game, true, shown);
    return pay;
}

}  // namespace vendor_payment
