/*
 * Creates the entities for the buildings of the base and runs the boards that stand in for places
 * still locked. Init walks the lists bound from the template, gives each view a new entity and,
 * for spawn buildings, asks for saved data. Afterwards the lock events of any building reach this
 * one view, which picks the board by the building's index or kind, switches it and writes the
 * required level on it.
 */
#include "game/base/buildings/building_registry_view.h"

#include <string>

#include "engine/scene/field_binder.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

namespace {

// An index outside the list gives null, which ShowBoard and WriteLevel accept. An event for a
// building without a board therefore does nothing.
engine::SceneObject* Board(const std::vector<engine::Ref<engine::SceneObject>>& boards, int index) {
    if (index < 0 || index >= static_cast<int>(boards.size()))
        return nullptr;
    return boards[static_cast<size_t>(index)].get();
}

// The number is the level at which the building becomes active, taken from its entity. Without
// that record the board keeps the text it has.
void WriteLevel(engine::SceneObject* board, GameEntity entity) {
    if (board == nullptr || !entity.hasPlayerLevelForActive())
        return;
    if (engine::UiText* text = board->GetBehaviourInChildren<engine::UiText>(true))
        text->text = std::to_string(entity.playerLevelForActive().value);
}

void ShowBoard(engine::SceneObject* board, GameEntity entity, bool value) {
    if (board == nullptr)
        return;
    board->SetActive(value);
    if (value)
        WriteLevel(board, entity);
}

// Returns -1 when there is no index, which Board turns into null, so such an entity cannot switch
// the first building's board by mistake.
int SpawnIndex(GameEntity e) {
    return e.hasUnitSpawnBuildIndex() ? e.unitSpawnBuildIndex().value : -1;
}

}  // namespace

void BuildingPriority::Bind(engine::FieldBinder& binder) {
    binder.Field("Priority", Priority);
    binder.Field("Zones", Zones);
}

void BotLogicAreaView::Bind(engine::FieldBinder& binder) {
    MonoBehAdvGame::Bind(binder);
    binder.Field("botSpawnPointViews", botSpawnPointViews);
    binder.Field("botSpawnPointPriority", botSpawnPointPriority);
    binder.Field("golemSpawnBuildingViews", golemSpawnBuildingViews);
    binder.Field("golemSpawnBuildingPriority", golemSpawnBuildingPriority);
    binder.Field("golemWaitAreas", golemWaitAreas);
    binder.Field("botWaitArea", botWaitArea);
    binder.Field("armouryView", armouryView);
    binder.Field("armouryViewPriority", armouryViewPriority);
    binder.Field("skinTraderView", skinTraderView);
    binder.Field("futureStateForBotSpawnPoints", futureStateForBotSpawnPoints);
    binder.Field("futureStateForGolemSpawnPoints", futureStateForGolemSpawnPoints);
    binder.Field("futureStateForUpgradeZonePoints", futureStateForUpgradeZonePoints);
    binder.Field("futureStateForArmouryPoint", futureStateForArmouryPoint);
    binder.Field("futureStateForArmoryUpgradePoint", futureStateForArmoryUpgradePoint);
    binder.Field("futureStateForSkinVendor", futureStateForSkinVendor);
    binder.Field("lockedPlacesView", lockedPlacesView);
}

void BotLogicAreaView::Init(GameEntity entity) {
    MonoBehAdvGame::Init(entity);
    entity.isBotLogicArea(true);
    // These listeners sit on the area's own entity but hear the lock events of any entity. The
    // callbacks therefore get the building concerned as their argument and must look up its board.
    entity.AddAnyBotSpawnPointLockShowListener(*this);
    entity.AddAnyGolemSpawnPointLockShowListener(*this);
    entity.AddAnyArmouryPointLockShowListener(*this);
    entity.AddAnyUpgradeZoneLockShowListener(*this);
    entity.AddAnySkinTraderLockShowListener(*this);
    entity.AddBotLogicAreaSetOffOnBonusLvLListener(*this);

    CreateSpawnBuildings(botSpawnPointViews, botSpawnPointPriority, "botSpawn_");
    CreateSpawnBuildings(golemSpawnBuildingViews, golemSpawnBuildingPriority, "golemSpawnBuilding_");
    GameContext& game = registry().contexts().game;
    for (size_t i = 0; i < golemWaitAreas.size(); ++i) {
        MonoBehAdvGame* view = golemWaitAreas[i].get();
        if (view == nullptr)
            continue;
        GameEntity area = game.CreateEntity();
        view->Init(area);
        // The index is the slot in the list, so empty slots leave gaps. It is added after Init, so
        // a view cannot read it there.
        area.AddGolemWaitAreaIndex(static_cast<int>(i));
    }
    if (MonoBehAdvGame* view = botWaitArea.get())
        view->Init(game.CreateEntity());
    if (MonoBehAdvGame* view = armouryView.get()) {
        GameEntity armoury = game.CreateEntity();
        view->Init(armoury);
        // Takes the first entry of the armoury's priority list, which must have at least one
        // whenever an armoury view is set.
        armoury.AddBuildPriority(armouryViewPriority.at(0).Priority);
    }
    if (MonoBehAdvGame* view = skinTraderView.get())
        view->Init(game.CreateEntity());
    for (const engine::Ref<MonoBehAdvGame>& board : lockedPlacesView)
        if (MonoBehAdvGame* view = board.get())
            view->Init(game.CreateEntity());
}

