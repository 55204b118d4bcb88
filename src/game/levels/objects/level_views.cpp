/*
 * Turns the views placed in a level template into entities when the level's Init runs. Both kinds
 * of level set up the shared level entity first, then their flag and other fixtures, then squads
 * with their enemy requests, and villagers last. The small behaviours that stand beside a villager
 * or a unit work earlier: on Awake they write their values into the neighbouring view, and the
 * creation code later copies some of those values into components. So a placed object has to wake
 * before its level is initialised.
 */
#include "game/levels/objects/level_views.h"

#include "core/common/detection_area.h"
#include "game/levels/flag/winner_flag_view.h"
#include "game/units/model/unit.h"
#include "game/units/villagers/locked_villager_view.h"

namespace {

// The villagers in index order; a view that is not a locked villager stops the level, which is broken data.
void CreateVillagers(GameContext& game, const std::vector<engine::Ref<MonoBehAdvGame>>& views, bool mainLevel,
                     GameEntity level) {
    std::vector<VillagerType> types;
    // The position in the list becomes the villager's Index and also its place in the level's type
    // list, so Index 2 matches types[2]. An empty slot cannot be skipped without breaking that
    // match: its cast gives null too, and it throws like a view of the wrong class.
    for (size_t i = 0; i < views.size(); ++i) {
        auto* view = dynamic_cast<LockedVillagerView*>(views[i].get());
        if (view == nullptr)
            throw std::runtime_error("villager " + std::to_string(i) + " of the level is not a locked villager view");
        types.push_back(view->Type);
        GameEntity e = game.CreateEntity();
        view->Init(e);
        e.isUnit(true);
        e.isVillager(true);
        e.isLockedVillager(true);
        // Type is copied here, so a VillagerTrade that changes the view after this point no longer
        // reaches the entity.
        e.AddVillagerType(view->Type);
        e.AddPosition(view->transform().position());
        e.AddIndex(static_cast<int>(i));
        // A cage without a detection area still gets the component, holding default bounds, so
        // readers need not test for its presence.
        e.AddBounds(view->PlayerDetectionArea ? view->PlayerDetectionArea->WorldBounds() : engine::Bounds{});
        e.AddLockedVillagerView(engine::Ref<LockedVillagerView>(view));
        e.AddDelayBeforeNinjaEscape(0.5f);
        // The delay outlasts the view's clips by one: a ClipsLength() of 2.5 gives 3.5.
        e.AddDelayForAnimationPlay(view->ClipsLength() + 1.0f);
        e.AddPlayerInEmotionDistance(false);
        e.AddEmotionDistance(view->EmotionDistance);
        e.AddVillagerMarkerVisibility(true);
        // A bonus level's villagers keep the look they were made with.
        if (mainLevel)
            e.AddVillagerTypeListener(*view);
        e.AddPositionListener(*view);
        e.AddFreeVillagerListener(*view);
        e.AddLockedVillagerListener(*view);
        e.AddAllEnemyAroundIsDownListener(*view);
        e.AddChestAppearedAfterSmokeListener(*view);
        e.AddPlayerInEmotionDistanceListener(*view);
        e.AddVillagerUIPointPositionListener(*view);
        e.AddVillagerMarkerVisibilityListener(*view);
        // Raised last, when the components and listeners above are in place, so code that waits
        // for this flag finds a complete villager.
        e.isVillagerInitEnded(true);
    }
    // The list is added even when it is empty; a bonus level's entity gets none from here.
    if (mainLevel)
        level.AddVillagerTypeList(types);
}

}  // namespace

void EnemyUnitArea::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("rows", rows);
    b.Field("columns", columns);
    b.Field("size", size);
    b.Optional("emptyIndices", emptyIndices, "a full squad grid leaves no cell empty");
    b.Field("units", units);
}

// Both level classes call this before adding their own components, so the entity is already marked
// as a level when squads and villagers are made.
void LevelSchema::Init(GameEntity entity) {
    MonoBehAdvGameLevelCleanup::Init(entity);
    entity.AddGameSetActiveListener(*this);
    entity.isLevel(true);
    transform().SetAsFirstSibling();
}

void LevelSchema::OnSetActive(GameEntity, bool value) {
    object().SetActive(value);
}

