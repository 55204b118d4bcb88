/*
 * Drives a bonus chest from the hero's arrival to its reset, as reactive rules that pass work
 * along by writing components. Entering the detection area sets ChestBonusPlayerInside; a timed
 * chest then counts down ChestBonusViewTimer and creates a tap entity in the UI context, and the
 * tap requests the rewarded advert. Once ChestBonusActivated is true the chest's effect can run,
 * and ChestBonusKnocked later clears the chest's state and its saved record. Rules run in the
 * order they are added, so a later rule can pick up in the same pass what an earlier one wrote.
 */
#include "game/levels/bonus/bonus_chest_systems.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/common/current_game.h"
#include "core/configs/core_read_configs.h"
#include "core/views/scene_parts.h"
#include "ecs/generated/types_json.h"
#include "engine/ecs/members.h"
#include "engine/ecs/rule.h"
#include "engine/platform/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/time/frame_clock.h"
#include "game/levels/bonus/bonus_chest_views.h"
#include "game/units/model/unit_services.h"
#include "services/advertising/rewarded_advert.h"

namespace {

using engine::ecs::Matcher;
using engine::ecs::Rule;

// The presence check comes first because the filters using this can be handed entities that carry
// no chest effect; those count as no kind at all.
bool KindIs(GameEntity e, ChestBonusLevelPackType kind) {
    return e.hasChestBonusPackEffect() && e.chestBonusPackEffect().value == kind;
}

// A chest without the component counts as not activated, so rules that need the component itself
// must also test hasChestBonusActivated.
bool Activated(GameEntity e) {
    return e.hasChestBonusActivated() && e.chestBonusActivated().value;
}

// A rule of the chests' table that acts on every gathered chest the same way, named as the system it is.
template <class Each>
void AddRule(engine::ecs::Feature& list, const char* name, GameContext& game, engine::ecs::Trigger trigger,
             bool (*filter)(GameEntity), Each each) {
    // The action is moved into the stored rule and runs for as long as the feature lives, so
    // whatever it captures by reference must live at least that long. The filter is a plain
    // function pointer and cannot capture.
    list.Add<Rule<GameEntity>>(name, game, trigger, filter, [each = std::move(each)](GameEntities chests) {
        for (GameEntity chest : chests)
            each(chest);
    });
}

// Standing at a timed chest raises its button and starts its ring; leaving drops both.
void StandAtTimedChest(GameEntity chest) {
    // Read without a presence check: both rules that use this function filter on
    // hasChestBonusPlayerInside first.
    const bool inside = chest.chestBonusPlayerInside().value;
    chest.ReplaceButtonOfChestBonusPressed(inside);
    // The ring starts from the chest's full time on each entry, so a hero who leaves a two-second
    // chest after 1.5 seconds waits the whole two seconds on returning. Leaving can find no timer,
    // as a finished countdown has already removed it.
    if (inside)
        chest.ReplaceChestBonusViewTimer(chest.chestBonusTime().value);
    else if (chest.hasChestBonusViewTimer())
        chest.RemoveChestBonusViewTimer();
}

// Counts the ring down. Each pass writes the timer back, and that write is what triggers the
// system again for the next step, so the countdown goes on until the component is removed.
class BonusViewTimerReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    BonusViewTimerReactSystem(Contexts& contexts, const engine::FrameClock& clock)
        : ReactiveSystem(contexts.game, GameMatcher::ChestBonusViewTimer.Added()),
          game_(contexts.game),
          ui_(contexts.ui),
          clock_(clock) {}

private:
    // An activated chest needs no second advert, so its timer is left alone.
    bool Filter(GameEntity e) const override { return !Activated(e); }
    void Execute(GameEntities chests) override {
        GameEntity hero = FirstMember(game_, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::PlayerView}));
        // A hero entity that is missing, or that has no view yet, is treated like a dead one and
        // cancels the countdown.
        const bool alive = !hero.null() && hero.isAlive();
        for (GameEntity chest : chests) {
            // The write that queued this chest may have been followed by a removal, when the hero
            // left or the ring finished, so the timer can be gone by now.
            if (!chest.hasChestBonusViewTimer())
                return;
            const float left = chest.chestBonusViewTimer().value - clock_.deltaTime();
            // With 2 seconds left and a frame of 0.5 the new value is 1.5. It is written before
            // the checks below, so the view also sees the last step, at or below zero.
            chest.ReplaceChestBonusViewTimer(left);
            // Tested before the elapsed time, so a hero who dies on the very frame the ring fills
            // raises no tap and no advert.
            if (!alive) {
                chest.ReplaceButtonOfChestBonusPressed(false);
                chest.RemoveChestBonusViewTimer();
            } else if (left <= 0) {
                // The finished ring acts as a tap on the reward button. The chest's hash code
                // travels on the tap entity, because the tap lives in the UI context and the chest
                // in the game context.
                UiEntity tap = ui_.CreateEntity();
                tap.AddBonusLevelEffectHashCode(chest.hashCode().value);
                tap.requestTapToBonusLevelEffectReward(true);
                // Removing the timer stops the countdown and lets the view empty its ring; the
                // lock image then takes the place of the reward image.
                chest.RemoveChestBonusViewTimer();
                chest.ReplaceBonusLevelChestShowLockButton(true);
            }
        }
    }
    GameContext& game_;
    UiContext& ui_;
    const engine::FrameClock& clock_;
};

