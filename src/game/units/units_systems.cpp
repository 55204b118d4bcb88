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
    const AllyServices allies{services.clock, services.random, services.world};
    Add<CommonSystems>(game, contexts.ui, services);
    Add(MakeMakeStartCheckBotWaitPointAfterLevelUp(game));
    Add(MakeMakeClearAllWaitPointReactiveSystem(contexts));
    Add(MakeMakeGolemWaitPointClearReactiveSystem(game));
    Add(MakeMakeStartTimerForSpawnBotReactiveSystem(game));
    Add(MakeMakeCheckEmptyBotWaitPointReactiveSystem(contexts));
    Add(MakeMakeBotSpawnTimerExecuteSystem(contexts, allies, services.config));
    Add<VillagerSystems>(game, contexts.ui, std::move(levelTable));
    Add(MakeMakeBuffImageRotateExecuteSystem(contexts));
    Add<DragonSystems>(game, services);
    Add<BotSystems>(contexts, allies, [&game, &services](engine::ecs::Systems& bots) {
        bots.Add(MakeMakeBotWarriorPoolCreationSystem(game, services));
        bots.Add(MakeMakeBotWarriorPoolRestorationSystem(game));
    });
    Add<EnemySystems>(game);
    Add<AnimalSystems>(contexts, allies, animals);
    Add<AiPathfindingSystems>(contexts, allies);
}
