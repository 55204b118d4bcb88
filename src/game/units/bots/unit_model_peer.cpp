/*
 * Binds a unit's scene fields and answers health and damage by level, taking the nearest end of
 * the table for a level outside it.
 */
#include "game/units/bots/unit_model_peer.h"

#include <algorithm>

#include "game/units/animation/unit_animation.h"
#include "game/units/pathfinding/ai_path_views.h"

namespace {
// With {10, 20, 30}, level 5 gives 30 and level -1 gives 10.
int Clamped(const std::vector<int>& table, int level) {
    // Without this exit the clamp's upper bound would be -1, below its lower one.
    if (table.empty())
        return 0;
    return table[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}
}  // namespace

void Unit::Bind(engine::FieldBinder& b) {
    MonoBehAdvGame::Bind(b);
    b.Field("animations", animations);
    b.Field("aiBaseView", aiBaseView);
    b.Field("health", health);
    b.Field("damage", damage);
    b.Field("movementSpeed", movementSpeed);
    b.Field("acceleration", acceleration);
    b.Field("turningSpeed", turningSpeed);
}

int Unit::Health(int level) const {
    return Clamped(health, level);
}

int Unit::Damage(int level) const {
    return Clamped(damage, level);
}
