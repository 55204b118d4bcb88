#pragma once
// A bonus level's run: its own wallet and battlefield lists (the bonus-level user data), the base hidden while it
// runs and shown again after it, the marks that tell other features a bonus level runs, and its chests' reset.

#include "ecs/contexts.h"

namespace engine {
class DateTimeSource;
}

struct BonusEntrySettings;

class BonusLevelsSystems final : public engine::ecs::Feature {
public:
    BonusLevelsSystems(Contexts& contexts, const BonusEntrySettings& entry);
};

// The start, end and continue rules, in their place later in the level list.
void AddBonusLevelRunSystems(engine::ecs::Feature& list, Contexts& contexts, const engine::DateTimeSource& dates);
