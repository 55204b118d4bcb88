#pragma once
// The bot wait area's rules: the hero's level decides how many wait points are open, and a higher count opens the
// points up to it, in index order. Points are never closed by a lower count.

#include "ecs/contexts.h"

class BotWaitAreaSystems final : public engine::ecs::Feature {
public:
    explicit BotWaitAreaSystems(Contexts& contexts);
};