const std::string& LevelSchema::levelName() const {
    return object().name();
}

// Returns the number of enemy requests made over all areas. Areas of 3, 0 and 2 units give squads
// 0 and 1, five requests and a counter of 5.
int level_views::CreateEnemies(GameContext& game, const std::vector<engine::Ref<EnemyUnitArea>>& areas,
                               bool withSquadCount) {
    int squad = 0;
    int total = 0;
    for (const engine::Ref<EnemyUnitArea>& areaRef : areas) {
        EnemyUnitArea* area = areaRef.get();
        // An empty reference or an area without units is passed over before the index moves on, so
        // squad indices stay without gaps but need not equal positions in `areas`.
        if (area == nullptr || !area->IsReadyForGame())
            continue;
        GameEntity squadEntity = game.CreateEntity();
        area->Init(squadEntity);
        squadEntity.isEnemyUnitArea(true);
        squadEntity.isSquadAlive(true);
        // The size of the squad as placed; nothing here lowers it later.
        if (withSquadCount)
            squadEntity.AddSquadCount(static_cast<int>(area->units.size()));
        squadEntity.AddSquadIndex(squad);
        // Restarts for each squad, so an enemy is told apart by its SquadIndex and Index together,
        // not by Index alone.
        int k = 0;
        for (const engine::Ref<MonoBehAdv>& unit : area->units) {
            GameEntity request = game.CreateEntity();
            request.isRequestCreateGameElement(true);
            request.isUnit(true);
            request.isEnemy(true);
            request.AddIndex(k++);
            request.AddInstantiatedPrefab(unit);
            request.AddSquadIndex(squad);
            // The levels sit on the unit view, where EnemyLevels puts them on waking. A view of
            // another class is still requested, with both levels 0.
            const auto* view = dynamic_cast<const Unit*>(unit.get());
            request.AddWeaponLevel(view != nullptr ? view->weaponLevel : 0);
            request.AddArmorLevel(view != nullptr ? view->armorLevel : 0);
            ++total;
        }
        ++squad;
    }
    // A level without enemies makes no counter; one left by an earlier level is taken over, never doubled.
    if (total > 0)
        game.ReplaceEnemySpawnCounter(total);
    return total;
}

void VillagerTrade::Bind(engine::FieldBinder& b) {
    b.Field("Type", Type);
}

void VillagerTrade::Awake() {
    if (auto* villager = object().GetBehaviour<LockedVillagerView>())
        villager->Type = Type;
    else
        throw std::runtime_error("a villager's trade stands on '" + object().name() +
                                 "', which holds no caged villager");
}

void EnemyLevels::Bind(engine::FieldBinder& b) {
    b.Field("armorLevel", armorLevel);
    b.Field("weaponLevel", weaponLevel);
}

// Overwrites both levels together, so a value of 0 here also replaces whatever the unit template
// carried.
void EnemyLevels::Awake() {
    auto* unit = object().GetBehaviour<Unit>();
    if (unit == nullptr)
        throw std::runtime_error("an enemy's levels stand on '" + object().name() + "', which holds no unit");
    unit->armorLevel = armorLevel;
    unit->weaponLevel = weaponLevel;
}

void VillagerReward::Bind(engine::FieldBinder& b) {
    b.Field("ObjectToSpawn", ObjectToSpawn);
}

void VillagerReward::Awake() {
    if (auto* villager = object().GetBehaviour<LockedVillagerView>())
        villager->ObjectToSpawn = ObjectToSpawn;
    else
        throw std::runtime_error("a villager's reward stands on '" + object().name() +
                                 "', which holds no caged villager");
}

void VillagerGuards::Bind(engine::FieldBinder& b) {
    b.Field("enemyUnitAreas", enemyUnitAreas);
}

// Adds to the guards the villager view already lists instead of replacing them, and leaves out
// empty references. The view receives each area's scene object, not the area behaviour itself.
void VillagerGuards::Awake() {
    auto* villager = object().GetBehaviour<LockedVillagerView>();
    if (villager == nullptr)
        throw std::runtime_error("a villager's guards stand on '" + object().name() +
                                 "', which holds no caged villager");
    for (const engine::Ref<EnemyUnitArea>& area : enemyUnitAreas)
        if (area)
            villager->enemyUnitAreas.emplace_back(&area->object());
}

