#include "game/base/zones/spend_money_systems.h"

#include "core/common/level_profile.h"
#include "engine/ecs/members.h"
#include "engine/time/frame_clock.h"
#include "game/base/bot_spawn/building_rules.h"
#include "game/base/zones/coin_tick_countdown.h"

// What the paying systems of one pass tell the counting one: whether the transfer itself took a coin.
struct SpendMoneySystems::Pass {
    bool tookCoin = false;
};

namespace {

using Pass = SpendMoneySystems::Pass;

class PlayerInsideDetectedAreaReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerInsideDetectedAreaReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.Added()) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayerInsideDetectionArea(); }
    void Execute(GameEntities zones) override {
        for (GameEntity zone : zones)
            zone.isTimerMoveCurrencyStart(true);
    }
};

class PlayerOutsideDetectedAreaReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerOutsideDetectedAreaReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::PlayerInsideDetectionArea.Removed()) {}

private:
    bool Filter(GameEntity e) const override { return !e.isPlayerInsideDetectionArea(); }
    void Execute(GameEntities zones) override {
        for (GameEntity zone : zones) {
            if (zone.hasTimerActionPrepared())
                zone.RemoveTimerActionPrepared();
            zone.isPulseAnimationAreaActivate(false);
        }
    }
};

// Nothing starts a prepare delay, so this never runs; it would end the delay of a zone that cannot take a coin.
class CheckUpgradeZoneAvailableReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckUpgradeZoneAvailableReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::TimerActionPrepared.Added()), game_(game) {}

private:
    bool Filter(GameEntity e) const override { return e.hasTimerActionPrepared(); }
    void Execute(GameEntities zones) override {
        GameEntity wallet = LevelProfile(game_);
        const int silver = wallet.hasUserDataSilver() ? wallet.userDataSilver().value : 0;
        const int gold = wallet.hasUserDataGold() ? wallet.userDataGold().value : 0;
        for (GameEntity zone : zones) {
            const bool bought = base_buildings::Bought(zone);
            const bool hidden = base_buildings::HeldBack(zone);
            bool refuse = false;
            if (zone.isBotSpawnPoint() || zone.isGolemSpawnBuilding() || zone.isArmoury())
                refuse = bought || hidden || silver < 1;
            else if (zone.isBuildUpgradeZone())
                refuse = !zone.availableUpgrade().value || silver < 1;
            else if (zone.isPlayerUpgradeZone())
                refuse = gold < 1;
            if (!refuse)
                continue;
            zone.RemoveTimerActionPrepared();
            zone.isPulseAnimationAreaActivate(false);
        }
    }
    GameContext& game_;
};

// A finished tick: what the occupied zone takes, if anything. A refusal leaves the zone without a new tick.
class CheckSpendCurrencyReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckSpendCurrencyReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CheckSpendCurrency.Added()), game_(game) {}

private:
    enum class Step { Next, End };

    bool Filter(GameEntity e) const override { return !e.isWaitingFinishedAllAnimation(); }
    void Execute(GameEntities zones) override {
        GameEntity wallet = LevelProfile(game_);
        const auto heroes = Members(game_, GameMatcher::Player);
        GameEntity hero = heroes.empty() ? GameEntity{} : heroes.back();
        for (GameEntity zone : zones) {
            if (!hero.isStopped()) {
                zone.isTimerMoveCurrencyStart(true);
                return;
            }
            if (Decide(zone, wallet) == Step::End)
                return;
        }
    }

    static Step Refuse(GameEntity zone) {
        zone.isPulseAnimationAreaActivate(false);
        return Step::End;
    }

    Step Decide(GameEntity zone, GameEntity wallet) {
        const int silver = wallet.hasUserDataSilver() ? wallet.userDataSilver().value : 0;
        const int gold = wallet.hasUserDataGold() ? wallet.userDataGold().value : 0;
        const bool bought = base_buildings::Bought(zone);
        if (zone.isPlayerUpgradeZone()) {
            GameEntity profile = game_.userDataEntity();
            const bool top =
                profile.hasUserDataMaxPlayerLevelReached() && profile.userDataMaxPlayerLevelReached().value;
            if (top || gold < 1)
                return Refuse(zone);
            zone.isSpendGold(true);
        }
        if (zone.isBotSpawnPoint()) {
            if (bought || silver < 1)
                return Refuse(zone);
            zone.isSpendSilver(true);
        }
        if (zone.isBuildUpgradeZone()) {
            if (!zone.availableUpgrade().value || silver < 1)
                return Refuse(zone);
            zone.isSpendSilver(true);
        }
        if (zone.isMedicalCentre() && !(silver < 1 || bought))
            zone.isSpendSilver(true);
        if (zone.isConvertor()) {
            if (!(zone.hasAvailableConvertor() && zone.availableConvertor().value) || gold < 1)
                return Step::End;
            zone.isSpendGold(true);
        }
        if (zone.isArmoury() && !bought) {
            if (silver < 1)
                return Refuse(zone);
            zone.isSpendSilver(true);
        }
        if (zone.isStorage()) {
            const bool givingOut = zone.isStorageOutputProcess();
            const int count = zone.hasStorageItemCount() ? zone.storageItemCount().value : 0;
            const int capacity = zone.hasStorageMaxCount() ? zone.storageMaxCount().value : 0;
            if (!givingOut) {
                if (count >= capacity)
                    return Step::Next;
                if (silver < 1)
                    return Step::End;
                zone.isPutSilver(true);
            } else {
                if (count <= 0)
                    return Step::Next;
                zone.isGivePlayerSilver(true);
            }
        }
        if (zone.isArmoury() && bought) {
            if ((zone.hasArmouryFullResource() && zone.armouryFullResource().value) || silver < 1)
                return Refuse(zone);
            zone.isPutSilver(true);
        }
        if (zone.isGolemSpawnBuilding() && !bought) {
            if (silver < 1)
                return Refuse(zone);
            zone.isSpendSilver(true);
        }
        if (zone.isTraderBuffButton() && zone.hasBuffPurchased() && !zone.buffPurchased().value) {
            if (gold < 1)
                return Step::End;
            zone.isSpendGold(true);
        }
        return Step::Next;
    }
    GameContext& game_;
};

