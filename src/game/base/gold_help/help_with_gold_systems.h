#pragma once
// The gold help: when the first stage's flag of a level numbered above 1 is captured, the share of the hero's
// upgrade gold up to the level's cap that is still unpaid is measured and saved; at or above the threshold money
// chests also hold gold. A measure that cannot be taken (nothing to pay) is saved as -1, which keeps the help off.

#include <functional>

#include "ecs/contexts.h"

class HelpWithGoldForUserReactiveSystems final : public engine::ecs::Feature {
public:
    // `levelTableEntries` gives the number of entries of the level table; `threshold` is the percentage from which
    // the help is on.
    HelpWithGoldForUserReactiveSystems(Contexts& contexts, std::function<int()> levelTableEntries, float threshold);
};

// The unpaid share, in percent, of the gold that the upgrades from level 1 to `cap` cost, with the hero at `level`
// and `paidTowardsNext` already in the zone; levels past the list cost its last entry. -1 when nothing is to pay.
float UnpaidUpgradeGoldPercent(const std::vector<int>& prices, int cap, int level, int paidTowardsNext);
