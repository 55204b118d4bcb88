#include "ui/feedbacks/feedbacks_systems.h"

#include <glm/geometric.hpp>

#include <memory>

#include "core/common/current_game.h"
#include "core/common/elytra_strike.h"
#include "core/common/game_time.h"
#include "core/common/hero_trigger.h"
#include "core/common/warden_form.h"
#include "engine/ecs/members.h"
#include "engine/ecs/rule.h"
#include "engine/scene/world.h"
#include "engine/time/frame_clock.h"
#include "game/base/bot_spawn/building_rules.h"
#include "ui/feedbacks/feedbacks_collection_view.h"
#include "ui/feedbacks/feedbacks_config.h"

namespace {

using engine::ecs::Matcher;
using engine::ecs::Rule;
using engine::ecs::Trigger;

// Below this speed the hero is standing, whatever the joystick says.
constexpr float kWalkSpeed = 0.2f;
// The fixed hold-back after gold paid into a vendor button.
constexpr float kVendorDelay = 0.2f;

// Finds the feedbacks view in the scene and gives it the feedback entity.
class FeedbacksInitializeSystem final : public engine::ecs::IInitializeSystem {
public:
    FeedbacksInitializeSystem(GameContext& game, engine::World& world) : game_(game), world_(world) {}
    void Initialize() override {
        if (FeedbacksCollectionView* view = world_.FindBehaviour<FeedbacksCollectionView>(true))
            view->Init(game_.CreateEntity());
    }

private:
    GameContext& game_;
    engine::World& world_;
};

// One coin starting to fly is one request to play the pick-up.
class MoneyPickupFeedbackReactSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit MoneyPickupFeedbackReactSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::RelocatingMoney.Added()) {}

private:
    void Execute(GameEntities coins) override {
        for (std::size_t i = 0; i < coins.size(); ++i)
            context().CreateEntity().isRequestMoneyPickingFeedback(true);
    }
};

// The paced step: play, hold further coin feedbacks back for a time that grows with the streak, and push the
// streak's end. The hold-back takes the feedback entity out of the group, so one coin feedback plays a frame.
class PacedFeedback {
protected:
    PacedFeedback(GameContext& game, const engine::FrameClock& clock, const FeedbacksConfig& config)
        : game_(game),
          clock_(clock),
          config_(config),
          ready_(game, GameMatcher::AllOf({GameMatcher::FeedbacksCollection, GameMatcher::FeedbacksAmount})
                           .NoneOf({GameMatcher::FeedbackDelay})) {}

    void Step(int flag) {
        const float now = static_cast<float>(Now(clock_));
        const int threshold = std::max(1, config_.Threshold);
        for (GameEntity e : Members(ready_)) {
            int n = e.feedbacksAmount().Value + 1;
            n = n < 0 ? 0 : std::min(n, threshold);
            game_.SetFlag(e.id(), flag, true);
            e.AddFeedbackDelay(now + config_.GetDelay(static_cast<float>(n) / static_cast<float>(threshold)));
            e.ReplaceFeedbacksAmount(n);
            e.ReplaceFatigueDuration(now + config_.FatigueDuration);
        }
    }

    GameContext& game_;
    const engine::FrameClock& clock_;
    const FeedbacksConfig& config_;
    GameGroup ready_;
};

class MoneyPickupFeedbackRequestSystem final : public engine::ecs::ReactiveSystem<GameEntity>, private PacedFeedback {
public:
    MoneyPickupFeedbackRequestSystem(GameContext& game, const engine::FrameClock& clock, const FeedbacksConfig& config)
        : ReactiveSystem(game, GameMatcher::RequestMoneyPickingFeedback.Added()), PacedFeedback(game, clock, config) {}

private:
    void Execute(GameEntities requests) override {
        for (GameEntity request : requests) {
            Step(GameComponentsLookup::FeedbackCoinPickup);
            request.Destroy();
        }
    }
};

class MoneySpendFeedbackSystem final : public engine::ecs::ReactiveSystem<GameEntity>, private PacedFeedback {
public:
    MoneySpendFeedbackSystem(GameContext& game, const engine::FrameClock& clock, const FeedbacksConfig& config)
        : ReactiveSystem(game, GameMatcher::CurrentCurrency.Added()), PacedFeedback(game, clock, config) {}

private:
    bool Filter(GameEntity e) const override {
        return e.hasCurrentCurrency() && e.currentCurrency().value >= 1 && GameStarted(game_);
    }
    void Execute(GameEntities paid) override {
        for (std::size_t i = 0; i < paid.size(); ++i)
            Step(GameComponentsLookup::FeedbackCoinSpend);
    }
};