// Silver into a bought armoury or the storage: every occupied zone takes one, and its tick starts again.
class PutSilverToArmoryReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PutSilverToArmoryReactiveSystem(Contexts& contexts, Pass& pass)
        : ReactiveSystem(contexts.game, GameMatcher::PutSilver.Added()), contexts_(contexts), pass_(pass) {}

private:
    void Execute(GameEntities) override {
        GameContext& game = contexts_.game;
        for (GameEntity zone : Members(game, GameMatcher::PlayerInsideDetectionArea)) {
            GameEntity wallet = LevelProfile(game);
            if (!wallet.hasUserDataSilver() || wallet.userDataSilver().value < 1)
                return;
            const bool bought = base_buildings::Bought(zone);
            if (zone.isArmoury() && bought)
                zone.ReplaceCurrentQuantityResource(
                    (zone.hasCurrentQuantityResource() ? zone.currentQuantityResource().value : 0) + 1);
            if (zone.isStorage()) {
                const int count = (zone.hasStorageItemCount() ? zone.storageItemCount().value : 0) + 1;
                zone.ReplaceStorageItemCount(count);
                const auto widgets =
                    Members(contexts_.ui, UiMatcher::AllOf({UiMatcher::Storage, UiMatcher::StorageItemCount}));
                for (UiEntity widget : widgets) {
                    widget.ReplaceStorageItemCount(count);
                    widget.systemTriggerUISaveData(true);
                }
            }
            wallet.ReplaceUserDataSilver(wallet.userDataSilver().value - 1);
            pass_.tookCoin = true;
            zone.isTimerMoveCurrencyStart(true);
        }
    }
    Contexts& contexts_;
    Pass& pass_;
};

// One coin a pass, whatever the number of zones that asked.
template <bool Gold>
class SpendReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    SpendReactiveSystem(const char* name, GameContext& game, Pass& pass)
        : ReactiveSystem(game, Gold ? GameMatcher::SpendGold.Added() : GameMatcher::SpendSilver.Added()),
          name_(name),
          game_(game),
          pass_(pass) {}
    std::string_view name() const override { return name_; }

private:
    void Execute(GameEntities) override {
        GameEntity wallet = LevelProfile(game_);
        if constexpr (Gold)
            wallet.ReplaceUserDataGold(wallet.userDataGold().value - 1);
        else
            wallet.ReplaceUserDataSilver(wallet.userDataSilver().value - 1);
        pass_.tookCoin = true;
    }
    const char* name_;
    GameContext& game_;
    Pass& pass_;
};

// The coin the transfer took is counted into every occupied zone that counts coins, and the tick starts again.
// A pick-up or any other write of the wallet is not a payment.
class TriggerTweenOnCurrencySpendReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    TriggerTweenOnCurrencySpendReactiveSystem(GameContext& game, Pass& pass)
        : ReactiveSystem(game, {GameMatcher::UserDataGold.Added(), GameMatcher::UserDataSilver.Added()}),
          game_(game),
          pass_(pass) {}

private:
    void Execute(GameEntities) override {
        if (!pass_.tookCoin)
            return;
        pass_.tookCoin = false;
        for (GameEntity zone : Members(
                 game_, GameMatcher::AllOf({GameMatcher::PlayerInsideDetectionArea, GameMatcher::CurrentCurrency}))) {
            zone.ReplaceCurrentCurrency(zone.currentCurrency().value + 1);
            zone.isTimerMoveCurrencyStart(true);
        }
    }
    GameContext& game_;
    Pass& pass_;
};

}  // namespace

SpendMoneySystems::SpendMoneySystems(Contexts& contexts, const engine::FrameClock& clock)
    : pass_(std::make_unique<Pass>()) {
    GameContext& game = contexts.game;
    Add<PlayerInsideDetectedAreaReactiveSystem>(game);
    Add<PlayerOutsideDetectedAreaReactiveSystem>(game);
    Add<CheckUpgradeZoneAvailableReactiveSystem>(game);
    Add<CoinTickCountdown>("TimerMoveCurrencyReactiveSystem", game, clock);
    Add<CheckSpendCurrencyReactiveSystem>(game);
    Add<PutSilverToArmoryReactiveSystem>(contexts, *pass_);
    Add<SpendReactiveSystem<true>>("SpendGoldReactiveSystem", game, *pass_);
    Add<SpendReactiveSystem<false>>("SpendSilverReactiveSystem", game, *pass_);
    Add<TriggerTweenOnCurrencySpendReactiveSystem>(game, *pass_);
}

SpendMoneySystems::~SpendMoneySystems() = default;
