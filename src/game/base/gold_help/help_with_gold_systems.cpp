/*
 * Decides whether the gold help is on by passing one fact along a chain of three reactive systems.
 * A captured winner flag makes a request entity, the request makes a measurement from the profile
 * and the upgrade zone, and the saved percentage makes the yes or no on the profile. Each link is
 * a component write that the next system listens for, so a link that gives up leaves the later
 * values as they were.
 */
#include "game/base/gold_help/help_with_gold_systems.h"

#include <algorithm>

#include "core/common/current_game.h"
#include "engine/ecs/members.h"
#include "game/base/bot_spawn/building_rules.h"

namespace {

using engine::ecs::Matcher;

class StartCheckPlayerLevelAndGoldReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    StartCheckPlayerLevelAndGoldReactiveSystem(GameContext& game, std::function<int()> levelTableEntries)
        : ReactiveSystem(game, GameMatcher::CapturedWinnerFlag.Added()),
          game_(game),
          levelTableEntries_(std::move(levelTableEntries)) {}

private:
    // The captured entity itself is not looked at: the level number and the profile's stage decide
    // alone.
    bool Filter(GameEntity) const override {
        GameEntity profile = game_.userDataEntity();
        return GameLevelNumber(game_) > 1 && profile.hasUserDataGameLevelStage() &&
               profile.userDataGameLevelStage().value == 0;
    }
    void Execute(GameEntities captures) override {
        GameEntity profile = game_.userDataEntity();
        const int played =
            profile.hasUserDataGameLevelNumberAnalytic() ? profile.userDataGameLevelNumberAnalytic().value : 0;
        // The table size is asked for at each capture instead of being stored. With 20 entries a
        // played count of 19 still makes a request and 20 does not; a profile without the counter
        // counts as 0.
        for (std::size_t i = 0; i < captures.size(); ++i)
            if (played < levelTableEntries_())
                game_.CreateEntity().isCheckPlayerLevelAndGold(true);
    }

    GameContext& game_;
    std::function<int()> levelTableEntries_;
};

class CheckPlayerLevelAndGoldReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CheckPlayerLevelAndGoldReactiveSystem(GameContext& game)
        : ReactiveSystem(game, GameMatcher::CheckPlayerLevelAndGold.Added()),
          game_(game),
          zones_(game, GameMatcher::AllOf(
                           {GameMatcher::PlayerUpgradeZone, GameMatcher::PlayerUpgradeZoneNextLevelMultiplyList})) {}

private:
    // Once the profile's game loop flag is set nothing is measured and the last saved percentage
    // stays.
    bool Filter(GameEntity) const override {
        GameEntity profile = game_.userDataEntity();
        return !profile.null() && !(profile.hasUserDataGameLoop() && profile.userDataGameLoop().value);
    }
    void Execute(GameEntities requests) override {
        GameEntity profile = game_.userDataEntity();
        GameEntity zone = FirstMember(zones_);
        // Dropping the request here is not the same as saving -1: nothing is written, so an
        // earlier help decision stays in force.
        if (zone.null() || !profile.hasUserDataPlayerLevel() || !profile.hasUserDataMaxPlayerLevelOnGameLevel())
            return;
        const int paid = zone.hasCurrentCurrency() ? zone.currentCurrency().value : 0;
        for (std::size_t i = 0; i < requests.size(); ++i)
            profile.ReplaceUserDataPercentOfLoosedGold(UnpaidUpgradeGoldPercent(
                zone.playerUpgradeZoneNextLevelMultiplyList().value, profile.userDataMaxPlayerLevelOnGameLevel().value,
                profile.userDataPlayerLevel().value, paid));
    }

    GameContext& game_;
    GameGroup zones_;
};

// Also after a restart, when the stored percentage loads.
class CheckUserDataPercentOfLoosedGoldReactiveSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    CheckUserDataPercentOfLoosedGoldReactiveSystem(GameContext& game, float threshold)
        : ReactiveSystem(game, GameMatcher::UserDataPercentOfLoosedGold.Added()), game_(game), threshold_(threshold) {}

private:
    bool Filter(GameEntity e) const override { return e.hasUserDataPercentOfLoosedGold(); }
    // The percentage is read from the entity that changed, but the decision goes to the profile.
    // At a threshold of 50, shares of 75 and 50 switch the help on, 49.9 and -1 switch it off.
    void Execute(GameEntities entities) override {
        GameEntity profile = game_.userDataEntity();
        if (profile.null())
            return;
        for (GameEntity e : entities) {
            const float percent = e.userDataPercentOfLoosedGold().value;
            // A measure that could not be taken never switches the help on, whatever the threshold.
            profile.ReplaceUserDataHelpToPlayerWithGold(percent >= 0 && percent >= threshold_);
        }
    }

    GameContext& game_;
    float threshold_;
};

// The list must not be empty: with size 0 the index would be -1, which the cast turns into a huge
// one. The caller checks this first.
int PriceAt(const std::vector<int>& prices, int k) {
    return prices[static_cast<std::size_t>(std::min(k, static_cast<int>(prices.size()) - 1))];
}

}  // namespace

// The step from level k to k + 1 costs entry k. With prices {0, 10, 20, 30}, cap 4, level 2 and 5
// in the zone, 60 is needed and 10 + 5 is paid, so 45 of 60 or 75 percent is left.
float UnpaidUpgradeGoldPercent(const std::vector<int>& prices, int cap, int level, int paidTowardsNext) {
    if (prices.empty())
        return -1.0f;
    int needed = 0;
    for (int k = 1; k <= cap - 1; ++k)
        needed += PriceAt(prices, k);
    // A cap of 1 or less skips the loop above and leaves 0, which must not reach the division
    // below.
    if (needed == 0)
        return -1.0f;
    int paid = paidTowardsNext;
    for (int k = 1; k <= level - 1; ++k)
        paid += PriceAt(prices, k);
    // A hero above the cap can have paid more than is needed; the share is then negative and keeps
    // the help off, as -1 does.
    return static_cast<float>(needed - paid) / static_cast<float>(needed) * 100.0f;
}

HelpWithGoldForUserReactiveSystems::HelpWithGoldForUserReactiveSystems(Contexts& contexts,
                                                                       std::function<int()> levelTableEntries,
                                                                       float threshold) {
    Add<StartCheckPlayerLevelAndGoldReactiveSystem>(contexts.game, std::move(levelTableEntries));
    Add<CheckPlayerLevelAndGoldReactiveSystem>(contexts.game);
    Add<CheckUserDataPercentOfLoosedGoldReactiveSystem>(contexts.game, threshold);
}
