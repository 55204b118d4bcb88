// The fast skin offer: a skin object from a chest offers one random locked skin while the game waits, each skin
// at most once until the next main level's flag is taken.
#include <algorithm>

#include "ecs/ecs.h"
#include "engine/time/frame_clock.h"
#include "engine/time/random.h"
#include "game/trade/shop/shop_state.h"

namespace shop {

// Opens the offer panel once a skin number has been drawn for it. The filter lets only numbers
// above zero through, so the -1 written when no skin is free opens nothing.
void AddApplyAvailableSkinNumOfferReactSystem(engine::ecs::Feature& list, Shop& s) {
    const UiGroup buttons(
        s.ui, UiMatcher::AllOf({UiMatcher::SkinBuffButton, UiMatcher::BuffAvailable, UiMatcher::SkinIsChosen}));
    list.Add<Rule<UiEntity>>(
        "ApplyAvailableSkinNumOfferReactSystem", s.ui, std::vector<Trigger>{UiMatcher::SkinIndexRandom.Added()},
        [](UiEntity e) { return e.hasSkinIndexRandom() && e.skinIndexRandom().value > 0; },
        [&s, buttons](UiEntities entities) {
            for (UiEntity panel : entities) {
                const int k = panel.skinIndexRandom().value;
                panel.ReplaceVendorUIActivity(true);
                panel.ReplaceShowLockedButton(true);
                // This starts the count-down that AddCloseFastOfferTimerReactSystem works off; its
                // removal at the end is what lets the view show the close control.
                panel.ReplaceFastOfferTimer(3.0f);
                panel.isTimeStopper(true);
                // The drawn number is a config index, but buttons are known by their data key. The
                // entry's BuffName links the two: the button whose key equals it gets the number
                // as its selection. Without an entry no button is selected, though the panel is
                // already open by then.
                const NewTexturePoint* entry = s.SkinEntry(k);
                for (UiEntity b : Members(buttons))
                    if (entry && b.hasUIDataKey() && b.uIDataKey().value == entry->BuffName)
                        b.ReplaceSkinSelect(k);
            }
        });
}

// Draws a skin when a chest object receives its fast offer number. The number itself is not read;
// it only sets off the draw. Candidates are the offered skins minus the reserved ones: offered {2,
// 5, 7} with reserved {5} leaves {2, 7}.
void AddChoseSkinNumberForFastOfferReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<GameEntity>>(
        "ChoseSkinNumberForFastOfferReactSystem", s.game,
        std::vector<Trigger>{GameMatcher::SkinNumberForFastOffer.Added()},
        [](GameEntity e) { return e.isObjectForChest(); },
        [&s](GameEntities) {
            GameEntity profile = s.game.userDataEntity();
            if (profile.null())
                return;
            // A profile that lacks either list is treated as having an empty one, so a new profile
            // has nothing reserved.
            const std::vector<int> offered = profile.hasSkinAvailableForObjectList()
                                                 ? profile.skinAvailableForObjectList().value
                                                 : std::vector<int>{};
            const std::vector<int> reserved =
                profile.hasSkinReserveForObjectList() ? profile.skinReserveForObjectList().value : std::vector<int>{};
            std::vector<int> free;
            for (int k : offered)
                if (std::find(reserved.begin(), reserved.end(), k) == reserved.end())
                    free.push_back(k);
            for (UiEntity panel : Members(s.fastOffers)) {
                if (free.empty()) {
                    panel.ReplaceSkinIndexRandom(-1);
                    return;
                }
                // The result indexes the vector directly, so this relies on Range leaving out its
                // upper bound: with two free skins it must give 0 or 1. The empty case has to be
                // handled before this point.
                panel.ReplaceSkinIndexRandom(
                    free[static_cast<std::size_t>(s.random.Range(0, static_cast<int>(free.size())))]);
            }
        });
}

