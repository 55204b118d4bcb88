/*
 * Gives a test the whole path from table row to built level. A test first fills the lists and the
 * template map, then calls Start, which adds the systems, initialises them and runs the first
 * frames. From then on the profile decides what is played, and Load raises the event that makes
 * the level systems fetch a row and build its template through the loader. Row and template meet
 * only by name, so each LevelName that gets loaded needs a template under the same key.
 */
#pragma once
// A small game for the level rules: the storage and profile systems, the level lists, and level templates held in
// memory by name, built by the same loader the game uses. Units are stand-ins that only bind their entity.

#include <map>
#include <memory>
#include <string>

#include "core/common/core_test_support.h"
#include "core/configs/core_read_configs.h"
#include "core/configs/game_config.h"
#include "core/profile/user_data_systems.h"
#include "core/storage/data_storage_systems.h"
#include "core/views/core_behaviours.h"
#include "core/views/mono_beh_adv.h"
#include "engine/ecs/members.h"
#include "engine/physics/physics_scene.h"
#include "engine/platform/assets.h"
#include "engine/resources/resources.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/json_document.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/date_time_source.h"
#include "engine/time/random.h"
#include "game/levels/camera/game_camera_systems.h"
#include "game/levels/flag/winner_flag_systems.h"
#include "game/levels/ground/cursed_ground_systems.h"
#include "game/levels/level_behaviours.h"
#include "game/levels/loading/game_levels_systems.h"
#include "game/levels/table/level_tables.h"

namespace levels_test {

// A placed enemy: only a view bound to its entity.
class TestUnit final : public MonoBehAdvGame {};

// The world, contexts, clock, tweens and preferences used here come from CoreTest; this class adds
// what levels need on top.
class LevelsTest : public core_test::CoreTest {
protected:
    // This is done in the constructor and not in SetUp, so derived fixtures can override SetUp
    // without calling a base version and still find the services and behaviours registered.
    LevelsTest() {
        world.SetService<engine::PhysicsScene>(&physics);
        world.SetService<engine::Resources>(&resources);
        RegisterCoreBehaviours(registry);
        RegisterLevelBehaviours(registry);
        // The string must equal the behaviour type that StageText writes for its units.
        registry.Register<TestUnit>("TestUnit");
        contexts.state.CreateEntity().isStaticAppState(true);
        contexts.game.isStaticCurrentGame(true);
        ground.cursedGroundAnimationsDelay = 0.15f;
    }

    // Adds a stage or bonus template; the name is its root's.
    void AddTemplate(const std::string& name, const std::string& text) {
        // The map owns the template. Adding a name a second time replaces the earlier template.
        templates[name] = std::make_unique<engine::SceneTemplate>(name, engine::detail::ParseJsonText(text, name));
    }
    // Level and stage count from 0, and stages is the number of stages in the whole level, so each
    // row of a level must pass the same value. Nothing is worked out across rows: MaxEnemyOnLevel,
    // for one, is not set here.
    void AddStage(const std::string& name, int level, int stage, int stages, int enemies, int cap = 3) {
        LevelInfo row;
        row.LevelName = name;
        row.LevelNumber = level;
        row.StageNumber = stage;
        row.CountStageOfLevel = stages;
        row.EnemyCount = enemies;
        row.MaxPlayerLevel = cap;
        // With two stages, stage 0 gives 0 + 1 = 1 and is not the last, while stage 1 gives 2 and
        // is.
        row.LastStage = stage + 1 == stages ? 1 : 0;
        levels.LevelInfos.push_back(row);
    }

