#include "game/units/model/deadline_system.h"

#include "core/common/game_time.h"
#include "engine/ecs/members.h"

DeadlineSystem::DeadlineSystem(const char* name, GameContext& game, const engine::FrameClock& clock,
                               const engine::ecs::Matcher& carriers, Due due, End end)
    : name_(name), clock_(clock), carriers_(game, carriers), due_(due), end_(end) {}

void DeadlineSystem::Execute() {
    if (carriers_.empty())
        return;
    // Deadlines are kept as floats: compare in the same precision, so a zero wait is due at once.
    const float now = static_cast<float>(Now(clock_));
    for (GameEntity carrier : Members(carriers_))
        if (due_(carrier) <= now)
            end_(carrier);
}
