/*
 * Reads the frame's game time and tells whether play is on; GameStarted is asked first, so the
 * current-game entity is read only after it passes.
 */
#include "game/units/pathfinding/ally_services.h"

#include "core/common/current_game.h"
#include "engine/time/frame_clock.h"

namespace allies {

float DeltaTime(const AllyServices& services) {
    return services.clock.deltaTime();
}

bool InPlay(GameContext& game) {
    return GameStarted(game) && !game.currentGameEntity().isNextStageState();
}

}  // namespace allies
