/*
 * Holds the rules that keep the trader's pads in step with game events: their bounds, the used
 * mark of the reward, and what follows when loading a pad's data fails or succeeds. The rules
 * share one Pads object, which keeps the entity groups they search and finds the trader's view and
 * the spawn points for them. A separate countdown rule is registered last and does not use that
 * object.
 */
#include "game/trade/trader/idle_pad_systems.h"

#include <algorithm>

#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "game/base/zones/coin_tick_countdown.h"
#include "game/trade/trader/trader_views.h"

using engine::ecs::Matcher;
using engine::ecs::Rule;
using engine::ecs::Trigger;

namespace {

// The groups are built once and queried whenever a rule fires, so entities that appear later are
// found too. The chosen group asks only that BuffChoosenForButton is present, not that it is true.
struct Pads {
    explicit Pads(GameContext& g)
        : game(g),
          traders(g, GameMatcher::Trader),
          tradersWithView(g, GameMatcher::AllOf({GameMatcher::Trader, GameMatcher::TraderView})),
          chosen(g, GameMatcher::AllOf({GameMatcher::TraderBuffButton, GameMatcher::TraderBuffButtonIndex,
                                        GameMatcher::Bounds, GameMatcher::BuffChoosenForButton})),
          allPads(g, GameMatcher::TraderBuffButton),
          points(g,
                 GameMatcher::AllOf({GameMatcher::PointsForSpawnButtons, GameMatcher::Index, GameMatcher::Position})) {}

    // The view of the first trader that has one; none when no trader carries a view.
    const TraderView* FirstView() const {
        for (GameEntity trader : Members(tradersWithView))
            if (trader.traderView().value)
                return trader.traderView().value.get();
        return nullptr;
    }
    // The spawn points in their index order, the order the trader made them in.
    auto Points() const {
        // The sort works on a local list and leaves the group alone. Being stable, it keeps points
        // with equal indices in the order the group gave them.
        auto out = Members(points);
        std::stable_sort(out.begin(), out.end(),
                         [](GameEntity a, GameEntity b) { return a.index().value < b.index().value; });
        return out;
    }

    GameContext& game;
    GameGroup traders;
    GameGroup tradersWithView;
    GameGroup chosen;
    GameGroup allPads;
    GameGroup points;
};

// A pad may carry the component with false in it, so presence alone does not make it chosen.
bool IsChosen(GameEntity pad) {
    return pad.hasBuffChoosenForButton() && pad.buffChoosenForButton().value;
}

}  // namespace

IdlePadSystems::IdlePadSystems(GameContext& game, const engine::FrameClock& clock) {
    auto pads = std::make_shared<Pads>(game);
    // The rules' lambdas hold Pads by reference, so state_ has to keep it alive for as long as
    // they can run.
    state_ = pads;
    Pads& p = *pads;

    Add<Rule<GameEntity>>("ChangeBoundsReactSystem", game, std::vector<Trigger>{GameMatcher::ChangeBounds.Added()},
                          nullptr, [&p](GameEntities) {
                              const TraderView* view = p.FirstView();
                              if (!view)
                                  return;
                              for (GameEntity pad : Members(p.chosen)) {
                                  // The group matches pads whose flag is false as well, so the
                                  // value is tested here; an entity that is itself a trader is
                                  // skipped.
                                  if (pad.isTrader() || !IsChosen(pad))
                                      continue;
                                  // The view may have no bounds for an index, and the pad then
                                  // keeps those it had.
                                  if (auto bounds = view->FirstLevelPadBounds(pad.traderBuffButtonIndex().value))
                                      pad.ReplaceBounds(*bounds);
                              }
                          });

    Add<Rule<GameEntity>>("DeactivateVendorRewardButtonReactiveSystem", game,
                          std::vector<Trigger>{GameMatcher::VendorRewardUse.Added()}, nullptr, [&p](GameEntities) {
                              // Every pad is marked, chosen or not, whichever entity raised the
                              // event.
                              for (GameEntity pad : Members(p.allPads))
                                  pad.ReplaceVendorRewardUsed(true);
                          });

    Add<Rule<GameEntity>>(
        "LoadDataFailedReactSystem", game, std::vector<Trigger>{GameMatcher::LoadingDataFailed.Added()},
        [](GameEntity e) { return e.isTraderBuffButton(); },
        [&p](GameEntities) {
            // However many pads failed in the batch, one flag is set, on the first trader only.
            // With no trader the failure passes without effect.
            const auto traders = Members(p.traders);
            if (!traders.empty())
                traders.front().isGetRandomTradersBuffs(true);
        });

    // A chosen pad is put on every spawn point in turn, so it ends on the last one.
    Add<Rule<GameEntity>>(
        "LoadDataSuccessfulReactSystem", game, std::vector<Trigger>{GameMatcher::LoadingDataSuccessful.Added()},
        [](GameEntity e) { return e.isTraderBuffButton() && e.hasTraderBuffButtonIndex() && IsChosen(e); },
        [&p](GameEntities entities) {
            // The view is optional here: without one a pad is still activated and moved, but keeps
            // its old bounds. With no spawn points the inner loop never runs and the pad is left
            // untouched, not even activated.
            const TraderView* view = p.FirstView();
            const auto points = p.Points();
            for (GameEntity pad : entities)
                for (GameEntity point : points) {
                    // With points indexed 0, 1 and 2, the pad ends with 2 here and with that
                    // point's position.
                    pad.ReplaceTraderBuffButtonIndexForPoints(point.index().value);
                    pad.ReplaceTraderBuffButtonActive(true);
                    pad.ReplacePosition(point.position().value);
                    // Bounds are asked for by the pad's own button index, not by the index of the
                    // point it was just put on.
                    if (view)
                        if (auto bounds = view->PadBounds(pad.traderBuffButtonIndex().value))
                            pad.ReplaceBounds(*bounds);
                }
        });

    Add<CoinTickCountdown>("StartSpendGoldForBuffReactSystem", game, clock);
}
