/*
 * Builds the units feature by adding its systems in the order they are to run, from the common
 * rules through wait points, villagers, the dragon, bots, enemies and animals to path finding. The
 * order is part of the behaviour, because a later system sees what earlier ones wrote in the same
 * frame.
 */
#include "game/units/units_systems.h"

#include "game/units/animals/animal_systems.h"
#include "game/units/bots/bot_systems.h"
#include "game/units/dragon/dragon_systems.h"
#include "game/units/enemies/enemy_systems.h"
#include "game/units/model/common_systems.h"
#include "game/units/pathfinding/ai_pathfinding_systems.h"
#include "game/units/pathfinding/ally_services.h"
#include "game/units/villagers/villager_systems.h"
#include "game/units/wait_points/wait_point_systems.h"
#include "game/units/wait_points/warrior_pool.h"

UnitsSystems::UnitsSystems(Contexts& contexts, const UnitServices& services, const AnimalConfig& animals,
                           std::vector<StageVillagers> levelTable) {
    GameContext& game = contexts.game;
    // Refers to the same clock and random source as services, so bots, animals and path finding
    // share one time and one random stream.
    const AllyServices allies{services.clock, services.random, services.world};
    Add<CommonSystems>(game, contexts.ui, services);
    Add(MakeStartCheckBotWaitPointAfterLevelUp(game));
    Add(MakeClearAllWaitPointReactiveSystem(contexts));
    Add(MakeGolemWaitPointClearReactiveSystem(game));
    Add(MakeStartTimerForSpawnBotReactiveSystem(game));
    Add(MakeCheckEmptyBotWaitPointReactiveSystem(contexts));
    Add(MakeBotSpawnTimerExecuteSystem(contexts, allies, services.config));
    Add<VillagerSystems>(game, contexts.ui, std::move(levelTable));
    Add(MakeBuffImageRotateExecuteSystem(contexts));
    Add<DragonSystems>(game, services);
    // BotSystems gets a function that adds the two pool systems to the list handed to it, creation
    // before restoration. It holds services by reference, not as a copy.
    Add<BotSystems>(contexts, allies, [&game, &services](engine::ecs::Systems& bots) {
        bots.Add(MakeBotWarriorPoolCreationSystem(game, services));
        bots.Add(MakeBotWarriorPoolRestorationSystem(game));
    });
    Add<EnemySystems>(game);
    Add<AnimalSystems>(contexts, allies, animals);
    Add<AiPathfindingSystems>(contexts, allies);
}
