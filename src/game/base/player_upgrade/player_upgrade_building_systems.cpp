#include "game/base/player_upgrade/player_upgrade_building_systems.h"

#include <algorithm>

#include "core/common/current_game.h"
#include "engine/core/curve.h"
#include "engine/ecs/members.h"
#include "engine/time/frame_clock.h"
#include "game/base/bot_spawn/building_rules.h"

namespace {

using engine::ecs::Matcher;

// The price past the end of the list.
constexpr int kPriceBeyondList = 250;
constexpr float kLevelUpPause = 2.0f;

void SetJoysticks(GameGroup& joysticks, bool active) {
    for (GameEntity joystick : Members(joysticks))
        joystick.ReplaceJoystickActive(active);
}

// The prepare delay of the zones that have one counts down while the hero stands inside.
class PlayerPreparedMoveCurrencyExecuteSystem final : public engine::ecs::IExecuteSystem {
public:
    PlayerPreparedMoveCurrencyExecuteSystem(GameContext& game, const engine::FrameClock& clock)
        : clock_(clock),
          zones_(game,
                 GameMatcher::AllOf({GameMatcher::TimerActionPrepared, GameMatcher::PlayerInsideDetectionArea})
                     .AnyOf({GameMatcher::PlayerUpgradeZone, GameMatcher::Armoury, GameMatcher::BotSpawnPoint,
                             GameMatcher::GolemSpawnBuilding, GameMatcher::BuildUpgradeZone, GameMatcher::ElytraAirport,
                             GameMatcher::Launcher, GameMatcher::VendorActivateZone, GameMatcher::SkinTrader})) {}

    void Execute() override {
        const float dt = clock_.deltaTime();
        for (GameEntity zone : Members(zones_)) {
            const float left = zone.timerActionPrepared().value - dt;
            zone.ReplaceTimerActionPrepared(std::max(left, 0.0f));
            if (left <= 0) {
                zone.isTimerActionPreparedFinish(true);
                zone.RemoveTimerActionPrepared();
            }
        }
    }

private:
    const engine::FrameClock& clock_;
    GameGroup zones_;
};

// A new hero level (or the game looping) sets the next price; the first look-up after start restores the gold
// already paid, every later one starts from zero.
class ChangePriceForNextLevelReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit ChangePriceForNextLevelReactiveSystem(GameContext& game)
        : ReactiveSystem(game, {GameMatcher::UserDataPlayerLevel.Added(), GameMatcher::UserDataGameLoop.Added()}),
          game_(game),
          zones_(game, GameMatcher::AllOf(
                           {GameMatcher::PlayerUpgradeZone, GameMatcher::PlayerUpgradeZoneNextLevelMultiplyList})) {}

private:
    void Execute(GameEntities) override {
        const int level = HeroLevel(game_, kNoLevelNumber);
        if (level == kNoLevelNumber)
            return;
        for (GameEntity zone : Members(zones_)) {
            const std::vector<int> prices = zone.playerUpgradeZoneNextLevelMultiplyList().value;
            const int n = static_cast<int>(prices.size());
            if (firstRun_)
                zone.systemTriggerLoadData(true);
            else
                zone.ReplaceCurrentCurrency(0);
            const bool inList = level >= 0 && level < n;
            zone.ReplaceBuildPrice(inList ? prices[static_cast<std::size_t>(level)]
                                          : (n > 0 && level < 0 ? prices.front() : kPriceBeyondList));
            zone.toDoCheckPlayerMaxLevelReached(true);
        }
        firstRun_ = false;
    }

    GameContext& game_;
    GameGroup zones_;
    bool firstRun_ = true;
};

// The last coin of the price raises the hero's level and pauses the joysticks for the level-up.
class CheckPlayerUpgradeZoneCurrentCurrencyReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckPlayerUpgradeZoneCurrentCurrencyReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CurrentCurrency.Added()),
          game_(game),
          joysticks_(game, GameMatcher::Joystick) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isPlayerUpgradeZone() && e.hasCurrentCurrency() && e.hasBuildPrice();
    }
    void Execute(GameEntities zones) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null() || !profile.hasUserDataPlayerLevel())
            return;
        for (GameEntity zone : zones) {
            if (zone.currentCurrency().value != zone.buildPrice().value)
                continue;
            zone.isWaitingFinishedAllAnimation(true);
            profile.ReplaceUserDataPlayerLevel(profile.userDataPlayerLevel().value + 1);
            profile.isPlayerLevelUp(true);
            SetJoysticks(joysticks_, false);
            game_.CreateEntity().AddPlayerLevelUpAnimationTimer(kLevelUpPause);
        }
    }

    GameContext& game_;
    GameGroup joysticks_;
};

// Reaching the cap clears the pulse of a zone the hero stands in.
class CheckPlayerLevelForUpgradeZoneReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckPlayerLevelForUpgradeZoneReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::UserDataMaxPlayerLevelReached.Added()),
          occupied_(game,
                    GameMatcher::AllOf({GameMatcher::PlayerUpgradeZone, GameMatcher::PlayerInsideDetectionArea})) {}