    // Builds the lists and runs the first frame, in which the profile is made and loaded.
    void Start() {
        systems.Add<DataStorageGroupSystems>(contexts.game, contexts.ui, *prefs);
        systems.Add<UserDataSystems>(contexts, *prefs, dates, UserDataSettings{});
        systems.Add<WinnerFlagSystems>(contexts,
                                       WinnerFlagSettings{levels, bonus, meta, config, clock, dates, *prefs, random});
        systems.Add<GameCameraSystems>(contexts, world, config, clock);
        systems.Add<GameLevelsSystems>(
            contexts,
            GameLevelsSettings{levels, bonus, bonusSettings, ground, config, dates, clock, tweens, random, *prefs,
                               world, physics, [this](const std::string& name) -> engine::SceneObject& {
                                   // A row whose name has no template fails here, because at()
                                   // throws std::out_of_range.
                                   return loader.Instantiate(*templates.at(name));
                               }});
        systems.Add<NextStageStateHandler>(contexts.game, dates);
        systems.Initialize();
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame(systems);
    }
    // The entity is looked up on each call and exists only once Start has run.
    GameEntity profile() { return contexts.game.userDataEntity(); }
    // The event names no level. To load another one, change the profile first, for example its
    // game level or level type.
    void Load() {
        contexts.game.CreateEntity().eventLoadNextGameLevel(true);
        Frames(2);
    }

    engine::PhysicsScene physics;
    // If no assets folder is found, the current directory stands in, so constructing the fixture
    // does not fail on an empty optional.
    engine::Resources resources{engine::FindAssetsFolder().value_or(".")};
    engine::BehaviourRegistry registry;
    // The loader is built from resources and registry, and members are constructed in the order of
    // declaration, so both must stay above it.
    engine::SceneLoader loader{world, resources, registry};
    std::map<std::string, std::unique_ptr<engine::SceneTemplate>> templates;
    GameLevelsConfigData levels;
    BonusLevelsConfigData bonus;
    BonusLevelSettingsConfig bonusSettings;
    GroundBlockConfig ground;
    GameConfig config;
    MetaConfig meta;
    engine::SimulatedDateTimeSource dates{engine::DateTime::FromUnixSeconds(1.7e9)};
    // The fixed seed, like the fixed starting time above, makes each run repeat the same choices.
    engine::Random random{7};
    // Declared last so that it is destroyed first, while the settings, lists and loader that the
    // systems were given still exist.
    engine::ecs::Systems systems;
};

// A stage with one squad of `enemies` stand-in units and a flag with a zone of 4 at z = 20.
inline std::string StageText(const std::string& name, int enemies, int villagers = 0) {
    std::string units;
    std::string posts;
    // Both strings grow together because the area refers to its units by path. Two enemies give
    // the paths Squad/E0 and Squad/E1 and two children of those names at x = 0 and x = 2. With
    // none, both lists stay empty and the squad is still there.
    for (int i = 0; i < enemies; ++i) {
        units += std::string(i ? ", " : "") + "\"Squad/E" + std::to_string(i) + "\"";
        posts += std::string(i ? ", " : "") + "{ \"name\": \"E" + std::to_string(i) + "\", \"position\": [" +
                 std::to_string(i * 2) + ", 0, 0], \"behaviours\": [ { \"type\": \"TestUnit\" } ] }";
    }
    (void)villagers;
    // The references are paths below the root, so renaming Squad, Flag, Zone or Cloth means
    // changing the paths that point to them as well.
    return R"({ "name": ")" + name + R"(",
      "behaviours": [ { "type": "GameLevelView", "winnerFlagView": "Flag", "enemyUnitAreas": ["Squad"] } ],
      "children": [
        { "name": "Squad", "position": [0, 0, 10],
          "behaviours": [ { "type": "EnemyUnitArea", "units": [)" +
           units + R"(] } ], "children": [)" + posts + R"(] },
        { "name": "Flag", "position": [0, 0, 20],
          "behaviours": [ { "type": "WinnerFlagView", "capturedTime": 10, "detectionArea": "Flag/Zone",
                            "flagView": "Flag/Cloth", "flagDistance": 16 } ],
          "children": [ { "name": "Zone", "behaviours": [ { "type": "DetectionArea", "size": [4, 2, 4] } ] },
                        { "name": "Cloth", "position": [0, 3, 0] } ] }
      ] })";
}

}  // namespace levels_test
