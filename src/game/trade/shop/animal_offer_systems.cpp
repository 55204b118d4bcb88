// The companion's ability circle and the offer to revive a dead companion for an advert.
#include <string>

#include "core/common/set_active.h"
#include "ecs/ecs.h"
#include "engine/ecs/rule.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_sprites.h"
#include "game/trade/shop/animal_offer_views.h"
#include "game/units/animals/animal_config.h"
#include "services/advertising/rewarded_advert.h"

using engine::ecs::Matcher;
using engine::ecs::Rule;
using engine::ecs::Trigger;

namespace {

// Looks the icon up through the world of the timer's own view. A timer with no view, a world
// without the sprite set and an empty name all give an empty reference, so callers need no checks
// of their own.
engine::Ref<engine::Sprite> EffectIcon(UiEntity timer, const std::string& name) {
    AnimalAbilityTimer* view = timer.hasAnimalAbilityTimer() ? timer.animalAbilityTimer().value.get() : nullptr;
    auto* sprites = view != nullptr ? view->world().TryService<engine::UiSpriteSet>() : nullptr;
    return sprites != nullptr && !name.empty() ? engine::Ref<engine::Sprite>(sprites->Find(name))
                                               : engine::Ref<engine::Sprite>();
}

}  // namespace

// The rules hold the groups by value but the animal config by reference, so the config must
// outlive them. The first two rules react to a change of ActivateAnimal, and the third keeps idle
// timers' figures current each frame.
AnimalAbilityTimerSystem::AnimalAbilityTimerSystem(GameContext& game, UiContext& ui, const AnimalConfig& animals) {
    const UiGroup timers(ui, UiMatcher::AnimalAbilityTimer);
    const UiGroup chosenButtons(ui, UiMatcher::AllOf({UiMatcher::AnimalBuffButton, UiMatcher::AnimalBuffButtonEffect,
                                                      UiMatcher::BuffIsChosen}));

    Add<Rule<GameEntity>>(
        "CheckActivityAnimalAbilityTimerReactSystem", game, std::vector<Trigger>{GameMatcher::ActivateAnimal.Added()},
        nullptr, [timers, chosenButtons, &animals](GameEntities companions) {
            // Hiding touches every timer, because timers are not matched to a particular
            // companion.
            auto hideAll = [&] {
                for (UiEntity t : Members(timers))
                    t.ReplaceSetActive(false);
            };
            // This pass runs once per reaction, before the companions are looked at. An active
            // companion with an effect in the same batch can therefore show the timers again
            // below.
            for (UiEntity b : Members(chosenButtons))
                if (b.buffIsChosen().value && b.animalBuffButtonEffect().value == AnimalEffectType::NoEffect) {
                    hideAll();
                    break;
                }
            for (GameEntity companion : companions) {
                // A companion being switched off is passed over, which leaves the timers as they
                // are; the sleep rule below handles that case.
                if (!companion.hasActivateAnimal() || !companion.activateAnimal().value)
                    continue;
                // The companion's name is its entry's key followed by its index.
                std::size_t entry = 0;
                const std::string name = companion.hasAnimalName() ? companion.animalName().value : "";
                // The index is part of the name: an entry at index 2 with BuffName "Wolf" matches
                // only "Wolf2". When nothing matches, entry stays 0 and the first entry supplies
                // the icon.
                for (std::size_t i = 0; i < animals.OfferPoints.size(); ++i)
                    if (name == animals.OfferPoints[i].BuffName + std::to_string(i))
                        entry = i;
                const bool effect =
                    companion.hasAnimalEffectType() && companion.animalEffectType().value != AnimalEffectType::NoEffect;
                if (!effect) {
                    hideAll();
                    continue;
                }
                // The bounds check matters when OfferPoints is empty, since entry is then 0 with
                // nothing to index. The empty name makes EffectIcon return an empty reference.
                const std::string icon =
                    entry < animals.OfferPoints.size() ? animals.OfferPoints[entry].TypeEffectImage : "";
                for (UiEntity t : Members(timers)) {
                    t.ReplaceSetActive(true);
                    // The reset flag is raised along with the new icon and durations, so a timer
                    // already shown for an earlier activation is marked for restart too.
                    t.isResetTimer(true);
                    t.ReplaceBuffEffectImage(EffectIcon(t, icon));
                    // A duration the companion lacks is not written, so the timer keeps whatever
                    // value it had.
                    if (companion.hasAnimalAbilityActivityTime())
                        t.ReplaceAnimalAbilityActivityTime(companion.animalAbilityActivityTime().value);
                    if (companion.hasAnimalAbilityCooldown())
                        t.ReplaceAnimalAbilityCooldown(companion.animalAbilityCooldown().value);
                }
            }
        });

    Add<Rule<GameEntity>>(
        "CheckActivitySleepEffectAnimalAbilityTimerReactSystem", game,
        std::vector<Trigger>{GameMatcher::ActivateAnimal.Added()}, nullptr, [timers](GameEntities companions) {
            for (GameEntity companion : companions) {
                // Being switched off is not enough to count as asleep: inactive with health 0
                // gives true, inactive with health 1 gives false, and so does a companion with no
                // health component. Activation reaches this rule as well and clears the flag.
                const bool asleep = companion.hasActivateAnimal() && !companion.activateAnimal().value &&
                                    companion.hasHealth() && companion.health().value < 1;
                // Every timer receives the result, so with several companions in one batch the
                // last one decides.
                for (UiEntity t : Members(timers))
                    t.ReplaceActivitySleepEffectAnimalAbilityTimer(asleep);
            }
        });

    Add<engine::ecs::EveryFrameRule>("AnimalAbilityTimerProcessingReactSystem", [timers] {
        for (UiEntity t : Members(timers)) {
            // Timers that are already started are left alone, so these writes cannot overwrite the
            // progress of a running countdown.
            if (t.isTimerStarted() || !t.hasAnimalAbilityStateType())
                continue;
            const AbilityStateType phase = t.animalAbilityStateType().value;
            // The full duration is written as it stands, with no division here: a cooldown of 30
            // is stored as 30. Reloading takes the cooldown and acting takes the activity time;
            // any other phase writes nothing.
            if (phase == AbilityStateType::Reloading && t.hasAnimalAbilityCooldown())
                t.ReplaceAnimalAbilityReloadPercentage(t.animalAbilityCooldown().value);
            else if (phase == AbilityStateType::Acting && t.hasAnimalAbilityActivityTime())
                t.ReplaceAnimalAbilityActivityPercentage(t.animalAbilityActivityTime().value);
        }
    });
}