// Each building first takes its default state in its view's Init; its saved state follows in the next pass.
void BotLogicAreaView::CreateSpawnBuildings(const std::vector<engine::Ref<MonoBehAdvGame>>& views,
                                            const std::vector<BuildingPriority>& priorities, const char* keyFormat) {
    GameContext& game = registry().contexts().game;
    for (size_t i = 0; i < views.size(); ++i) {
        MonoBehAdvGame* view = views[i].get();
        if (view == nullptr)
            continue;
        GameEntity building = game.CreateEntity();
        // Must come before Init, because SpawnBuildingView::Init reads this index to form the data
        // keys of its upgrade zones.
        building.AddUnitSpawnBuildIndex(static_cast<int>(i));
        view->Init(building);
        // The key is made from the list slot, for example "botSpawn_0" for the first building.
        // Reordering the template's list, or inserting into its middle, would make buildings load
        // under another one's key, whereas an empty slot leaves the later keys alone.
        building.AddDataKey(keyFormat + std::to_string(i));
        building.systemTriggerLoadData(true);
        // Priorities are matched by the view they point to, not by position, so the two lists may
        // differ in order. A building that no entry names gets no priority.
        for (const BuildingPriority& entry : priorities)
            if (entry.Zones.get() == view)
                building.AddBuildPriority(entry.Priority);
    }
}

void BotLogicAreaView::OnAnyBotSpawnPointLockShow(GameEntity entity, bool value) {
    ShowBoard(Board(futureStateForBotSpawnPoints, SpawnIndex(entity)), entity, value);
}

void BotLogicAreaView::OnAnyGolemSpawnPointLockShow(GameEntity entity, bool value) {
    ShowBoard(Board(futureStateForGolemSpawnPoints, SpawnIndex(entity)), entity, value);
}

void BotLogicAreaView::OnAnyArmouryPointLockShow(GameEntity entity, bool value) {
    ShowBoard(futureStateForArmouryPoint.get(), entity, value);
}

// A bot house's zone and a golem works' zone both carry their building's place in its own list, so two zones may
// share an index; the golem works' boards follow the bot houses' in the one list of upgrade-zone boards, and each
// zone finds the board over itself.
int BotLogicAreaView::UpgradeBoardIndex(GameEntity zone) const {
    // With 3 bot spawn points, the zone of the second golem building has index 1 and uses board 3
    // + 1 = 4, while a bot spawn point's zone with index 1 uses board 1.
    const int index = zone.index().value;
    if (!zone.hasHashCodeBuildingToUpgrade())
        return index;
    for (const engine::Ref<MonoBehAdvGame>& view : golemSpawnBuildingViews) {
        const MonoBehAdvGame* golemWorks = view.get();
        if (golemWorks == nullptr)
            continue;
        // The owner is found by comparing hash codes. A golem view whose entity is gone or has no
        // hash code is passed over, and a zone that matches none falls back to its plain index.
        GameEntity building = golemWorks->gameEntity();
        if (building.alive() && building.hasHashCode() &&
            building.hashCode().value == zone.hashCodeBuildingToUpgrade().value)
            return static_cast<int>(botSpawnPointViews.size()) + index;
    }
    return index;
}

// An open zone is left as it is: its board neither shows nor hides.
void BotLogicAreaView::OnAnyUpgradeZoneLockShow(GameEntity entity, bool value) {
    // A zone without an index belongs to the armoury, which has a single board outside the list.
    engine::SceneObject* board = entity.hasIndex() ? Board(futureStateForUpgradeZonePoints, UpgradeBoardIndex(entity))
                                                   : futureStateForArmoryUpgradePoint.get();
    // Only a request to show is dropped for a zone whose upgrade is available. A request to hide
    // still goes through to ShowBoard and switches the board off.
    if (value && entity.hasAvailableUpgrade() && entity.availableUpgrade().value)
        return;
    ShowBoard(board, entity, value);
}

void BotLogicAreaView::OnAnySkinTraderLockShow(GameEntity entity, bool value) {
    engine::SceneObject* board = futureStateForSkinVendor.get();
    ShowBoard(board, entity, value);
    // Writes the level even when the board is being hidden, a case ShowBoard leaves out, so the
    // text is already up to date while the board is off.
    WriteLevel(board, entity);
}

// Switches the area's whole scene object, and the value is inverted: true means off.
void BotLogicAreaView::OnBotLogicAreaSetOffOnBonusLvL(GameEntity, bool value) {
    object().SetActive(!value);
}
