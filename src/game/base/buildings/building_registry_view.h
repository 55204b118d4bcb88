#pragma once
// The base's building registry: it makes the entities of the spawn buildings, wait areas, armoury, skin trader and
// lock boards in a fixed order, gives the spawn buildings their indices, data keys and purchase priorities, and
// shows the lock board of a building or zone that asks for it with the hero level it needs.

#include <vector>

#include "core/views/mono_beh_adv.h"

// A view and the purchase priority the guidance arrow gives it.
struct BuildingPriority {
    int Priority = 0;
    engine::Ref<MonoBehAdvGame> Zones;
    void Bind(engine::FieldBinder& binder);
};

class BotLogicAreaView final : public MonoBehAdvGame,
                               public IAnyBotSpawnPointLockShowListener,
                               public IAnyGolemSpawnPointLockShowListener,
                               public IAnyArmouryPointLockShowListener,
                               public IAnyUpgradeZoneLockShowListener,
                               public IAnySkinTraderLockShowListener,
                               public IBotLogicAreaSetOffOnBonusLvLListener {
public:
    std::vector<engine::Ref<MonoBehAdvGame>> botSpawnPointViews;
    std::vector<BuildingPriority> botSpawnPointPriority;
    std::vector<engine::Ref<MonoBehAdvGame>> golemSpawnBuildingViews;
    std::vector<BuildingPriority> golemSpawnBuildingPriority;
    std::vector<engine::Ref<MonoBehAdvGame>> golemWaitAreas;
    engine::Ref<MonoBehAdvGame> botWaitArea;
    engine::Ref<MonoBehAdvGame> armouryView;
    std::vector<BuildingPriority> armouryViewPriority;
    engine::Ref<MonoBehAdvGame> skinTraderView;
    // Lock boards: objects with a text that shows the hero level needed.
    std::vector<engine::Ref<engine::SceneObject>> futureStateForBotSpawnPoints;
    std::vector<engine::Ref<engine::SceneObject>> futureStateForGolemSpawnPoints;
    // The bot houses' upgrade zones first, by their house's place in its list, then the golem works' the same way.
    std::vector<engine::Ref<engine::SceneObject>> futureStateForUpgradeZonePoints;
    engine::Ref<engine::SceneObject> futureStateForArmouryPoint;
    engine::Ref<engine::SceneObject> futureStateForArmoryUpgradePoint;
    engine::Ref<engine::SceneObject> futureStateForSkinVendor;
    std::vector<engine::Ref<MonoBehAdvGame>> lockedPlacesView;

    void Init(GameEntity entity) override;
    void Bind(engine::FieldBinder& binder) override;

    void OnAnyBotSpawnPointLockShow(GameEntity entity, bool value) override;
    void OnAnyGolemSpawnPointLockShow(GameEntity entity, bool value) override;
    void OnAnyArmouryPointLockShow(GameEntity entity, bool value) override;
    void OnAnyUpgradeZoneLockShow(GameEntity entity, bool value) override;
    void OnAnySkinTraderLockShow(GameEntity entity, bool value) override;
    void OnBotLogicAreaSetOffOnBonusLvL(GameEntity entity, bool value) override;

private:
    void CreateSpawnBuildings(const std::vector<engine::Ref<MonoBehAdvGame>>& views,
                              const std::vector<BuildingPriority>& priorities, const char* keyFormat);
    int UpgradeBoardIndex(GameEntity zone) const;
};