// Gold paid into a vendor button: a fixed hold-back, outside the streak.
class MoneyUiSpendFeedbackSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    MoneyUiSpendFeedbackSystem(UiContext& ui, GameContext& game, const engine::FrameClock& clock)
        : ReactiveSystem(ui, UiMatcher::UiSpendGold.Added()),
          clock_(clock),
          ready_(game, Matcher(GameMatcher::FeedbacksCollection).NoneOf({GameMatcher::FeedbackDelay})) {}

private:
    bool Filter(UiEntity e) const override { return e.isUiSpendGold(); }
    void Execute(UiEntities spends) override {
        for (std::size_t i = 0; i < spends.size(); ++i)
            for (GameEntity e : Members(ready_)) {
                e.playFeedbackCoinSpend(true);
                e.AddFeedbackDelay(static_cast<float>(Now(clock_)) + kVendorDelay);
            }
    }
    const engine::FrameClock& clock_;
    GameGroup ready_;
};

// Ends the hold-back once its time has come.
class FeedbackDelayHandlingSystem final : public engine::ecs::IExecuteSystem {
public:
    FeedbackDelayHandlingSystem(GameContext& game, const engine::FrameClock& clock)
        : clock_(clock),
          delayed_(game, GameMatcher::AllOf({GameMatcher::FeedbacksCollection, GameMatcher::FeedbackDelay})) {}
    void Execute() override {
        for (GameEntity e : Members(delayed_))
            if (e.feedbackDelay().Value <= static_cast<float>(Now(clock_)))
                e.RemoveFeedbackDelay();
    }

private:
    const engine::FrameClock& clock_;
    GameGroup delayed_;
};

// A pause in the coins ends the streak.
class FeedbackFatigueDurationHandlingSystem final : public engine::ecs::IExecuteSystem {
public:
    FeedbackFatigueDurationHandlingSystem(GameContext& game, const engine::FrameClock& clock)
        : clock_(clock),
          streaks_(game, GameMatcher::AllOf({GameMatcher::FeedbacksCollection, GameMatcher::FatigueDuration})) {}
    void Execute() override {
        for (GameEntity e : Members(streaks_))
            if (e.fatigueDuration().Value <= static_cast<float>(Now(clock_))) {
                e.RemoveFatigueDuration();
                e.ReplaceFeedbacksAmount(0);
            }
    }

private:
    const engine::FrameClock& clock_;
    GameGroup streaks_;
};

// A rule that raises one play flag on the feedback entity for the entities its trigger gathered and its filter
// keeps (none: all of them). A flag set twice in a frame plays once.
struct FeedbackRow {
    const char* name;
    std::vector<Trigger> triggers;
    int flag;
    Rule<GameEntity>::Predicate filter;
};