// The offer's path runs from showing the window, which stops the game, through a request that
// marks a button as waiting and asks for the advert, to one of several rules that lift the pause.
// The config is captured by reference and must outlive these rules.
AnimalResurrectionSystems::AnimalResurrectionSystems(Contexts& contexts, const AnimalConfig& animals) {
    GameContext& game = contexts.game;
    UiContext& ui = contexts.ui;
    AdvContext& adv = contexts.adv;
    AnalyticContext& analytic = contexts.analytic;
    const UiGroup windows(ui, UiMatcher::AnimalResurrectionWindow);
    // Requiring UIBuffTime here lets the showing rule read the offer's length without checking for
    // it.
    const UiGroup offerWindows(
        ui, UiMatcher::AllOf({UiMatcher::AnimalResurrectionWindow, UiMatcher::UIRewardReady, UiMatcher::UIBuffTime}));
    const UiGroup shops(
        ui, UiMatcher::AllOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor, UiMatcher::AnimalIndexChosen}));
    // This group accepts any one of the three components, so a member may have no UIDataKey and
    // must be tested before the key is read.
    const UiGroup keyed(ui, UiMatcher::AnyOf({UiMatcher::BuffIsSpent, UiMatcher::BuffAvailable, UiMatcher::UIDataKey}));
    // Lifts the pause of every closed window: what the reject button does.
    auto resume = [windows] {
        // An open window keeps its pause; only windows that are both inactive and marked as time
        // stoppers are released.
        for (UiEntity w : Members(windows))
            if (w.isTimeStopper() && !SetActiveOn(w))
                w.isTimeStopper(false);
    };

    Add<Rule<UiEntity>>(
        "RequestAnimalResurrectionReactiveSystem", ui,
        std::vector<Trigger>{UiMatcher::RequestAnimalResurrection.Added()},
        [](UiEntity e) { return e.hasAnimalForResurrection() && e.hasUIRewardReady(); },
        [&adv, &analytic, keyed, &animals](UiEntities entities) {
            for (UiEntity window : entities) {
                const int k = window.animalForResurrection().value;
                // The index comes from a component, so it is checked at both ends before the cast
                // to an unsigned type; with 3 entries, -1 and 3 are both skipped.
                if (k < 0 || k >= static_cast<int>(animals.OfferPoints.size()))
                    continue;
                // Buttons are matched on the bare BuffName, without the index that is appended in
                // companion names.
                const std::string& key = animals.OfferPoints[static_cast<std::size_t>(k)].BuffName;
                for (UiEntity button : Members(keyed)) {
                    if (!button.hasUIDataKey() || button.uIDataKey().value != key || !window.uIRewardReady().value)
                        continue;
                    // On an animal buff button this mark puts it in the waiting group, which stops
                    // the closing rule from lifting the pause while the advert is pending.
                    button.isWaitAdvResult(true);
                    RequestRewardedAdvert(analytic, adv, "animal_resurrection_window");
                }
            }
        });

    // A window closed with no advert on its way (accepted with none ready, or with no button to pay) must not leave
    // the game stopped; after a request in the same pass the pause lasts until the advert ends.
    const UiGroup waiting(ui, UiMatcher::AllOf({UiMatcher::AnimalBuffButton, UiMatcher::WaitAdvResult}));
    Add<Rule<UiEntity>>(
        "AnimalResurrectionClosedWithoutAdvertSystem", ui, std::vector<Trigger>{UiMatcher::SetActive.Added()},
        [](UiEntity e) { return e.isAnimalResurrectionWindow() && e.isTimeStopper() && !e.setActive().value; },
        [waiting, resume](UiEntities) {
            // Waiting is judged over all animal buff buttons, not just the one for this window, so
            // one pending advert holds the pause.
            if (waiting.empty())
                resume();
        });

    Add<Rule<UiEntity>>(
        "AnimalResurrectionTimetFinishReactiveSystem", ui, std::vector<Trigger>{UiMatcher::EndRewardBuffTimer.Added()},
        [](UiEntity e) { return e.isAnimalResurrectionWindow(); },
        [](UiEntities entities) {
            // The end of the countdown only flags the offer as finished; closing the window and
            // lifting the pause are not done in this rule.
            for (UiEntity w : entities)
                w.isAnimalResurrectionOfferFinished(true);
        });

    Add<Rule<GameEntity>>(
        "AnimalResurrectionShowingReactiveSystem", game,
        std::vector<Trigger>{GameMatcher::ShowResurrectionWindow.Added()}, [](GameEntity e) { return e.isAnimal(); },
        [offerWindows, shops](GameEntities companions) {
            for (GameEntity companion : companions) {
                // Health is refilled when the offer appears, whether or not it is accepted.
                if (companion.hasMaxHealth())
                    companion.ReplaceHealth(companion.maxHealth().value);
                // Only the first matching window is opened. If there is none, the game is not
                // paused, yet the shop block below still applies.
                if (auto all = Members(offerWindows); !all.empty()) {
                    UiEntity w = all.front();
                    w.ReplaceSetActive(true);
                    // The countdown is set afresh from the configured length at each showing, so
                    // time left from an earlier offer does not carry over.
                    w.ReplaceUIBuffTimer(w.uIBuffTime().value);
                    w.isTimeStopper(true);
                }
                if (auto all = Members(shops); !all.empty())
                    all.front().isAnimalBuffBlock(true);
            }
        });

    Add<Rule<GameEntity>>(
        "AnimalResurrectionViewClosedReactSystem", game, std::vector<Trigger>{GameMatcher::ActivateAnimal.Added()},
        [](GameEntity e) { return e.hasActivateAnimal() && e.activateAnimal().value; },
        [windows](GameEntities) {
            // Unlike resume, this releases every window even if it is still open, because an
            // active companion ends the reason for the pause.
            for (UiEntity w : Members(windows))
                w.isTimeStopper(false);
        });

    // A refused advert lifts the pause of a closed window too; the animal stays spent and can be revived in the shop.
    Add<Rule<AdvEntity>>(
        "AnimalResurrectionAdvertRefusedSystem", adv, std::vector<Trigger>{AdvMatcher::AdvReward.Added()},
        [](AdvEntity e) { return e.isAdvRewardRejected() && !e.isAdvRewardOk(); }, [resume](AdvEntities) { resume(); });
}
