#pragma once
// What the storage chest would do if the base used it: note whether the hero stands in its input or output area,
// keep its full and empty marks, open it from its level, take the hero's silver in one area and hand coins back in
// the other, open and close the chest's lid, and raise or lower its level. No list of the game builds this one; the
// storage stays shut in play.

#include "ecs/contexts.h"

class StorageChestSystems final : public engine::ecs::Feature {
public:
    explicit StorageChestSystems(Contexts& contexts);
};
