#pragma once
// Pieces that the base's coin-paid buildings share: the hero's coin tick started from a zone, the purchase at the
// exact price, the lock-board test and the promise of a wait point to a spawn building.

#include <functional>
#include <string_view>
#include <vector>

#include "ecs/ecs.h"

namespace base_buildings {

// The hero starts paying into a zone: every hero without a running tick gets one of `seconds`.
void StartHeroTick(GameGroup& heroes, float seconds);

// A zone the hero stands in asks for a tick (or its prepare delay ran out): heroes without a tick get one, for the
// zones `admits` lets through.
class StartHeroTickSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    StartHeroTickSystem(const char* name, GameContext& game, std::function<bool(GameEntity)> admits, float seconds);
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override { return admits_(e); }
    void Execute(GameEntities zones) override;

    const char* name_;
    std::function<bool(GameEntity)> admits_;
    float seconds_;
    GameGroup heroes_;
};

// An unbought building of one kind is bought when the coins paid reach its price exactly; `onBought` adds what the
// kind gets besides.
class BuyAtPriceSystem final : public engine::ecs::ReactiveSystem<GameEntity>, public engine::ecs::INamedSystem {
public:
    BuyAtPriceSystem(const char* name, GameContext& game, std::function<bool(GameEntity)> isKind,
                     std::function<void(GameEntity)> onBought = {});
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override;
    void Execute(GameEntities buildings) override;

    const char* name_;
    std::function<bool(GameEntity)> isKind_;
    std::function<void(GameEntity)> onBought_;
};

bool Bought(GameEntity building);
// The building is for sale and not bought yet: it carries the purchase mark, unset. False for a building that is
// never sold.
bool Unbought(GameEntity building);
bool HeldBack(GameEntity building);
// The hero's level has reached the threshold of the building, zone or vendor.
bool Unlocked(GameEntity e);

// What the lock boards look at on the profile, and whether the level's first building is bought.
struct LockBoardFacts {
    bool known = false;  // a profile exists
    int playerLevel = 0;
    int levelCap = 0;
    int gameLevelNumber = 0;
    bool firstBuildFound = false;
    bool firstBuildBought = false;
};
LockBoardFacts ReadLockBoardFacts(GameContext& game, GameGroup& firstBuilds);
// A board announces a building one hero level before it unlocks, from the second game level on, once the first
// building is bought and while the hero is below the level's cap.
bool ShowLockBoard(const LockBoardFacts& facts, int playerLevelForActive);

// The wait points in their index order.
class WaitPoints {
public:
    explicit WaitPoints(GameContext& game);
    engine::ecs::MemberList<GameEntity> InOrder();

private:
    GameGroup points_;
};

// A spawn building's next unit gets the first empty, open wait point of its type (a golem building only while it
// has no golem out); its spawn timer starts full (the unit follows at once) or from zero. Nothing happens without
// such a point.
enum class SpawnTimerStart { Full, Zero };
void PromiseWaitPoint(GameEntity building, WaitPoints& points, SpawnTimerStart start);

// A building kind of the base is active from its unlock level on, and held back below it.
class AvailableByPlayerLevelSystem final : public engine::ecs::ReactiveSystem<GameEntity>,
                                           public engine::ecs::INamedSystem {
public:
    AvailableByPlayerLevelSystem(const char* name, GameContext& game, const engine::ecs::Matcher& kind);
    std::string_view name() const override { return name_; }

private:
    bool Filter(GameEntity e) const override { return e.hasUserDataPlayerLevel(); }
    void Execute(GameEntities profiles) override;

    const char* name_;
    GameGroup buildings_;
};

}  // namespace base_buildings