std::vector<FeedbackRow> FeedbackRows(GameContext& game) {
    using Lookup = GameComponentsLookup;
    return {
        {"PlayerTakeDamageFeedbackSystem",
         {HeroAdded(GameMatcher::HitHighlight)},
         Lookup::FeedbackPlayerTakeDamage,
         [](GameEntity e) { return e.isPlayer(); }},
        {"PlayerDiedFeedbackSystem",
         {GameMatcher::Death.Added()},
         Lookup::FeedbackPlayerDied,
         [](GameEntity e) { return e.isPlayer(); }},
        {"PlayerChargeAttackSystem", {GameMatcher::BattleStart.Added()}, Lookup::FeedbackPlayerChargeAttack, nullptr},
        {"TntExplosionFeedbackSystem", {GameMatcher::NuclearExplosion.Added()}, Lookup::FeedbackTNTExplosion, nullptr},
        {"ElytraExplosionFeedbackSystem",
         {GameMatcher::ElytraShowExplosionRequest.Added()},
         Lookup::FeedbackElytraExplosionDied,
         nullptr},
        {"DragonSpawnFeedbackSystem", {GameMatcher::SpawnDragon.Added()}, Lookup::FeedbackDragonSpawn, nullptr},
        {"DragonAttackFeedbackSystem",
         {GameMatcher::StartAttack.Added()},
         Lookup::FeedbackDragonAttack,
         [](GameEntity e) { return e.isDragon(); }},
        {"UnitsStartAttackFeedbackSystem",
         {GameMatcher::StartAttack.Added()},
         Lookup::FeedbackUnitStartAttack,
         [](GameEntity e) {
             return (e.isPlayer() && !InWardenForm(e)) || (e.isBot() && e.isWarrior()) ||
                    (e.isEnemy() && e.isWarrior());
         }},
        {"BuildingPurchasedFeedbackSystem",
         {GameMatcher::BuildPurchased.Added()},
         Lookup::FeedbackBuildingPurchased,
         [&game](GameEntity e) {
             return GameStarted(game) && base_buildings::Bought(e) &&
                    (e.isBotSpawnPoint() || e.isGolemSpawnBuilding() || e.isArmoury());
         }},
        {"BigMagicSwordFeedbackSystem",
         {GameMatcher::StartAttack.Added()},
         Lookup::FeedbackPlayerAttackWithMagicSword,
         [](GameEntity e) { return e.isPlayer() && e.hasMeleWeaponBuffActive() && e.meleWeaponBuffActive().value; }},
        {"PlayerMovementFeedbackSystem",
         {HeroAdded(GameMatcher::Velocity)},
         Lookup::FeedbackPlayerWalkSound,
         [](GameEntity e) {
             return e.isPlayer() && !InWardenForm(e) && e.hasVelocity() &&
                    glm::length(e.velocity().value) >= kWalkSpeed;
         }},
        {"GettingUpgradeFeedbackSystem",
         {GameMatcher::BuffLevel.Added()},
         Lookup::FeedbackRecivedUpgrade,
         [](GameEntity e) {
             return e.isTraderBuffButton() && e.hasTraderBuffButtonActive() && e.traderBuffButtonActive().value;
         }},
        {"RescueVillagerFeedbackSystem",
         {GameMatcher::FreeVillager.Added()},
         Lookup::FeedbackRescueVillager,
         [&game](GameEntity e) { return GameStarted(game) && e.isVillager() && !e.isLockedVillager(); }},
        {"ElytraActiveFeedbackSystem",
         {GameMatcher::ElytraActive.Added()},
         Lookup::FeedbackElytraActive,
         [](GameEntity e) { return e.isElytraAirport() && ElytraStrikeActive(e); }},
        {"ClickOnAdvButtonWardenDungeonFeedbackSystem",
         {GameMatcher::PlayerInsideDetectionArea.AddedOrRemoved()},
         Lookup::FeedbackClickOnAdvButton,
         [](GameEntity e) {
             return e.isWardenDungeonButton() && e.hasWardenDungeonActive() && e.wardenDungeonActive().value;
         }},
        {"LevelUpFeedbackSystem", {GameMatcher::PlayerLevelUp.Added()}, Lookup::FeedbackLevelUp, nullptr},
        {"LevelCompletedFeedbackSystem",
         {GameMatcher::CapturedWinnerFlag.Added()},
         Lookup::FeedbackLevelComplete,
         nullptr},
        {"ChestOpenFeedbackSystem",
         {GameMatcher::Open.Added()},
         Lookup::FeedbackChestOpen,
         [](GameEntity e) { return !e.isChestIsEmpty() && ((e.isChestMoney() && e.isStack()) || e.isChestSkin()); }},
        {"ZombieAndWitchDeathFeedbackSystem",
         {GameMatcher::Alive.Removed()},
         Lookup::FeedbackZombieAndWitchDeathSound,
         [&game](GameEntity e) { return GameStarted(game) && ((e.isEnemy() && e.isWarrior()) || e.isWitch()); }},
        {"TraderSoundFeedbackSystem",
         {GameMatcher::TraderActive.Added()},
         Lookup::FeedbackTraderSound,
         [&game](GameEntity e) {
             return GameStarted(game) && e.isTrader() && e.hasTraderActive() && e.traderActive().value;
         }},
        {"TNTFlySoundFeedbackSystem",
         {GameMatcher::StartLaunch.Added(), GameMatcher::TimerActionPreparedFinish.Added()},
         Lookup::FeedbackTNTFly,
         [](GameEntity e) { return e.isLauncher(); }},
        {"AttackButtonPulsingFeedbackSystem",
         {GameMatcher::PlayerInsideDetectionArea.Added()},
         Lookup::FeedbackAttackButtonPulsing,
         [](GameEntity e) { return e.isStartAttackPoint(); }},
        {"PiglinsDieFeedbackSystem",
         {GameMatcher::Alive.Removed()},
         Lookup::FeedbackPiglinsDie,
         [&game](GameEntity e) { return GameStarted(game) && e.isBot() && e.isWarrior(); }},
        {"GolemFallFeedbackSystem",
         {GameMatcher::Death.Added()},
         Lookup::FeedbackGolemFall,
         [&game](GameEntity e) { return GameStarted(game) && e.isBot() && e.isIronGolem(); }},
        {"EndermanFallFeedbackSystem",
         {GameMatcher::Death.Added()},
         Lookup::FeedbackEndermanFall,
         [&game](GameEntity e) { return GameStarted(game) && e.isEnemy() && e.isEnderman(); }},
        {"SpidersDieFeedbackSystem",
         {GameMatcher::Death.Added()},
         Lookup::FeedbackSpiderDie,
         [&game](GameEntity e) { return GameStarted(game) && e.isEnemy() && e.isSpidy(); }},
        {"PiglinsSpawnFeedbackSystem",
         {GameMatcher::BotSpawnPointSpawnBot.Added()},
         Lookup::FeedbackPiglinsSpawn,
         [&game](GameEntity e) { return GameStarted(game) && e.isBotSpawnPoint() && e.hasSpawnPoint(); }},
        {"WardenSpawnFeedbackSystem",
         {GameMatcher::StartTransformToWarden.Added()},
         Lookup::FeedbackWardenSpawn,
         nullptr},
        {"WardenDespawnFeedbackSystem",
         {GameMatcher::StartTransformToPlayer.Added()},
         Lookup::FeedbackWardenDespawn,
         nullptr},
        {"WardenMovementFeedbackSystem",
         {HeroAdded(GameMatcher::Velocity)},
         Lookup::FeedbackWardenMovement,
         [](GameEntity e) { return e.isPlayer() && InWardenForm(e); }},
        {"WardenAttackFeedbackSystem",
         {GameMatcher::StartAttack.Added()},
         Lookup::FeedbackWardenAttack,
         [](GameEntity e) { return e.isPlayer() && InWardenForm(e); }},
        {"AnimalLionAttackFeedbackSystem",
         {GameMatcher::AnimalAttacking.Added()},
         Lookup::FeedbackAnimalLionAttack,
         [](GameEntity e) {
             return e.isAnimal() && e.hasAnimalEffectType() && e.animalEffectType().value == AnimalEffectType::Warrior;
         }},
        {"AnimalWolfCollectFeedbackSystem",
         {GameMatcher::StackedAnimalMoney.Added()},
         Lookup::FeedbackAnimalWolfCollect,
         [](GameEntity e) { return e.isMoney(); }},
    };
}

