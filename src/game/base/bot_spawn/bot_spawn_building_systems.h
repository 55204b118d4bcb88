#pragma once
// The bot spawn points' rules: their lock boards, the hero's coin tick in an unbought one, the purchase at the exact
// price, the first wait point promised with a full timer (for golem buildings too), the first-stage hold released
// at the first battle or level-up, and the second bot that the video setting asks for.

#include "ecs/contexts.h"

class BotSpawnBuildingSystems final : public engine::ecs::Feature {
public:
    explicit BotSpawnBuildingSystems(Contexts& contexts);
};