private:
    bool Filter(GameEntity e) const override {
        return e.isUserData() && e.hasUserDataMaxPlayerLevelReached() && e.userDataMaxPlayerLevelReached().value;
    }
    void Execute(GameEntities) override {
        for (GameEntity zone : Members(occupied_))
            zone.isPulseAnimationAreaActivate(false);
    }

    GameGroup occupied_;
};

// The hero in the zone gets its gold tick, as long as the cap is not reached; the tick's length follows its level.
class PlayerInsideUpgradePlayerBuildReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerInsideUpgradePlayerBuildReactiveSystem(GameContext& game, const engine::Curve& tickByLevel)
        : ReactiveSystem(game,
                         {GameMatcher::TimerMoveCurrencyStart.Added(), GameMatcher::TimerActionPreparedFinish.Added(),
                          GameMatcher::WaitingFinishedAllAnimation.Removed()}),
          game_(game),
          tickByLevel_(tickByLevel),
          heroes_(game, GameMatcher::Player) {}

private:
    bool Filter(GameEntity e) const override { return e.isPlayerUpgradeZone() && e.isPlayerInsideDetectionArea(); }
    void Execute(GameEntities zones) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null() || !profile.hasUserDataPlayerLevel())
            return;
        if (profile.hasUserDataMaxPlayerLevelReached() && profile.userDataMaxPlayerLevelReached().value)
            return;
        const float tick = tickByLevel_.Evaluate(static_cast<float>(profile.userDataPlayerLevel().value));
        for (std::size_t i = 0; i < zones.size(); ++i)
            for (GameEntity hero : Members(heroes_))
                hero.ReplaceTimerMoveCurrency(tick);
    }

    GameContext& game_;
    const engine::Curve& tickByLevel_;
    GameGroup heroes_;
};

// The cap holds while the game does not loop and the hero stands at or above the level's cap. Writing false again
// when it already is false lets its listeners redraw.
class StatePlayerUpgradeZoneReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit StatePlayerUpgradeZoneReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CheckPlayerMaxLevelReached.Added()), game_(game) {}

private:
    void Execute(GameEntities requests) override {
        for (GameEntity request : requests)
            request.toDoCheckPlayerMaxLevelReached(false);
        GameEntity profile = game_.userDataEntity();
        if (profile.null() || !profile.hasUserDataPlayerLevel() || !profile.hasUserDataMaxPlayerLevelOnGameLevel())
            return;
        const bool loop = profile.hasUserDataGameLoop() && profile.userDataGameLoop().value;
        const int level = profile.userDataPlayerLevel().value;
        const int cap = profile.userDataMaxPlayerLevelOnGameLevel().value;
        if (loop || level < cap)
            profile.ReplaceUserDataMaxPlayerLevelReached(false);
        const bool reached =
            profile.hasUserDataMaxPlayerLevelReached() && profile.userDataMaxPlayerLevelReached().value;
        if (level >= cap && !reached && !loop)
            profile.ReplaceUserDataMaxPlayerLevelReached(true);
    }

    GameContext& game_;
};

// The level-up pause counts down on game time; at its end the joysticks steer again, unless a camera reveal is
// still on: the reveal locked the stick too and hands it back itself when its camera has returned. (At hero level
// 2 the trader's reveal outlasts the pause, and the hero would walk off while the camera still showed the trader.)
class PlayerLevelUpAnimationTimerReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    PlayerLevelUpAnimationTimerReactiveSystem(GameContext& game, const engine::FrameClock& clock)
        : ReactiveSystem(game, GameMatcher::PlayerLevelUpAnimationTimer.Added()),
          clock_(clock),
          joysticks_(game, GameMatcher::Joystick),
          reveals_(game, GameMatcher::ShowNewUnlockedPlaceTimer) {}

private:
    bool Filter(GameEntity e) const override { return e.hasPlayerLevelUpAnimationTimer(); }
    void Execute(GameEntities timers) override {
        for (GameEntity timer : timers) {
            const float left = timer.playerLevelUpAnimationTimer().value - clock_.deltaTime();
            timer.ReplacePlayerLevelUpAnimationTimer(left);
            if (left <= 0) {
                if (reveals_.empty())
                    SetJoysticks(joysticks_, true);
                timer.destroyPlayerLevelUpAnimationTimerEnd(true);
            }
        }
    }

    const engine::FrameClock& clock_;
    GameGroup joysticks_;
    GameGroup reveals_;
};

}  // namespace

PlayerUpgradeBuildingSystems::PlayerUpgradeBuildingSystems(Contexts& contexts, const engine::FrameClock& clock,
                                                           const engine::Curve& tickByLevel) {
    GameContext& game = contexts.game;
    Add<PlayerPreparedMoveCurrencyExecuteSystem>(game, clock);
    Add<ChangePriceForNextLevelReactiveSystem>(game);
    Add<CheckPlayerUpgradeZoneCurrentCurrencyReactiveSystem>(game);
    Add<CheckPlayerLevelForUpgradeZoneReactiveSystem>(game);
    Add<PlayerInsideUpgradePlayerBuildReactiveSystem>(game, tickByLevel);
    Add<StatePlayerUpgradeZoneReactiveSystem>(game);
    Add<PlayerLevelUpAnimationTimerReactiveSystem>(game, clock);
}