// Builds the advert's placement name from the enum name in lower case: HealthBonus becomes
// "button_healthbonus_reward". Renaming an enum value therefore changes the placement that is
// requested.
std::string Placement(ChestBonusLevelPackType kind) {
    std::string name = ecs::EnumName(kind);
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return "button_" + name + "_reward";
}

// Turns a tap into an advert request for the chest whose hash code it carries. The reward itself
// is not given here; the chest is only marked as waiting for the advert's result.
class BonusLevelEffectTapToShowRewardReactSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit BonusLevelEffectTapToShowRewardReactSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui, UiMatcher::TapToBonusLevelEffectReward.Added()), contexts_(contexts) {}

private:
    void Execute(UiEntities taps) override {
        for (UiEntity tap : taps) {
            // A tap without a hash code looks up 0 instead of reading a component it lacks.
            const int chestId = tap.hasBonusLevelEffectHashCode() ? tap.bonusLevelEffectHashCode().value : 0;
            GameEntity chest = GetEntityWithHashCode(contexts_.game, chestId);
            // isRewardReady is kept up to date by the handler at the end of
            // BonusLevelChestSystems. While no advert is available the tap requests nothing.
            if (!chest.null() && chest.isChestBonusPack() && chest.isRewardReady()) {
                // The mark is set before the request, so the chest is already waiting when the
                // request goes out.
                chest.isWaitAdvResult(true);
                RequestRewardedAdvert(contexts_.analytic, contexts_.adv, Placement(chest.chestBonusPackEffect().value));
            }
            // Sent for each tap, including those that led to no advert, so the message panel is
            // asked to close either way.
            contexts_.input.CreateEntity().isButtonCloseBonusLevelUIShowMessage(true);
        }
    }
    Contexts& contexts_;
};

// One heal step a frame: a hundredth of the hero's maximum, at least one point, until the hero is full.
class ChestBonusValueHealthReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ChestBonusValueHealthReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ChestBonusValue.Added()), game_(game) {}

private:
    // ChestBonusValue written on a chest that is not activated, or on one of another kind, heals
    // nothing.
    bool Filter(GameEntity e) const override { return Activated(e) && KindIs(e, ChestBonusLevelPackType::HealthBonus); }
    void Execute(GameEntities chests) override {
        GameEntity hero = FirstMember(game_, GameMatcher::Player);
        if (hero.null() || !hero.hasMaxHealth() || !hero.hasHealth())
            return;
        for (GameEntity chest : chests) {
            if (!chest.hasChestBonusValue())
                return;
            const int max = hero.maxHealth().value;
            // The hundredth is truncated: a maximum of 250 gives steps of 2, while 150 gives 1 and
            // 50 gives 0, which the next check lifts to 1 so that the heal always advances.
            int step = static_cast<int>(static_cast<float>(max) * 0.01f);
            if (step < 2)
                step = 1;
            // The hero's health is read again for every chest, so two healing chests in one pass
            // add up, and the clamp keeps their sum from passing the maximum.
            const int health = std::clamp(hero.health().value + step, 0, max);
            hero.ReplaceHealth(health);
            hero.isPlayerHealing(health < max);
            // The value stored is the hero's new health, but its main use is as a trigger: the
            // write queues the next heal step. Removing the component below ends the chain.
            chest.ReplaceChestBonusValue(health);
            chest.systemTriggerSaveData(true);
            if (health >= max) {
                hero.systemTriggerSaveData(true);
                chest.RemoveChestBonusValue();
                // Leads to the rule on ChestBonusIsUsed that hides the spent chest.
                chest.requestChestBonusIsUsed(true);
            }
        }
    }
    GameContext& game_;
};