// A companion's idle sound, by species; the open shop panel, combat and a level not yet started keep it quiet.
class AnimalPlaySoundFeedbackSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    AnimalPlaySoundFeedbackSystem(GameContext& game, UiContext& ui)
        : ReactiveSystem(game, GameMatcher::AnimalPlaySound.Added()),
          shop_(ui,
                UiMatcher::AllOf({UiMatcher::SkinUiVendor, UiMatcher::AnimalUiVendor, UiMatcher::VendorUIActivity})),
          feedbacks_(game, GameMatcher::FeedbacksCollection) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isAnimal() && e.hasAnimalPlaySound() && GameStarted(context()) && !e.isCombatMode();
    }
    void Execute(GameEntities animals) override {
        UiEntity shop = FirstMember(shop_);
        if (!shop.null() && shop.vendorUIActivity().Value)
            return;
        for (GameEntity animal : animals) {
            const int flag = FlagOf(animal.animalPlaySound().value);
            if (flag < 0)
                continue;
            for (GameEntity e : Members(feedbacks_))
                context().SetFlag(e.id(), flag, true);
        }
    }
    static int FlagOf(AnimalSpecies species) {
        switch (species) {
            case AnimalSpecies::chicken:
                return GameComponentsLookup::FeedbackAnimalChickenSound;
            case AnimalSpecies::sheep:
                return GameComponentsLookup::FeedbackAnimalSheepSound;
            case AnimalSpecies::wolf:
                return GameComponentsLookup::FeedbackAnimalWolfSound;
            case AnimalSpecies::tiger:
                return GameComponentsLookup::FeedbackAnimalTigerSound;
            case AnimalSpecies::lion:
                return GameComponentsLookup::FeedbackAnimalLionSound;
            default:
                return -1;  // the rabbit and no species make no sound
        }
    }
    UiGroup shop_;
    GameGroup feedbacks_;
};

}  // namespace

FeedbacksSystems::FeedbacksSystems(GameContext& game, UiContext& ui, engine::World& world,
                                   const engine::FrameClock& clock, const FeedbacksConfig& config) {
    Add<FeedbacksInitializeSystem>(game, world);
    Add<MoneyPickupFeedbackReactSystem>(game);
    Add<MoneyPickupFeedbackRequestSystem>(game, clock, config);
    Add<MoneySpendFeedbackSystem>(game, clock, config);
    Add<MoneyUiSpendFeedbackSystem>(ui, game, clock);
    Add<FeedbackDelayHandlingSystem>(game, clock);
    Add<FeedbackFatigueDurationHandlingSystem>(game, clock);
    for (FeedbackRow& row : FeedbackRows(game)) {
        auto feedbacks = std::make_shared<GameGroup>(game, GameMatcher::FeedbacksCollection);
        Add<Rule<GameEntity>>(row.name, game, std::move(row.triggers), std::move(row.filter),
                              [&game, flag = row.flag, feedbacks](GameEntities) {
                                  for (GameEntity e : Members(*feedbacks))
                                      game.SetFlag(e.id(), flag, true);
                              });
    }
    Add<AnimalPlaySoundFeedbackSystem>(game, ui);
}
