#pragma once
// The bot wait area's rules: the hero's level decides how many wait points are open, and a higher count opens the
// points up to it, in index order. Points are never closed by a lower count.

#include "ecs/contexts.h"

class BotWaitAreaSystems final : public engine::ecs::Feature {
public:
    explicit BotWaitAreaSystems(Contexts& contexts);
};

// On a bonus level the hero's upgrade zone shows only once no enemy is alive. No list of the game builds it.
class BonusLevelUpgradeZoneSystems final : public engine::ecs::Feature {
public:
    explicit BonusLevelUpgradeZoneSystems(Contexts& contexts);
};