// Leaving a bonus level closes its chests again for the next visit.
class DeleteBonusAfterLevelReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit DeleteBonusAfterLevelReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::LoadNextGameLevel.Added()), game_(game) {}

private:
    // The entity that raised the load is ignored; only whether the current level is a bonus level
    // matters. Loads from a main level reset nothing.
    bool Filter(GameEntity) const override { return OnBonusLevel(game_); }
    void Execute(GameEntities) override {
        for (GameEntity chest :
             Members(game_, GameMatcher::AllOf({GameMatcher::ChestBonusPack, GameMatcher::ChestBonusPackEffect}))) {
            // Both requests are needed: the first marks the chest as used, the second starts the
            // reset. For an activated health chest the hiding rule is registered ahead of the
            // reset, so the reset has the last word and leaves the chest visible.
            chest.requestChestBonusIsUsed(true);
            chest.requestChestBonusKnocked(true);
        }
    }
    GameContext& game_;
};

// Returns a knocked chest to its unopened state: not activated, not hidden, no heal under way, no
// event on record and no saved entry. Chests that were never activated are filtered out, since
// they have nothing to undo.
class SavableBonusChestIsUsedReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    SavableBonusChestIsUsedReactiveSystem(GameContext& game, engine::PreferenceStore& prefs)
        : ReactiveSystem(game, GameMatcher::ChestBonusKnocked.Added()), prefs_(prefs) {}

private:
    bool Filter(GameEntity e) const override { return e.isChestBonusPack() && Activated(e); }
    void Execute(GameEntities chests) override {
        for (GameEntity chest : chests) {
            if (Activated(chest)) {
                // The write also reaches the view, which shows the info panel again.
                chest.ReplaceChestBonusActivated(false);
                scene_parts::Show(chest.chestBonusPackView().value, true);
            }
            // Only a chest that is hidden gets the write, which makes its view active again.
            if (chest.hasChestBonusIsHide() && chest.chestBonusIsHide().value)
                chest.ReplaceChestBonusIsHide(false);
            if (chest.hasChestBonusValue())
                chest.RemoveChestBonusValue();
            // Without this the chest's next activation would be taken as one whose event has
            // already been raised, and it would do nothing.
            if (chest.hasPrimaryActivation())
                chest.RemovePrimaryActivation();
            // The key is the one the view built from the object's name, so the next load finds no
            // record of the earlier opening.
            prefs_.DeleteKey(chest.dataKey().value);
        }
    }
    engine::PreferenceStore& prefs_;
};

// Turns an activated event chest into a one-off event entity, which the effect systems below
// answer by type. PrimaryActivation remembers that the event was raised.
class ChestEventReactingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ChestEventReactingSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ChestBonusActivated.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasChestEventType(); }
    void Execute(GameEntities chests) override {
        for (GameEntity chest : chests) {
            // A chest that already raised its event is skipped, so writing the activated state
            // again does not apply the effect twice.
            if (chest.hasPrimaryActivation() && chest.primaryActivation().Value)
                continue;
            chest.requestChestBonusIsUsed(true);
            // The trigger also fires when the state is written as false, as on creation and on
            // reset, and then no event may be raised.
            if (Activated(chest)) {
                GameEntity event = game_.CreateEntity();
                event.isChestEvent(true);
                // The type is added before the effect systems run; their filters need it beside
                // the ChestEvent flag.
                event.AddChestEventType(chest.chestEventType().Value);
                chest.ReplacePrimaryActivation(true);
                chest.systemTriggerSaveData(true);
            }
        }
    }
    GameContext& game_;
};

// Sets the hero's armour from his maximum health when an ArmorAdding event appears. The amount
// replaces the armour he has instead of adding to it, so a repeated event gives the same result.
class ArmorAddingSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ArmorAddingSystem(GameContext& game, const BonusLevelSettingsConfig& settings)
        : ReactiveSystem(game, GameMatcher::ChestEvent.Added()), game_(game), settings_(settings) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasChestEventType() && e.chestEventType().Value == ChestEventType::ArmorAdding;
    }
    void Execute(GameEntities events) override {
        for (size_t i = 0; i < events.size(); ++i)
            for (GameEntity hero : Members(
                     game_, GameMatcher::AllOf({GameMatcher::Player, GameMatcher::MaxHealth, GameMatcher::Alive}))) {
                // With a factor of 0.5 and 300 maximum health this is 150; a MaxArmorValue of 100
                // would cut it to 100. The fraction is dropped only after the clamp.
                const float raw = settings_.HealthToArmorConversionFactor * static_cast<float>(hero.maxHealth().value);
                const int armor = static_cast<int>(std::clamp(raw, 0.0f, static_cast<float>(settings_.MaxArmorValue)));
                hero.ReplaceArmor(armor);
                // Armour and its maximum get the same number, so the hero starts with full armour.
                hero.ReplaceMaxArmor(armor);
            }
    }
    GameContext& game_;
    const BonusLevelSettingsConfig& settings_;
};