// Locked skins that are neither bought with gems nor gifts may be offered by a chest.
void AddDefineAvailableSkinReactSystem(engine::ecs::Feature& list, Shop& s) {
    const UiGroup buttons(
        s.ui, UiMatcher::AllOf({UiMatcher::SkinBuffButton, UiMatcher::BuffAvailable, UiMatcher::SkinIsChosen}));
    // Failed and successful loading both trigger the rule, so the list is built either way. The
    // triggering entities only start the work; all matching buttons are scanned again, and the
    // list is replaced whole, so a skin unlocked since the last scan drops out.
    list.Add<Rule<UiEntity>>(
        "DefineAvailableSkinReactSystem", s.ui,
        std::vector<Trigger>{UiMatcher::UILoadingDataFailed.Added(), UiMatcher::UILoadingDataSuccessful.Added(),
                             UiMatcher::BuffAvailable.Added()},
        [](UiEntity e) { return e.isSkinBuffButton(); },
        [&s, buttons](UiEntities) {
            GameEntity profile = s.game.userDataEntity();
            if (profile.null())
                return;
            std::vector<int> offered;
            for (UiEntity b : Members(buttons)) {
                if (b.buffAvailable().value || b.isBuffButtonBonus() || b.isBuffGift())
                    continue;
                int index = -1;
                // Turns the button's data key into its position in the skin config, which is the
                // number the other rules work with. If two entries share a name, the first one
                // counts.
                for (std::size_t i = 0; i < s.skins.OfferPoints.size(); ++i)
                    if (b.hasUIDataKey() && s.skins.OfferPoints[i].BuffName == b.uIDataKey().value) {
                        index = static_cast<int>(i);
                        break;
                    }
                offered.push_back(index);
            }
            profile.ReplaceSkinAvailableForObjectList(offered);
        });
}

// Remembers each drawn skin so that the next draw leaves it out. It answers to the same component
// and filter as the rule that opens the panel, so what is shown is also what is reserved. Drawing
// 7 with {5} reserved stores {5, 7}.
void AddDefineReserveSkinReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>(
        "DefineReserveSkinReactSystem", s.ui, std::vector<Trigger>{UiMatcher::SkinIndexRandom.Added()},
        [](UiEntity e) { return e.hasSkinIndexRandom() && e.skinIndexRandom().value > 0; },
        [&s](UiEntities entities) {
            GameEntity profile = s.game.userDataEntity();
            if (profile.null())
                return;
            std::vector<int> reserved =
                profile.hasSkinReserveForObjectList() ? profile.skinReserveForObjectList().value : std::vector<int>{};
            for (UiEntity e : entities)
                reserved.push_back(e.skinIndexRandom().value);
            profile.ReplaceSkinReserveForObjectList(reserved);
        });
}

// Three seconds of real time while the game stands still; then the offer may be closed.
void AddCloseFastOfferTimerReactSystem(engine::ecs::Feature& list, Shop& s) {
    list.Add<Rule<UiEntity>>("CloseFastOfferTimerReactSystem", s.ui,
                             std::vector<Trigger>{UiMatcher::FastOfferTimer.Added()}, nullptr,
                             [&s](UiEntities entities) {
                                 // Unscaled time is needed because the opening rule stops the
                                 // game, and scaled time would stand still with it. Without a
                                 // clock the step is 0 and the count never runs down.
                                 const float step = s.clock != nullptr ? s.clock->unscaledDeltaTime() : 0.0f;
                                 for (UiEntity e : entities) {
                                     // The rule has no filter, so an entity may arrive here after
                                     // its timer has been removed.
                                     if (!e.hasFastOfferTimer())
                                         return;
                                     const float left = e.fastOfferTimer().value - step;
                                     // Writing the component back triggers this rule again, which
                                     // keeps the count going from run to run. Starting at 3 with
                                     // steps of 0.02, the first run leaves 2.98 and about 150 runs
                                     // reach zero, where removing the component ends the cycle.
                                     e.ReplaceFastOfferTimer(left);
                                     if (left <= 0)
                                         e.RemoveFastOfferTimer();
                                 }
                             });
}

}  // namespace shop
