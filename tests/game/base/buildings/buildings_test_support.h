#pragma once
// A base without its views: the profile, the hero, wait points and building entities made by hand, and the
// building lists run frame by frame like the game scene's root runs them.

#include <vector>

#include "core/common/core_test_support.h"

namespace buildings_test {

class BuildingsTest : public core_test::CoreTest {
protected:
    BuildingsTest() {
        contexts.game.isStaticCurrentGame(true);
        contexts.game.currentGameEntity().isGameStarted(true);
        profile.isUserData(true);
        profile.AddUserDataPlayerLevel(1);
        profile.AddUserDataMaxPlayerLevelOnGameLevel(3);
        profile.AddUserDataGameLevelNumber(0);
        profile.AddUserDataMaxPlayerLevelReached(false);
        profile.AddUserDataGameLoop(false);
        hero.isPlayer(true);
    }

    void Step() { Frame(systems); }

    // Wait points in index order, of the given unit types, all open and empty unless said otherwise.
    std::vector<GameEntity> MakeWaitPoints(const std::vector<UnitType>& types, bool hidden = false) {
        std::vector<GameEntity> points;
        for (UnitType type : types) {
            GameEntity point = contexts.game.CreateEntity();
            point.isBotWaitPoint(true);
            point.AddBotWaitPointUnitType(type);
            point.AddBotWaitPointHide(hidden);
            point.AddBotWaitPointPositionEmpty(true);
            point.AddBotWaitPointIndexPoint(static_cast<int>(points.size()));
            points.push_back(point);
        }
        return points;
    }

    // A bought-state building record as the building views leave it after their default state.
    GameEntity MakeBuilding(int price, bool hidden = false) {
        GameEntity b = contexts.game.CreateEntity();
        b.isBuild(true);
        b.AddBuildPrice(price);
        b.AddCurrentCurrency(0);
        b.AddBuildPurchased(false);
        b.AddBuildHide(hidden);
        b.AddActive(true);
        b.AddPlayerLevelForActive(1);
        return b;
    }

    engine::ecs::Systems systems;
    GameEntity profile = contexts.game.CreateEntity();
    GameEntity hero = contexts.game.CreateEntity();
};

}  // namespace buildings_test