// Half of every squad of two or more falls, the first ones of the squad.
class SquadPartialDestructionSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit SquadPartialDestructionSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::ChestEvent.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasChestEventType() && e.chestEventType().Value == ChestEventType::SquadPartialDestruction;
    }
    void Execute(GameEntities events) override {
        for (size_t i = 0; i < events.size(); ++i) {
            // Keeps squads in the order they are first met, since the map would sort them by
            // index.
            std::vector<int> order;
            std::map<int, std::vector<GameEntity>> squads;
            // The living members are copied into lists first, so changing their health below does
            // not disturb the collection being walked.
            for (GameEntity enemy :
                 Members(game_, units::LivingEnemies().AllOf({GameMatcher::SquadIndex, GameMatcher::Health}))) {
                const int squad = enemy.squadIndex().value;
                if (squads.find(squad) == squads.end())
                    order.push_back(squad);
                squads[squad].push_back(enemy);
            }
            for (int squad : order) {
                const std::vector<GameEntity>& members = squads[squad];
                if (members.size() < 2)
                    continue;
                // Integer division rounds in the squad's favour: of five members two fall and
                // three stay, of two one falls. Zero health is all that is written here.
                for (size_t k = 0; k < members.size() / 2; ++k)
                    members[k].ReplaceHealth(0);
            }
        }
    }
    GameContext& game_;
};

// Clears the hero's armour whenever a level that is not a bonus level appears, and asks for a save
// so that the zero is kept. MaxArmor is left as it was.
class ArmorInitializationSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ArmorInitializationSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::Level.Added()), game_(game) {}

private:
    void Execute(GameEntities loaded) override {
        for (GameEntity level : loaded) {
            // Armour is left untouched while a bonus level loads.
            if (level.isBonusLevel())
                continue;
            for (GameEntity hero : Members(game_, GameMatcher::Player)) {
                hero.ReplaceArmor(0);
                hero.systemTriggerSaveData(true);
            }
        }
    }
    GameContext& game_;
};

bool SpeedChest(GameEntity e) {
    return KindIs(e, ChestBonusLevelPackType::SpeedBonus);
}
bool HealthChest(GameEntity e) {
    return KindIs(e, ChestBonusLevelPackType::HealthBonus);
}

}  // namespace

