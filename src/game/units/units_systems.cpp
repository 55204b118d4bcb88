#include "game/units/units_systems.h"

#include "game/units/dragon/dragon_systems.h"
#include "game/units/enemies/enemy_systems.h"
#include "game/units/model/common_systems.h"
#include "game/units/villagers/villager_systems.h"
#include "game/units/wait_points/wait_point_systems.h"

UnitsSystems::UnitsSystems(Contexts& contexts, const UnitServices& services) {
    GameContext& game = contexts.game;
    Add<CommonSystems>(game, contexts.ui, services);
    Add(MakeStartCheckBotWaitPointAfterLevelUp(game));
    // Pending, from the bots' wait points: ClearAllWaitPointReactiveSystem.
    Add(MakeGolemWaitPointClearReactiveSystem(game));
    Add(MakeStartTimerForSpawnBotReactiveSystem(game));
    // Pending, from the bots' wait points: CheckEmptyBotWaitPointReactiveSystem, then BotSpawnTimerExecuteSystem.
    Add<VillagerSystems>(game, contexts.ui);
    // Pending, from the bots' aura: BuffImageRotateExecuteSystem.
    Add<DragonSystems>(game, services);
    // Pending: BotSystems, which opens with MakeBotWarriorPoolCreationSystem and
    // MakeBotWarriorPoolRestorationSystem (game/units/wait_points/warrior_pool.h), in that order.
    Add<EnemySystems>(game);
    // Pending: AnimalSystems, then AiPathfindingSystems.
}