void GameLevelView::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Field("winnerFlagView", winnerFlagView);
    b.Field("enemyUnitAreas", enemyUnitAreas);
    b.Optional("villagerViews", villagerViews, "a stage may cage no villager");
    b.Optional("obstacles", obstacles, "a stage on open ground has none");
}

void GameLevelView::Init(GameEntity entity) {
    LevelSchema::Init(entity);
    GameContext& game = registry().contexts().game;
    // Counts list slots before any villager exists. The number still agrees with the entities
    // made, since CreateVillagers throws on a slot it cannot use; without villagers the counter is
    // present and 0.
    entity.AddVillagerCounter(static_cast<int>(villagerViews.size()));
    // A stage without obstacles has no component at all, so readers must test for it before using
    // it.
    if (!obstacles.empty())
        entity.AddLevelObstacles(obstacles);
    if (WinnerFlagView* flag = winnerFlagView.get())
        flag->Init(game.CreateEntity());
    level_views::CreateEnemies(game, enemyUnitAreas, true);
    CreateVillagers(game, villagerViews, true, entity);
}

void BonusLevelView::Bind(engine::FieldBinder& b) {
    MonoBehAdv::Bind(b);
    b.Optional("_doorViews", _doorViews, "a bonus level may have no door opened by a key");
    b.Field("_chestKeyViews", _chestKeyViews);
    b.Field("_keyViews", _keyViews);
    b.Field("_chestBonusPackViews", _chestBonusPackViews);
    b.Field("_enemyUnitAreas", _enemyUnitAreas);
    b.Field("_winnerFlagView", _winnerFlagView);
    b.Optional("_villagerViews", _villagerViews, "a bonus level may cage no villager");
    b.Optional("_bonusLevelTutorialTrigger", _bonusLevelTutorialTrigger,
               "only the bonus level that teaches bonus play has one");
    b.Optional("_levelChangePortalViews", _levelChangePortalViews,
               "the bonus level that teaches bonus play has no way out but its flag");
}

// Unlike a main stage, this adds no obstacles, squad counts or villager type list to the entities,
// so systems shared by both kinds of level cannot count on those components.
void BonusLevelView::Init(GameEntity entity) {
    LevelSchema::Init(entity);
    GameContext& game = registry().contexts().game;
    entity.isBonusLevel(true);
    entity.AddVillagerCounter(static_cast<int>(_villagerViews.size()));
    if (WinnerFlagView* flag = _winnerFlagView.get())
        flag->Init(game.CreateEntity());
    if (MonoBehAdvGame* trigger = _bonusLevelTutorialTrigger.get())
        trigger->Init(game.CreateEntity());
    // A door's view sees its entity before it is a door, a key chest's only once it is one.
    for (const auto& door : _doorViews)
        if (MonoBehAdvGame* view = door.get()) {
            // Init runs before the two flags are set, so a door view's Init cannot rely on them; a
            // key chest's Init below can.
            GameEntity e = game.CreateEntity();
            view->Init(e);
            e.isDoor(true);
            e.isOpenedByKey(true);
        }
    for (const auto& chest : _chestKeyViews)
        if (MonoBehAdvGame* view = chest.get()) {
            GameEntity e = game.CreateEntity();
            e.isChestKey(true);
            e.isOpenedByKey(true);
            view->Init(e);
        }
    // Keys, bonus chests and portals get a bare entity, and what it becomes is left to the view's
    // own Init. Empty slots are skipped here, while an empty villager slot stops the level.
    for (const auto& key : _keyViews)
        if (MonoBehAdvGame* view = key.get())
            view->Init(game.CreateEntity());
    for (const auto& chest : _chestBonusPackViews)
        if (MonoBehAdvGame* view = chest.get())
            view->Init(game.CreateEntity());
    for (const auto& portal : _levelChangePortalViews)
        if (MonoBehAdvGame* view = portal.get())
            view->Init(game.CreateEntity());
    level_views::CreateEnemies(game, _enemyUnitAreas, false);
    CreateVillagers(game, _villagerViews, false, entity);
}