// Registers the rules shared by the chests. The settings, clock and preference store are held by
// reference and must outlive this feature; the services struct that carries them need not.
BonusLevelChestSystems::BonusLevelChestSystems(Contexts& contexts, const BonusChestServices& services) {
    GameContext& game = contexts.game;
    const BonusLevelSettingsConfig& settings = services.settings;
    // The view requests ChestBonusChoosen on creation, which copies the configured strength and
    // duration onto the chest.
    AddRule(*this, "BonusLevelChestChoosenSpeedEffectReactiveSystem", game, GameMatcher::ChestBonusChoosen.Added(),
            &SpeedChest, [&settings](GameEntity chest) {
                chest.ReplaceSpeedEffectFactor(settings.BonusLevelSpeedFactor);
                chest.ReplaceSpeedEffectTime(settings.BonusLevelSpeedTime);
            });
    AddRule(*this, "BonusLevelChestChoosenHealthEffectReactiveSystem", game, GameMatcher::ChestBonusChoosen.Added(),
            &HealthChest,
            [&settings](GameEntity chest) { chest.ReplaceChestBonusHealth(settings.BonusLevelHealthValue); });
    // Listens to both entering and leaving and turns the flag into a true or false value, so later
    // rules need only one trigger. An activated chest no longer reacts to the hero.
    AddRule(
        *this, "PlayerInsideBonusLevelChestPackReactiveSystem", game,
        GameMatcher::PlayerInsideDetectionArea.AddedOrRemoved(),
        +[](GameEntity e) { return e.isChestBonusPack() && e.hasChestBonusActivated() && !Activated(e); },
        [](GameEntity chest) { chest.ReplaceChestBonusPlayerInside(chest.isPlayerInsideDetectionArea()); });
    UiContext& ui = contexts.ui;
    // A speed chest has no ring. Arrival opens the message panel for it, and leaving changes
    // nothing here.
    AddRule(
        *this, "PlayerInsideBonusLevelSpeedChestReactSystem", game, GameMatcher::ChestBonusPlayerInside.Added(),
        +[](GameEntity e) { return e.isChestBonusPack() && e.hasChestBonusPlayerInside() && SpeedChest(e); },
        [&ui](GameEntity chest) {
            if (!chest.chestBonusPlayerInside().value)
                return;
            const auto panels = Members(ui, UiMatcher::ShowMessageUI);
            if (panels.empty())
                return;
            // The panel is told which chest it speaks for before it is made active.
            panels.front().ReplaceBonusLevelEffectHashCode(chest.hashCode().value);
            panels.front().ReplaceVendorUIActivity(true);
        });
    AddRule(
        *this, "PlayerInsideBonusLevelHealthChestReactSystem", game, GameMatcher::ChestBonusPlayerInside.Added(),
        +[](GameEntity e) { return e.isChestBonusPack() && e.hasChestBonusPlayerInside() && HealthChest(e); },
        &StandAtTimedChest);
    // Registered after the rule that starts the ring and before the one that answers taps, so a
    // finished ring can lead to its advert request in the same pass.
    Add<BonusViewTimerReactSystem>(contexts, services.clock);
    Add<BonusLevelEffectTapToShowRewardReactSystem>(contexts);
    AddRule(*this, "BonusLevelSpeedEffectIsOpenedReactiveSystem", game, GameMatcher::ChestBonusIsOpened.Added(),
            &SpeedChest, [](GameEntity chest) { chest.isSpeedEffectOpen(true); });
    // The zero only starts the heal; the first step overwrites it with the hero's health.
    AddRule(*this, "BonusLevelHealthEffectIsOpenedReactiveSystem", game, GameMatcher::ChestBonusIsOpened.Added(),
            &HealthChest, [](GameEntity chest) { chest.ReplaceChestBonusValue(0); });
    Add<ChestBonusValueHealthReactiveSystem>(game);
    // Before the reset below, so that the chests of a level being left are reset (and their records deleted) in
    // the pass that raised the load, before the load destroys them.
    Add<DeleteBonusAfterLevelReactiveSystem>(game);
    // A speed chest whose effect has run out goes straight to the reset and can be used again,
    // unlike the kinds below, which are hidden once used.
    AddRule(
        *this, "BonusLevelSpeedEffectIsIsedReactiveSystem", game, GameMatcher::SpeedEffectUsed.Added(),
        +[](GameEntity e) { return SpeedChest(e) && Activated(e); },
        [](GameEntity chest) { chest.requestChestBonusKnocked(true); });
    AddRule(
        *this, "BonusLevelHealthIsUsedEffectReactiveSystem", game, GameMatcher::ChestBonusIsUsed.Added(),
        +[](GameEntity e) {
            return Activated(e) && (HealthChest(e) || KindIs(e, ChestBonusLevelPackType::KillingMushroom) ||
                                    KindIs(e, ChestBonusLevelPackType::MagicArmor));
        },
        [](GameEntity chest) { chest.ReplaceChestBonusIsHide(true); });
    Add<SavableBonusChestIsUsedReactiveSystem>(game, services.prefs);
    // Keeps every chest in step with the availability of a rewarded advert, which the tap system
    // checks before it requests one.
    AddAdvRewardAvailableHandler(*this, "AdvRewardAvailableHandler", contexts.adv, [&game](bool ready) {
        for (GameEntity chest : Members(game, GameMatcher::ChestBonusPack))
            chest.isRewardReady(ready);
    });
}

// Adds only what is special to event chests. Their entry flag, countdown, advert request, hiding
// and reset come from BonusLevelChestSystems, so both features must run. The reacting system
// stands before the two effects so that its event can be handled in the same pass.
EventChestSystems::EventChestSystems(Contexts& contexts, const BonusLevelSettingsConfig& settings) {
    AddRule(
        *this, "ChestProcessingSystem", contexts.game, GameMatcher::ChestBonusPlayerInside.Added(),
        +[](GameEntity e) { return e.isChestBonusPack() && e.hasChestEventType() && e.hasChestBonusPlayerInside(); },
        &StandAtTimedChest);
    Add<ChestEventReactingSystem>(contexts.game);
    Add<ArmorAddingSystem>(contexts.game, settings);
    Add<SquadPartialDestructionSystem>(contexts.game);
}

std::unique_ptr<engine::ecs::ISystem> MakeArmorInitializationSystem(Contexts& contexts) {
    return std::make_unique<ArmorInitializationSystem>(contexts.game);
}
